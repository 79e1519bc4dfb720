// The work on one part's transaction: what a pass sends and when it sends
// nothing, and the error handler around the passes (the server information
// for the update context, a dialog that stays open, the roll-back data that
// ends with the transaction).

#include <gtest/gtest.h>

#include <string>

#include "CATIPrdProperties.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNSyncReason.h"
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

// An assembly loaded from PDM, and a new part the user adds to it.
class SyncMgrDNewPart : public KDNSyncPartMgrDTest {
 protected:
  std::string MoreSchema() const override { return "<standardPartUserDefPropAttribute name=\"IsStandard\"/>"; }
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n", "ASM.CATProduct\n",
                                 "FA"));
  }
};

// The built state of a part decides whether its transaction waits for the
// user: an unchanged part needs nothing, whatever would ask for dialogs; a
// new part waits when the site shows create dialogs during the update or
// when it still carries the placeholder part number of new parts, unless it
// is a standard part and the user administers none. A part that is to be
// synchronised as a duplicate waits too, unless it is such a standard part.
TEST_F(SyncMgrDNewPart, ANewPartWaitsForTheUserWhereItsCreateDialogIsWanted) {
  ASSERT_NO_FATAL_FAILURE(Session({{"ShowCreateDialogsDuringUpdate", "true"}}));
  KDNSynchronizePartState* pState = NewState(m_spRoot);
  ASSERT_NE(nullptr, pState);
  EXPECT_EQ("KDN_TRANSACTION_STATUS_SUCCEEDED", Status(pState));

  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  CATDocument* pNew = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("NEW.CATPart").c_str(), pNew));
  CATIProduct_var spNew;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pNew, &spNew));
  const std::string Placeholder = KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE).ConvertToStdString();
  struct Row {
    const char* name;
    std::string number;
    const char* dialogs;   // "ShowCreateDialogsDuringUpdate"
    const char* standard;  // the standard-part property
    const char* admin;     // "UserIsStandardPartAdmin"
    const char* status;
    bool bDuplicate = false;  // to be synchronised as a duplicate (kept for the rows after)
  } Rows[] = {
      {"a number of its own", "NEW", "false", "false", "false", "KDN_TRANSACTION_STATUS_WORKING"},
      {"create dialogs during the update", "NEW", "true", "false", "false",
       "KDN_TRANSACTION_STATUS_WAITING_FOR_USER"},
      {"the placeholder number", Placeholder, "false", "false", "false", "KDN_TRANSACTION_STATUS_WAITING_FOR_USER"},
      {"a standard part", Placeholder, "false", "true", "false", "KDN_TRANSACTION_STATUS_WORKING"},
      {"a standard part, administrator", Placeholder, "false", "true", "true",
       "KDN_TRANSACTION_STATUS_WAITING_FOR_USER"},
      {"a duplicate", "NEW", "false", "false", "false", "KDN_TRANSACTION_STATUS_WAITING_FOR_USER", true},
      {"a duplicate standard part", "NEW", "false", "true", "false", "KDN_TRANSACTION_STATUS_WORKING", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(
        Session({{"ShowCreateDialogsDuringUpdate", r.dialogs}, {"UserIsStandardPartAdmin", r.admin}}));
    spNew->SetPartNumber(r.number.c_str());
    const CATIPrdProperties_var spProperties(spNew);
    ASSERT_TRUE(!!spProperties);
    spProperties->SetUserProperty("IsStandard", r.standard);
    if (r.bDuplicate)
      ASSERT_EQ(S_OK, KDNIPsnNode_var(spNew)->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
    pState = NewState(spNew);
    ASSERT_NE(nullptr, pState);
    EXPECT_EQ(r.status, Status(pState));
  }
}

}  // namespace
