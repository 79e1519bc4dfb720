// The description string of PDM nodes: the schema's description attributes,
// the object's status, the expand mode; kept until the node is stamped by a
// later action, re-bound or written, through either interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncReason.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// The schema of the description tests: "Described" (item_number, a line
// break, name), "Infoed" (item_number, the KdnInfo entry KdnPartType,
// name), "Plain" without a description (display name "K_Blank"); iMaxLength as the length limit
// ("" for none).
kdn_current_schema_test::SchemaXml DescriptionSchema(const std::string& iMaxLength, const std::string& iMore = "") {
  std::string Extra =
      "<object name=\"Described\" displayName=\"Described\" icon=\"I_D\"><description>"
      "<descAttribute name=\"item_number\"/><descAttribute name=\"/\"/><descAttribute name=\"name\"/>"
      "</description></object>"
      "<object name=\"Infoed\" displayName=\"Infoed\" icon=\"I_I\"><description>"
      "<descAttribute name=\"item_number\"/><descAttribute name=\"KdnPartType\" kdnInfoAttribute=\"true\"/>"
      "<descAttribute name=\"name\"/></description></object>"
      "<object name=\"Plain\" displayName=\"K_Blank\" icon=\"I_P\"/>";
  if (!iMaxLength.empty()) Extra += "<maximumDescriptionAttributeLength value=\"" + iMaxLength + "\"/>";
  return kdn_model_pdm_test::PdmSchemaXml(Extra + iMore);
}

// An object of the class bound to its schema object.
CATBaseUnknown_var DescribedObject(const std::string& iClass, const std::string& iNumber, const std::string& iName,
                                   const kdn_model_pdm_test::Entries& iEntries) {
  std::string Extra = AttrXml("item_number", iNumber) + AttrXml("name", iName);
  CATBaseUnknown_var spNode = MakeObject("K", iClass, Extra + KdnInfoXml(iEntries));
  CATBaseUnknown_var spArg = spNode;
  EXPECT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spArg)), "ok");
  return spNode;
}

std::string Describe(const CATBaseUnknown_var& spNode, CATBoolean bMultiLine) {
  CATUnicodeString usText = "untouched";
  const HRESULT hr = KDNIPdmNode_var(spNode)->GetDescriptionString(&usText, bMultiLine);
  return SUCCEEDED(hr) ? Narrow(usText) : Outcome(hr);
}

class PdmDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Env.Set("CATMsgCatalogPath",
              kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    CATMsgCatalog::ResetCache();
  }
  kdn_test::EnvGuard m_Env;
};

}  // namespace

TEST_F(PdmDescriptionTest, TheTextOfTheDescriptionAttributesAndTheStatus) {
  const kdn_model_pdm_test::Entries Editable = {{"KdnIsEditAllowed", "true"}};
  struct Case {
    const char* what;
    const char* maxLength;
    const char* objectClass;
    const char* number;
    const char* name;
    kdn_model_pdm_test::Entries entries;
    CATBoolean multiLine;
    const char* text;
  } Cases[] = {
      {"line break", "", "Described", "N-1", "Bolt", Editable, TRUE, "N-1, \nBolt"},
      {"one line", "", "Described", "N-1", "Bolt", Editable, FALSE, "N-1, Bolt"},
      {"cut", "5", "Described", "ABCDEFGH", "Bolt", Editable, FALSE, "ABCDE..., Bolt"},
      {"just fits", "5", "Described", "ABCDE", "Bolt", Editable, FALSE, "ABCDE, Bolt"},
      {"no limit", "0", "Described", "ABCDEFGH", "Bolt", Editable, FALSE, "ABCDEFGH, Bolt"},
      {"negative limit", "-3", "Described", "ABCDEFGH", "Bolt", Editable, FALSE, "ABCDEFGH, Bolt"},
      {"empty middle", "", "Infoed", "N", "Bolt", Editable, FALSE, "N, , Bolt"},
      {"empty end", "", "Infoed", "N", "", {{"KdnIsEditAllowed", "true"}, {"KdnPartType", "X"}}, FALSE, "N, X"},
      {"newer version", "", "Described", "N-1", "Bolt",
       {{"KdnIsEditAllowed", "true"}, {"KdnHasVersion", "A"}, {"KdnHasLatestVersion", "B"}}, FALSE,
       "N-1, Bolt (newer version:B)"},
      {"not current", "", "Described", "N-1", "Bolt", {{"KdnIsEditAllowed", "true"}, {"KdnIsLatestVersion", "false"}},
       FALSE, "N-1, Bolt (not current)"},
      {"checked out", "", "Described", "N-1", "Bolt",
       {{"KdnIsEditAllowed", "false"}, {"KdnIsCheckOutAllowed", "false"}, {"KdnIsCheckedOutBy", "alice"}}, FALSE,
       "N-1, Bolt (Checked out by alice)"},
      {"checked out, may check out", "", "Described", "N-1", "Bolt",
       {{"KdnIsEditAllowed", "false"}, {"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckedOutBy", "alice"}}, FALSE,
       "N-1, Bolt"},
      {"no edit entry", "", "Described", "N-1", "Bolt", {}, FALSE,
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(c.maxLength));
    CATBaseUnknown_var spNode = DescribedObject(c.objectClass, c.number, c.name, c.entries);
    EXPECT_EQ(Describe(spNode, c.multiLine), c.text);
  }
}

// Nodes the schema does not describe: the default root node by its class, a
// class without a description by its display name, an unbound node by its
// key; through KDNINode the single-line text.
TEST_F(PdmDescriptionTest, NodesWithoutADescription) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(""));
  EXPECT_EQ(Describe(kdn_model_pdm_test::MakeBoundNode("KDNPdmObjNode", "DEFAULT_ROOT_NODE", "<o/>"), FALSE),
            "DEFAULT_ROOT_NODE");
  CATBaseUnknown_var spPlain = DescribedObject("Plain", "D-1", "Doc", {});
  EXPECT_EQ(Describe(spPlain, FALSE), "Blank (unbehandelt)");
  EXPECT_EQ(Describe(MakeObject("Unbound", "Document"), FALSE), "Document") << "its class name";
  EXPECT_EQ(Describe(kdn_model_pdm_test::MakeBoundNode("KDNPdmObjNode", "no class", "<o/>"), FALSE), "no class");
  CATBaseUnknown_var spDescribed = DescribedObject("Described", "N-1", "Bolt", {{"KdnIsEditAllowed", "true"}});
  CATUnicodeString usText;
  ASSERT_EQ(KDNINode_var(spDescribed)->GetNodeDescriptionString(&usText), S_OK);
  EXPECT_EQ(Narrow(usText), "N-1, Bolt");
  EXPECT_EQ(Outcome(KDNIPdmNode_var(spDescribed)->GetDescriptionString(NULL, FALSE)),
            kdn_test::kAssertionFailed + "pusDescriptionString != NULL");
}

// Description attributes that point into an embedded object show the value
// of the embedded object's attribute (a simple list its first value); a node
// without the owning attribute shows an empty value.
TEST_F(PdmDescriptionTest, EmbeddedValuesComeFromTheOwningAttribute) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(
      "",
      "<object name=\"Owned\" displayName=\"Owned\" icon=\"I_O\"><description>"
      "<descAttribute name=\"item_number\"/>"
      "<descAttribute name=\"owner\" embeddedObjAttr=\"owned_by_id\" embeddedAttribute=\"keyed_name\"/>"
      "<descAttribute name=\"tag\" embeddedObjAttr=\"owned_by_id\" embeddedAttribute=\"tags\"/>"
      "</description></object>"));
  const std::string Owner =
      "<a name=\"owned_by_id\" type=\"GenericObject\"><o><a name=\"keyed_name\">Smith &amp; Sons</a>"
      "<a name=\"tags\" type=\"GenericSimpleList\"><v>first</v><v>second</v></a></o></a>";
  struct Case {
    const char* what;
    std::string extra;
    const char* text;
  } Cases[] = {
      {"with the owning attribute", Owner, "N-1, Smith & Sons, first"},
      {"without it", "", "N-1, "},  // the trailing separator goes as for any empty end
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    CATBaseUnknown_var spNode =
        MakeObject("K", "Owned", AttrXml("item_number", "N-1") + c.extra + KdnInfoXml({{"KdnIsEditAllowed", "true"}}));
    CATBaseUnknown_var spArg = spNode;
    ASSERT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spArg)), "ok");
    EXPECT_EQ(Describe(spNode, FALSE), c.text);
  }
}

// The expand mode differing from the session's default, the superseded mark.
TEST_F(PdmDescriptionTest, ExpandModeAndSupersede) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(""));
  KDNModelSessionContainer Session;
  ASSERT_EQ(KDNStoreSession({{"DefaultDocStructRelExpandMode", "Latest"}, {"EnableDuplicateSupersede", "true"}}), S_OK);
  struct Case {
    kdn_model_pdm_test::Entries entries;
    const char* text;
  } Cases[] = {
      {{{"KdnExpandMode", "Released"}}, "N-1, Bolt - Released"},
      {{{"KdnExpandMode", "Latest"}}, "N-1, Bolt"},
      {{{"KdnSupersededByObject", "gone"}}, "N-1, Bolt, superseded"},
      {{{"KdnSupersededByObject", "NEW"}}, "N-1, Bolt, superseded by PN-7"},
  };
  CATBaseUnknown_var spNew = MakeObject("NEW", "Described", KdnInfoXml({{"CatiaPartNumber", "PN-7"}}));
  Session.Container().m_Nodes["NEW"] = spNew;
  // A superseding object without a part number cannot be named: the text is
  // not built at all rather than naming nobody.
  Session.Container().m_Nodes["BLANK"] = MakeObject("BLANK", "Described", KdnInfoXml({{"CatiaPartNumber", ""}}));
  EXPECT_EQ(Describe(DescribedObject("Described", "N-1", "Bolt",
                                     {{"KdnSupersededByObject", "BLANK"}, {"KdnIsEditAllowed", "true"}}),
                     FALSE)
                .substr(0, 21),
            "HResultFailedERR_1001");
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.text);
    kdn_model_pdm_test::Entries Entries = c.entries;
    Entries.push_back({"KdnIsEditAllowed", "true"});
    EXPECT_EQ(Describe(DescribedObject("Described", "N-1", "Bolt", Entries), FALSE), c.text);
  }
}

// With the session's multishape permissions, the lock is named whenever the
// server names who holds it, even on an object the user may edit and check out.
TEST_F(PdmDescriptionTest, MultishapePermissionsNameEveryLock) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(""));
  KDNModelSessionContainer Session;
  ASSERT_EQ(KDNStoreSession({{"UseMultishape", "true"}, {"MultishapeSpecialPermissions", "true"}}), S_OK);
  struct Case {
    kdn_model_pdm_test::Entries entries;
    const char* text;
  } Cases[] = {
      {{{"KdnIsEditAllowed", "true"}, {"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckedOutBy", "alice"}},
       "N-1, Bolt (Checked out by alice)"},
      {{{"KdnIsEditAllowed", "false"}, {"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckedOutBy", "alice"}},
       "N-1, Bolt (Checked out by alice)"},
      {{{"KdnIsEditAllowed", "true"}, {"KdnIsCheckOutAllowed", "true"}}, "N-1, Bolt"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Describe(DescribedObject("Described", "N-1", "Bolt", c.entries), FALSE), c.text);
  }
}

// A CATIA file whose as-saved child nodes the load registry marks for an
// update to their current versions says so, after a version status; another
// reason for synchronisation says nothing.
TEST_F(PdmDescriptionTest, ChildNodesNotCurrent) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(""));
  KDNModelSessionContainer Session;
  ASSERT_EQ(KDNStoreSession({{"CATPartType", "Described"}, {"CATProductType", "CATProduct"},
                             {"CATDrawingType", "CATDrawing"}}),
            S_OK);
  struct Case {
    KDNSyncReason reasons;
    const char* latest;
    const char* text;
  } Cases[] = {
      {KDN_SYNC_REASON_SYNC_NOT_NECESSARY, "true", "N-1, Bolt"},
      {KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT, "true", "N-1, Bolt (child nodes not current)"},
      {KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT, "false", "N-1, Bolt (not current / child nodes not current)"},
      {KDN_SYNC_REASON_DUPLICATE, "true", "N-1, Bolt"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.text);
    g_KDNLoadManager.CleanAllHashtables();
    const CATBaseUnknown_var spNode =
        DescribedObject("Described", "N-1", "Bolt",
                        {{"KdnIsEditAllowed", "true"}, {"KdnIsLatestVersion", c.latest},
                         {"CatiaFileName", "n-1.CATPart"}, {"CatiaPartNumber", "N-1"}});
    if (c.reasons != KDN_SYNC_REASON_SYNC_NOT_NECESSARY) {
      ASSERT_EQ(Outcome(g_KDNLoadManager.SetSyncIsNecessary(KDNIPdmObjNode_var(spNode), c.reasons)), "ok");
    }
    EXPECT_EQ(Describe(spNode, FALSE), c.text);
  }
  g_KDNLoadManager.CleanAllHashtables();
}

// With the schema's CAD-owner check, an object of another owner says so.
TEST_F(PdmDescriptionTest, AForeignCadOwner) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema("", "<checkForCadOwner value=\"true\"/>"));
  ASSERT_EQ(KDNStoreSession({{"ExternalOwnerAttrName", "owner_tool"}, {"ExternalOwnerAttrValue", "CATIA"}}), S_OK);
  struct Case {
    const char* owner;  // null: no attribute
    const char* text;
  } Cases[] = {{"NX", "N-1, Bolt (CAD owner: NX)"}, {"CATIA", "N-1, Bolt"}, {nullptr, "N-1, Bolt"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.owner ? c.owner : "none");
    CATBaseUnknown_var spNode = MakeObject("K", "Described",
                                           AttrXml("item_number", "N-1") + AttrXml("name", "Bolt") +
                                               (c.owner ? AttrXml("owner_tool", c.owner) : std::string()) +
                                               KdnInfoXml({{"KdnIsEditAllowed", "true"}}));
    CATBaseUnknown_var spArg = spNode;
    ASSERT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spArg)), "ok");
    EXPECT_EQ(Describe(spNode, FALSE), c.text);
  }
}

// The text is kept between two stamps of the node, whichever interface asks;
// a later stamp, the other line-break flag, a re-bound element or a written
// attribute build it anew; a node never stamped builds it every time.
TEST_F(PdmDescriptionTest, TheTextIsKeptUntilTheNodeChanges) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(""));
  CATBaseUnknown_var spNode = DescribedObject("Described", "N-1", "Bolt", {{"KdnIsEditAllowed", "true"}});
  KDNIPdmNode_var spIPdmNode(spNode);
  KDNIPdmObjNode_var spIPdmObjNode(spNode);
  // Changes the element behind the node's back: a cached text does not see it.
  auto ChangeNameInElement = [&](const char* iName) {
    CATIDOMElement_var spElement;
    ASSERT_EQ(KDNINodeAttributes_var(spNode)->GetXmlElement(&spElement), S_OK);
    for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spElement))
      if (kdn_test::AttributeOf(spA, "name") == "name") {
        CATIDOMNode_var spText;
        ASSERT_EQ(spA->GetFirstChild(spText), S_OK);
        ASSERT_EQ(spText->SetNodeValue(iName), S_OK);
      }
  };
  // Never stamped: no cache.
  EXPECT_EQ(Describe(spNode, FALSE), "N-1, Bolt");
  ChangeNameInElement("Nut");
  EXPECT_EQ(Describe(spNode, FALSE), "N-1, Nut");

  spIPdmNode->SetActionIndex(5);
  CATUnicodeString usText;
  ASSERT_EQ(spIPdmObjNode->GetDescriptionString(&usText, FALSE), S_OK);
  EXPECT_EQ(Narrow(usText), "N-1, Nut");
  ChangeNameInElement("Screw");
  ASSERT_EQ(spIPdmNode->GetDescriptionString(&usText, FALSE), S_OK);
  EXPECT_EQ(Narrow(usText), "N-1, Nut") << "kept, whichever interface asks";
  ASSERT_EQ(spIPdmObjNode->GetDescriptionString(&usText, FALSE), S_OK);
  EXPECT_EQ(Narrow(usText), "N-1, Nut");
  EXPECT_EQ(Describe(spNode, TRUE), "N-1, \nScrew") << "the other flag builds it";
  ChangeNameInElement("Pin");
  EXPECT_EQ(Describe(spNode, TRUE), "N-1, \nScrew");
  spIPdmObjNode->SetActionIndex(6);
  EXPECT_EQ(Describe(spNode, TRUE), "N-1, \nPin") << "stamped later";
  ASSERT_EQ(spIPdmNode->SetStringAttributeValue("name", "Rivet"), S_OK);
  EXPECT_EQ(Describe(spNode, TRUE), "N-1, \nRivet") << "written";
  kdn_model_pdm_test::Rebind(spNode, kdn_model_pdm_test::ObjectXml("K", "Described",
                                                                   AttrXml("item_number", "N-2") +
                                                                       AttrXml("name", "Bolt") +
                                                                       KdnInfoXml({{"KdnIsEditAllowed", "true"}})));
  EXPECT_EQ(Describe(spNode, TRUE), "N-2, \nBolt") << "re-bound";
}

// With the session's switch for the as-saved generation of child documents,
// an object shows its as-saved id; a relation the version of its as-saved
// node, or the id when it has none. Without the switch nothing is added.
TEST_F(PdmDescriptionTest, TheAsSavedVersion) {
  kdn_current_schema_test::CurrentSchema Schema(DescriptionSchema(
      "", "<relation name=\"Described Rel\" displayName=\"Described Rel\" icon=\"I_R\" createAllowed=\"true\" expandAllowed=\"true\">"
          "<description><descAttribute name=\"name\"/></description></relation>"));
  const CATBaseUnknown_var spAsSaved = MakeObject("GEN", "Described", KdnInfoXml({{"KdnVersion", "B"}}));
  struct Case {
    const char* what;
    const char* sessionSwitch;
    bool relation;
    bool withAsSavedNode;
    const char* asSavedId;  // null: no entry
    const char* text;
  } Cases[] = {
      {"object", "true", false, false, "A.1", "N-1, Bolt (as saved A.1)"},
      {"object, switch off", "false", false, false, "A.1", "N-1, Bolt"},
      {"object without id", "true", false, false, nullptr, "N-1, Bolt"},
      {"relation with its as-saved node", "true", true, true, "A.1", "Link (as saved B)"},
      {"relation without one", "true", true, false, "A.1", "Link (as saved A.1)"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(KDNStoreSession({{"ShowCadStrcExpResChildDocGenInfo", c.sessionSwitch}}), S_OK);
    kdn_model_pdm_test::Entries Entries = {{"KdnIsEditAllowed", "true"}};
    if (c.asSavedId) Entries.push_back({"KdnAsSavedId", c.asSavedId});
    CATBaseUnknown_var spNode;
    if (c.relation) {
      spNode = kdn_model_pdm_test::MakeRelation("REL", "Described Rel",
                                                AttrXml("name", "Link") + KdnInfoXml(Entries));
      CATBaseUnknown_var spArg = spNode;
      ASSERT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spArg)), "ok");
      if (c.withAsSavedNode) {
        ASSERT_EQ(Outcome(KDNIPdmRelNode_var(spNode)->SetRelatedNode("AsSavedNodeGen", KDNIPdmNode_var(spAsSaved))),
                  "ok");
      }
    } else {
      spNode = DescribedObject("Described", "N-1", "Bolt", Entries);
    }
    EXPECT_EQ(Describe(spNode, FALSE), c.text);
  }
}
