// BOM synchronisation requests through the peer: each operation's action,
// request function and payload as the program receives them, the reply of a
// part synchronisation read with its update context, product node and the
// server's own answer, and requests that cannot be built or taken.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;
using kdn_test::Hold;
using kdn_test::ObjectList;

// The children of the request's "function" element, described, "[key]"
// marking an element's key.
std::vector<std::string> BomSyncPayload(const std::string& iRequest) {
  return kdn_comm_test::RequestPayload(iRequest, "key");
}

// A request the part synchronisation wrote, with an escaped value.
const char* const kBomSyncPartRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">\n"
    "<function name=\"synchronizePart\" information=\"-\" ><o><a name=\"id\">P&amp;1</a></o></function></request>";
const char* const kBomSyncSubPartsRequest =
    "<request><function name=\"synchronizeSubParts\" information=\"-\" ><o><a name=\"id\">P2</a>"
    "<children><r action=\"delete\"><a name=\"id\">R9</a></r></children></o></function></request>";

class CommBomSync : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    m_pP1 = KDNXmlRequestFakeObjNode::New("P1", "Part");
    m_pP1->m_Values.SetString("istop", "1");
    m_spP1 = Hold<KDNINodeAttributes_var>(m_pP1);
    KDNXmlRequestFakeObjNode* pP2 = KDNXmlRequestFakeObjNode::New("P&2", "Assy");
    pP2->m_Values.SetString("istop", "0");
    m_spP2 = Hold<KDNINodeAttributes_var>(pP2);
    m_Parts = ObjectList({CATBaseUnknown_var(m_spP1), CATBaseUnknown_var(m_spP2)});
    m_pCtx = KDNCommFakeUpdCtx::New();
    m_spCtx = Hold<KDNIPdmUpdCtx_var>(m_pCtx);
    m_pNode = KDNCommFakePsnNode::New();
    m_spNode = Hold<KDNIPsnNode_var>(m_pNode);
  }

  KDNXmlRequestFakeObjNode* m_pP1 = nullptr;
  KDNINodeAttributes_var m_spP1, m_spP2;
  CATListValCATBaseUnknown_var m_Parts;
  KDNCommFakeUpdCtx* m_pCtx = nullptr;
  KDNIPdmUpdCtx_var m_spCtx;
  KDNCommFakePsnNode* m_pNode = nullptr;
  KDNIPsnNode_var m_spNode;
};

// Every operation: its action, its request function, its payload (the
// caller's request as written; the lookups' objects; the structure files'
// own XML), one synchronous request, the response handed back.
TEST_F(CommBomSync, EachOperationSendsItsRequestUnderItsAction) {
  // Structure files among other entries: only the PDM objects are sent.
  KDNXmlRequestFakeObjNode* pS1 = KDNXmlRequestFakeObjNode::New("S1", "CATProduct");
  const CATBaseUnknown_var spS1 = Hold<CATBaseUnknown_var>(pS1);
  const CATBaseUnknown_var spS2 = Hold<CATBaseUnknown_var>(KDNXmlRequestFakeObjNode::New("S2", "CATPart"));
  const CATBaseUnknown_var spRelation =
      Hold<CATBaseUnknown_var>(KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "S1", "S2"));
  const CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  const CATListValCATBaseUnknown_var Mixed = ObjectList({spS1, spRelation, spThing, spS2});

  struct Row {
    const char* pcAction;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    const char* pcFunction;
    const char* pcInformation;
    std::vector<std::string> Payload;
  } Rows[] = {
      {"SynchronizePart",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, &m_spNode, p, NULL);
       },
       "synchronizePart",
       "-",
       {"o(id=P&1)"}},
      {"SynchronizeSubParts",
       [&](CATIDOMDocument_var* p) { return Comm()->SynchronizeSubParts(kBomSyncSubPartsRequest, &m_spNode, p); },
       "synchronizeSubParts",
       "-",
       {"o(id=P2,children(r(id=R9)))"}},
      {"SyncForBomGetCadsForPartSet",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetCadsForPartSet(m_Parts, p); },
       "syncForBomGetCadsForPartSet",
       "-",
       {"o(id=P1,itemtype=Part)", "o(id=P&2,itemtype=Assy)"}},
      {"SyncForBomGetPartsForCadSet",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetPartsForCadSet(m_Parts, p); },
       "syncForBomGetPartsForCadSet",
       "-",
       {"o(id=P1,itemtype=Part,istop=1)", "o(id=P&2,itemtype=Assy,istop=0)"}},
      {"SyncStrucFileToPart",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncStrucFileToPart(Mixed, p); },
       "syncStrucFileToPart",
       "-",
       {"o[S1]()", "o[S2]()"}},
      {"SyncStrucFileToPart",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SyncStrucFileToPart(ObjectList({spRelation, spThing}), p);
       },
       "syncStrucFileToPart",
       "-",
       {}},
      {"SyncStrucFileToPart",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncStrucFileToPart(CATListValCATBaseUnknown_var(), p); },
       "syncStrucFileToPart",
       "-",
       {}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcAction + std::string(", ") + std::to_string(r.Payload.size()) + " objects");
    Peer().SetResponse(r.pcAction,
                       Response(r.pcFunction, std::string("<o><a name=\"id\">R-") + r.pcAction + "</a></o>"));
    const size_t CallsBefore = CallsOf(r.pcAction).size();
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(r.Call(&spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_FALSE(!spResponse);
    EXPECT_NE(kdn_test::XmlOf(spResponse).find(std::string("R-") + r.pcAction), std::string::npos);
    const auto Calls = CallsOf(r.pcAction);
    ASSERT_EQ(Calls.size(), CallsBefore + 1);
    EXPECT_EQ(Calls.back().arguments[10], "false");
    EXPECT_EQ(Calls.back().arguments[12], "1");
    ASSERT_EQ(Calls.back().requests.size(), 1u);
    const auto& Request = Calls.back().requests[0];
    EXPECT_EQ(Request.file, "KdnRequest.xml");
    EXPECT_EQ(Request.function, r.pcFunction);
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Request.text), "information"), r.pcInformation);
    EXPECT_EQ(BomSyncPayload(Request.text), r.Payload);
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
  // The caller's request is sent as it was written.
  EXPECT_NE(CallsOf("SynchronizePart").back().requests[0].text.find(kBomSyncPartRequest), std::string::npos);
  // The structure files write themselves with their identifying attributes,
  // the node type and a part's right relations, without status attributes.
  EXPECT_EQ(pS1->m_ToXml.iCalls, 1);
  EXPECT_TRUE(pS1->m_ToXml.bFirst && pS1->m_ToXml.bSecond && pS1->m_ToXml.bThird);
  EXPECT_FALSE(pS1->m_ToXml.bLast);
  EXPECT_FALSE(pS1->m_ToXml.bAttrNamesGiven || pS1->m_ToXml.bUpdCtxGiven);
  EXPECT_EQ(kdn_test::Narrow(pS1->m_ToXml.usInnerXml), "");
}

// The part synchronisation reads its reply with the update context (a failed
// server check of the update is recorded there), the product node (which
// takes the server's messages) and the server's own answer of an error
// document; the sub-part synchronisation with its product node.
TEST_F(CommBomSync, TheReplyOfAPartGoesToItsContextAndProductNode) {
  const std::string Messages = PdmMessages({{"WARNING", "renamed &amp; moved"}});
  Peer().SetResponse("SynchronizePart", Response("synchronizePart", Messages));
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, &m_spNode, &spResponse, NULL), S_OK);
  EXPECT_EQ(m_pNode->m_Messages, std::vector<std::string>{"WARNING:renamed & moved"});
  EXPECT_TRUE(Global().m_InfoList.empty());

  // No product node: the information list.
  ASSERT_EQ(Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, NULL, &spResponse, NULL), S_OK);
  EXPECT_EQ(Global().m_InfoList, std::vector<std::string>{"P:WARNING:renamed & moved"});

  // A failed check of the update: recorded in the context, not shown.
  m_pCtx->m_Attrs["PostProcUpdateInfoFromUpdDlg"] = "from the dialog";
  Peer().SetResponse("SynchronizePart",
                     Response("synchronizePart", Messages + "<transactionStatus>CHECK_FAILED</transactionStatus>"));
  Global().m_InfoList.clear();
  m_pNode->m_Messages.clear();
  ASSERT_EQ(Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, &m_spNode, &spResponse, NULL), S_OK);
  EXPECT_EQ(m_pCtx->m_Writes, (std::vector<std::string>{"CheckPostProcUpdateSucceeded=false",
                                                        "CheckPostProcUpdateMessage=renamed & moved"}));
  EXPECT_TRUE(m_pNode->m_Messages.empty());
  EXPECT_TRUE(Global().m_InfoList.empty());

  // An error document: the server's own answer goes to the caller; during
  // the server check the failure is recorded in the context instead of listed.
  m_pCtx->m_Attrs["CheckPostProcUpdate"] = "true";
  m_pCtx->m_Writes.clear();
  Peer().SetControl("[SynchronizePart]\nfault = Part is locked\nresponseFromServer = CheckPostProcUpdate=false\n");
  CATUnicodeString usServerInfo;
  EXPECT_EQ(
      kdn_test::ErrorKey(Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, &m_spNode, &spResponse, &usServerInfo)),
      "KDNMessageUtil.XmlResponse_1004");
  EXPECT_EQ(kdn_test::Narrow(usServerInfo), "CheckPostProcUpdate=false");
  ASSERT_FALSE(m_pCtx->m_Writes.empty());
  EXPECT_EQ(m_pCtx->m_Writes[0], "CheckPostProcUpdate=-");
  EXPECT_TRUE(Global().m_InfoList.empty());

  // The sub-parts: the messages on the product node.
  Peer().SetResponse("SynchronizeSubParts", Response("synchronizeSubParts", Messages));
  m_pNode->m_Messages.clear();
  ASSERT_EQ(Comm()->SynchronizeSubParts(kBomSyncSubPartsRequest, &m_spNode, &spResponse), S_OK);
  EXPECT_EQ(m_pNode->m_Messages, std::vector<std::string>{"WARNING:renamed & moved"});
  EXPECT_TRUE(Global().m_InfoList.empty());
}

// What cannot be asked for or taken is refused before anything is sent: a
// part synchronisation without update context, the lookups without parts,
// any operation without a place for the response, a structure file that
// cannot write itself, a lookup entry without node attributes.
TEST_F(CommBomSync, RequestsThatCannotBeBuiltOrTakenAreNotSent) {
  KDNIPdmUpdCtx_var spNoCtx;
  KDNXmlRequestFakeObjNode* pBroken = KDNXmlRequestFakeObjNode::New("S9", "CATPart");
  pBroken->m_Fail.insert("ToXml");
  const CATBaseUnknown_var spBroken = Hold<CATBaseUnknown_var>(pBroken);
  const CATListValCATBaseUnknown_var WithThing =
      ObjectList({CATBaseUnknown_var(m_spP1), Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New())});
  const char* const NoDocument = "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL";
  struct Row {
    const char* pcName;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    bool bNullDocument;
    const char* pcError;
  } Rows[] = {
      {"SynchronizePart without update context",
       [&](CATIDOMDocument_var* p) { return Comm()->SynchronizePart(kBomSyncPartRequest, NULL, &m_spNode, p, NULL); },
       false, "AssertionFailedERR_1003 pspIPdmUpdCtx != NULL"},
      {"SynchronizePart with an empty update context",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SynchronizePart(kBomSyncPartRequest, &spNoCtx, &m_spNode, p, NULL);
       },
       false, "NoInterfaceERR_1002 *pspIPdmUpdCtx"},
      {"SynchronizePart without a document",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SynchronizePart(kBomSyncPartRequest, &m_spCtx, &m_spNode, p, NULL);
       },
       true, NoDocument},
      {"SynchronizeSubParts without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->SynchronizeSubParts(kBomSyncSubPartsRequest, &m_spNode, p); }, true,
       NoDocument},
      {"SyncForBomGetCadsForPartSet without parts",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetCadsForPartSet(CATListValCATBaseUnknown_var(), p); },
       false, "AssertionFailedERR_1003 PdmNodes.Size() > 0"},
      {"SyncForBomGetPartsForCadSet without parts",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetPartsForCadSet(CATListValCATBaseUnknown_var(), p); },
       false, "AssertionFailedERR_1003 PdmNodes.Size() > 0"},
      {"SyncForBomGetCadsForPartSet without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetCadsForPartSet(m_Parts, p); }, true, NoDocument},
      {"SyncForBomGetPartsForCadSet without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetPartsForCadSet(m_Parts, p); }, true, NoDocument},
      {"SyncForBomGetPartsForCadSet with an entry without node attributes",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncForBomGetPartsForCadSet(WithThing, p); }, false,
       "NoInterfaceERR_1002 spINodeAttributesOnRefObject"},
      {"SyncStrucFileToPart without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->SyncStrucFileToPart(m_Parts, p); }, true, NoDocument},
      {"SyncStrucFileToPart with a file that cannot write itself",
       [&](CATIDOMDocument_var* p) {
         return Comm()->SyncStrucFileToPart(ObjectList({CATBaseUnknown_var(m_spP1), spBroken}), p);
       },
       false, "HResultFailedERR_1001 spIPdmObjNode->ToXml"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = r.Call(r.bNullDocument ? nullptr : &spResponse);
    EXPECT_EQ(kdn_test::ErrorTextOf(hr, "plain failure"), r.pcError);
    EXPECT_TRUE(!spResponse);
  }
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// Nothing thrown inside a BOM synchronisation request leaves it.
TEST_F(CommBomSync, ExceptionsBecomeTheOperationsFailure) {
  Global().m_bThrowOnServerMessages = true;
  Peer().SetResponse("SyncForBomGetCadsForPartSet", Response("syncForBomGetCadsForPartSet"));
  CATIDOMDocument_var spResponse;
  std::string First;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->SyncForBomGetCadsForPartSet(m_Parts, &spResponse), &First),
            "HResultFailedERR_1001");
  EXPECT_NE(First.find("SyncForBomGetCadsForPartSet -> exception"), std::string::npos) << First;
}

}  // namespace
