#ifndef KDNSyncPartMgrDTestFixture_h
#define KDNSyncPartMgrDTestFixture_h
// One part's transaction on a structure loaded from the PDM peer: a
// synchronise-part manager made as the update run makes it, and the
// synchronise-part state of a product of the structure, built and owned by
// the manager. The peer answers "SynchronizePart" with what a test cans.
//
//   ASSERT_NO_FATAL_FAILURE(Load(kPdm, kCatia, "FA"));
//   KDNSynchronizePartState* pState = NewState(m_spRoot);
//   m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
//   Mgr()->WorkOnCurrentTransaction(pState);

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNContextUtil.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNUpdateRunTestFixture.h"

// A reply of the server with that transaction status and more elements.
inline std::string SpmdReply(const std::string& iStatus, const std::string& iMore = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"synchronizePart\">" + iMore +
         "<transactionStatus>" + iStatus + "</transactionStatus></function></response>";
}

class KDNSyncPartMgrDTest : public KDNUpdateRunTest {
 protected:
  using Access = KDNSyncPartMgrTestAccess;

  void TearDown() override {
    m_spManager = NULL_var;
    m_spCtx = NULL_var;
    m_spDestructingCtx = NULL_var;
    KDNUpdateRunTest::TearDown();
  }

  // The manager of the run on the root product, with a new update context
  // (and a destructing context when asked), waiting no time between the
  // passes of a transaction the server answers "WORKING": the waits are
  // recorded instead.
  KDNESynchronizePartManagerOnSyncPartMgr* Mgr(bool bDestructingContext = false) {
    if (!m_spManager) {
      EXPECT_EQ("ok", kdn_test::Outcome(KDNContextUtil::CreateContext("test", &m_spCtx)));
      if (bDestructingContext)
        EXPECT_EQ("ok", kdn_test::Outcome(KDNContextUtil::CreateContext("test-destructing", &m_spDestructingCtx)));
      EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                          m_spCtx, m_spDestructingCtx, &m_spManager, m_spRoot, TRUE, FALSE, FALSE)));
      if (!m_spManager) return nullptr;
      Access::WaitMilliseconds(*Access::From(m_spManager)) = [this](int iMs) { m_Waits.push_back(iMs); };
    }
    return Access::From(m_spManager);
  }
  // The state of the product, built, at the end of the manager's list (the
  // manager deletes it), and the current one, as the walk has taken it.
  KDNSynchronizePartState* NewState(const CATIProduct_var& spProduct) {
    KDNESynchronizePartManagerOnSyncPartMgr* pMgr = Mgr();
    if (!pMgr) return nullptr;
    KDNSynchronizePartState* pState =
        new KDNSynchronizePartState(m_spCtx, KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE);
    Access::States(*pMgr).Append(pState);
    EXPECT_EQ("ok", kdn_test::Outcome(pState->BuildStructure(spProduct, CATIEditor_var(), TRUE)));
    Access::GroupIndex(*pMgr) = Access::States(*pMgr).Size();
    Access::StateIndex(*pMgr) = Access::States(*pMgr).Size();
    Access::CurrentState(*pMgr) = pState;
    return pState;
  }
  // From now on the calls of the peer count (the load's calls do not).
  void MarkJournal() { m_iJournalMark = m_pPeer->Journal().size(); }
  // The calls of the action the peer received since the mark.
  int Calls(const std::string& iAction) const {
    int iCount = 0;
    for (const std::string& Action : Actions())
      if (Action == iAction) iCount++;
    return iCount;
  }
  // The actions the peer received since the mark, in order.
  std::vector<std::string> Actions() const {
    std::vector<std::string> Out;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = m_iJournalMark; i < Journal.size(); i++) Out.push_back(Journal[i].action);
    return Out;
  }
  static std::string Status(const KDNSynchronizePartState* pState) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    CATUnicodeString usName;
    if (FAILED(pState->GetTransactionStatus(&Status, &usName))) return "<error>";
    return usName.ConvertToStdString();
  }

  KDNIPdmUpdCtx_var m_spCtx;
  KDNIPdmUpdCtx_var m_spDestructingCtx;
  KDNISynchronizePartManager_var m_spManager;
  std::vector<int> m_Waits;
  size_t m_iJournalMark = 0;
};

#endif
