// The after-load steps through the whole structure load: a structure of
// CATIA files expanded from the PDM peer, downloaded, opened and
// synchronised by the load-all-structure command; the same file already in
// the session in another version; a chain of superseding roots.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExpandMode.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Files on the server, editable, of one date.
#define LSR_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05"
const char* const kLsrPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" LSR_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n";
const char* const kLsrCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class LoadSyncRoad : public LoadSyncTest {
 protected:
  bool MultipleExpand() const override { return true; }
  // The root's tree node, expanded through the peer as the query dialog
  // expands it.
  KDNIRepNode_var Expanded(const std::string& iRootKey) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Node(iRootKey)));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return KDNIRepNode_var();
    KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault,
                                                                           FALSE, nullptr)));
    return spRoot;
  }
  // The tree node of the key below the root.
  static KDNIRepNode_var Below(const KDNIRepNode_var& spRoot, const std::string& iKey) {
    CATListValCATBaseUnknown_var All;
    if (!spRoot || FAILED(spRoot->GetAllChildren(&All, FALSE))) return KDNIRepNode_var();
    for (int i = 1; i <= All.Size(); i++) {
      CATUnicodeString usKey;
      if (SUCCEEDED(KDNIRepNode_var(All[i])->GetPdmNodeKey(&usKey, FALSE)) && usKey == iKey.c_str()) return All[i];
    }
    return KDNIRepNode_var();
  }
  static std::vector<std::string> Children(const KDNIRepNode_var& spRep) {
    std::vector<std::string> Keys;
    CATListValCATBaseUnknown_var All;
    if (!spRep || FAILED(spRep->GetAllChildren(&All, FALSE))) return Keys;
    for (int i = 1; i <= All.Size(); i++) {
      CATUnicodeString usKey;
      if (SUCCEEDED(KDNIRepNode_var(All[i])->GetPdmNodeKey(&usKey, FALSE))) Keys.push_back(usKey.ConvertToStdString());
    }
    return Keys;
  }
};

// The whole load: the structure downloaded once and opened, every tree node
// linked to its product, the load's root handed out, the process state as
// before the load.
TEST_F(LoadSyncRoad, TheLoadedStructureIsSynchronisedWithThePdmTree) {
  ASSERT_NO_FATAL_FAILURE(ServerStructure(kLsrPdm, {kLsrCatia}, {"FA"}));
  const KDNIRepNode_var spRoot = Expanded("FA");
  ASSERT_TRUE(!!spRoot);
  LssCmd* pCmd = Cmd(spRoot);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_TRUE(InSession("ASM.CATProduct"));
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("ASM", pCmd->GetRootPsnNode()->GetPartNumber().ConvertToStdString());
  std::string Linked;
  for (const std::string& Key : Children(spRoot))
    if (Key[0] == 'F') Linked += Key + "=" + LinkedPart(Below(spRoot, Key)) + " ";
  EXPECT_EQ("FS=SUB FL=LEAF ", Linked);
  EXPECT_EQ("ASM", LinkedPart(spRoot));
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}


// A second structure holding one of the loaded files in another version:
// No ends the load with nothing downloaded or opened; Yes loads it with the
// session's version of that file kept and the user told.
TEST_F(LoadSyncRoad, AFileOpenInAnotherVersionIsKeptOnlyWhenTheUserAgrees) {
  ASSERT_NO_FATAL_FAILURE(ServerStructure(
      std::string(kLsrPdm) + "FB (CATProduct file B.CATProduct, pn=B" LSR_FILE ")\n"
                             "FB -[CAD:Sub.1]-> FS2 (CATProduct file SUB.CATProduct, pn=SUB, KdnVersion=2" LSR_FILE ")\n"
                             "FS2 -[CAD:Leaf.1]-> FL\n",
      {kLsrCatia, "B.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n"}, {"FA", "FB"}));
  ASSERT_EQ("ok", ErrorKey(Cmd(Expanded("FA"))->Execute())) << InfoList();
  ASSERT_EQ(1u, TransferRuns().size());
  (void)Boxes();
  m_pGlobal->m_InfoList.clear();

  const KDNIRepNode_var spB = Expanded("FB");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  LssCmd* pNo = Cmd(spB);
  EXPECT_EQ("ok", ErrorKey(pNo->Execute())) << InfoList();
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ(1u, TransferRuns().size());
  EXPECT_FALSE(InSession("B.CATProduct"));
  EXPECT_TRUE(!pNo->GetRootPsnNode());
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());

  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  LssCmd* pYes = Cmd(spB);
  EXPECT_EQ("ok", ErrorKey(pYes->Execute())) << InfoList();
  EXPECT_EQ(1u, Boxes().size());
  ASSERT_EQ(2u, TransferRuns().size());
  EXPECT_EQ(std::vector<std::string>({"B.CATProduct"}), SortedTransferRuns()[1]) << "the session's SUB stays";
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_NE(std::string::npos, InfoList().find("version 1 is already loaded")) << InfoList();
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

// A chain of superseding roots through the whole load (the script answers
// every question Yes): A is replaced by B, B's successor is A again; the
// load ends with B loaded and the user told, instead of loading for ever.
TEST_F(LoadSyncRoad, AChainOfSupersedingRootsEndsTheLoad) {
  Session({{"EnableDuplicateSupersede", "true"}});
  ASSERT_NO_FATAL_FAILURE(ServerStructure(
      "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnSupersededByObject=FB" LSR_FILE ")\n"
      "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
      "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n"
      "FB (CATProduct file B.CATProduct, pn=B, KdnSupersededByObject=FA" LSR_FILE ")\n"
      "FB -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X" LSR_FILE ")\n",
      {kLsrCatia, "B.CATProduct\n  X.1 X.CATPart\n"}, {"FA"}));
  // The first expansion brings A's structure, every later one B's; B as the
  // server finds it by its key.
  const kdn_sync_test::PdmTreeText A = kdn_sync_test::ReadPdmTreeText(
      "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnSupersededByObject=FB" LSR_FILE ")\n"
      "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LSR_FILE ")\n"
      "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LSR_FILE ")\n");
  const kdn_sync_test::PdmTreeText B = kdn_sync_test::ReadPdmTreeText(
      "FB (CATProduct file B.CATProduct, pn=B, KdnSupersededByObject=FA" LSR_FILE ")\n"
      "FB -[CAD:X.1]-> FX (CATPart file X.CATPart, pn=X" LSR_FILE ")\n");
  m_pPeer->SetResponseOfCall("MultiExpand", 1, kdn_sync_test::PdmResponseText(A, "MultiExpand"));
  m_pPeer->SetResponse("MultiExpand", kdn_sync_test::PdmResponseText(B, "MultiExpand"));
  kdn_sync_test::PdmTreeText BOnly;
  BOnly.Nodes.push_back(B.Nodes.front());
  m_pPeer->SetResponse("getPdmObjects", kdn_sync_test::PdmResponseText(BOnly, "getPdmObjects"));
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  LssCmd* pCmd = Cmd(Expanded("FA"));
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  EXPECT_TRUE(InSession("B.CATProduct"));
  EXPECT_FALSE(InSession("ASM.CATProduct")) << "the load's own document made way for the successor";
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_EQ("B", pCmd->GetRootPsnNode()->GetPartNumber().ConvertToStdString());
  EXPECT_NE(std::string::npos, InfoList().find("cannot be opened")) << InfoList();
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
}

}  // namespace
