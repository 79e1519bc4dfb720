// Reading the synchronise-part reply: the transaction status, and the
// pairing of reply items with the nodes of one list.

#include <gtest/gtest.h>

#include <memory>

#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "SyncExchangeTestAccess.h"

// These CATIA macros generate definitions, so they may stand in only one source file, although the
// class is declared in a shared header. BOA binds the three interfaces directly to the class, with
// no separate TIE object.
CATImplementClass(SyncExProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncExProduct);
CATImplementBOA(KDNILinkToKdn, SyncExProduct);
CATImplementBOA(KDNIPsnNode, SyncExProduct);

namespace {


// An item of a drawing list: <auxDrwNodeForSync id=".."><drwNode><P>
// <a name="F">..</a>..
std::string DrwItem(const std::string& iId, const std::string& iFileName, const std::string& iExtra = "") {
  return "<auxDrwNodeForSync id=\"" + iId + "\"><drwNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, iFileName) +
         "</" + SyncExP() + ">" + iExtra + "</drwNode></auxDrwNodeForSync>";
}
// An item of a product list, named by its instance name.
std::string PsnItem(const std::string& iId, const std::string& iInstanceName) {
  return "<auxPsnNodeForSync id=\"" + iId + "\"><psnNode><" + SyncExP() + ">" +
         SyncExA(KDNPdmSessionUtil::GetCatiaPartNumberAttr, "P-1") + "</" + SyncExP() + "></psnNode><psnInstanceInformation><" + SyncExP() +
         ">" + SyncExA(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr, iInstanceName) + "</" + SyncExP() +
         "></psnInstanceInformation></auxPsnNodeForSync>";
}

}  // namespace

// The tests fill m_Nodes, let Read pair it with reply items, and then look at what the nodes
// recorded: m_Log for the order across nodes, as "identity<-item id", and m_Items for a single
// node.
class SyncExchangeReply : public SyncExchangeTest {
 protected:
  KDNSynchronizePartState m_State{NULL_var, TRUE};
  // Owns the nodes, while m_Nodes holds plain pointers to them. Being allocated one by one they
  // keep their address when the vector grows, and they outlive an m_Nodes.RemoveAll().
  std::vector<std::unique_ptr<SyncExNode>> m_Owned;
  CATListPtrKDNCatiaNodeForSync m_Nodes;
  // All nodes made by AddNode get the address of this one log, which is what makes the order of
  // updates between different nodes visible.
  std::vector<std::string> m_Log;

  SyncExNode* AddNode(const char* iNodeTag, const char* iIdentity) {
    m_Owned.push_back(std::make_unique<SyncExNode>(iNodeTag, iIdentity, &m_Log));
    m_Nodes.Append(m_Owned.back().get());
    return m_Owned.back().get();
  }
  // The instance name is the plain one, such as "Nut.1". The qualified name, such as
  // "Sub.1/SUB-PN/Nut.1", is given only for a child inside a component.
  SyncExNode* AddProductNode(const char* iInstanceName, const char* iQualifiedName = "") {
    SyncExNode* pNode = AddNode("psnNode", "P-1");
    pNode->SetProduct(SyncExProduct::Make(iInstanceName, iQualifiedName));
    return pNode;
  }
  // Wraps the items in their container and runs the pairing over m_Nodes. On failure it keeps the
  // text of the error, so a test can check which condition failed and not just that something did.
  HRESULT Read(const std::string& iContainer, const char* iItemTag, const std::string& iItems) {
    CATIDOMElement_var spContainer = Parse("<" + iContainer + ">" + iItems + "</" + iContainer + ">");
    const HRESULT hr = KDNSyncExchangeTestAccess::ChildNodeInfo(m_State, spContainer, iItemTag, &m_Nodes);
    if (FAILED(hr)) m_usOutcome = kdn_test::Outcome(hr).c_str();
    return hr;
  }
  // Written only when a Read fails. After a successful one it still holds the text of an earlier
  // failure, so it is meaningful only right after a failed call.
  CATUnicodeString m_usOutcome;
};

TEST_F(SyncExchangeReply, TheTransactionStatusIsReadExactly) {
  // The text must match exactly, upper case included, but the element may lie deeper, as inside f.
  // An unknown text, an empty element and a missing one are no errors: they give INVALID with
  // S_OK.
  const struct {
    const char* pcBody;
    KDNTransactionStatus Status;
  } Cases[] = {
      {"<transactionStatus>SUCCEEDED</transactionStatus>", KDN_TRANSACTION_STATUS_SUCCEEDED},
      {"<transactionStatus>FAILED</transactionStatus>", KDN_TRANSACTION_STATUS_FAILED},
      {"<transactionStatus>FAILED_SESSIONTIMEOUT</transactionStatus>", KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT},
      {"<transactionStatus>WORKING</transactionStatus>", KDN_TRANSACTION_STATUS_WORKING},
      {"<transactionStatus>WAITING_FOR_USER</transactionStatus>", KDN_TRANSACTION_STATUS_WAITING_FOR_USER},
      {"<transactionStatus>CANCELLED_BY_USER</transactionStatus>", KDN_TRANSACTION_STATUS_CANCELLED_BY_USER},
      {"<f><transactionStatus>CHECK_FAILED</transactionStatus></f>", KDN_TRANSACTION_STATUS_CHECK_FAILED},
      {"<transactionStatus>succeeded</transactionStatus>", KDN_TRANSACTION_STATUS_INVALID},
      {"<transactionStatus></transactionStatus>", KDN_TRANSACTION_STATUS_INVALID},
      {"<nothing/>", KDN_TRANSACTION_STATUS_INVALID},
  };
  for (const auto& Case : Cases) {
    CATIDOMDocument_var spDocument;
    Parse(std::string("<response>") + Case.pcBody + "</response>", &spDocument);
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_WORKING;
    // The start value must differ from the expected one, or a call that wrote nothing would pass.
    // WORKING serves for all cases but its own, which starts from INVALID.
    if (Case.Status == KDN_TRANSACTION_STATUS_WORKING) Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, KDNSynchronizePartState::GetTransactionStatusFromXml(spDocument, &Status)) << Case.pcBody;
    EXPECT_EQ(Case.Status, Status) << Case.pcBody;
  }
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_WORKING;
  // Without a document the call fails and leaves the caller's status as it was.
  EXPECT_TRUE(FAILED(KDNSynchronizePartState::GetTransactionStatusFromXml(NULL_var, &Status)));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status);
}

TEST_F(SyncExchangeReply, DrawingsArePairedByFileNameTheLaterItemFirst) {
  // This node stands first in the list but its item comes second in the reply, so pairing by
  // position would give the wrong ids. The element named other is not of the asked tag and is
  // ignored.
  AddNode("drwNode", "A & B.CATDrawing");
  AddNode("drwNode", "b.CATDrawing");
  EXPECT_EQ(S_OK, Read("auxDrwNodesForSync", "auxDrwNodeForSync",
                       DrwItem("1", "b.CATDrawing") + DrwItem("2", "A &amp; B.CATDrawing") +
                           DrwItem("3", "unknown.CATDrawing") + "<other id=\"4\"/>"))
      << Str(m_usOutcome);
  // The escaped name is decoded once; the unknown item pairs with no node.
  EXPECT_EQ((std::vector<std::string>{"A & B.CATDrawing<-2", "b.CATDrawing<-1"}), m_Log);

  // The unknown item is listed while tracing is on, not at level 2.
  struct TraceCase {
    const char* pcDebug;
    bool bListed;
  };
  for (const TraceCase c : {TraceCase{"ON2", false}, TraceCase{"ON", true}}) {
    StartTracing(c.pcDebug);
    // Both drawings are still in the list, but neither has this name. An item without a node is no
    // error, so the reading succeeds with either trace setting.
    const HRESULT hr = Read("auxDrwNodesForSync", "auxDrwNodeForSync", DrwItem("3", "unknown.CATDrawing"));
    const std::string Trace = Output();
    SCOPED_TRACE(c.pcDebug);
    EXPECT_EQ(S_OK, hr) << Str(m_usOutcome);
    // The count covers the items read from the reply, here one. The second search joins heading
    // and entry, so the name must follow directly on the next line, numbered from 1.
    const std::string Listed = "KDNSynchronizePartState::GetChildNodeInfoFromXml -> "
                               "CatiaIdAttrsFromXmlNodes.Size():[1]:\n";
    EXPECT_EQ(c.bListed, Trace.find(Listed) != std::string::npos) << Trace;
    EXPECT_EQ(c.bListed, Trace.find(Listed + "1.[unknown.CATDrawing]\n") != std::string::npos) << Trace;
  }
}

TEST_F(SyncExchangeReply, AFileNameMetTwiceUpdatesEveryNodeOfItFromEveryItemOfIt) {
  // Two items for one drawing: both are applied, the later one first.
  AddNode("drwNode", "a.CATDrawing");
  // The items are worked through from the last to the first, so the node records 2 before 1, and
  // the item applied last is the one that came first in the reply.
  EXPECT_EQ(S_OK,
            Read("auxDrwNodesForSync", "auxDrwNodeForSync", DrwItem("1", "a.CATDrawing") + DrwItem("2", "a.CATDrawing")))
      << Str(m_usOutcome);
  EXPECT_EQ((std::vector<std::string>{"a.CATDrawing<-2", "a.CATDrawing<-1"}), m_Log);

  // Two drawings of one file name: both take the item, in list order.
  m_Log.clear();
  AddNode("drwNode", "a.CATDrawing");
  EXPECT_EQ(S_OK, Read("auxDrwNodesForSync", "auxDrwNodeForSync", DrwItem("1", "a.CATDrawing"))) << Str(m_usOutcome);
  EXPECT_EQ((std::vector<std::string>{"a.CATDrawing<-1", "a.CATDrawing<-1"}), m_Log);
  // Both nodes have the same identity, so the log cannot tell them apart. The new node's own list
  // shows that it took the item too, and not the first node twice.
  EXPECT_EQ((std::vector<std::string>{"1"}), m_Owned.back()->m_Items);
}

TEST_F(SyncExchangeReply, MalformedItemsAndFailingNodesFailTheReading) {
  AddNode("drwNode", "a.CATDrawing");
  // Two file names in a single property block. The second failing item below has two property
  // blocks instead, and the third has no drwNode at all.
  const std::string TwoNames = "<auxDrwNodeForSync id=\"1\"><drwNode><" + SyncExP() + ">" +
                               SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "a.CATDrawing") +
                               SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "b.CATDrawing") + "</" + SyncExP() +
                               "></drwNode></auxDrwNodeForSync>";
  EXPECT_TRUE(FAILED(Read("auxDrwNodesForSync", "auxDrwNodeForSync", TwoNames)));
  EXPECT_EQ("AssertionFailedERR_1003 CatiaAttributeNodeList.Size() == 1", Str(m_usOutcome));
  const std::string TwoProperties =
      DrwItem("1", "a.CATDrawing", "<" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "a") + "</" + SyncExP() + ">");
  EXPECT_TRUE(FAILED(Read("auxDrwNodesForSync", "auxDrwNodeForSync", TwoProperties)));
  EXPECT_TRUE(FAILED(Read("auxDrwNodesForSync", "auxDrwNodeForSync", "<auxDrwNodeForSync id=\"1\"/>")));
  // The broken items did contain the name of the existing drawing, yet no node may have been
  // updated from them.
  EXPECT_TRUE(m_Log.empty());

  // Now the item is well formed and the node itself refuses the update. The failure must reach the
  // caller, with the text of the call that failed.
  m_Owned.back()->m_hrUpdate = E_FAIL;
  EXPECT_TRUE(FAILED(Read("auxDrwNodesForSync", "auxDrwNodeForSync", DrwItem("1", "a.CATDrawing"))));
  EXPECT_EQ("HResultFailedERR_1001 (*pChildCatNodesForSync)[j]->UpdateFromXml", Str(m_usOutcome));
  // A product paired by its instance name fails the same way.
  m_Nodes.RemoveAll();
  AddProductNode("Bolt.1")->m_hrUpdate = E_FAIL;
  EXPECT_TRUE(FAILED(Read("auxPsnNodesForSync", "auxPsnNodeForSync", PsnItem("1", "Bolt.1"))));
  EXPECT_EQ("HResultFailedERR_1001 CatiaNodeForSync.UpdateFromXml", Str(m_usOutcome));

  // The items are read before any node is asked for its file name: a node
  // without one fails nothing while no item is there to compare, and a
  // malformed item is the failure told first.
  m_Nodes.RemoveAll();
  // This drawing has an empty file name. The item tagged other is skipped, which leaves nothing to
  // compare with it, so the first reading succeeds.
  AddNode("drwNode", "");
  EXPECT_EQ(S_OK, Read("auxDrwNodesForSync", "auxDrwNodeForSync", "<other id=\"1\"/>")) << Str(m_usOutcome);
  EXPECT_TRUE(FAILED(Read("auxDrwNodesForSync", "auxDrwNodeForSync", TwoNames)));
  EXPECT_EQ("AssertionFailedERR_1003 CatiaAttributeNodeList.Size() == 1", Str(m_usOutcome));

  // Both the container and the list of nodes are required: a null for either one fails.
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::ChildNodeInfo(m_State, NULL_var, "auxDrwNodeForSync", &m_Nodes)));
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::ChildNodeInfo(m_State, Parse("<c/>"), "auxDrwNodeForSync", nullptr)));
}

TEST_F(SyncExchangeReply, AnEmptyListReadsNothing) {
  // The same item without a drwNode fails when a drawing is in the list. Here it goes unnoticed,
  // because with no node to update the items are not looked at.
  EXPECT_EQ(S_OK, Read("auxDrwNodesForSync", "auxDrwNodeForSync", "<auxDrwNodeForSync id=\"1\"/>"));
}

TEST_F(SyncExchangeReply, ProductsArePairedByTheirInstanceName) {
  // In BOM mode too, and whatever part number the items carry.
  SyncExNode* pBolt1 = AddProductNode("Bolt.1");
  SyncExNode* pNut = AddProductNode("Nut.1", "Sub.1/SUB-PN/Nut.1");
  // Has neither a product nor an identity, so no item can name it. It must stay without an update
  // and must not disturb the pairing of the others.
  SyncExNode* pRemoved = AddNode("psnNode", "");
  // The items come in another order than the nodes, and Washer.1 fits none of them. It is skipped
  // and the reading still succeeds.
  EXPECT_EQ(S_OK, Read("auxPsnNodesForSync", "auxPsnNodeForSync",
                       PsnItem("1", "Nut.1") + PsnItem("2", "Bolt.1") + PsnItem("3", "Washer.1")));
  EXPECT_EQ(std::vector<std::string>{"2"}, pBolt1->m_Items);
  // A child inside a component is found by its plain name as by its
  // qualified one.
  EXPECT_EQ(std::vector<std::string>{"1"}, pNut->m_Items);
  EXPECT_TRUE(pRemoved->m_Items.empty());

  m_Log.clear();
  // The qualified name reaches the same node that took item 1 by its plain name. The log shows P-1
  // because it records the node's identity, not its instance name.
  EXPECT_EQ(S_OK, Read("auxPsnNodesForSync", "auxPsnNodeForSync", PsnItem("4", "Sub.1/SUB-PN/Nut.1")));
  EXPECT_EQ(std::vector<std::string>{"P-1<-4"}, m_Log);
}

TEST_F(SyncExchangeReply, OfTwoProductsOfOneInstanceNameTheLaterTakesTheItem) {
  SyncExNode* pFirst = AddProductNode("Bolt.1");
  SyncExNode* pSecond = AddProductNode("Bolt.1");
  // Differs from drawings, where all nodes of one file name take the item: a product item goes to
  // a single node.
  EXPECT_EQ(S_OK, Read("auxPsnNodesForSync", "auxPsnNodeForSync", PsnItem("1", "Bolt.1"))) << Str(m_usOutcome);
  EXPECT_TRUE(pFirst->m_Items.empty());
  EXPECT_EQ(std::vector<std::string>{"1"}, pSecond->m_Items);

  // So with a plain name two components share: the later component's nut.
  SyncExNode* pNut1 = AddProductNode("Nut.1", "Sub.1/SUB-PN/Nut.1");
  SyncExNode* pNut2 = AddProductNode("Nut.1", "Sub.2/SUB-PN/Nut.1");
  // Worked from the last item: 4 has the plain name and goes to the later nut, 3 names that nut in
  // full, and 2 names the first one in full. So pNut2 records 4 and then 3, and pNut1 only 2. A
  // qualified name is never ambiguous here.
  EXPECT_EQ(S_OK, Read("auxPsnNodesForSync", "auxPsnNodeForSync",
                       PsnItem("2", "Sub.1/SUB-PN/Nut.1") + PsnItem("3", "Sub.2/SUB-PN/Nut.1") + PsnItem("4", "Nut.1")))
      << Str(m_usOutcome);
  EXPECT_EQ(std::vector<std::string>{"2"}, pNut1->m_Items);
  EXPECT_EQ((std::vector<std::string>{"4", "3"}), pNut2->m_Items);
}

// The items of the removed children all carry the name "DELETED" and name no
// node: they are passed over, however many there are, and the other items
// are applied; two items of one product's name are both applied, the later
// one first.
TEST_F(SyncExchangeReply, ItemsThatNameNoProductArePassedOver) {
  SyncExNode* pBolt = AddProductNode("Bolt.1");
  SyncExNode* pRemoved1 = AddNode("psnNode", "");
  SyncExNode* pRemoved2 = AddNode("psnNode", "");
  // From the last item: 4 goes to the bolt, 3 and 2 find no product, and 1 goes to the bolt again.
  // The two removed nodes have no product, so "DELETED" must not match them either.
  EXPECT_EQ(S_OK, Read("auxPsnNodesForSync", "auxPsnNodeForSync",
                       PsnItem("1", "Bolt.1") + PsnItem("2", "DELETED") + PsnItem("3", "DELETED") +
                           PsnItem("4", "Bolt.1")))
      << Str(m_usOutcome);
  EXPECT_EQ((std::vector<std::string>{"4", "1"}), pBolt->m_Items);
  EXPECT_TRUE(pRemoved1->m_Items.empty());
  EXPECT_TRUE(pRemoved2->m_Items.empty());
}

TEST_F(SyncExchangeReply, AProductItemWithoutOneInstanceInformationFails) {
  AddProductNode("Bolt.1");
  // The second property block is empty and the first names an existing bolt, yet the item is
  // refused: exactly one block is expected in the instance information.
  const std::string TwoProperties = "<auxPsnNodeForSync id=\"1\"><psnInstanceInformation><" + SyncExP() + ">" +
                                    SyncExA(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr, "Bolt.1") + "</" + SyncExP() + "><" +
                                    SyncExP() + "/></psnInstanceInformation></auxPsnNodeForSync>";
  EXPECT_TRUE(FAILED(Read("auxPsnNodesForSync", "auxPsnNodeForSync", TwoProperties)));
  // Named by its part number only, as a drawing by its file name.
  const std::string ByPartNumber = "<auxPsnNodeForSync id=\"2\"><psnNode><" + SyncExP() + ">" +
                                   SyncExA(KDNPdmSessionUtil::GetCatiaPartNumberAttr, "P-1") + "</" + SyncExP() +
                                   "></psnNode></auxPsnNodeForSync>";
  EXPECT_TRUE(FAILED(Read("auxPsnNodesForSync", "auxPsnNodeForSync", ByPartNumber)));
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(SyncExchangeReply, AReplyWithoutReferencedFilesEmptiesTheList) {
  CATListValKDNRefCatiaFileNodeForSync RefFiles;
  // One entry is put in beforehand. A reply whose container holds no referenced file must remove
  // it, so the list ends up showing the reply and not what was there before.
  RefFiles.Append(KDNRefCatiaFileNodeForSync(NULL_var));
  const std::string Tag = SyncExName(KDNPdmSessionUtil::GetRefFileNodesTag);
  EXPECT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(m_State, Parse("<" + Tag + "><other/></" + Tag + ">"), &RefFiles));
  EXPECT_EQ(0, RefFiles.Size());
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::RefFiles(m_State, NULL_var, &RefFiles)));
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::RefFiles(m_State, Parse("<c/>"), nullptr)));
}
