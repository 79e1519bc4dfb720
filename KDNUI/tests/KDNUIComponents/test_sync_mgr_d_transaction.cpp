// The work on one part's transaction: what a pass sends and when it sends
// nothing, and the error handler around the passes (the server information
// for the update context, a dialog that stays open, the roll-back data that
// ends with the transaction).

#include <gtest/gtest.h>

#include <string>

#include "KDNDocUtil.h"
#include "KDNSyncPartMgrDTestFixture.h"

namespace {

const char* const kSpmdTrPdm = "FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kSpmdTrCatia = "LEAF.CATPart\n";

class SyncMgrDTransaction : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSpmdTrPdm, kSpmdTrCatia, "FL"));
    m_pState = NewState(m_spRoot);
    ASSERT_NE(nullptr, m_pState);
    MarkJournal();
  }
  std::string Work() { return ErrorKey(Mgr()->WorkOnCurrentTransaction(m_pState)); }

  KDNSynchronizePartState* m_pState = nullptr;
};

TEST_F(SyncMgrDTransaction, WithoutAStateNothingIsDone) {
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(Mgr()->WorkOnCurrentTransaction(nullptr)));
  EXPECT_FALSE(Mgr()->PerformedSynchronizeOperations());
  EXPECT_TRUE(Actions().empty());
}

// A state that waits for the user when the work begins sends no request: the
// dialog is asked for (with no class named) and the state is updated.
TEST_F(SyncMgrDTransaction, AWaitingStateSendsNoRequest) {
  m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  (void)Work();
  EXPECT_EQ(0, Calls("SynchronizePart"));
  EXPECT_FALSE(Mgr()->PerformedSynchronizeOperations());
}

// While the create dialog of a requested upload is open, the first pass only
// processes it and sends nothing.
TEST_F(SyncMgrDTransaction, AnOpenUploadDialogIsProcessedWithoutARequest) {
  Access::RequestedFileUploaded(*Mgr()) = FALSE;
  m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  (void)Work();
  EXPECT_EQ(0, Calls("SynchronizePart"));
  EXPECT_FALSE(Mgr()->PerformedSynchronizeOperations());
}

// A pass that fails outside BOM mode tells the update context the part of
// the current document's CATPart when the failure carries no server
// information; with no dialog of the run open the transaction fails plainly,
// with one open the failure itself is handed on and the transaction goes on
// (the file data kept for a roll-back with it), else it ends.
TEST_F(SyncMgrDTransaction, AFailedPassNamesThePartForTheUpdateContext) {
  CATIProduct_var spCurrentRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentDocumentInformation(&spCurrentRoot));
  ASSERT_EQ("LEAF", spCurrentRoot->GetPartNumber().ConvertToStdString());
  m_pPeer->SetControl("[SynchronizePart]\nerror = refused\n");
  for (const bool bDialogOpen : {false, true}) {
    SCOPED_TRACE(bDialogOpen ? "dialog open" : "no dialog");
    Access::UserDialogOpened(*Mgr()) = bDialogOpen ? TRUE : FALSE;
    Access::RollbackState(*Mgr()) = m_pState;
    Access::FileDataBeforeRecorded(*Mgr()) = TRUE;
    m_spCtx->SetSoapExceptionInfoFromServer("stale");
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    const std::string Outcome = Work();
    if (bDialogOpen)
      EXPECT_NE("failed", Outcome);
    else
      EXPECT_EQ("failed", Outcome);
    EXPECT_NE("ok", Outcome);
    EXPECT_EQ("CadPartNumber=LEAF", m_spCtx->GetSoapExceptionInfoFromServer().ConvertToStdString());
    EXPECT_EQ(bDialogOpen, !!Access::FileDataBeforeRecorded(*Mgr())) << "kept while the dialog may try again";
  }
}

}  // namespace
