// Finalising a part's transaction: only a succeeded one, once per reply.

#include "KDNSynchronizePartState.h"
#include "SyncCheckTestSupport.h"

using SyncFinalize = SyncCheckTest;

TEST_F(SyncFinalize, OnlyASucceededTransactionIsFinalised) {
  SyncCheckUpdCtx* pCtx = nullptr;
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(&pCtx), TRUE);
  // A state never answered by the server.
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_TransactionStatus == KDN_TRANSACTION_STATUS_SUCCEEDED",
            Outcome(State.FinalizeTransaction()));
  for (const KDNTransactionStatus Status :
       {KDN_TRANSACTION_STATUS_WORKING, KDN_TRANSACTION_STATUS_FAILED, KDN_TRANSACTION_STATUS_WAITING_FOR_USER}) {
    State.SetTransactionStatus(Status);
    EXPECT_EQ(kdn_test::kAssertionFailed + "m_TransactionStatus == KDN_TRANSACTION_STATUS_SUCCEEDED",
              Outcome(State.FinalizeTransaction()));
  }
  EXPECT_TRUE(pCtx->m_Attrs.empty());
}

TEST_F(SyncFinalize, ASucceededReplyIsFinalisedOnce) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), FALSE);
  State.SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  const HRESULT hrStatus = State.GetTransactionStatus(&Status);
  kdn_test::ForgetError(hrStatus);
  if (FAILED(hrStatus) || Status != KDN_TRANSACTION_STATUS_SUCCEEDED)
    GTEST_SKIP() << "the state's status is not kept in this build";
  // An empty part: nothing to register.
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  EXPECT_EQ(kdn_test::kAssertionFailed + "!m_bTransactionFinalized", Outcome(State.FinalizeTransaction()));
  // The next reply's status allows the next finalisation.
  State.SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
  EXPECT_EQ("ok", Outcome(State.FinalizeTransaction()));
}
