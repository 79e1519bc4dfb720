// The update run as a component: made by name, one extension behind both of
// its interfaces, initialised from the update request, and the settings that
// must survive a new synchronise-part manager.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "CATDocument.h"
#include "CATIProgressTask.h"
#include "CATString.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNSynchronizePartManagerTestBase.h"
#include "KDNTestSupport.h"
#include "KDNUpdatePdmData.h"
#include "KDNUpdateRunTestAccess.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// A synchronise-part manager that asked for the update: its contexts and
// flags are what the new run takes over.
class UpdStateAskingSyncMgr : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  KDNIPdmUpdCtx_var GetContext() override { return m_spContext; }
  HRESULT GetContextInformation(CATBoolean* pbDuplicate) override {
    *pbDuplicate = TRUE;
    return S_OK;
  }
  HRESULT GetPsnRootNode(CATIProduct_var* pspRoot) override {
    *pspRoot = CATIProduct_var();
    return S_OK;
  }
  CATBoolean GetUnlockAfterUpdate() override { return TRUE; }
  CATBoolean GetProcessChildNodes() override { return FALSE; }
  KDNIPdmUpdCtx_var m_spContext;
};

CATImplementClass(UpdStateAskingSyncMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, UpdStateAskingSyncMgr);

class UpdStateTest : public ::testing::Test {
 protected:
  void TearDown() override { KDNGlobVarsUtil::ReleaseProcessState(); }
};

TEST_F(UpdStateTest, BothInterfacesReachOneRun) {
  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                      &spMgr, nullptr, CATIProduct_var(), TRUE, FALSE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  ASSERT_TRUE(!!spMgr);
  CATIProgressTask_var spTask(spMgr);
  ASSERT_TRUE(!!spTask);
  CATString Catalog, Icon;
  EXPECT_EQ(S_OK, spTask->GetCatalogName(&Catalog));
  EXPECT_EQ(S_OK, spMgr->GetIcon(&Icon));
  EXPECT_STREQ("KDNUpdatePdmMgr", Catalog.CastToCharPtr());
  EXPECT_STREQ("KDN_Tlb_Update", Icon.CastToCharPtr());
  EXPECT_EQ(E_FAIL, spTask->GetCatalogName(nullptr));
  // A context of its own, no destructing context without the process check.
  EXPECT_TRUE(!!spMgr->GetContext());
  EXPECT_FALSE(!!spMgr->GetDestructingContext());
  EXPECT_FALSE(spMgr->ImmediatelyStartUpdate());
  // Handing over what was read back forgets it.
  CATListValCATBaseUnknown_var Objects, Relations;
  Objects.Append(CATBaseUnknown_var());
  EXPECT_EQ(S_OK, spMgr->GetUpdatedPdmNodes(&Objects, &Relations));
  EXPECT_EQ(0, Objects.Size());
}

// Each run brackets itself in the trace: two runs write two begin and two
// end lines, the second begin after the first end.
TEST_F(UpdStateTest, EachRunWritesItsOwnBeginAndEndTraceLines) {
  setenv("KDN_DEBUG", "ON", 1);
  KDNDebugUtil::ResetTraceStateForTests();
  { KDNDebugUtil First("UpdStateTest::Trace", 1); }
  std::cout.flush();
  testing::internal::CaptureStdout();
  for (int iRun = 0; iRun < 2; ++iRun) {
    KDNIUpdatePdmMgr_var spMgr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                        &spMgr, nullptr, CATIProduct_var(), TRUE, FALSE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  }
  std::cout.flush();
  const std::string Trace = testing::internal::GetCapturedStdout();
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  const std::string Begin = "KDNUpdPdmMgr::KDNUpdPdmMgr -> update process begin";
  const std::string End = "KDNUpdPdmMgr::~KDNUpdPdmMgr -> update process end";
  const size_t iBegin1 = Trace.find(Begin), iEnd1 = Trace.find(End);
  ASSERT_NE(std::string::npos, iBegin1) << Trace;
  ASSERT_NE(std::string::npos, iEnd1) << Trace;
  const size_t iBegin2 = Trace.find(Begin, iBegin1 + 1), iEnd2 = Trace.find(End, iEnd1 + 1);
  ASSERT_NE(std::string::npos, iBegin2) << Trace;
  ASSERT_NE(std::string::npos, iEnd2) << Trace;
  EXPECT_LT(iBegin1, iEnd1);
  EXPECT_LT(iEnd1, iBegin2);
  EXPECT_LT(iBegin2, iEnd2);
  EXPECT_EQ(std::string::npos, Trace.find(Begin, iBegin2 + 1));
  EXPECT_EQ(std::string::npos, Trace.find(End, iEnd2 + 1));
}

TEST_F(UpdStateTest, TheRunAfterSynchronisationTakesOverItsManager) {
  auto* pAsking = new UpdStateAskingSyncMgr();
  KDNIUpdatePdmMgr_var spFirst;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                      &spFirst, nullptr, CATIProduct_var(), FALSE, FALSE,
                      KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  pAsking->m_spContext = spFirst->GetContext();
  KDNUpdatePdmData Data(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, KDNISynchronizePartManager_var(pAsking));
  pAsking->Release();
  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                      &spMgr, &Data, CATIProduct_var(), TRUE, FALSE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  // The record's handle went to the run; the run uses the asking manager's
  // context and its flags, and no dialog.
  EXPECT_FALSE(!!Data.m_spISynchronizePartManager);
  EXPECT_TRUE(spMgr->GetContext() == static_cast<KDNIPdmUpdCtx*>(spFirst->GetContext()));
  EXPECT_TRUE(spMgr->GetUnlockAfterUpdate());
  KDNISynchronizePartManager_var spSync;
  EXPECT_EQ(S_OK, spMgr->GetSynchronizePartManagerPtr(&spSync));
  EXPECT_TRUE(spSync == static_cast<KDNISynchronizePartManager*>(pAsking));
}

// A run on a loaded structure: the synchronise-part manager it makes groups
// the structure of the run's window.
class UpdStateLoadedTest : public KDNUpdateRunTest {};

TEST_F(UpdStateLoadedTest, ANewSynchronisePartManagerKeepsTheUnlockChoice) {
  ASSERT_NO_FATAL_FAILURE(Load("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
                               "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n",
                               "ASM.CATProduct\n  Leaf.1 LEAF.CATPart\n", "FA"));
  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), TRUE, FALSE,
                                                           KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->UnlockAfterUpdate(TRUE)));
  KDNISynchronizePartManager_var spFirst, spSecond;
  ASSERT_EQ(S_OK, spMgr->GetSynchronizePartManagerPtr(&spFirst));
  EXPECT_TRUE(spFirst->GetUnlockAfterUpdate());
  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->ReInitializeSynchronizePartManager()));
  ASSERT_EQ(S_OK, spMgr->GetSynchronizePartManagerPtr(&spSecond));
  EXPECT_FALSE(spSecond == static_cast<KDNISynchronizePartManager*>(spFirst));
  EXPECT_TRUE(spSecond->GetUnlockAfterUpdate());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspISynchronizePartManager != NULL",
            kdn_test::ErrorKeyAndFirst(spMgr->GetSynchronizePartManagerPtr(nullptr)));
}

// The end of a run, whatever became of it: the user is told which read-only
// documents stay modified, and none of the run's choices is left for the
// next run; a run without such documents adds nothing to the list.
TEST_F(UpdStateLoadedTest, TheEndOfARunWarnsOfModifiedReadOnlyFilesAndForgetsItsChoices) {
  for (const bool bReadOnly : {true, false}) {
    SCOPED_TRACE(bReadOnly ? "read-only documents modified" : "none");
    m_pGlobal->m_InfoList.clear();
    {
      KDNIUpdatePdmMgr_var spMgr;
      ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), TRUE, FALSE,
                                                               KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
      if (bReadOnly) {
        CATListValCATUnicodeString Products;
        Products.Append("LOCKED.CATPart");
        ASSERT_EQ(S_OK, spMgr->GetContext()->AddModifiedReadOnlyProducts(Products));
      }
      for (const char* pcName : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
        ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter(pcName, "true", "test"));
    }
    bool bWarned = false;
    for (const std::string& Entry : m_pGlobal->m_InfoList)
      bWarned = bWarned || Entry.find("LOCKED.CATPart") != std::string::npos;
    EXPECT_EQ(bReadOnly, bWarned) << InfoList();
    for (const char* pcName : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
      EXPECT_FALSE(KDNGlobVarsUtil::UpdateParameterIsSet(pcName)) << pcName;
  }
}

// What the run retrieved of its writable documents (a document and
// placements it does not own) is forgotten at its end: nothing of it is left
// for a later run to read once they may be gone.
TEST_F(UpdStateLoadedTest, TheEndOfARunForgetsWhatItRetrievedOfItsWritableDocuments) {
  ASSERT_NO_FATAL_FAILURE(Load("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n",
                               "ASM.CATProduct\n", "FA"));
  const KDNIPsnNode_var spIPsnNodeOnRoot(m_spRoot);
  ASSERT_TRUE(!!spIPsnNodeOnRoot);
  {
    KDNIUpdatePdmMgr_var spMgr;
    ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), TRUE, FALSE,
                                                             KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
    KDNPsnNodeForUpdate Node(spMgr->GetContext(), 1);
    ASSERT_EQ(S_OK, Node.SetReferenceNode(m_spRoot));
    ASSERT_EQ("ok", kdn_test::Outcome(Node.RetrieveData()));
    CATBoolean bSet = FALSE;
    KDNRetrievedCatiaInfo Info;
    ASSERT_EQ(S_OK, spIPsnNodeOnRoot->RetrievedCatiaInfoIsSet(&bSet, &Info));
    ASSERT_TRUE(bSet) << "the retrieval keeps its record on the product";
    ASSERT_EQ("ok", kdn_test::Outcome(KDNHtUtil::SetValue("ASM.CATProduct", Node, spMgr->GetWriteablePsnNodesForUpdatePtr())));
  }
  CATBoolean bSet = TRUE;
  KDNRetrievedCatiaInfo Info;
  ASSERT_EQ(S_OK, spIPsnNodeOnRoot->RetrievedCatiaInfoIsSet(&bSet, &Info));
  EXPECT_FALSE(bSet);
}

// With the schema's settings "true" the end of a run saves the client
// session quickly and saves the current window's document, which ends
// CATIA's undo history; without them, or with another value, it does
// neither.
class UpdStateEndSavesTest : public KDNUpdateRunTest, public ::testing::WithParamInterface<const char*> {
 protected:
  bool Saves() const { return GetParam() != nullptr && std::string(GetParam()) == "true"; }
  std::string MoreSettings() const override {
    if (GetParam() == nullptr) return "";
    return std::string("<setting name=\"QuickSaveLocalKdnSession\" value=\"") + GetParam() +
           "\"/><setting name=\"ClearUndoAfterUpdate\" value=\"" + GetParam() + "\"/>";
  }
};

TEST_P(UpdStateEndSavesTest, TheEndOfARunSavesTheSessionAndTheCurrentDocumentWhenTheSchemaSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Load("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
                               "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n",
                               "ASM.CATProduct\n  Leaf.1 LEAF.CATPart\n", "FA"));
  std::filesystem::remove(ExMapFile("KDNSessionContent.kdn"));
  CATDocument* pDocument = Document("ASM.CATProduct");
  ASSERT_NE(pDocument, nullptr);
  pDocument->SetDirty(TRUE);
  {
    KDNIUpdatePdmMgr_var spMgr;
    ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), TRUE, FALSE,
                                                             KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
  }
  EXPECT_EQ(Saves(), std::filesystem::exists(ExMapFile("KDNSessionContent.kdn")));
  EXPECT_EQ(!Saves(), pDocument->IsDirty() != 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, UpdStateEndSavesTest, ::testing::Values(nullptr, "true", "TRUE"));

// The PDM file data after the upload go for every writable node, or, when
// the schema asks for it, only for the nodes whose files were uploaded.
class UpdStateFileDataTest : public KDNUpdateRunTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string MoreSettings() const override {
    return GetParam() ? "<setting name=\"UpdatePdmFileDataOnUploadedNodes\" value=\"true\"/>" : "";
  }
};

TEST_P(UpdStateFileDataTest, TheFileDataAfterTheUploadAreOfTheUploadedNodesWhenTheSchemaSaysSo) {
  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), TRUE, FALSE,
                                                           KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::Of(spMgr);
  ASSERT_NE(pMgr, nullptr);
  const KDNPsnNodeForUpdate Written(spMgr->GetContext(), 1), Uploaded(spMgr->GetContext(), 2);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("WRITTEN.CATPart", Written, spMgr->GetWriteablePsnNodesForUpdatePtr()));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("UPLOADED.CATPart", Uploaded, spMgr->GetWriteablePsnNodesForUpdatePtr()));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("UPLOADED.CATPart", Uploaded, spMgr->GetSuccessfullyUpdatedPsnNodesPtr()));
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pNodes = pMgr->GetNodesForProcessingAfterFileUpload();
  ASSERT_EQ(pNodes, spMgr->GetWriteablePsnNodesForUpdatePtr());
  EXPECT_EQ(GetParam() ? 1 : 2, pNodes->Size());
  KDNHashTableValue* pFound = nullptr;
  EXPECT_EQ(S_OK, KDNHashTableUtil::Find("UPLOADED.CATPart", pNodes, &pFound, FALSE));
}

INSTANTIATE_TEST_SUITE_P(OnlyUploaded, UpdStateFileDataTest, ::testing::Bool());

// What its starter wants done at the run's end: called once, when the last
// handle of the run goes; a handler replaced before is deleted uncalled.
struct UpdStateRunEnd : KDNUpdatePdmRunEndHandler {
  UpdStateRunEnd(int* piCalls, int* piDeleted) : m_piCalls(piCalls), m_piDeleted(piDeleted) {}
  ~UpdStateRunEnd() override { ++*m_piDeleted; }
  void OnUpdatePdmRunEnded() override { ++*m_piCalls; }
  int* m_piCalls;
  int* m_piDeleted;
};

TEST_F(UpdStateTest, TheRunTellsItsEndOnceWhenItsLastHandleGoes) {
  int iFirstCalls = 0, iFirstDeleted = 0, iCalls = 0, iDeleted = 0;
  {
    KDNIUpdatePdmMgr_var spMgr;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                        &spMgr, nullptr, CATIProduct_var(), TRUE, FALSE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
    ASSERT_TRUE(!!spMgr);
    spMgr->SetRunEndHandler(new UpdStateRunEnd(&iFirstCalls, &iFirstDeleted));
    spMgr->SetRunEndHandler(new UpdStateRunEnd(&iCalls, &iDeleted));
    EXPECT_EQ(iFirstDeleted, 1);
    KDNIUpdatePdmMgr_var spSecondHandle = spMgr;
    spMgr = NULL_var;
    EXPECT_EQ(iCalls, 0);
  }
  EXPECT_EQ(iFirstCalls, 0);
  EXPECT_EQ(iCalls, 1);
  EXPECT_EQ(iDeleted, 1);
}

}  // namespace
