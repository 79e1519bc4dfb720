// Complete requests of the PDM functions on one reference node or on lists of
// nodes: envelope, payload and end tags, every request well-formed.

#include <gtest/gtest.h>

#include <string>

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATNumericLocale.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCatiaProperties.h"
#include "KDNDialogObjContainer.h"
#include "KDNPdmTree.h"
#include "KDNPdmSessionUtil.h"
#include "KDNXmlRequestTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Hold;
using kdn_test::ObjectList;

namespace {

class XmlRequestBuildersTest : public KDNXmlRequestTest {
 protected:
  void SetUp() override {
    KDNXmlRequestTest::SetUp();
    m_pNode = KDNXmlRequestFakeObjNode::New("P1", "Part");
    m_spNode = Hold<KDNINodeAttributes_var>(m_pNode);
    m_pNeighbour = KDNXmlRequestFakeObjNode::New("P&9", "Part");
    m_spNeighbour = Hold<KDNINodeAttributes_var>(m_pNeighbour);
    m_pRelation = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "P1", "P2");
    m_spRelation = Hold<KDNINodeAttributes_var>(m_pRelation);
    ASSERT_EQ(S_OK, m_Container.SetClass("Part"));
    ASSERT_EQ(S_OK, m_Container.SetExpandRelationInformation("Part BOM", "down", "Part", ""));
    ASSERT_EQ(S_OK, m_Container.AddStringAttribute("name", "A & B"));
  }

  // The request of the one-node builder (its result in *pHr when asked).
  CATUnicodeString Build(const char* pcFunction, const KDNINodeAttributes_var& spNode,
                         const CATIProduct_var& spProduct = CATIProduct_var(), const char* pcTemplate = "",
                         HRESULT* pHr = nullptr) {
    CATUnicodeString usRequest;
    const HRESULT hr = KDNXmlUtil::CreateRequestXml(pcFunction, spNode, m_Container, &usRequest, spProduct, "",
                                                    m_spNeighbour, pcTemplate, nullptr);
    if (pHr)
      *pHr = hr;
    else
      EXPECT_EQ(S_OK, hr) << pcFunction << ": " << ErrorTextOf(hr);
    if (SUCCEEDED(hr)) ParseRequest(usRequest);
    return usRequest;
  }
  // The payload between the function's start tag and the end tags.
  static std::string Payload(const CATUnicodeString& usRequest) {
    const std::string text = Text(usRequest);
    const size_t start = text.find(" >", text.find("<function ")) + 2;
    const size_t end = text.rfind("</function></request>");
    EXPECT_EQ(end + 21, text.size()) << text;
    return text.substr(start, end - start);
  }

  KDNXmlRequestFakeObjNode* m_pNode = nullptr;
  KDNXmlRequestFakeObjNode* m_pNeighbour = nullptr;
  KDNXmlRequestFakeRelNode* m_pRelation = nullptr;
  KDNINodeAttributes_var m_spNode, m_spNeighbour, m_spRelation;
  KDNDialogObjContainer m_Container;
};

const char* const kXmlRequestBuildersDialog = "<d><a name=\"name\">A &amp; B</a></d>";

// A few whole requests, exactly as written.
TEST_F(XmlRequestBuildersTest, WholeRequestsGolden) {
  EXPECT_EQ(Text(Build("count", m_spNode)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
            "<function name=\"query\" information=\"-\" ><o onlyCount=\"true\"><a name=\"itemtype\">Part</a>" +
                std::string(kXmlRequestBuildersDialog) + "</o></function></request>");
  EXPECT_EQ(Text(Build("createRelation", m_spNode)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
            "<function name=\"createRelation\" information=\"-\" ></function></request>");
}

// The payload of every function, as a table.
TEST_F(XmlRequestBuildersTest, PayloadOfEachFunction) {
  m_pNode->SetKdnInfo({{"KdnLocked", "no"}});
  // The CATIA file name the server recorded (read, not written with the
  // KdnInfo list).
  m_pNode->m_Values.m_KdnInfoNames.Append(KDNPdmSessionUtil::GetFileNameAttr());
  m_pNode->m_Values.m_KdnInfoValues.Append("P1.CATPart");
  const std::string d = kXmlRequestBuildersDialog;
  const std::string keyClass = "<a name=\"id\">P1</a><a name=\"itemtype\">Part</a>";
  const std::string relation =
      "<r><a name=\"reltype\">Part BOM</a><a name=\"relationship\">down</a>"
      "<a name=\"ExpectedObjectClass\">Part</a><a name=\"AdditionalInfo\"></a></r>";
  const std::string kdnInfo = "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnLocked\">no</v></a>";
  struct Case {
    const char* pcFunction;
    std::string payload;
  } kCases[] = {
      {"query", "<o><a name=\"itemtype\">Part</a>" + d + "</o>"},
      {"execute", "<o>" + keyClass + "</o>"},
      {"getKdnSessionInformation", "<o>" + d + "</o>"},
      {"setKdnSessionConfig", "<o>" + d + "</o>"},
      {"updatePdmFileData", ""},
      {"createNewMinorObjects", ""},
      {"expand", "<o>" + keyClass + relation + "</o>"},
      {"multiExpand", "<o>" + keyClass + relation + "</o>"},
      {"checkIn", "<o>" + keyClass + "<a name=\"name\">A &amp; B</a></o>"},
      {"checkOut", "<o>" + keyClass + kdnInfo + "<a name=\"name\">A &amp; B</a></o>"},
      {"checkOut2", "<o>" + keyClass + kdnInfo + "<a name=\"name\">A &amp; B</a></o>"},
      {"download", "<o>" + keyClass + "</o>"},
      {"upload", "<o>" + keyClass + "<a name=\"KdnUploadFileName\">P1.CATPart</a></o>"},
      {"delete", "<o>" + keyClass + "<a name=\"NodeType\">OBJECT</a></o>"},
      {"getMetaDataOfObject", "<o>" + keyClass + kdnInfo + "</o>"},
      {"createItem", "<o><a name=\"itemtype\">Part</a>" + d + "</o>"},
      {"createItemDP", "<o><a name=\"itemtype\">Part</a>" + d + "</o>"},
      {"contextCreateItem",
       "<o><parentObject>" + keyClass + "</parentObject><a name=\"itemtype\">Part</a>" + d + "</o>"},
      {"uploadAndRegister", "<o><a name=\"itemtype\">Part</a></o>"},
      {"getMetaDataOfObjects", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(Payload(Build(c.pcFunction, m_spNode)), c.payload) << c.pcFunction;
}

// The neighbourhood: the neighbour's key and class and the DMU clearance,
// written as "%g" writes it in the C locale.
TEST_F(XmlRequestBuildersTest, ExpandNeighborhoodWritesTheClearance) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(2.5));
  const std::string comma = CATFindDecimalCommaLocale();
  const std::string saved = CATGetNumericLocale();
  if (!comma.empty()) CATSetNumericLocale(comma.c_str());
  const CATUnicodeString usRequest = Build("expandNeighborhood", m_spNode);
  CATSetNumericLocale(saved.c_str());
  const std::string payload = Payload(usRequest);
  EXPECT_NE(payload.find("</r><neigbour><a name=\"id\">P&amp;9</a><a name=\"itemtype\">Part</a>"
                         "<a name=\"clearance\">2.5</a></neigbour></o>"),
            std::string::npos)
      << payload;

  const struct {
    double dClearance;
    const char* pcWritten;
  } kClearances[] = {{0.1 + 0.2, "0.3"}, {1.23456789, "1.23457"}, {1234567.0, "1.23457e+06"}};
  for (const auto& c : kClearances) {
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(c.dClearance));
    EXPECT_NE(Payload(Build("expandNeighborhood", m_spNode))
                  .find(std::string("<a name=\"clearance\">") + c.pcWritten + "</a></neigbour>"),
              std::string::npos)
        << c.pcWritten;
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(0.0));
  EXPECT_NE(Payload(Build("expandNeighborhood", m_spNode)).find("<a name=\"clearance\">0</a>"), std::string::npos);
}

// The custom expansion: the tree after the object element.
TEST_F(XmlRequestBuildersTest, CustomExpandWritesTheTreeAfterTheObject) {
  KDNPdmTree Tree;
  ASSERT_EQ(S_OK, Tree.InitFromElement(ParseRequest("<pdmTree name=\"T\"/>")));
  ASSERT_EQ(S_OK, m_Container.SetCustomExpandPdmTreePtr(&Tree));
  EXPECT_EQ(Payload(Build("customExpand", m_spNode)),
            "<o><a name=\"id\">P1</a><a name=\"itemtype\">Part</a></o>"
            "<pdmTree name=\"T\"><pdmTreeAsciiString value=\"\"/></pdmTree>");
  m_Container.SetCustomExpandPdmTreePtr(nullptr);
  HRESULT hr = S_OK;
  Build("customExpand", m_spNode, CATIProduct_var(), "", &hr);
  EXPECT_EQ(ErrorTextOf(hr), "AssertionFailedERR_1003 pCustomExpandPdmTree != NULL");
}

// Item update: the node writes its own element (identifying attributes,
// node type, right relations or left object) around its node type, left
// attributes, embedded objects and dialog.
TEST_F(XmlRequestBuildersTest, UpdateItemLetsTheNodeWriteItsElement) {
  EXPECT_EQ(Payload(Build("updateItem", m_spNode)),
            "<o key=\"P1\"><a name=\"NodeType\">OBJECT</a>" + std::string(kXmlRequestBuildersDialog) + "</o>");
  EXPECT_EQ(m_pNode->m_ToXml.iCalls, 1);
  EXPECT_TRUE(m_pNode->m_ToXml.bFirst && m_pNode->m_ToXml.bSecond && m_pNode->m_ToXml.bThird);
  EXPECT_FALSE(m_pNode->m_ToXml.bAttrNamesGiven || m_pNode->m_ToXml.bUpdCtxGiven || m_pNode->m_ToXml.bLast);

  m_pRelation->m_usLeftClassValue = "Part";
  m_pRelation->m_usLeftRelshipValue = "P1";
  EXPECT_EQ(Payload(Build("updateItem", m_spRelation)), Fixture("update-item-relation-payload.xml"));
  EXPECT_TRUE(m_pRelation->m_ToXml.bFirst && m_pRelation->m_ToXml.bSecond && m_pRelation->m_ToXml.bThird);
}

// A form that edits an attribute of an object the node references: the
// object's key, class and stored attribute go inside the node's element,
// after its node type (and left attributes) and before the dialog; for a
// relation the object also carries its values of the relation's two left
// attribute names.
TEST_F(XmlRequestBuildersTest, UpdateItemCarriesTheEmbeddedObjectsTheFormEdits) {
  KDNXmlRequestFakeObjNode* pOwner = KDNXmlRequestFakeObjNode::New("E1", "Person");
  const KDNINodeAttributes_var spOwner = Hold<KDNINodeAttributes_var>(pOwner);
  pOwner->m_Attributes.AddString("<a name=\"X\">x</a>");
  pOwner->m_Values.SetString("source_type", "Person");
  pOwner->m_Values.SetString("source_id", "E1");
  const char* const pcOwner = "<a name=\"Owner\" type=\"GenericObject\"><o/></a>";
  m_pNode->m_Attributes.AddObject(pcOwner, CATBaseUnknown_var(spOwner));
  m_pRelation->m_Attributes.AddObject(pcOwner, CATBaseUnknown_var(spOwner));

  CATListValCATUnicodeString SavedNames;
  CATListPtrKDNAttributeValuesContainer SavedValues;
  ASSERT_EQ(S_OK, m_Container.GetAttributeNamesList(&SavedNames));
  ASSERT_EQ(S_OK, m_Container.GetAttributeValuesList(&SavedValues));
  KDNAttributeValuesContainer Edited;
  Edited.SetIsSingleAttributeValue(TRUE, FALSE);
  ASSERT_EQ(S_OK, Edited.SetAttributeValue("new x"));
  ASSERT_EQ(S_OK, Edited.SetEmbeddedInformation("Owner", "X"));
  CATListPtrKDNAttributeValuesContainer Values;
  Values.Append(&Edited);
  ASSERT_EQ(S_OK, m_Container.SetAttributeNamesList(kdn_test::ListOf({"X"})));
  ASSERT_EQ(S_OK, m_Container.SetAttributeValuesList(Values));

  const std::string embedded = "<a name=\"Owner\" type=\"GenericObject\"><o><a name=\"id\">E1</a>"
                               "<a name=\"itemtype\">Person</a>";
  const std::string payload = Payload(Build("updateItem", m_spNode));
  EXPECT_EQ(payload.find("<o key=\"P1\"><a name=\"NodeType\">OBJECT</a>" + embedded +
                         "<a name=\"X\">x</a></o></a><d>"),
            0u)
      << payload;

  m_pRelation->m_usLeftClassValue = "Part";
  const std::string relationPayload = Payload(Build("updateItem", m_spRelation));
  EXPECT_NE(relationPayload.find("<a name=\"source_type\">Part</a>" + embedded +
                                 "<a name=\"source_type\">Person</a><a name=\"source_id\">E1</a>"
                                 "<a name=\"X\">x</a></o></a><d>"),
            std::string::npos)
      << relationPayload;

  ASSERT_EQ(S_OK, m_Container.SetAttributeValuesList(SavedValues));
  ASSERT_EQ(S_OK, m_Container.SetAttributeNamesList(SavedNames));
}

// Item creation: autoname rule and template name before the object (escaped),
// the product's properties when a product is given, else every
// CATIA-properties record of the container, in order.
TEST_F(XmlRequestBuildersTest, ItemCreationWritesEveryPropertiesRecord) {
  // (A stored session uses CATIA-specific names.)
  ASSERT_EQ(S_OK, KDNStoreSession({{"kdnAutonameRule", "R<1> & 2"}}));
  CATListValKDNCatiaProperties Records;
  for (const char* pcValue : {"one", "two", "th&ree"}) {
    KDNCatiaProperties Record;
    Record.AppendCatiaProperty("P", pcValue);
    Records.Append(Record);
  }
  ASSERT_EQ(S_OK, m_Container.SetCatiaPropertiesList(Records));
  EXPECT_EQ(Payload(Build("createItem", m_spNode, CATIProduct_var(), "Tmpl \"A\"")),
            "<kdnAutonameRule>R&lt;1&gt; &amp; 2</kdnAutonameRule><fromTemplate>Tmpl &quot;A&quot;</fromTemplate>"
            "<o><a name=\"itemtype\">Part</a>" +
                std::string(kXmlRequestBuildersDialog) +
                "<catiaProperties><a name=\"P\">one</a></catiaProperties><catiaProperties><a "
                "name=\"P\">two</a></catiaProperties>"
                "<catiaProperties><a name=\"P\">th&amp;ree</a></catiaProperties></o>");
  // "uploadAndRegister" likewise sends every record.
  EXPECT_EQ(
      Payload(Build("uploadAndRegister", m_spNode)),
      "<o><a name=\"itemtype\">Part</a>"
      "<catiaProperties><a name=\"P\">one</a></catiaProperties><catiaProperties><a name=\"P\">two</a></catiaProperties>"
      "<catiaProperties><a name=\"P\">th&amp;ree</a></catiaProperties></o>");

  // With a product, its properties instead; a property that cannot be read
  // fails the request.
  KDNXmlRequestFakeProduct* pProduct = KDNXmlRequestFakeProduct::New("PN");
  const CATIProduct_var spProduct = Hold<CATIProduct_var>(pProduct);
  pProduct->ReferenceProperties()->SetRevision("B");
  const std::string payload = Payload(Build("createItem", m_spNode, spProduct));
  EXPECT_NE(payload.find("</d><catiaProperties><a name=\"CatiaPartNumber\">PN</a>"), std::string::npos) << payload;
  EXPECT_EQ(payload.find("<a name=\"P\">"), std::string::npos) << payload;
  pProduct->m_Fail.insert("GetProductProperties");
  HRESULT hr = S_OK;
  Build("createItem", m_spNode, spProduct, "", &hr);
  EXPECT_EQ(ErrorTextOf(hr), "HResultFailedERR_1001 spIPrdProperties->GetProperties");
}

// Metadata of several nodes: objects, then relations (as objects, their
// class under the relation attribute name, their left attributes).
TEST_F(XmlRequestBuildersTest, MetadataOfSeveralNodes) {
  m_pNode->SetKdnInfo({});
  m_pRelation->SetKdnInfo({{"KdnRelationKey", "RK"}});
  m_pRelation->m_usLeftClassValue = "Part";
  ASSERT_EQ(S_OK, m_Container.SetKdnNodeList(ObjectList({CATBaseUnknown_var(m_spNode)})));
  ASSERT_EQ(S_OK, m_Container.SetKdnRelationNodeList(ObjectList({CATBaseUnknown_var(m_spRelation)})));
  EXPECT_EQ(Payload(Build("getMetaDataOfObjects", KDNINodeAttributes_var())),
            "<o><a name=\"id\">P1</a><a name=\"itemtype\">Part</a>"
            "<a name=\"KdnInfo\" type=\"GenericNameValueList\"></a></o>"
            "<o><a name=\"id\">R1</a><a name=\"reltype\">Part BOM</a><a name=\"source_type\">Part</a>"
            "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnRelationKey\">RK</v></a></o>");
}

// A function the builder does not know is refused: the whole text says so,
// and nothing of a request is left in it.
TEST_F(XmlRequestBuildersTest, UnknownFunctionsReplaceTheTextByTheRefusal) {
  for (const char* pcFunction : {"Query", "expandAll", "syncForBomGetCadsForPartSet"}) {
    CATUnicodeString usRequest("caller's text");
    const HRESULT hr = KDNXmlUtil::CreateRequestXml(pcFunction, m_spNode, m_Container, &usRequest, CATIProduct_var(),
                                                    "", m_spNeighbour, "", nullptr);
    EXPECT_EQ(ErrorTextOf(hr, "plain failure"), "plain failure") << pcFunction;
    EXPECT_EQ(Text(usRequest), "function not defined");
  }
  for (const char* pcFunction : {"query", "download"}) {
    CATUnicodeString usRequest("caller's text");
    const HRESULT hr = KDNXmlUtil::CreateRequestXml(pcFunction, CATListValCATBaseUnknown_var(), m_Container, &usRequest,
                                                    "", m_spNeighbour, 1, nullptr);
    EXPECT_EQ(ErrorTextOf(hr, "plain failure"), "plain failure") << pcFunction;
    EXPECT_EQ(Text(usRequest), "function not defined (multi-source)");
  }
  CATUnicodeString usRequest;
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CreateRequestXml("", m_spNode, m_Container, &usRequest, CATIProduct_var(), "",
                                                     m_spNeighbour, "", nullptr)),
            "AssertionFailedERR_1003 usFunctionName != \"\"");
}

// Schema names a payload needs: empty ones end the request with a plain
// failure, or with an assertion where the class (or key) is indispensable.
TEST_F(XmlRequestBuildersTest, EmptySchemaNamesFailThePayloadsThatNeedThem) {
  InstallSchema(kdn_current_schema_test::SchemaXml(m_SchemaXml)
                    .Replace("<classAttribute name=\"itemtype\"/>", "<classAttribute name=\"\"/>"));
  struct Case {
    const char* pcFunction;
    const char* pcOutcome;
  } kCases[] = {
      {"query", "AssertionFailedERR_1003 usClassAttribute != NULL"},
      {"setKdnSessionConfig", "AssertionFailedERR_1003 usClassAttribute != NULL"},
      {"customExpand", "AssertionFailedERR_1003 usClassAttribute != NULL"},
      {"download", "plain failure"},
      {"createItem", "plain failure"},
      {"getKdnSessionInformation", ""},
  };
  for (const Case& c : kCases) {
    HRESULT hr = S_OK;
    Build(c.pcFunction, m_spNode, CATIProduct_var(), "", &hr);
    EXPECT_EQ(ErrorTextOf(hr, "plain failure"), c.pcOutcome) << c.pcFunction;
  }
  // Without a key name only the custom expansion insists on it; without a
  // relation name the expansions cannot name the relation to expand.
  struct NameCase {
    const char* pcSchemaName;
    const char* pcFunction;
    const char* pcOutcome;
  } kNameCases[] = {
      {"<keyAttribute name=\"id\"/>", "customExpand", "AssertionFailedERR_1003 usKeyAttribute != NULL"},
      {"<keyAttribute name=\"id\"/>", "execute", "plain failure"},
      {"<keyAttribute name=\"id\"/>", "checkOut", "plain failure"},
      {"<relationAttribute name=\"reltype\"/>", "expand", "plain failure"},
      {"<relationshipAttribute name=\"relationship\"/>", "multiExpand", "plain failure"},
  };
  for (const NameCase& c : kNameCases) {
    std::string EmptyName(c.pcSchemaName);
    EmptyName.replace(EmptyName.find('"') + 1, EmptyName.rfind('"') - EmptyName.find('"') - 1, "");
    InstallSchema(kdn_current_schema_test::SchemaXml(m_SchemaXml).Replace(c.pcSchemaName, EmptyName));
    HRESULT hr = S_OK;
    Build(c.pcFunction, m_spNode, CATIProduct_var(), "", &hr);
    EXPECT_EQ(ErrorTextOf(hr, "plain failure"), c.pcOutcome) << c.pcFunction << " " << EmptyName;
  }
  // The list builder needs all four names for every function, also for one
  // it has no payload for: nothing is written.
  for (const char* pcFunction : {"syncForBomGetCadsForPartSet", "query"}) {
    CATUnicodeString usRequest;
    const HRESULT hr = KDNXmlUtil::CreateRequestXml(pcFunction, CATListValCATBaseUnknown_var(), m_Container,
                                                    &usRequest, "", KDNINodeAttributes_var(), 1, nullptr);
    EXPECT_EQ(ErrorTextOf(hr, "plain failure"), "plain failure") << pcFunction;
    EXPECT_EQ(Text(usRequest), "") << pcFunction;
  }
}

// Hostile values in the payload: the request parses and every value reads
// back as given, less the control characters and the characters XML cannot
// carry.
TEST_F(XmlRequestBuildersTest, HostileValuesInThePayloadReadBackUnchanged) {
  const CATUnicodeString usHostile{std::u16string_view(u"<a & \"b\" 'c'>]]>\u0001\t\u00FC\U0001F600\uFFFF|}{")};
  const std::string readBack = Text(CATUnicodeString(std::u16string_view(u"<a & \"b\" 'c'>]]>\u00FC\U0001F600|}{")));
  m_pNode->m_Values.SetString("id", usHostile);
  m_pNode->m_Values.SetString("itemtype", usHostile);
  ASSERT_EQ(S_OK, m_Container.SetClass(usHostile));
  ASSERT_EQ(S_OK, KDNStoreSession({{"kdnAutonameRule", "<r & \"q\">]]>"}}));
  const CATUnicodeString usRequest = Build("contextCreateItem", m_spNode, CATIProduct_var(), Text(usHostile).c_str());
  const CATIDOMElement_var spRoot = ParseRequest(usRequest);
  ASSERT_TRUE(!!spRoot);
  const CATIDOMElement_var spFunction = kdn_test::ChildElements(spRoot)[0];
  const std::vector<CATIDOMElement_var> Payload = kdn_test::ChildElements(spFunction);
  ASSERT_EQ(Payload.size(), 3u) << Text(usRequest);
  EXPECT_EQ(kdn_test::TextOf(Payload[0]), "<r & \"q\">]]>");  // kdnAutonameRule
  EXPECT_EQ(kdn_test::TextOf(Payload[1]), readBack);          // fromTemplate
  const std::vector<CATIDOMElement_var> Object = kdn_test::ChildElements(Payload[2]);
  ASSERT_GE(Object.size(), 2u);
  const std::vector<CATIDOMElement_var> Parent = kdn_test::ChildElements(Object[0]);
  ASSERT_EQ(Parent.size(), 2u);
  EXPECT_EQ(kdn_test::TextOf(Parent[0]), readBack);  // key
  EXPECT_EQ(kdn_test::TextOf(Parent[1]), readBack);  // class
  EXPECT_EQ(kdn_test::TextOf(Object[1]), readBack);  // the container's class
}

// ---- node lists ----

// One object per node, each with its relation (and neighbour); or one
// object for all whose key joins the escaped keys with "|" and whose class
// is the first class that is not empty.
TEST_F(XmlRequestBuildersTest, ListExpansionsOnePerNodeOrOneForAll) {
  KDNXmlRequestFakeObjNode* pSecond = KDNXmlRequestFakeObjNode::New("K&2", "");
  const KDNINodeAttributes_var spSecond = Hold<KDNINodeAttributes_var>(pSecond);
  KDNXmlRequestFakeObjNode* pThird = KDNXmlRequestFakeObjNode::New("K3", "Document");
  const KDNINodeAttributes_var spThird = Hold<KDNINodeAttributes_var>(pThird);
  const CATListValCATBaseUnknown_var Nodes =
      ObjectList({CATBaseUnknown_var(spSecond), CATBaseUnknown_var(spThird), CATBaseUnknown_var(m_spNode)});
  auto BuildList = [&](const char* pcFunction, unsigned char bOnePerNode, const CATListValCATBaseUnknown_var& List,
                       HRESULT* pHr = nullptr) {
    CATUnicodeString usRequest;
    const HRESULT hr = KDNXmlUtil::CreateRequestXml(pcFunction, List, m_Container, &usRequest, "info", m_spNeighbour,
                                                    bOnePerNode, nullptr);
    if (pHr)
      *pHr = hr;
    else
      EXPECT_EQ(S_OK, hr) << ErrorTextOf(hr);
    if (SUCCEEDED(hr)) ParseRequest(usRequest);
    return usRequest;
  };
  const std::string relation =
      "<r><a name=\"reltype\">Part BOM</a><a name=\"relationship\">down</a>"
      "<a name=\"ExpectedObjectClass\">Part</a><a name=\"AdditionalInfo\"></a></r>";
  EXPECT_EQ(Payload(BuildList("expand", 0, Nodes)),
            "<o><a name=\"id\">K&amp;2|K3|P1</a><a name=\"itemtype\">Document</a>" + relation + "</o>");
  EXPECT_EQ(Payload(BuildList("expandNeighborhood", 0, Nodes)),
            "<o><a name=\"id\">K&amp;2|K3|P1</a><a name=\"itemtype\">Document</a>" + relation + "</o>");
  EXPECT_EQ(Payload(BuildList("expand", 0, CATListValCATBaseUnknown_var())),
            "<o><a name=\"id\"></a><a name=\"itemtype\"></a>" + relation + "</o>");
  EXPECT_EQ(Payload(BuildList("multiExpand", 1, Nodes)),
            "<o><a name=\"id\">K&amp;2</a>" + relation +
                "</o><o><a name=\"id\">K3</a><a name=\"itemtype\">Document</a>" + relation +
                "</o><o><a name=\"id\">P1</a><a name=\"itemtype\">Part</a>" + relation + "</o>");
  const std::string neighbour = Payload(BuildList("expandNeighborhood", 1, Nodes));
  size_t count = 0;
  for (size_t at = neighbour.find("<neigbour>"); at != std::string::npos; at = neighbour.find("<neigbour>", at + 1))
    count++;
  EXPECT_EQ(count, 3u) << neighbour;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(1.23456789));
  EXPECT_NE(Payload(BuildList("expandNeighborhood", 1, Nodes)).find("<a name=\"clearance\">1.23457</a></neigbour>"),
            std::string::npos);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(0.0));
  EXPECT_EQ(Payload(BuildList("expand", 1, CATListValCATBaseUnknown_var())), "");

  // A key holding the separator would be read back as two keys: refused.
  KDNXmlRequestFakeObjNode* pBarKey = KDNXmlRequestFakeObjNode::New("A|B", "Part");
  const KDNINodeAttributes_var spBarKey = Hold<KDNINodeAttributes_var>(pBarKey);
  HRESULT hr = S_OK;
  const CATUnicodeString usRefused =
      BuildList("expand", 0, ObjectList({CATBaseUnknown_var(m_spNode), CATBaseUnknown_var(spBarKey)}), &hr);
  std::string first;
  EXPECT_EQ(kdn_test::ErrorKey(hr, &first), "KDNMessageUtil.ValueContainsSeparator_1312");
  EXPECT_EQ(first, "A|B");
  // The payload stops where the keys would stand; the caller sends nothing.
  const std::string refused = Text(usRefused);
  EXPECT_EQ(refused.find("A|B"), std::string::npos) << refused;
  EXPECT_EQ(refused.size() - 3, refused.rfind("<o>")) << refused;
  // With one object per node the same key is an ordinary value.
  BuildList("expand", 1, ObjectList({CATBaseUnknown_var(spBarKey)}));
}

// The BOM synchronisation lookups: one object per node whatever the flag,
// "istop" only for the parts of a CAD set and only when the node has it.
TEST_F(XmlRequestBuildersTest, ListLookupsOfTheBomSynchronisation) {
  m_pNode->m_Values.SetString("istop", "1");
  const CATListValCATBaseUnknown_var Nodes =
      ObjectList({CATBaseUnknown_var(m_spNode), CATBaseUnknown_var(m_spNeighbour)});
  CATUnicodeString usParts, usCads;
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateRequestXml("syncForBomGetPartsForCadSet", Nodes, m_Container, &usParts, "",
                                               KDNINodeAttributes_var(), 0, nullptr));
  ASSERT_EQ(S_OK, KDNXmlUtil::CreateRequestXml("syncForBomGetCadsForPartSet", Nodes, m_Container, &usCads, "",
                                               KDNINodeAttributes_var(), 0, nullptr));
  EXPECT_EQ(Payload(usParts),
            "<o><a name=\"id\">P1</a><a name=\"itemtype\">Part</a><a name=\"istop\">1</a></o>"
            "<o><a name=\"id\">P&amp;9</a><a name=\"itemtype\">Part</a></o>");
  EXPECT_EQ(Payload(usCads),
            "<o><a name=\"id\">P1</a><a name=\"itemtype\">Part</a></o>"
            "<o><a name=\"id\">P&amp;9</a><a name=\"itemtype\">Part</a></o>");
}

}  // namespace
