// The sub-part synchronisation request and the update request.

#include <gtest/gtest.h>

#include <string>

#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATMathTransformation.h"
#include "KDNAdditionalChildren.h"
#include "KDNCatiaProperties.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDialogObjContainer.h"
#include "KDNMissingChildren.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNXmlRequestTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Hold;
using kdn_test::ListOf;
using kdn_test::ObjectList;

namespace {

// Nine matrix coefficients come first, then three translation components. Here the ones sit at
// positions 0, 4 and 8 and the translation is zero.
const double kXmlRequestSyncIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// A quarter turn about the third axis plus the translation (10.5, 0, -2). It differs from the
// identity in both parts, so the text written for one placement cannot pass for the other.
const double kXmlRequestSyncMoved[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10.5, 0, -2};

// googletest builds a new fixture object for each test, so the container, the child lists and the
// property sets start out as SetUp leaves them. The tests fill the container first and build the
// request afterwards.
class XmlRequestSyncTest : public KDNXmlRequestTest {
 protected:
  void SetUp() override {
    KDNXmlRequestTest::SetUp();
    m_pRoot = KDNXmlRequestFakeObjNode::New("ROOT", "Part");
    // The root is kept twice: the request builder gets the handler, while the tests read what the
    // fake recorded (m_ToXml) through the raw pointer.
    m_spRoot = Hold<KDNINodeAttributes_var>(m_pRoot);
    ASSERT_EQ(S_OK, m_Container.AddStringAttribute("qty", "2"));
    // The ampersand has to be escaped in the request, so the tests look for "Steel &amp; Iron" and
    // not for the plain value.
    m_SteelProperties.AppendCatiaProperty("Material", "Steel & Iron");
    // X goes to the "multi" missing child and Y to the "single" one, so a test can tell from the
    // text alone whose properties were written.
    m_XProperties.AppendCatiaProperty("X", "1");
    m_YProperties.AppendCatiaProperty("Y", "2");
  }

  // The request for the container, no instance names.
  HRESULT BuildSync(CATUnicodeString* pusRequest, const CATListValCATUnicodeString& InstanceNames = {},
                    const CATListValCATBaseUnknown_var& Relations = {}) {
    // The HRESULT goes back unchecked, because the failure tests read the error text from it. Both
    // lists default to empty, which is a valid call without any instance-name elements.
    return KDNXmlUtil::CreateSynchronizeSubPartRequestXml("synchronizeSubParts", m_spRoot, m_Container, InstanceNames,
                                                          Relations, pusRequest);
  }
  // Three additional children: "single", "newMulti" and another type.
  void AddAdditionalChildren() {
    // The third type is neither a single nor a multi kind, so it covers the path of a type with no
    // relation form of its own.
    const char* const kTypes[3] = {"single", "newMulti", "other"};
    for (int i = 0; i < 3; i++) {
      // The index gives key and instance name together: i = 0 makes the node "C1" and, in the
      // append below, the instance "C1.1".
      KDNXmlRequestFakeObjNode* pChild = KDNXmlRequestFakeObjNode::New(("C" + std::to_string(i + 1)).c_str(), "Part");
      m_pChildren[i] = pChild;
      m_spChildren[i] = Hold<KDNIPdmNode_var>(pChild);
      KDNPartToPartRelInstanceInfo Record;
      // The record's instance name is the same "C2.1" for all three children and is not derived
      // from the index. ASSERT_EQ returns on failure, which is why the helper is void; it leaves
      // the helper but not the calling test.
      ASSERT_EQ(S_OK, Record.AppendTrafoMatrixInfo(&m_Moved, 2, "C2.1"));
      // The child's own placement is the identity while its record holds the moved matrix, so the
      // written numbers show which of the two was used.
      ASSERT_EQ(S_OK, m_Additional.AppendAdditionalChild(m_spChildren[i], &m_Identity, kTypes[i],
                                                         ("C" + std::to_string(i + 1) + ".1").c_str(), Record,
                                                         &m_SteelProperties));
    }
    ASSERT_EQ(S_OK, m_Container.SetAdditionalChildrenList(&m_Additional));
  }
  // Two missing children: one "multi" with a relation key, one "single"
  // (the session names its file-to-file relation class, with CATIA names).
  void AddMissingChildren() {
    // The relation class has to be in the session before the request is built. Once
    // FailuresEndTheBuild removes the session attributes, the build with these missing children
    // fails.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"}}));
    // The relation key holds angle brackets and the key of the next child an ampersand, so both
    // need escaping for the request to stay well-formed XML.
    ASSERT_EQ(S_OK,
              m_Missing.AppendMissingChild("Part BOM", "M1", "Part", "ROOT", "multi", "M1.1", "RK<1>", &m_XProperties));
    ASSERT_EQ(S_OK,
              m_Missing.AppendMissingChild("Part BOM", "M&2", "Part", "ROOT", "single", "M2.1", "", &m_YProperties));
    ASSERT_EQ(S_OK, m_Container.SetMissingChildrenList(&m_Missing));
  }

  KDNXmlRequestFakeObjNode* m_pRoot = nullptr;
  KDNINodeAttributes_var m_spRoot;
  KDNDialogObjContainer m_Container;
  // The transformations are members because the lists take them by address; this way they live as
  // long as the test that uses them.
  CATMathTransformation m_Identity{kXmlRequestSyncIdentity};
  CATMathTransformation m_Moved{kXmlRequestSyncMoved};
  KDNCatiaProperties m_SteelProperties, m_XProperties, m_YProperties;
  // Null until AddAdditionalChildren has run, so a test may read the recorded data of the children
  // only after calling it.
  KDNXmlRequestFakeObjNode* m_pChildren[3] = {};
  KDNIPdmNode_var m_spChildren[3];
  KDNAdditionalChildren m_Additional;
  KDNMissingChildren m_Missing;
};

// Without children of any kind: the opening, the root part and an empty
// "children" element.
TEST_F(XmlRequestSyncTest, WithoutChildrenTheRequestHoldsTheRootOnly) {
  CATUnicodeString usRequest;
  ASSERT_EQ(S_OK, BuildSync(&usRequest));
  // The comparison covers the whole text, so a change in spacing, attribute order or line breaks
  // fails here too. The container's "qty" attribute leaves no trace in this request.
  EXPECT_EQ(Text(usRequest),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
            "<function name=\"synchronizeSubParts\" information=\"-\" ><o key=\"ROOT\"></o>"
            "<children></children></function></request>");
  // The root must be written exactly once. The fake keeps the arguments of the call, and the next
  // lines check that all three flags were set and no list of attribute names was passed.
  EXPECT_EQ(m_pRoot->m_ToXml.iCalls, 1);
  EXPECT_TRUE(m_pRoot->m_ToXml.bFirst && m_pRoot->m_ToXml.bSecond && m_pRoot->m_ToXml.bThird);
  EXPECT_FALSE(m_pRoot->m_ToXml.bAttrNamesGiven);
}

// Every kind of child at once, exactly as written.
TEST_F(XmlRequestSyncTest, EveryKindOfChildGolden) {
  AddAdditionalChildren();
  AddMissingChildren();
  m_Container.SetMissingSurplusInstancenames(ListOf({"Bolt.2"}));
  KDNXmlRequestFakeRelNode* pRelation = KDNXmlRequestFakeRelNode::New("R<9>", "Part BOM", "ROOT", "C1");
  const CATBaseUnknown_var spRelation = Hold<CATBaseUnknown_var>(pRelation);
  CATUnicodeString usRequest;
  // Names and relations are parallel lists, matched by position, so one name needs one relation.
  // FailuresEndTheBuild shows that lengths 2 and 3 are refused.
  ASSERT_EQ(S_OK, BuildSync(&usRequest, ListOf({"Nut & Bolt.1"}), ObjectList({spRelation})));
  EXPECT_EQ(Text(usRequest), Fixture("synchronize-sub-parts.xml"));
  ParseRequest(usRequest);
  for (KDNXmlRequestFakeObjNode* pChild : m_pChildren) {
    // The action reaches each child as ready start-tag text. The loop includes the child of type
    // "other", so "create" does not depend on the relation type.
    EXPECT_EQ(Text(pChild->m_ToXml.usStartTagText), "action=\"create\"");
    EXPECT_TRUE(pChild->m_ToXml.bSecond);  // identifying attributes only
    EXPECT_FALSE(pChild->m_ToXml.bAttrNamesGiven);
  }
}

// A reconnected root part: every additional and missing child without an
// action of its own.
TEST_F(XmlRequestSyncTest, ReconnectedRootPartChangesTheActions) {
  // The flag has to be on the root before the build. Without it the same children get "create", as
  // the golden test checks, and the missing single child gets "delete".
  m_pRoot->SetKdnInfo({{"KdnReconnected", "true"}});
  AddAdditionalChildren();
  AddMissingChildren();
  CATUnicodeString usRequest;
  ASSERT_EQ(S_OK, BuildSync(&usRequest));
  const std::string text = Text(usRequest);
  // The two absence checks cover the whole request, so one child left with its usual action is
  // enough to fail. The two searches after them prove that the replacement was really written.
  EXPECT_EQ(text.find("action=\"create\""), std::string::npos);
  EXPECT_EQ(text.find("action=\"delete\""), std::string::npos);
  EXPECT_NE(text.find("<o action=\"noAction_Reconnect\" key=\"C1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<r action=\"noAction_Reconnect\" relationType=\"multi\">"), std::string::npos) << text;
}

// A new relation of an additional child is written as the plain relation of
// its kind: a single one with the placement and the CATIA properties, a
// multi one with the instance record.
TEST_F(XmlRequestSyncTest, NewRelationsOfAdditionalChildrenAreWrittenAsTheirKind) {
  struct Case {
    const char* pcType;
    bool bSingle;
  };
  // The "new" forms must come out like the plain ones: "newSingle" as "single" and "newMulti" as
  // "multi".
  const Case Cases[] = {{"single", true}, {"newSingle", true}, {"multi", false}, {"newMulti", false}};
  for (const Case& c : Cases) {
    // Container and list are local to the loop, so each request holds the child of its own case
    // and none from the cases before.
    KDNDialogObjContainer Container;
    KDNAdditionalChildren Additional;
    KDNXmlRequestFakeObjNode* pChild = KDNXmlRequestFakeObjNode::New("C1", "Part");
    const KDNIPdmNode_var spChild = Hold<KDNIPdmNode_var>(pChild);
    KDNPartToPartRelInstanceInfo Record;
    ASSERT_EQ(S_OK, Record.AppendTrafoMatrixInfo(&m_Moved, 2, "C1.1"));
    // Properties and instance record are supplied for all four types. What appears in the output
    // is therefore decided by the type and not by missing input.
    ASSERT_EQ(S_OK, Additional.AppendAdditionalChild(spChild, &m_Identity, c.pcType, "C1.1", Record,
                                                     &m_SteelProperties));
    ASSERT_EQ(S_OK, Container.SetAdditionalChildrenList(&Additional));
    CATUnicodeString usRequest;
    ASSERT_EQ(S_OK, KDNXmlUtil::CreateSynchronizeSubPartRequestXml("synchronizeSubParts", m_spRoot, Container, {}, {},
                                                                   &usRequest))
        << c.pcType;
    // The relation is looked for in the inner XML handed to the child, not in the finished
    // request, since it is the child node that receives it.
    const std::string inner = Text(pChild->m_ToXml.usInnerXml);
    const std::string marker = c.bSingle ? "<r relationType=\"single\"/>" : "<r relationType=\"multi\"/>";
    EXPECT_NE(inner.find(marker), std::string::npos) << c.pcType << ": " << inner;
    // Both sides are booleans, so one line checks presence and absence. For "newMulti" the search
    // finds nothing, giving false, which equals bSingle; the next line expects the reverse for the
    // matrix entries.
    EXPECT_EQ(inner.find("Steel &amp; Iron") != std::string::npos, c.bSingle) << c.pcType << ": " << inner;
    EXPECT_EQ(inner.find("MatrixIndices") != std::string::npos, !c.bSingle) << c.pcType << ": " << inner;
  }
}


// A missing child that is not "multi" carries its CATIA properties only where
// the session keeps a relation per instance for its class.
TEST_F(XmlRequestSyncTest, MissingSingleChildCarriesPropertiesWithSeparateRelations) {
  AddMissingChildren();
  struct Row {
    const char* pcSeparate;
    const char* pcUseCadInstance;
    // A null pointer means the attribute is not stored at all, which must act like "false" for the
    // separate relations. The last row shows that UseCadInstance "false" cancels the effect of
    // "true" in the first column.
    bool bWithProperties;
  } const Rows[] = {{nullptr, nullptr, false}, {"false", nullptr, false}, {"true", nullptr, true},
                    {"true", "false", false}};
  for (const Row& row : Rows) {
    SCOPED_TRACE(std::string(row.pcSeparate ? row.pcSeparate : "-") + "/" +
                 (row.pcUseCadInstance ? row.pcUseCadInstance : "-"));
    // Each row repeats the relation class, because the build cannot do without it when there are
    // missing children.
    KDNSessionAttrs Session = {{"CatiaDocStructRelType", "CAD Structure"}};
    if (row.pcSeparate) Session.push_back({"UseSeparateRelationsForInstances", row.pcSeparate});
    if (row.pcUseCadInstance) Session.push_back({"UseCadInstance", row.pcUseCadInstance});
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    CATUnicodeString usRequest;
    ASSERT_EQ(S_OK, BuildSync(&usRequest));
    const std::string text = Text(usRequest);
    const size_t single = text.find("<r action=\"delete\" relationType=\"single\">");
    // This has to stop the test: substr below throws when its start lies beyond the end of the
    // text, as npos does.
    ASSERT_NE(single, std::string::npos) << text;
    // The piece ends at the first closing tag after the match, so properties of a neighbouring
    // relation are not counted for this one.
    const std::string element = text.substr(single, text.find("</r>", single) - single);
    EXPECT_EQ(row.bWithProperties, element.find("\"Y\">2</a>") != std::string::npos) << element;
    // The "multi" child always carries its own.
    EXPECT_NE(text.find("\"X\">1</a>"), std::string::npos) << text;
  }
}
// The attributes of the additional children follow the session's
// pre-processing method and the schema's settings.
TEST_F(XmlRequestSyncTest, AdditionalChildrenAttributesFollowThePreProcessing) {
  // The rows separate the conditions. The schema setting alone changes nothing without the session
  // method; with both, all attributes are asked for; a name list brings back the identifying
  // attributes and adds the listed names; the method alone changes nothing.
  struct Case {
    bool bMethod;
    const char* pcSettings;
    bool bIdentifyingOnly;
    const char* pcNames;  // null: no list given
  } kCases[] = {
      {false, "<setting name=\"PreProcRelInstCreAttrsGetAllChildAttrs\" value=\"true\"/>", true, nullptr},
      {true, "<setting name=\"PreProcRelInstCreAttrsGetAllChildAttrs\" value=\"true\"/>", false, nullptr},
      {true,
       "<setting name=\"PreProcRelInstCreAttrsGetAllChildAttrs\" value=\"TRUE\"/>"
       "<setting name=\"PreProcRelInstCreAttrsUseChildProps\" value=\"weight|color\"/>",
       true, "weight|color"},
      {true, "", true, nullptr},
  };
  // The children are added once and shared by all rows, so the fakes must record afresh on each
  // build. The last row expects no name list right after a row that passed one.
  AddAdditionalChildren();
  for (const Case& c : kCases) {
    InstallSchemaWith(std::string("<settings>") + c.pcSettings + "</settings>");
    // Cleared before each row, so that no method stored by an earlier row is still in force.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (c.bMethod) {
      ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_PreProcRelInstCreAttrs", "pre"}}));
    }
    CATUnicodeString usRequest;
    ASSERT_EQ(S_OK, BuildSync(&usRequest));
    const KDNXmlRequestFakeObjNode* pChild = m_pChildren[0];
    EXPECT_EQ(pChild->m_ToXml.bSecond, c.bIdentifyingOnly ? TRUE : FALSE) << c.pcSettings;
    EXPECT_EQ(pChild->m_bAdditionalNamesGiven, c.pcNames != nullptr) << c.pcSettings;
    if (c.pcNames) {
      // The names arrive as a list; joined again with the bar they must give the setting's value,
      // in the same order.
      EXPECT_EQ(kdn_test::Join(pChild->m_AdditionalNames), c.pcNames);
    }
  }
}

// Failures end the build at once.
TEST_F(XmlRequestSyncTest, FailuresEndTheBuild) {
  CATUnicodeString usRequest;
  // Two names, three relations: refused before any instance-name element.
  KDNXmlRequestFakeRelNode* pRelation = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "ROOT", "C1");
  const CATBaseUnknown_var spRelation = Hold<CATBaseUnknown_var>(pRelation);
  // The expected text quotes the checked expression itself, so renaming a parameter or local
  // variable in the request builder changes the strings in this test.
  EXPECT_EQ(ErrorTextOf(BuildSync(&usRequest, ListOf({"a", "b"}), ObjectList({spRelation, spRelation, spRelation}))),
            "AssertionFailedERR_1003 ChildInstanceNames.Size() == CorrespondingPdmRels.Size()");
  EXPECT_EQ(Text(usRequest).find("writeInstanceName"), std::string::npos);
  usRequest = "";
  // One name and one relation pass the length check, so the empty name is what gets refused.
  EXPECT_EQ(ErrorTextOf(BuildSync(&usRequest, ListOf({""}), ObjectList({spRelation}))),
            "AssertionFailedERR_1003 usInstanceName != \"\"");
  usRequest = "";
  // The root part is a valid object but not a relation node, so the failure comes from the
  // interface query and not from a null entry.
  EXPECT_EQ(ErrorTextOf(BuildSync(&usRequest, ListOf({"a"}), ObjectList({CATBaseUnknown_var(m_spRoot)}))),
            "NoInterfaceERR_1002 spIPdmRelNode");

  // A surplus instance name that would not read back as one name.
  m_Container.SetMissingSurplusInstancenames(ListOf({"Bolt}{2"}));
  usRequest = "";
  EXPECT_EQ(kdn_test::ErrorKey(BuildSync(&usRequest)), "KDNMessageUtil.ValueContainsSeparator_1312");
  // Each provoked fault is taken out of the container again; otherwise the builds below would stop
  // at this one and not reach their own.
  m_Container.SetMissingSurplusInstancenames(ListOf({}));

  // A missing child whose relations the session cannot tell: the failure
  // comes back, nothing escapes.
  AddMissingChildren();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  usRequest = "";
  const HRESULT hrNoClasses = BuildSync(&usRequest);
  EXPECT_TRUE(FAILED(hrNoClasses));
  // ErrorTextOf must not hand back its second argument here: the failure has to carry an error
  // text of its own.
  EXPECT_NE(ErrorTextOf(hrNoClasses, "plain failure"), "plain failure");
  ASSERT_EQ(S_OK, m_Container.SetMissingChildrenList(nullptr));

  // An additional child without a placement.
  KDNAdditionalChildren Unplaced;
  ASSERT_EQ(S_OK, Unplaced.AppendAdditionalChild(KDNIPdmNode_var(m_spRoot), nullptr, "single", "X.1",
                                                 KDNPartToPartRelInstanceInfo(), &m_SteelProperties));
  ASSERT_EQ(S_OK, m_Container.SetAdditionalChildrenList(&Unplaced));
  usRequest = "";
  EXPECT_EQ(ErrorTextOf(BuildSync(&usRequest)),
            "AssertionFailedERR_1003 pAdditionalChildrenMathTransformation != NULL");
  ASSERT_EQ(S_OK, m_Container.SetAdditionalChildrenList(nullptr));

  // An empty left relation-class attribute name: after the additional
  // children, the failure names what the schema lacks.
  InstallSchema(
      kdn_current_schema_test::SchemaXml(m_SchemaXml)
          .Replace("<leftRelationClassAttribute name=\"source_type\"/>", "<leftRelationClassAttribute name=\"\"/>"));
  usRequest = "";
  EXPECT_EQ(ErrorTextOf(BuildSync(&usRequest)), "KDNMessageUtil.SchemaValueMissing_1633 leftRelationClassAttribute|name");
  // The failure comes after the children element was opened, and the text written so far stays in
  // the string. That is why the string is emptied between calls.
  EXPECT_NE(Text(usRequest).find("<children>"), std::string::npos);

  usRequest = "";
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateSynchronizeSubPartRequestXml("x", KDNINodeAttributes_var(), m_Container, {},
                                                                       {}, &usRequest)),
            "NoInterfaceERR_1002 spIPdmNodeOnRootPart");
  KDNXmlRequestFakeRelNode* pNotAPart = KDNXmlRequestFakeRelNode::New("R", "Part BOM", "A", "B");
  const KDNINodeAttributes_var spNotAPart = Hold<KDNINodeAttributes_var>(pNotAPart);
  // A relation is a PDM node but not an object node. It passes the check that the empty handler
  // above fails and is refused by the next one.
  EXPECT_EQ(
      ErrorTextOf(KDNXmlUtil::CreateSynchronizeSubPartRequestXml("x", spNotAPart, m_Container, {}, {}, &usRequest)),
      "NoInterfaceERR_1002 spIPdmObjNodeOnRootPart");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateSynchronizeSubPartRequestXml("", m_spRoot, m_Container, {}, {}, &usRequest)),
            "AssertionFailedERR_1003 usFunctionName != \"\"");
}

// ---- update request ----

// Changed properties of product-structure nodes (a relation too, its class
// under the class attribute name), then the container's nodes with their
// placements and units.
TEST_F(XmlRequestSyncTest, UpdateRequestGolden) {
  KDNXmlRequestFakeRelNode* pRelation = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "ROOT", "C1");
  const KDNIPdmNode_var spRelation = Hold<KDNIPdmNode_var>(pRelation);
  pRelation->m_Values.SetString("itemtype", "Part BOM");
  pRelation->m_usLeftClassValue = "Part";
  KDNChangedCatiaPropertiesInfo Changed;
  Changed.SetPdmProdStrucNode(spRelation);
  Changed.AppendChangedCatiaProperty("Material", "Steel <S235>");
  // An entry with a node but no changed property. The golden file settles what the request shows
  // for it.
  KDNChangedCatiaPropertiesInfo Unchanged;
  Unchanged.SetPdmProdStrucNode(KDNIPdmNode_var(m_spRoot));
  CATListValKDNChangedCatiaPropertiesInfo ChangedList;
  ChangedList.Append(Changed);
  ChangedList.Append(Unchanged);

  KDNXmlRequestFakeObjNode* pChild = KDNXmlRequestFakeObjNode::New("C1", "Part");
  const KDNINodeAttributes_var spChild = Hold<KDNINodeAttributes_var>(pChild);
  // Nodes and placements belong together by position: one node here, one transformation in the
  // list below.
  ASSERT_EQ(S_OK, m_Container.SetKdnNodeList(ObjectList({CATBaseUnknown_var(spChild)})));
  CATListPtrCATMathTransformation Trafos;
  Trafos.Append(&m_Moved);
  ASSERT_EQ(S_OK, m_Container.SetTrafoList(Trafos));

  CATUnicodeString usRequest;
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateUpdateRequestXml("updateCatiaData", ChangedList, m_Container, &usRequest));
  EXPECT_EQ(Text(usRequest), Fixture("update-request.xml"));
  ParseRequest(usRequest);

  // Lists of different lengths: no placements, still the units.
  Trafos.Append(&m_Identity);
  ASSERT_EQ(S_OK, m_Container.SetTrafoList(Trafos));
  usRequest = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateUpdateRequestXml("updateCatiaData", {}, m_Container, &usRequest));
  EXPECT_EQ(Text(usRequest).find("Matrix"), std::string::npos);
  EXPECT_NE(Text(usRequest).find("<cadProperties><a name=\"CadUnit\">1.0</a></cadProperties></o>"), std::string::npos);

  // The container's multi-quantity relations close the request.
  KDNPartToPartRelInstanceInfo Record;
  ASSERT_EQ(S_OK, Record.SetPartToPartPdmRelation(KDNIPdmRelNode_var(spRelation)));
  ASSERT_EQ(S_OK, Record.AppendTrafoMatrixInfo(&m_Moved, 1, "C1.1"));
  CATListValKDNPartToPartRelInstanceInfo Records;
  Records.Append(Record);
  ASSERT_EQ(S_OK, m_Container.SetMultiQuantityRelationInfo(Records));
  CATUnicodeString usRecordXml;
  // The expected text comes from the record's own ToXml, so this part checks where the record is
  // placed in the request and not how it is formatted.
  ASSERT_EQ(S_OK, Record.ToXml(&usRecordXml, 0));
  usRequest = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateUpdateRequestXml("updateCatiaData", {}, m_Container, &usRequest));
  const std::string ExpectedEnd = "</cadProperties></o><o><a name=\"id\">R1</a><a name=\"itemtype\">Part BOM</a>"
                                    "<a name=\"source_type\">Part</a>" +
                                    Text(usRecordXml) + "</o></function></request>";
  const std::string text = Text(usRequest);
  // Sizes are unsigned: if the text were shorter than the expected end, the subtraction below
  // would wrap to a huge start position and substr would throw.
  ASSERT_GE(text.size(), ExpectedEnd.size());
  EXPECT_EQ(text.substr(text.size() - ExpectedEnd.size()), ExpectedEnd) << text;
  ParseRequest(usRequest);
  ASSERT_EQ(S_OK, m_Container.SetMultiQuantityRelationInfo(CATListValKDNPartToPartRelInstanceInfo()));

  // Equal lengths and a missing placement.
  CATListPtrCATMathTransformation NoTrafo;
  // One null entry against one node: the lengths agree, so the placements are used and the null
  // entry is reached instead of being skipped as above.
  NoTrafo.Append(nullptr);
  ASSERT_EQ(S_OK, m_Container.SetTrafoList(NoTrafo));
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateUpdateRequestXml("updateCatiaData", {}, m_Container, &usRequest)),
            "AssertionFailedERR_1003 pMatrixInfoObject != NULL");
}

// A schema without a class attribute name fails after the opening, before
// any object.
TEST_F(XmlRequestSyncTest, UpdateRequestNeedsTheSchemaNames) {
  InstallSchema(kdn_current_schema_test::SchemaXml(m_SchemaXml)
                    .Replace("<classAttribute name=\"itemtype\"/>", "<classAttribute name=\"\"/>"));
  ASSERT_EQ(S_OK, m_Container.SetKdnNodeList(ObjectList({CATBaseUnknown_var(m_spRoot)})));
  CATUnicodeString usRequest;
  // Here the second argument does come back, unlike in FailuresEndTheBuild: the call fails but
  // leaves no error text of its own.
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateUpdateRequestXml("u", {}, m_Container, &usRequest), "plain failure"),
            "plain failure");
  EXPECT_EQ(Text(usRequest).find("<o>"), std::string::npos);
  // The incomplete schema is still installed, yet the error names the function name, so that check
  // comes before the schema names are read.
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateUpdateRequestXml("", {}, m_Container, &usRequest)),
            "AssertionFailedERR_1003 usFunctionName != \"\"");
}

}  // namespace
