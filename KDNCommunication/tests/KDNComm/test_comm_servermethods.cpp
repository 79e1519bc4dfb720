// Server methods through the peer: the request of a named method with its
// nodes, dialogs and named objects, the method result with its body and
// information (synchronous, with an update context, and asynchronous), and
// the "execute" request of one object.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNDumpFakes.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;

typedef kdn_test::OwningTable<CATHashTabKDNHashTableCatBaseUnknownValue, KDNHashTableCatBaseUnknownValue>
    ServerMethodsNodeTable;
typedef kdn_test::OwningTable<CATHashTabKDNHashTableCatBaseUnknownListValue, KDNHashTableCatBaseUnknownListValue>
    ServerMethodsNodeListTable;
typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> ServerMethodsAttrTable;

// What stands between the function's start tag and its end tag.
std::string ServerMethodsContent(const std::string& iRequest) {
  const size_t Start = iRequest.find('>', iRequest.find("<function ")) + 1;
  const size_t End = iRequest.rfind("</function>");
  if (Start == std::string::npos + 1 || End == std::string::npos || End < Start) return "<no function>";
  return iRequest.substr(Start, End - Start);
}

// The text of the object's attribute element of that name ("<none>" when it
// has none).
std::string ServerMethodsObjectAttr(const std::string& iRequest, const std::string& iName) {
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  const CATIDOMElement_var spObject = spRoot ? kdn_test::Descendant(spRoot, "o") : CATIDOMElement_var();
  if (!spObject) return "<no object>";
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spObject))
    if (kdn_test::AttributeOf(spChild, "name") == iName) return kdn_test::TextOf(spChild);
  return "<none>";
}

class CommServerMethods : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    Peer().SetResponse("CallServerMethod", Response("callServerMethod", "<return>OK</return>"));
    Peer().SetResponse("getMethodResult", Response("getMethodResult", "<o><a name=\"Result\">R</a></o>"));
    Peer().SetResponse("Execute", Response("execute", "<return>done</return>"));
  }

  // A new object (relation) node of the request fakes, held by the test.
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

  // The one request the peer received for the action ("" when not exactly one).
  std::string OnlyRequestOf(const std::string& iAction) const {
    const auto Calls = CallsOf(iAction);
    EXPECT_EQ(Calls.size(), 1u) << iAction;
    if (Calls.size() != 1 || Calls[0].requests.size() != 1) return std::string();
    return Calls[0].requests[0].text;
  }

  // The peer's journal emptied: the next call is the first.
  void ForgetCalls() {
    std::error_code Ignored;
    std::filesystem::remove_all(Peer().PeerFolder() + "/journal", Ignored);
  }

  std::vector<CATBaseUnknown_var> m_Held;
};

// The nodes go first, objects and relations, each with the dialog of its
// position for a context action; the dialogs follow once more as they are;
// anything else in the list is left out. The information names the type and
// the method.
TEST_F(CommServerMethods, CallServerMethodWritesNodesAndDialogsByMethodType) {
  KDNXmlRequestFakeObjNode* pP1 = NewObject("P1");
  KDNXmlRequestFakeRelNode* pR1 = NewRelation("R1");
  const CATBaseUnknown_var spP1 = Handle(pP1);
  const CATBaseUnknown_var spP2 = Handle(NewObject("P2"));
  const CATBaseUnknown_var spR1 = Handle(pR1);
  const CATBaseUnknown_var spThing = kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  const std::string D1 = "<dialog n=\"1\"><field v=\"a &amp; b\"/></dialog>", D2 = "<dialog n=\"2\"/>";
  struct Row {
    const char* pcName;
    int iType;
    std::vector<CATBaseUnknown_var> Nodes;
    std::vector<std::string> Dialogs;
    const char* pcInformation;
    std::string Content;
  } Rows[] = {
      {"node-list information, dialogs only", 2, {}, {D1, D2}, "MethodType-NodelistInfo|Refresh", D1 + D2},
      {"context action: each node with its dialog", 0, {spP1, spR1}, {D1, D2}, "MethodType-ContextAction|Refresh",
       "<o key=\"P1\">" + D1 + "</o><r key=\"R1\">" + D2 + "</r>" + D1 + D2},
      {"context action without dialogs", 0, {spP1, spThing, spP2}, {}, "MethodType-ContextAction|Refresh",
       "<o key=\"P1\"></o><o key=\"P2\"></o>"},
      {"dialog update: no dialog for the nodes, no length check", 1, {spP1, spP2}, {D2},
       "MethodType-DialogUpdate|Refresh", "<o key=\"P1\"></o><o key=\"P2\"></o>" + D2},
      {"automation", 3, {spR1}, {}, "MethodType-SkriptApi|Refresh", "<r key=\"R1\"></r>"},
      {"a type without a name is still sent", 7, {}, {}, "MethodType-Invalid|Refresh", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    ForgetCalls();
    CATListValCATBaseUnknown_var Nodes;
    for (const CATBaseUnknown_var& spNode : r.Nodes) Nodes.Append(spNode);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->CallServerMethod(static_cast<KDNServerMethodType>(r.iType), "Refresh", nullptr,
                                                &spResponse, Nodes, kdn_test::ListOf(r.Dialogs), FALSE, nullptr,
                                                nullptr);
    ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_FALSE(!spResponse);
    const std::string Request = OnlyRequestOf("CallServerMethod");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "name"), "callServerMethod");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "information"), r.pcInformation);
    EXPECT_EQ(ServerMethodsContent(Request), r.Content);
  }
  // Listed nodes are written with every flag off.
  EXPECT_FALSE(pP1->m_ToXml.bFirst || pP1->m_ToXml.bSecond || pP1->m_ToXml.bThird || pP1->m_ToXml.bLast);
  EXPECT_FALSE(pP1->m_ToXml.bAttrNamesGiven || pP1->m_ToXml.bUpdCtxGiven);
  EXPECT_FALSE(pR1->m_ToXml.bFirst || pR1->m_ToXml.bSecond || pR1->m_ToXml.bThird);
}

// Named objects are written with their node type inside an element of their
// name, named lists likewise; relations, empty lists and objects that cannot
// be written are left out. The caller's attributes reach the function.
TEST_F(CommServerMethods, CallServerMethodWrapsNamedObjectsInTheirNames) {
  KDNXmlRequestFakeObjNode* pParent = NewObject("P1");
  KDNXmlRequestFakeObjNode* pBroken = NewObject("PX");
  pBroken->m_Fail.insert("ToXml");
  ServerMethodsNodeTable Named;
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("Parent", Handle(pParent)), &Named, 1, 0);
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("Link", Handle(NewRelation("R1"))), &Named, 1, 0);
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("Broken", Handle(pBroken)), &Named, 1, 0);
  ServerMethodsNodeListTable NamedLists;
  CATListValCATBaseUnknown_var Children;
  Children.Append(Handle(NewObject("C1")));
  Children.Append(Handle(NewRelation("R2")));
  Children.Append(Handle(pBroken));
  Children.Append(Handle(NewObject("C2")));
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownListValue("Children", Children), &NamedLists, 1, 0);
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownListValue("Nobody", CATListValCATBaseUnknown_var()),
                           &NamedLists, 1, 0);
  ServerMethodsAttrTable Attrs;
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("DialogName", "Create <Part>"), &Attrs, 1, 0);

  CATIDOMDocument_var spResponse;
  const HRESULT hr = Comm()->CallServerMethod(static_cast<KDNServerMethodType>(1), "Update", &Attrs, &spResponse,
                                              CATListValCATBaseUnknown_var(), CATListValCATUnicodeString(), FALSE,
                                              &Named, &NamedLists);
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  const std::string Request = OnlyRequestOf("CallServerMethod");
  EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "DialogName"), "Create <Part>");
  // The tables' order is their own: compare the elements one by one.
  const std::string Content = ServerMethodsContent(Request);
  EXPECT_NE(Content.find("<Parent><o key=\"P1\"></o></Parent>"), std::string::npos) << Content;
  EXPECT_NE(Content.find("<Children><o key=\"C1\"></o><o key=\"C2\"></o></Children>"), std::string::npos) << Content;
  EXPECT_EQ(Content.size(), std::string("<Parent><o key=\"P1\"></o></Parent>"
                                        "<Children><o key=\"C1\"></o><o key=\"C2\"></o></Children>")
                                .size())
      << Content;
  // With the node type, nothing else.
  EXPECT_EQ(pParent->m_ToXml.iCalls, 1);
  EXPECT_FALSE(pParent->m_ToXml.bFirst || pParent->m_ToXml.bSecond || pParent->m_ToXml.bLast);
  EXPECT_TRUE(pParent->m_ToXml.bThird);
}

// A key that cannot be an element name would make the request ill-formed:
// the call fails and sends nothing.
TEST_F(CommServerMethods, CallServerMethodRefusesKeysThatAreNoElementNames) {
  const CATBaseUnknown_var spP1 = Handle(NewObject("P1"));
  for (const char* pcKey : {"", "1st", "two words", "a<b", "ns:Part", "x&y"}) {
    for (const bool bList : {false, true}) {
      SCOPED_TRACE(std::string("'") + pcKey + (bList ? "' (list)" : "'"));
      ServerMethodsNodeTable Named;
      ServerMethodsNodeListTable NamedLists;
      if (bList) {
        CATListValCATBaseUnknown_var Nodes;
        Nodes.Append(spP1);
        KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownListValue(pcKey, Nodes), &NamedLists, 1, 0);
      } else {
        KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(pcKey, spP1), &Named, 1, 0);
      }
      CATIDOMDocument_var spResponse;
      const HRESULT hr =
          Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "M", nullptr, &spResponse,
                                   CATListValCATBaseUnknown_var(), CATListValCATUnicodeString(), FALSE, &Named,
                                   &NamedLists);
      EXPECT_EQ(kdn_test::ErrorKey(hr), "AssertionFailedERR_1003");
      EXPECT_TRUE(CallsOf("CallServerMethod").empty());
    }
  }
  // Names XML allows, beyond ASCII too, go through.
  ServerMethodsNodeTable Named;
  KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("_Teil-1.\xC3\xA4", spP1), &Named, 1, 0);
  CATIDOMDocument_var spResponse;
  EXPECT_EQ(Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "M", nullptr, &spResponse,
                                     CATListValCATBaseUnknown_var(), CATListValCATUnicodeString(), FALSE, &Named,
                                     nullptr),
            S_OK);
  EXPECT_NE(OnlyRequestOf("CallServerMethod").find("<_Teil-1.\xC3\xA4><o key=\"P1\"></o></_Teil-1.\xC3\xA4>"),
            std::string::npos);
}

// What the call cannot start with, and a listed node that cannot be written,
// fail before anything is sent.
TEST_F(CommServerMethods, CallServerMethodFailuresSendNothing) {
  KDNXmlRequestFakeObjNode* pBroken = NewObject("PX");
  pBroken->m_Fail.insert("ToXml");
  CATListValCATBaseUnknown_var TwoNodes;
  TwoNodes.Append(Handle(NewObject("P1")));
  TwoNodes.Append(Handle(NewObject("P2")));
  CATListValCATBaseUnknown_var WithBroken;
  WithBroken.Append(Handle(pBroken));
  const CATListValCATUnicodeString OneDialog = kdn_test::ListOf({"<dialog/>"});
  CATIDOMDocument_var spResponse;
  struct Row {
    const char* pcName;
    std::function<HRESULT()> Call;
    const char* pcError;
  } Rows[] = {
      {"no method name",
       [&] {
         return Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "", nullptr, &spResponse, TwoNodes,
                                         OneDialog, FALSE, nullptr, nullptr);
       },
       "AssertionFailedERR_1003 usServerMethodName != \"\""},
      {"no response handle",
       [&] {
         return Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "M", nullptr, nullptr, TwoNodes,
                                         OneDialog, FALSE, nullptr, nullptr);
       },
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"context action with more nodes than dialogs",
       [&] {
         return Comm()->CallServerMethod(static_cast<KDNServerMethodType>(0), "M", nullptr, &spResponse, TwoNodes,
                                         OneDialog, FALSE, nullptr, nullptr);
       },
       "AssertionFailedERR_1003 PdmNodes.Size() == DialogXmlStrings.Size()"},
      {"a node that cannot be written",
       [&] {
         return Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "M", nullptr, &spResponse,
                                         WithBroken, CATListValCATUnicodeString(), FALSE, nullptr, nullptr);
       },
       "HResultFailedERR_1001 spIPdmObjNode->ToXml"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    EXPECT_EQ(kdn_test::ErrorTextOf(r.Call()), r.pcError);
    EXPECT_TRUE(CallsOf("CallServerMethod").empty());
    EXPECT_TRUE(Global().m_InfoList.empty());
  }
}

// The server's messages of a method call: listed with repeats, or kept from
// the list when the caller asks.
TEST_F(CommServerMethods, CallServerMethodListsRepeatedMessagesUnlessSuppressed) {
  Peer().SetResponse("CallServerMethod",
                     Response("callServerMethod", PdmMessages({{"WARNING", "w"}, {"WARNING", "w"}})));
  for (const bool bSuppress : {false, true}) {
    SCOPED_TRACE(bSuppress ? "suppressed" : "listed");
    Global().m_InfoList.clear();
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(Comm()->CallServerMethod(static_cast<KDNServerMethodType>(0), "M", nullptr, &spResponse,
                                       CATListValCATBaseUnknown_var(), CATListValCATUnicodeString(),
                                       bSuppress ? TRUE : FALSE, nullptr, nullptr),
              S_OK);
    const std::vector<std::string> Expected =
        bSuppress ? std::vector<std::string>{} : std::vector<std::string>{"P:WARNING:w", "P:WARNING:w"};
    EXPECT_EQ(Global().m_InfoList, Expected);
  }
}

// The method result: method and body as attributes of one object; the
// additional information as the function's information or, with the flag,
// as a third attribute. Every value arrives as it was given (escaped once).
TEST_F(CommServerMethods, ExecuteServerMethodSendsTheInformationOnceEscapedWhereTheFlagSays) {
  const char* const pcBody = "<AML><Item type=\"Part\" action=\"get\"/></AML>";
  struct Row {
    const char* pcInformation;
    bool bFlag;
    const char* pcFunctionInformation;
    const char* pcObjectInformation;
  } Rows[] = {
      {"a<b & c", false, "a<b & c", "<none>"},
      {"a<b & c", true, "-", "a<b & c"},
      {"", false, "-", "<none>"},
      {"", true, "-", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string("'") + r.pcInformation + (r.bFlag ? "' with the flag" : "'"));
    ForgetCalls();
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->ExecuteServerMethod("CheckUpdate", pcBody, r.pcInformation, &spResponse,
                                                   r.bFlag ? TRUE : FALSE, nullptr);
    ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_FALSE(!spResponse);
    const std::string Request = OnlyRequestOf("getMethodResult");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "name"), "getMethodResult");
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "information"), r.pcFunctionInformation);
    EXPECT_EQ(ServerMethodsObjectAttr(Request, "Method"), "CheckUpdate");
    EXPECT_EQ(ServerMethodsObjectAttr(Request, "MethodItemBody"), pcBody);
    EXPECT_EQ(ServerMethodsObjectAttr(Request, "AdditionalInformation"), r.pcObjectInformation);
    EXPECT_EQ(Request.find("&amp;lt;"), std::string::npos) << Request;
    EXPECT_EQ(Request.find("&amp;amp;"), std::string::npos) << Request;
    EXPECT_FALSE(ExMapHas("KDNgetMethodResultResponse.xml"));
  }
}

// The check after an update: its failure reported in the response goes into
// the caller's update context, not into the information list.
TEST_F(CommServerMethods, ExecuteServerMethodHandsTheUpdateContextToTheResponse) {
  Peer().SetResponse("getMethodResult",
                     Response("getMethodResult", PdmMessages({{"ERROR", "not checked in"}}) +
                                                     "<transactionStatus>CHECK_FAILED</transactionStatus>"));
  KDNCommFakeUpdCtx* pCtx = KDNCommFakeUpdCtx::New();
  CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
  pCtx->m_Attrs["PostProcUpdateInfoFromUpdDlg"] = "x";
  CATIDOMDocument_var spResponse;
  EXPECT_EQ(Comm()->ExecuteServerMethod("PostProcess", "", "", &spResponse, TRUE, &spCtx), S_OK);
  EXPECT_EQ(pCtx->m_Writes, (std::vector<std::string>{"CheckPostProcUpdateSucceeded=false",
                                                      "CheckPostProcUpdateMessage=not checked in"}));
  EXPECT_TRUE(Global().m_InfoList.empty());
}

// The asynchronous form returns while the program runs; the response is read
// later under the same action. A program that cannot start is its failure:
// nobody would ever remove the marker the manager waits for.
TEST_F(CommServerMethods, ExecuteServerMethodAsyncLeavesTheResponseToTheManager) {
  Peer().SetControl("[getMethodResult]\ndelay = 100\n");
  WriteExMap("AsyncPdmRequestRunning", "-");
  ASSERT_EQ(Comm()->ExecuteServerMethodAsync("PostProcess", "body", "info", TRUE, nullptr), S_OK);
  Peer().WaitForRuns();
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));
  const auto Calls = CallsOf("getMethodResult");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].arguments[10], "true");
  EXPECT_EQ(ServerMethodsObjectAttr(Calls[0].requests[0].text, "AdditionalInformation"), "info");
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->GetSoapResponseAfterAsyncCall("getMethodResult", &spResponse), S_OK);
  EXPECT_FALSE(!spResponse);

  KDNSystemCallTestAccess::Install(nullptr);
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_SOAP_CLIENT", ExMap() + "/no-such-program");
  LoadSchema(kdn_comm_test::CommSchema());
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->ExecuteServerMethodAsync("PostProcess", "body", "info", TRUE, nullptr)),
            "KDNMessageUtil.ProgramNotStarted_1401");
}

// "execute" names the node by key and class; the dialog container does not
// reach the request.
TEST_F(CommServerMethods, ExecuteSendsTheNodesKeyAndClass) {
  const KDNINodeAttributes_var spNode = Handle(NewObject("P&1"));
  KDNDialogObjContainer Container;
  Container.SetClass("Document");
  Container.AddStringAttribute("name", "ignored");
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->Execute(spNode, Container, &spResponse), S_OK);
  EXPECT_FALSE(!spResponse);
  const std::string Request = OnlyRequestOf("Execute");
  EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Request, "name"), "execute");
  EXPECT_EQ(ServerMethodsContent(Request), "<o><a name=\"id\">P&amp;1</a><a name=\"itemtype\">Part</a></o>");
}

// Every synchronous call that hands a response back checks the handle before
// it sends anything, and an exception thrown on the way becomes its failure.
TEST_F(CommServerMethods, NoHandleSendsNothingAndNoExceptionLeaves) {
  const KDNINodeAttributes_var spNode = Handle(NewObject("P1"));
  struct Row {
    const char* pcAction;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
  } Rows[] = {
      {"getMethodResult",
       [&](CATIDOMDocument_var* p) { return Comm()->ExecuteServerMethod("M", "B", "I", p, FALSE, nullptr); }},
      {"Execute", [&](CATIDOMDocument_var* p) { return Comm()->Execute(spNode, KDNDialogObjContainer(), p); }},
      {"CallServerMethod",
       [&](CATIDOMDocument_var* p) {
         return Comm()->CallServerMethod(static_cast<KDNServerMethodType>(2), "M", nullptr, p,
                                         CATListValCATBaseUnknown_var(), CATListValCATUnicodeString(), FALSE,
                                         nullptr, nullptr);
       }},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcAction);
    Peer().SetResponse(r.pcAction, Response("f", PdmMessages({{"INFORMATION", "i"}})));
    EXPECT_EQ(kdn_test::ErrorTextOf(r.Call(nullptr)), "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL");
    EXPECT_TRUE(CallsOf(r.pcAction).empty());

    Global().m_bThrowOnServerMessages = true;
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorKey(r.Call(&spResponse)), "HResultFailedERR_1001");
    Global().m_bThrowOnServerMessages = false;
    EXPECT_EQ(CallsOf(r.pcAction).size(), 1u);
  }
}

}  // namespace
