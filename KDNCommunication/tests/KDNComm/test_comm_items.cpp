// Items and relations through the peer: new items, changed items, new
// relations with the instances of existing relations, deleted nodes and the
// configuration information of relations.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATIProduct.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATSettingRepository.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNContainerFakes.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogObjContainer.h"
#include "KDNDumpFakes.h"
#include "KDNHashTableStringValue.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;

typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> ItemsAttrTable;

// ---- placements of the relations a new relation copies ----------------------------------------------

// The placements (twelve CATIA values each) and the instance names the
// reader gives for a relation, by its PDM key.
struct ItemsPlacements {
  std::vector<std::vector<double>> Matrices;
  std::vector<std::string> Names;
};
std::map<std::string, ItemsPlacements> s_ItemsPlacements;

HRESULT ItemsReadPlacements(const KDNIPdmRelNode_var& spIPdmRelNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                            CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity) {
  const KDNIPdmNode_var spIPdmNode = spIPdmRelNode;
  const auto Found = s_ItemsPlacements.find(kdn_test::Narrow(spIPdmNode->GetPdmKey()));
  if (Found == s_ItemsPlacements.end()) return E_FAIL;
  for (const std::vector<double>& Values : Found->second.Matrices) {
    KDNTrafoMatrix Matrix;
    if (FAILED(Matrix.SetCatiaMatrixValues(Values.data()))) return E_FAIL;
    pTrafoMatrices->Append(Matrix);
  }
  for (const std::string& Name : Found->second.Names) pInstanceNames->Append(Name.c_str());
  *pbIsMultiQuantity = Found->second.Names.size() > 1 ? 1 : 0;
  return S_OK;
}

const KDNInfoUtil::Services kItemsPlacementServices = {&ItemsReadPlacements};

// The user options in a settings folder of their own, for the life of the
// object: "CopyPosition" stored as iCopyPosition, none stored (-1), or no
// repository at all (-2: its file is damaged).
class ItemsOptions {
 public:
  explicit ItemsOptions(int iCopyPosition) {
    if (iCopyPosition == -2) {
      // No options at all: no settings folder is known (a damaged file is read
      // with its defaults and is no failure).
      m_Env.Unset("CATUserSettingPath");
      m_Env.Unset("HOME");
      return;
    }
    m_Env.Set("CATUserSettingPath", m_Folder.Path());
    if (iCopyPosition >= 0) {
      CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
      EXPECT_TRUE(pOptions && pOptions->WriteSetting("CopyPosition", &iCopyPosition) == 1);
    }
  }

 private:
  kdn_test::TempFolder m_Folder{"kdn-comm-items-options"};
  kdn_test::EnvGuard m_Env;
};

// ---- reading requests ---------------------------------------------------------------------------

// What stands between the function's start tag and its end tag.
std::string ItemsContent(const std::string& iRequest) {
  const size_t Tag = iRequest.find("<function ");
  const size_t End = iRequest.rfind("</function>");
  if (Tag == std::string::npos || End == std::string::npos) return "<no function>";
  const size_t Start = iRequest.find('>', Tag) + 1;
  return End < Start ? "<no function>" : iRequest.substr(Start, End - Start);
}

// The instances of the request's "children" element, one text each: the
// name attribute and the instance name of its "cadProperties", then the
// sixteen values of its placement.
std::vector<std::string> ItemsInstances(const std::string& iRequest) {
  std::vector<std::string> Instances;
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  const CATIDOMElement_var spChildren = spRoot ? kdn_test::Descendant(spRoot, "children") : CATIDOMElement_var();
  if (!spChildren) return {"<no children>"};
  for (const CATIDOMElement_var& spInstance : kdn_test::ChildElements(spChildren)) {
    std::string Text = kdn_test::TagOf(spInstance) + ":";
    for (const CATIDOMElement_var& spPart : kdn_test::ChildElements(spInstance)) {
      Text += " " + kdn_test::TagOf(spPart) + "[";
      for (const CATIDOMElement_var& spValue : kdn_test::ChildElements(spPart))
        Text += (kdn_test::TagOf(spPart) == "cadProperties" ? kdn_test::AttributeOf(spValue, "name") + "=" : " ") +
                kdn_test::TextOf(spValue);
      Text += "]";
    }
    Instances.push_back(Text);
  }
  return Instances;
}

class CommItems : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    for (const char* pcAction : {"CreateItem", "UpdateItem", "CreateRelation", "Delete", "SetConfigInfoToRelations"})
      Peer().SetResponse(pcAction, Response("answer", "<return>OK</return>"));
    s_ItemsPlacements.clear();
    KDNInfoUtil::SetServices(&kItemsPlacementServices);
    m_spLeft = KDNContainerFakeObjNode::Make("Part", "P1");
    m_spRight = KDNContainerFakeObjNode::Make("Document", "D&1");
  }
  void TearDown() override {
    KDNInfoUtil::SetServices(nullptr);
    s_ItemsPlacements.clear();
    CommTest::TearDown();
  }

  // New nodes of the request fakes, held by the test: "<o key=\"K\">" and
  // "<r key=\"K\">" with what the writer is given inside.
  KDNXmlRequestFakeObjNode* NewObject(const char* iKey) {
    KDNXmlRequestFakeObjNode* pNode = KDNXmlRequestFakeObjNode::New(iKey, "Part");
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    return pNode;
  }
  KDNXmlRequestFakeRelNode* NewRelation(const char* iKey) {
    KDNXmlRequestFakeRelNode* pNode = KDNXmlRequestFakeRelNode::New(iKey, "Part BOM", "P1", "P2");
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    return pNode;
  }
  static CATBaseUnknown_var Handle(CATBaseUnknown* pNode) { return CATBaseUnknown_var(pNode); }
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown*>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (CATBaseUnknown* pNode : iNodes) Nodes.Append(CATBaseUnknown_var(pNode));
    return Nodes;
  }

  // The last request the peer received for the action ("" for none).
  std::string LastRequestOf(const std::string& iAction) const {
    const auto Calls = CallsOf(iAction);
    if (Calls.empty() || Calls.back().requests.size() != 1) return std::string();
    return Calls.back().requests[0].text;
  }

  // The relation "Part Document" from P1 to D&1 with these children.
  HRESULT CreateRelation(const CATListValCATBaseUnknown_var& ChildRelations) {
    CATIDOMDocument_var spResponse;
    return Comm()->CreateRelation("Part Document", m_spLeft, m_spRight, ChildRelations, KDNDialogAttributeList(),
                                  &spResponse);
  }

  KDNIPdmObjNode_var m_spLeft, m_spRight;
  std::vector<CATBaseUnknown_var> m_Held;
};

const char* const kItemsCreateRelationObject =
    "<o action=\"createRelation\"><a name=\"Class\">Part Document</a><a name=\"Class1\">Part</a>"
    "<a name=\"Left\">P1</a><a name=\"Class2\">Document</a><a name=\"Right\">D&amp;1</a></o>";

// Each operation that hands a response back checks the handle before it
// sends anything (no item is made on the server that the caller cannot
// see); an exception thrown on the way becomes the failure, and the action
// names the request and its response.
TEST_F(CommItems, NoHandleSendsNothingAndNoExceptionLeaves) {
  ItemsOptions Options(1);
  const KDNINodeAttributes_var spNode = Handle(NewObject("P1"));
  KDNDialogObjContainer Container;
  Container.SetClass("Part");
  struct Row {
    const char* pcAction;
    const char* pcFunction;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    bool bNeedsHandle;
  } Rows[] = {
      {"CreateItem", "createItem",
       [&](CATIDOMDocument_var* p) { return Comm()->CreateItem(Container, p, CATIProduct_var(), "", nullptr); },
       true},
      {"UpdateItem", "updateItem", [&](CATIDOMDocument_var* p) { return Comm()->UpdateItem(spNode, Container, p, ""); },
       true},
      {"CreateRelation", "createRelation",
       [&](CATIDOMDocument_var* p) {
         return Comm()->CreateRelation("Part Document", m_spLeft, m_spRight, CATListValCATBaseUnknown_var(),
                                       KDNDialogAttributeList(), p);
       },
       true},
      {"SetConfigInfoToRelations", "setConfigInfoToRelations",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SetConfigInfoToRelations(List({NewRelation("R1")}), "", KDNIPdmObjNode_var(), p);
       },
       true},
      {"Delete", "delete", [&](CATIDOMDocument_var* p) { return Comm()->Delete(List({NewObject("P2")}), p); },
       false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcAction);
    Peer().SetResponse(r.pcAction, Response("answer", PdmMessages({{"INFORMATION", "i"}})));
    if (r.bNeedsHandle) {
      EXPECT_EQ(kdn_test::ErrorTextOf(r.Call(nullptr)),
                "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL");
      EXPECT_TRUE(CallsOf(r.pcAction).empty());
    }

    Global().m_bThrowOnServerMessages = true;
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorKey(r.Call(&spResponse)), "HResultFailedERR_1001");
    Global().m_bThrowOnServerMessages = false;

    Global().m_InfoList.clear();
    ASSERT_EQ(r.Call(&spResponse), S_OK);
    EXPECT_FALSE(!spResponse);
    EXPECT_EQ(Global().m_InfoList, std::vector<std::string>{"P:INFORMATION:i"});
    const auto Calls = CallsOf(r.pcAction);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1].arguments[1], r.pcAction);
    EXPECT_EQ(Calls[1].requests[0].function, r.pcFunction);
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Calls[1].requests[0].text, "information"), "-");
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// A new item: the container's class and attributes in one object, the
// template before it when one is given, the caller's attributes on the
// function; every value escaped once.
TEST_F(CommItems, CreateItemSendsTheContainerAndItsTemplate) {
  KDNDialogObjContainer Container;
  Container.SetClass("Part");
  Container.AddStringAttribute("name", "A & B");
  ItemsAttrTable Attrs;
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("Origin", "dialog \"new\""), &Attrs, 1, 0);
  const std::string Object = "<o><a name=\"itemtype\">Part</a><d><a name=\"name\">A &amp; B</a></d></o>";
  struct Row {
    const char* pcTemplate;
    ItemsAttrTable* pAttrs;
    std::string Content;
    const char* pcOrigin;
  } Rows[] = {
      {"", nullptr, Object, ""},
      {"Tmpl <A> & 1", &Attrs, "<fromTemplate>Tmpl &lt;A&gt; &amp; 1</fromTemplate>" + Object, "dialog \"new\""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcTemplate);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->CreateItem(Container, &spResponse, CATIProduct_var(), r.pcTemplate, r.pAttrs), S_OK);
    const std::string Request = LastRequestOf("CreateItem");
    EXPECT_EQ(ItemsContent(Request), r.Content);
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "Origin"), r.pcOrigin);
  }
}

// A changed item writes itself by its identifying attributes around its node
// type and the dialog; the information text travels on the function (escaped
// once, "-" when empty).
TEST_F(CommItems, UpdateItemLetsTheNodeWriteItselfWithTheInformation) {
  KDNXmlRequestFakeObjNode* pNode = NewObject("P1");
  KDNDialogObjContainer Container;
  Container.AddStringAttribute("name", "x");
  for (const char* pcInformation : {"", "a<b & \"c\""}) {
    SCOPED_TRACE(pcInformation);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->UpdateItem(Handle(pNode), Container, &spResponse, pcInformation), S_OK);
    const std::string Request = LastRequestOf("UpdateItem");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "information"), *pcInformation ? pcInformation : "-");
    EXPECT_EQ(ItemsContent(Request),
              "<o key=\"P1\"><a name=\"NodeType\">OBJECT</a><d><a name=\"name\">x</a></d></o>");
    EXPECT_TRUE(pNode->m_ToXml.bFirst && pNode->m_ToXml.bSecond && pNode->m_ToXml.bThird);
  }
}

// Without child relations no option is read (the relation is made though
// the options cannot be had); with children a failed read is the call's
// failure, returned, and nothing is sent.
TEST_F(CommItems, CreateRelationReadsTheCopyPositionOnlyForChildren) {
  ItemsOptions NoRepository(-2);
  s_ItemsPlacements["R1"] = {{{1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7}}, {"I1"}};
  ASSERT_EQ(CreateRelation(CATListValCATBaseUnknown_var()), S_OK);
  EXPECT_EQ(ItemsContent(LastRequestOf("CreateRelation")), kItemsCreateRelationObject);

  const HRESULT hr = CreateRelation(List({NewRelation("R1")}));
  EXPECT_EQ(kdn_test::ErrorTextOf(hr), "HResultFailedERR_1001 KDNGlobVarsUtil::GetCopyPosition");
  EXPECT_EQ(CallsOf("CreateRelation").size(), 1u);
}

// The children: one instance per placement that has a name, the relations
// one after the other; the name escaped once; the placement copied, or the
// identity when the option says not to copy positions. (Without a session
// the names are those of the "Cad" naming.)
TEST_F(CommItems, CreateRelationWritesOneInstancePerNamedPlacement) {
  const std::vector<double> M1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<double> M2 = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.5, -2.25, 100};
  s_ItemsPlacements["R1"] = {{M1, M2}, {"Bolt & <Nut>.1"}};
  s_ItemsPlacements["R2"] = {{M2}, {"Washer.1", "Washer.2"}};
  s_ItemsPlacements["R3"] = {{M1, M2}, {"Pin.1", "Pin.2"}};
  const CATListValCATBaseUnknown_var Children = List({NewRelation("R1"), NewRelation("R2"), NewRelation("R3")});
  const std::string Identity = "cadMatrix[ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1]";
  const std::string P1 = "cadMatrix[ 1 2 3 0 4 5 6 0 7 8 9 0 10 11 12 1]";
  const std::string P2 = "cadMatrix[ 0 1 0 0 -1 0 0 0 0 0 1 0 0.5 -2.25 100 1]";
  for (const int iCopyPosition : {1, 0, -1}) {
    SCOPED_TRACE(iCopyPosition);
    ItemsOptions Options(iCopyPosition);
    const HRESULT hr = CreateRelation(Children);
    ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    const std::string Request = LastRequestOf("CreateRelation");
    // The new relation's object first, then its children.
    EXPECT_EQ(ItemsContent(Request).rfind(std::string(kItemsCreateRelationObject) + "<children><instance>", 0), 0u)
        << Request;
    EXPECT_NE(Request.find("Bolt &amp; &lt;Nut&gt;.1"), std::string::npos) << Request;
    const bool bCopy = iCopyPosition == 1;
    EXPECT_EQ(ItemsInstances(Request),
              (std::vector<std::string>{
                  "instance: cadProperties[CadInstanceName=Bolt & <Nut>.1] " + (bCopy ? P1 : Identity),
                  "instance: cadProperties[CadInstanceName=Washer.1] " + (bCopy ? P2 : Identity),
                  "instance: cadProperties[CadInstanceName=Pin.1] " + (bCopy ? P1 : Identity),
                  "instance: cadProperties[CadInstanceName=Pin.2] " + (bCopy ? P2 : Identity),
              }));
  }
}

// A child that is no relation, or whose placements cannot be read, and ends
// that are missing fail the call before anything is sent.
TEST_F(CommItems, CreateRelationFailuresSendNothing) {
  ItemsOptions Options(1);
  CATBaseUnknown* pThing = KDNDumpFakeThing::New();
  m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pThing));
  CATIDOMDocument_var spResponse;
  struct Row {
    const char* pcName;
    std::function<HRESULT()> Call;
    const char* pcError;
  } Rows[] = {
      {"an object as child", [&] { return CreateRelation(List({NewObject("P9")})); },
       "NoInterfaceERR_1002 spIPdmRelNode"},
      {"no PDM node as child",
       [&] { return CreateRelation(List({pThing})); }, "NoInterfaceERR_1002 spIPdmNode"},
      {"placements that cannot be read", [&] { return CreateRelation(List({NewRelation("R-unknown")})); },
       "HResultFailedERR_1001 ReadCatiaMatrices"},
      {"no left object",
       [&] {
         return Comm()->CreateRelation("C", KDNIPdmObjNode_var(), m_spRight, CATListValCATBaseUnknown_var(),
                                       KDNDialogAttributeList(), &spResponse);
       },
       "NoInterfaceERR_1002 m_spIPdmObjNodeOnLeftObject"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    EXPECT_EQ(kdn_test::ErrorTextOf(r.Call()), r.pcError);
    EXPECT_TRUE(CallsOf("CreateRelation").empty());
  }
  // The relations' own placement reader: a relation without placement
  // entries sends nothing either.
  KDNInfoUtil::SetServices(nullptr);
  s_ItemsPlacements["R1"] = {{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}}, {"I1"}};
  EXPECT_EQ(kdn_test::ErrorTextOf(CreateRelation(List({NewRelation("R1")}))),
            "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr");
  EXPECT_TRUE(CallsOf("CreateRelation").empty());
}

// Deleting: objects (with right relations for parts) and relations (with the
// left object of parts) by their identifying attributes and node type, in
// list order; the single form is a list of one; an entry that is neither
// fails the call before anything is sent.
TEST_F(CommItems, DeleteWritesObjectsAndRelationsByTheirIdentity) {
  KDNXmlRequestFakeObjNode* pObject = NewObject("P1");
  KDNXmlRequestFakeRelNode* pRelation = NewRelation("R1");
  CATBaseUnknown* pThing = KDNDumpFakeThing::New();
  m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pThing));
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->Delete(List({pRelation, pObject}), &spResponse), S_OK);
  EXPECT_EQ(ItemsContent(LastRequestOf("Delete")), "<r key=\"R1\"></r><o key=\"P1\"></o>");
  EXPECT_TRUE(pObject->m_ToXml.bFirst && pObject->m_ToXml.bSecond && pObject->m_ToXml.bThird);
  EXPECT_FALSE(pObject->m_ToXml.bLast || pObject->m_ToXml.bAttrNamesGiven || pObject->m_ToXml.bUpdCtxGiven);
  EXPECT_TRUE(pRelation->m_ToXml.bFirst && pRelation->m_ToXml.bSecond && pRelation->m_ToXml.bThird);

  ASSERT_EQ(Comm()->Delete(Handle(pObject), &spResponse), S_OK);
  EXPECT_EQ(ItemsContent(LastRequestOf("Delete")), "<o key=\"P1\"></o>");
  ASSERT_EQ(Comm()->Delete(CATListValCATBaseUnknown_var(), &spResponse), S_OK);
  EXPECT_EQ(ItemsContent(LastRequestOf("Delete")), "");
  EXPECT_EQ(CallsOf("Delete").size(), 3u);

  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->Delete(List({pObject, pRelation, pThing}), &spResponse)),
            "NoInterfaceERR_1002 spIPdmRelNode");
  pRelation->m_Fail.insert("ToXml");
  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->Delete(Handle(pRelation), &spResponse)),
            "HResultFailedERR_1001 spIPdmRelNode->ToXml");
  EXPECT_EQ(CallsOf("Delete").size(), 3u);
}

// Without a handle the response of a deletion is read all the same: the
// server's refusal is the call's failure and listed; the file goes.
TEST_F(CommItems, DeleteWithoutHandleStillReadsTheResponse) {
  const CATBaseUnknown_var spObject = Handle(NewObject("P1"));
  ASSERT_EQ(Comm()->Delete(spObject, nullptr), S_OK);
  EXPECT_FALSE(ExMapHas("KDNDeleteResponse.xml"));

  Peer().SetControl("[Delete]\nfault = Still in use\n");
  const HRESULT hr = Comm()->Delete(spObject, nullptr);
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.XmlResponse_1004");
  EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
  EXPECT_FALSE(ExMapHas("KDNDeleteResponse.xml"));
  EXPECT_EQ(CallsOf("Delete").size(), 2u);
}

// Configuration information: the configuration object (without right
// relations) when there is one, then each relation (without its left object),
// all by their identifying attributes and node type; the information text on
// the function. An entry that is no relation fails before anything is sent.
TEST_F(CommItems, SetConfigInfoToRelationsWritesTheObjectThenTheRelations) {
  KDNXmlRequestFakeObjNode* pConfig = NewObject("CFG");
  KDNXmlRequestFakeRelNode* pR1 = NewRelation("R1");
  KDNXmlRequestFakeRelNode* pR2 = NewRelation("R2");
  const KDNIPdmObjNode_var spConfig = Handle(pConfig);
  struct Row {
    const char* pcName;
    bool bConfig;
    std::vector<CATBaseUnknown*> Relations;
    const char* pcInformation;
    const char* pcSentInformation;
    std::string Content;
  } Rows[] = {
      {"object and relations", true, {pR1, pR2}, "Variant A & B", "Variant A & B",
       "<o key=\"CFG\"></o><r key=\"R1\"></r><r key=\"R2\"></r>"},
      {"relations alone", false, {pR2, pR1}, "", "-", "<r key=\"R2\"></r><r key=\"R1\"></r>"},
      {"object alone", true, {}, "x", "x", "<o key=\"CFG\"></o>"},
      {"neither", false, {}, "", "-", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->SetConfigInfoToRelations(List(r.Relations), r.pcInformation,
                                               r.bConfig ? spConfig : KDNIPdmObjNode_var(), &spResponse),
              S_OK);
    const std::string Request = LastRequestOf("SetConfigInfoToRelations");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "name"), "setConfigInfoToRelations");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "information"), r.pcSentInformation);
    EXPECT_EQ(ItemsContent(Request), r.Content);
  }
  EXPECT_FALSE(pConfig->m_ToXml.bFirst);
  EXPECT_TRUE(pConfig->m_ToXml.bSecond && pConfig->m_ToXml.bThird);
  EXPECT_FALSE(pConfig->m_ToXml.bLast || pConfig->m_ToXml.bAttrNamesGiven || pConfig->m_ToXml.bUpdCtxGiven);
  EXPECT_FALSE(pR1->m_ToXml.bFirst);
  EXPECT_TRUE(pR1->m_ToXml.bSecond && pR1->m_ToXml.bThird);

  CATIDOMDocument_var spResponse;
  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->SetConfigInfoToRelations(List({pR1, pConfig}), "", KDNIPdmObjNode_var(),
                                                                   &spResponse)),
            "NoInterfaceERR_1002 spIPdmRelNode");
  EXPECT_EQ(CallsOf("SetConfigInfoToRelations").size(), 4u);
}

}  // namespace
