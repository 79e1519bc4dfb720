// The synchronisation state of a part: its transaction status, its identity
// and the walks over its nodes.

#include <gtest/gtest.h>

#include <string>

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSynchronizePartState.h"
#include "SyncStateFakes.h"
#include "SyncStateTestAccess.h"


namespace {

using kdn_test::Outcome;
using StAccess = KDNSynchronizePartStateTestAccess;

// A child product node standing for that product.
class SyncStChild : public KDNChildPsnNodeForSync {
 public:
  explicit SyncStChild(const CATIProduct_var& spProduct)
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", KDNIPdmUpdCtx_var(), FALSE) {
    // The base constructor takes no product, so it is put straight into the inherited member.
    m_spIProduct = spProduct;
  }
};

// The main node of a state standing for that product (reached through the
// base's member, which the state's builders set).
class SyncStMainProduct : public KDNMainPsnNodeForSync {
 public:
  static void Set(KDNMainPsnNodeForSync& Main, const CATIProduct_var& spProduct) {
    // C++ does not let a derived class reach a protected member through a reference to its base,
    // but it may form a member pointer through its own name. That pointer has the type of the
    // declaring class, KDNCatiaNodeForSync, and so can be applied to Main. No SyncStMainProduct
    // object is needed, and the state keeps the main node it built itself.
    CATIProduct_var KDNCatiaNodeForSync::*pMember = &SyncStMainProduct::m_spIProduct;
    Main.*pMember = spProduct;
  }
};

// Joins number and text so that one comparison covers both, as in "6
// KDN_TRANSACTION_STATUS_CANCELLED_BY_USER".
std::string SyncStStatusText(const KDNSynchronizePartState& State) {
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  CATUnicodeString usText;
  EXPECT_EQ(S_OK, State.GetTransactionStatus(&Status, &usText));
  return std::to_string(static_cast<int>(Status)) + " " + usText.ConvertToStdString();
}

class SyncStateState : public KDNGlobVarsTest {};

TEST_F(SyncStateState, AFreshStateIsNotInitialised) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  EXPECT_FALSE(State.IsInitialized());
  EXPECT_EQ("0 KDN_TRANSACTION_STATUS_INVALID", SyncStStatusText(State));
  EXPECT_EQ("", State.GetPartNumber().ConvertToStdString());
  EXPECT_TRUE(State.UseBomPartStructure());
  EXPECT_EQ("AssertionFailedERR_1003 pTransactionStatus != NULL", Outcome(State.GetTransactionStatus(nullptr)));
  // Starts from another status, so that INVALID afterwards proves the call wrote it.
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_CHECK_FAILED;
  EXPECT_EQ(S_OK, State.GetTransactionStatus(&Status)) << "the text is optional";
  EXPECT_EQ(KDN_TRANSACTION_STATUS_INVALID, Status);
}

TEST_F(SyncStateState, EveryStatusHasItsText) {
  const struct {
    int status;
    const char* text;
  } Rows[] = {{1, "KDN_TRANSACTION_STATUS_SUCCEEDED"},
              {2, "KDN_TRANSACTION_STATUS_FAILED"},
              {3, "KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT"},
              {4, "KDN_TRANSACTION_STATUS_WORKING"},
              {5, "KDN_TRANSACTION_STATUS_WAITING_FOR_USER"},
              {6, "KDN_TRANSACTION_STATUS_CANCELLED_BY_USER"},
              {7, "KDN_TRANSACTION_STATUS_CHECK_FAILED"},
              {8, "???"},
              {-1, "???"}};
  for (const auto& Row : Rows) {
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    State.SetTransactionStatus(static_cast<KDNTransactionStatus>(Row.status));
    EXPECT_EQ(std::to_string(Row.status) + " " + Row.text, SyncStStatusText(State));
    // This holds for the rows 8 and -1 as well: being initialised does not mean that the status is
    // a known one.
    EXPECT_TRUE(State.IsInitialized());
  }
}

TEST_F(SyncStateState, CancellingTellsTheServerAndInitialises) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  EXPECT_EQ(S_OK, State.CancelTransaction());
  EXPECT_EQ("6 KDN_TRANSACTION_STATUS_CANCELLED_BY_USER", SyncStStatusText(State));
  // Besides the status, cancelling leaves this text in the state's dialog information, which is
  // read here through the test access.
  EXPECT_EQ("TRANSACTION_CANCELLED", StAccess::DialogFromUserPdmInfo(State).ConvertToStdString());
  EXPECT_TRUE(State.IsInitialized());
}

TEST_F(SyncStateState, ThePartNumberIsTheIdentityAndNeverEmptied) {
  KDNSynchronizePartState A(KDNIPdmUpdCtx_var(), TRUE), B(KDNIPdmUpdCtx_var(), FALSE);
  // Two empty part numbers count as equal, and the differing constructor flags of A and B play no
  // part.
  EXPECT_TRUE(A == B) << "both without part number";
  EXPECT_EQ(S_OK, A.SetPartNumber("P-1"));
  // An empty number is refused and the old one stays, so a state that has its identity cannot lose
  // it through this call.
  EXPECT_EQ("AssertionFailedERR_1003 usPartNumber != \"\"", Outcome(A.SetPartNumber("")));
  EXPECT_EQ("P-1", A.GetPartNumber().ConvertToStdString());
  EXPECT_TRUE(A != B);
  ASSERT_EQ(S_OK, B.SetPartNumber("P-1"));
  CATListPtrKDNCatiaNodeForSync* pChildren = nullptr;
  ASSERT_EQ(S_OK, B.GetAuxPsnNodesForSyncPtrs(&pChildren));
  // The list is the state's own, so B now has a child and A has none, and B deletes the child at
  // its end.
  pChildren->Append(new SyncStChild(SyncStProduct::Make("C")));
  EXPECT_TRUE(A == B) << "whatever their nodes";
}

// The state hands out its own lists; the nodes in them are deleted with it
// (the leak checker watches).
TEST_F(SyncStateState, WalksVisitMainChildrenDrawingsCatalogsProcessesAndSkipNulls) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  CATListPtrKDNCatiaNodeForSync All;
  ASSERT_EQ(S_OK, StAccess::GetAll(State, &All));
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, State.GetMainPsnNodeForSyncPtr(&pMain));
  // A fresh state already owns its main node, so even the first walk finds one node.
  ASSERT_EQ(1, All.Size());
  EXPECT_EQ(static_cast<KDNCatiaNodeForSync*>(pMain), All[1]);

  CATListPtrKDNCatiaNodeForSync *pChildren = nullptr, *pDrawings = nullptr, *pCatalogs = nullptr,
                                *pProcesses = nullptr;
  ASSERT_EQ(S_OK, State.GetAuxPsnNodesForSyncPtrs(&pChildren));
  ASSERT_EQ(S_OK, State.GetAuxDrwNodesForSyncPtrs(&pDrawings));
  ASSERT_EQ(S_OK, State.GetAuxCatalogNodesForSyncPtrs(&pCatalogs));
  ASSERT_EQ(S_OK, State.GetAuxCATProcessNodesForSyncPtrs(&pProcesses));
  KDNCatiaNodeForSync* pC1 = new SyncStChild(SyncStProduct::Make("C1"));
  KDNCatiaNodeForSync* pC2 = new SyncStChild(SyncStProduct::Make("C2"));
  KDNCatiaNodeForSync* pD = new KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var());
  KDNCatiaNodeForSync* pK = new KDNAuxCatalogNodeForSync(KDNIPdmUpdCtx_var());
  KDNCatiaNodeForSync* pP = new KDNAuxCATProcessNodeForSync(KDNIPdmUpdCtx_var());
  // The lists are filled in another order than the walk takes them, processes before catalogs
  // before drawings, so the expected order can only come from the walk itself.
  pChildren->Append(pC1);
  pChildren->Append(nullptr);
  pChildren->Append(pC2);
  pProcesses->Append(pP);
  pCatalogs->Append(nullptr);
  pCatalogs->Append(pK);
  pDrawings->Append(pD);

  // All still holds the main node from the first walk. Six nodes and not seven show that the list
  // is emptied before it is filled.
  ASSERT_EQ(S_OK, StAccess::GetAll(State, &All));
  // The main node and the four lists hold eight entries in all, 1 + 3 + 1 + 2 + 1; without the two
  // nulls six remain.
  const KDNCatiaNodeForSync* Expected[] = {pMain, pC1, pC2, pD, pK, pP};
  ASSERT_EQ(6, All.Size());
  // CATIA lists count from 1 and the array from 0, hence the shifted index.
  for (int i = 1; i <= 6; i++) EXPECT_EQ(Expected[i - 1], All[i]) << i;

  // The product walk empties the caller's list first, the other appends.
  CATListPtrKDNCatiaNodeForSync Walk;
  Walk.Append(pP);
  ASSERT_EQ(S_OK, StAccess::GetPsn(State, &Walk));
  // The process node put in beforehand is gone: main, C1 and C2 make three, where appending would
  // have given four. The next call then adds the drawing, the catalog and the process to reach
  // six.
  EXPECT_EQ(3, Walk.Size());
  ASSERT_EQ(S_OK, StAccess::AppendNonPsn(State, &Walk));
  EXPECT_EQ(6, Walk.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pAllCatiaNodesForSync != NULL", Outcome(StAccess::GetAll(State, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppAuxDrwNodesForSync != NULL", Outcome(State.GetAuxDrwNodesForSyncPtrs(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppMainPsnNodeForSync != NULL", Outcome(State.GetMainPsnNodeForSyncPtr(nullptr)));
}

TEST_F(SyncStateState, ANodeIsFoundByItsLinkPartNumberInWalkOrder) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, State.GetMainPsnNodeForSyncPtr(&pMain));
  // The second argument of Make is the part number the search compares; the first, "Main", is not
  // what it is found by.
  SyncStMainProduct::Set(*pMain, SyncStProduct::Make("Main", "M"));
  CATListPtrKDNCatiaNodeForSync *pChildren = nullptr, *pDrawings = nullptr;
  ASSERT_EQ(S_OK, State.GetAuxPsnNodesForSyncPtrs(&pChildren));
  ASSERT_EQ(S_OK, State.GetAuxDrwNodesForSyncPtrs(&pDrawings));
  SyncStProduct* pUnreadable = nullptr;
  KDNCatiaNodeForSync* pBroken = new SyncStChild(SyncStProduct::Make("B", "S", &pUnreadable));
  // This child also carries "S" and comes first in the list, so the search has to step over the
  // failed reading and go on instead of stopping with an error.
  pUnreadable->m_bLinkPartNumberFails = true;
  KDNCatiaNodeForSync* pFirst = new SyncStChild(SyncStProduct::Make("X", "S"));
  KDNCatiaNodeForSync* pSecond = new SyncStChild(SyncStProduct::Make("Y", "S"));
  // Shares "M" with the main node, so the search for "M" has two candidates and the walk order
  // decides.
  KDNCatiaNodeForSync* pMainAgain = new SyncStChild(SyncStProduct::Make("Z", "M"));
  pDrawings->Append(new KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var()));
  pChildren->Append(pBroken);
  pChildren->Append(pFirst);
  pChildren->Append(pSecond);
  pChildren->Append(pMainAgain);

  KDNCatiaNodeForSync* pFound = nullptr;
  EXPECT_EQ(S_OK, StAccess::Find(State, "S", &pFound));
  EXPECT_EQ(pFirst, pFound) << "an unreadable part number does not match";
  // The search refuses a result pointer that is already set, so it has to be cleared before each
  // new call.
  pFound = nullptr;
  EXPECT_EQ(S_OK, StAccess::Find(State, "M", &pFound));
  EXPECT_EQ(static_cast<KDNCatiaNodeForSync*>(pMain), pFound) << "the main node before the children";

  // The checks come first, in this order; no match is a failure.
  pFound = pFirst;
  EXPECT_EQ("AssertionFailedERR_1003 *ppCatiaNodeForSync == NULL", Outcome(StAccess::Find(State, "S", &pFound)));
  // Both arguments are wrong here, and the outcome names the part number, which shows that it is
  // checked before the pointer.
  EXPECT_EQ("AssertionFailedERR_1003 usCatiaPartNumber != \"\"", Outcome(StAccess::Find(State, "", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppCatiaNodeForSync != NULL", Outcome(StAccess::Find(State, "S", nullptr)));
  pFound = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 *ppCatiaNodeForSync != NULL", Outcome(StAccess::Find(State, "none", &pFound)));
  EXPECT_EQ(nullptr, pFound);
}

TEST_F(SyncStateState, MessagesFromPdmAreCopiedOut) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  CATListValKDNPdmMessage Messages;
  // Put in beforehand to show that the call replaces the caller's list: the state has no messages,
  // so the list ends up empty instead of keeping "old".
  Messages.Append(KDNPdmMessage("old", "Info"));
  EXPECT_EQ(S_OK, State.GetMessagesFromPdm(&Messages));
  EXPECT_EQ(0, Messages.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pMessagesFromPdm != NULL", Outcome(State.GetMessagesFromPdm(nullptr)));
}

}  // namespace
