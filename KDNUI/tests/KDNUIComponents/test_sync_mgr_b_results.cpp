// The synchronise-part manager's handling of a reply's results: the part a
// duplicate-structure run created becomes the duplicate's target, and a file
// the server asked for is registered in PDM with the user's answers, its
// record marked as created in the transaction.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../KDNUICommands/KDNUpdateUtilStoreTestFixture.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "CATDocumentServices.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmStatus.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using MgrBResAccess = KDNSyncPartMgrTestAccess;

// A manager of the run on its own update context, without root product.
KDNISynchronizePartManager_var MgrBResManager(const KDNIPdmUpdCtx_var& spContext) {
  KDNISynchronizePartManager_var spMgr;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                      spContext, KDNIPdmUpdCtx_var(), &spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
  return spMgr;
}

KDNIPdmUpdCtx_var MgrBResContext() {
  KDNIPdmUpdCtx_var spContext;
  EXPECT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_results", &spContext));
  return spContext;
}

// ---- result objects of a duplicate-structure run ----

const char* const kMgrBResPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE
                                ")\n"
                                "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE
                                ")\n"
                                "PA (Assembly, pn=PA)\n"
                                "PB (Component, pn=PB)\n";
const char* const kMgrBResCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class MgrBResDuplicate : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBResPdm, kMgrBResCatia, "FA"));
    ASSERT_TRUE(!!Node("PA") && !!Node("PB") && !!Node("FL"));
  }
  // The keys of the context's parts in the duplicate process, in order, and
  // its target part ("-" for none).
  static std::string DuplicateParts(const KDNIPdmUpdCtx_var& spContext) {
    CATListValCATBaseUnknown_var Parts;
    EXPECT_EQ(S_OK, spContext->GetPartsInDuplicateProcess(&Parts));
    std::string Out;
    for (int i = 1; i <= Parts.Size(); i++) Out += KDNIPdmNode_var(Parts[i])->GetPdmKey().ConvertToStdString() + " ";
    CATBaseUnknown_var spSourcePart, spSourceFile, spTarget;
    EXPECT_EQ(S_OK, spContext->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTarget, nullptr, nullptr));
    return Out + "target " + (!!spTarget ? KDNIPdmNode_var(spTarget)->GetPdmKey().ConvertToStdString() : "-");
  }
};

// Every part node of the reply's objects joins the duplicate process in
// front of the parts listed before it, and the last one is the target; file
// nodes are passed over. Without a duplicate process recorded nothing is
// looked at, not even a node that is no PDM node.
TEST_F(MgrBResDuplicate, ThePartsOfTheReplyBecomeTheDuplicatesTargetInOrder) {
  struct Row {
    const char* name;
    bool bDuplicate;
    std::vector<const char*> Nodes;  // "" for a handle that is no PDM node
    const char* expected;
    const char* parts;
  } Rows[] = {
      {"no duplicate process", false, {"PA", ""}, "ok", "target -"},
      {"no result objects", true, {}, "ok", "target -"},
      {"only file nodes", true, {"FL", "FA"}, "ok", "target -"},
      {"two parts among files", true, {"FL", "PA", "FA", "PB"}, "ok", "PB PA target PB"},
      {"no PDM node", true, {"PA", ""}, "NoInterfaceERR_1002 spIPdmNode", "PA target PA"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    KDNIPdmUpdCtx_var spContext = MgrBResContext();
    if (r.bDuplicate)
      ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                               CATBaseUnknown_var(Node("FL")), FALSE, FALSE));
    KDNISynchronizePartManager_var spMgr = MgrBResManager(spContext);
    auto* pMgr = MgrBResAccess::From(spMgr);
    ASSERT_NE(nullptr, pMgr);
    CATListValCATBaseUnknown_var Results;
    for (const char* pcKey : r.Nodes)
      Results.Append(*pcKey ? CATBaseUnknown_var(Node(pcKey)) : CATBaseUnknown_var(spContext));
    KDNSynchronizePartState State(spContext, FALSE);
    EXPECT_EQ(r.expected, kdn_test::ErrorKeyAndFirst(pMgr->ProcessSyncResultObjectNodes(Results, &State), "ok"));
    EXPECT_EQ(r.parts, DuplicateParts(spContext));
  }
  KDNISynchronizePartManager_var spMgr = MgrBResManager(MgrBResContext());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pCurrentSynchronizePartState != NULL",
            kdn_test::ErrorKeyAndFirst(
                MgrBResAccess::From(spMgr)->ProcessSyncResultObjectNodes(CATListValCATBaseUnknown_var(), nullptr)));
}

// A part among the results reads the documents of the state's direct
// children that could not be read when the assembly was opened.
TEST_F(MgrBResDuplicate, APartOfTheReplyReadsTheStatesUnreadChildren) {
  const std::string Bolt = ExMapFile("UNREAD_BOLT.CATPart"), Assy = ExMapFile("UNREAD_ASSY.CATProduct");
  CATDocument* pBolt = nullptr;
  CATDocument* pAssy = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pBolt));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pBolt, Bolt.c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATProduct", pAssy));
  CATIProduct_var spBoltRoot, spAssyRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pBolt, &spBoltRoot));
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pAssy, &spAssyRoot));
  ASSERT_TRUE(!!spAssyRoot->AddProduct(spBoltRoot));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pAssy, Assy.c_str()));
  spBoltRoot = NULL_var;
  spAssyRoot = NULL_var;
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pAssy));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pBolt));
  // Opened and built while the part's file is away: its instance stays
  // unread; then the file is back.
  std::filesystem::rename(Bolt, Bolt + ".away");
  ASSERT_EQ(S_OK, CATDocumentServices::Open(Assy.c_str(), pAssy));
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pAssy, &spAssyRoot));
  CATListValCATBaseUnknown_var* pChildren = spAssyRoot->GetChildren("CATIProduct");
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spInstance((*pChildren)[1]);
  delete pChildren;
  ASSERT_TRUE(!!spInstance);
  ASSERT_TRUE(!spInstance->GetReferenceProduct());

  KDNIPdmUpdCtx_var spContext = MgrBResContext();
  KDNISynchronizePartManager_var spMgr = MgrBResManager(spContext);
  auto* pMgr = MgrBResAccess::From(spMgr);
  ASSERT_NE(nullptr, pMgr);
  KDNSynchronizePartState State(spContext, FALSE);
  ASSERT_EQ("ok", kdn_test::ErrorKeyAndFirst(State.BuildStructure(spAssyRoot, CATIEditor_var(), FALSE), "ok"));
  std::filesystem::rename(Bolt + ".away", Bolt);
  ASSERT_TRUE(!spInstance->GetReferenceProduct());
  CATListValCATBaseUnknown_var Results;
  Results.Append(CATBaseUnknown_var(Node("FL")));
  EXPECT_EQ("ok", kdn_test::ErrorKeyAndFirst(pMgr->ProcessSyncResultObjectNodes(Results, &State), "ok"));
  EXPECT_TRUE(!spInstance->GetReferenceProduct()) << "no part among the results";
  ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                           CATBaseUnknown_var(Node("FL")), FALSE, FALSE));
  Results.Append(CATBaseUnknown_var(Node("PA")));
  EXPECT_EQ("ok", kdn_test::ErrorKeyAndFirst(pMgr->ProcessSyncResultObjectNodes(Results, &State), "ok"));
  EXPECT_TRUE(!!spInstance->GetReferenceProduct());
  CATDocumentServices::Remove(*pAssy);
  if (CATDocumentServices::GetDocumentInSession(Bolt.c_str(), pBolt) == S_OK && pBolt)
    CATDocumentServices::Remove(*pBolt);
}

// ---- the requested upload, against the store ----

class MgrBResUpload : public KDNUpdateUtilStoreTest {
 protected:
  // The state of a new part document, built as the run builds it.
  void NewPart(const char* pcFileName) {
    m_spContext = MgrBResContext();
    m_spRoot = Document("Part", pcFileName, NULL_var);
    ASSERT_TRUE(!!m_spRoot);
    m_PartNumber = m_spRoot->GetPartNumber();
    m_pState = std::make_unique<KDNSynchronizePartState>(m_spContext, FALSE);
    ASSERT_EQ("ok", kdn_test::Outcome(m_pState->BuildStructure(m_spRoot, CATIEditor_var(), TRUE)));
    m_spMgr = MgrBResManager(m_spContext);
    m_pMgr = MgrBResAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  KDNPdmNodeForSync* FileRecord() {
    KDNMainPsnNodeForSync* pMain = nullptr;
    EXPECT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
    KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr;
    if (pMain) EXPECT_EQ(S_OK, pMain->GetPdmNodesForSync(&pPart, &pFile));
    return pFile;
  }
  static CATListValCATUnicodeString List(std::initializer_list<const char*> Texts) {
    CATListValCATUnicodeString Out;
    for (const char* pcText : Texts) Out.Append(pcText);
    return Out;
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    m_pState.reset();
    KDNUpdateUtilStoreTest::TearDown();
  }

  KDNIPdmUpdCtx_var m_spContext;
  CATIProduct_var m_spRoot;
  CATUnicodeString m_PartNumber;
  std::unique_ptr<KDNSynchronizePartState> m_pState;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
};

// The user's answers become the new item's attributes as typed; the file
// record is new in the transaction with the created file object; the flag
// the registration reports through is cleared by a registration that
// succeeds.
TEST_F(MgrBResUpload, TheRequestedFileBecomesAnItemWithTheUsersAnswers) {
  ASSERT_NO_FATAL_FAILURE(NewPart("Bracket.CATPart"));
  MgrBResAccess::UserDialogOpened(*m_pMgr) = TRUE;
  ASSERT_EQ("ok", kdn_test::Outcome(
                      m_pMgr->UploadFile(m_PartNumber, m_pState.get(), List({"item_number"}), List({"BR <7> & co"}))));
  EXPECT_FALSE(MgrBResAccess::UserDialogOpened(*m_pMgr));
  EXPECT_EQ(std::vector<std::string>{"CreateItem"}, Calls());
  const std::vector<std::string> Items = Stored("SELECT key FROM items");
  ASSERT_EQ(1u, Items.size());
  EXPECT_EQ(std::vector<std::string>{"BR <7> & co"},
            Stored("SELECT value FROM item_attrs WHERE key = '" + Items[0] + "' AND name = 'item_number'"));
  KDNPdmNodeForSync* pFile = FileRecord();
  ASSERT_NE(nullptr, pFile);
  EXPECT_EQ(KDN_PDM_STATUS_NEW_IN_TRANSACTION, pFile->GetPdmStatus());
  KDNIPdmNode_var spNode;
  ASSERT_EQ(S_OK, pFile->GetPdmNode(&spNode));
  ASSERT_TRUE(!!spNode);
  EXPECT_EQ(Items[0], spNode->GetPdmKey().ConvertToStdString());
}

// A create request the server refuses: the failure is returned and the
// flag reads true afterwards whatever it was before, which tells the work on
// the transaction that the upload failed; the record is not touched.
TEST_F(MgrBResUpload, ARefusedCreateRequestLeavesTheFailureFlagSet) {
  ASSERT_NO_FATAL_FAILURE(NewPart("Refused.CATPart"));
  m_pPeer->SetControl("[CreateItem]\nerror = the server refuses\n");
  MgrBResAccess::UserDialogOpened(*m_pMgr) = FALSE;
  const KDNPdmStatus Before = FileRecord()->GetPdmStatus();
  EXPECT_NE("ok", kdn_test::Outcome(m_pMgr->UploadFile(m_PartNumber, m_pState.get(), CATListValCATUnicodeString(),
                                                       CATListValCATUnicodeString())));
  CATError::CATCleanLastError();
  EXPECT_TRUE(MgrBResAccess::UserDialogOpened(*m_pMgr));
  EXPECT_EQ(Before, FileRecord()->GetPdmStatus());
}

// Refused before anything is sent: no part number, no state, a part number
// the state does not hold.
TEST_F(MgrBResUpload, WhatCannotBeUploadedIsRefusedBeforeTheServerIsAsked) {
  ASSERT_NO_FATAL_FAILURE(NewPart("Holder.CATPart"));
  const CATListValCATUnicodeString None;
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPsnNodePartNumber != \"\"",
            kdn_test::ErrorKeyAndFirst(m_pMgr->UploadFile("", m_pState.get(), None, None)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pCurrentSynchronizePartState != NULL",
            kdn_test::ErrorKeyAndFirst(m_pMgr->UploadFile(m_PartNumber, nullptr, None, None)));
  EXPECT_TRUE(FAILED(m_pMgr->UploadFile("NOT-IN-THE-STATE", m_pState.get(), None, None)));
  CATError::CATCleanLastError();
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
