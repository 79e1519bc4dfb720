// Broken document links refreshed on the real structure: the schema setting
// that switches the refresh off (exactly "false"), the father's document
// refreshed without PX1 (once per load, every time outside one) with the
// ignore flags a load set on purpose left alone, and the root's document
// with PX1, whose failing refresh fails the call and leaves the run's flag
// as it was.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CATExternalLinkObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNLoadManager.h"
#include "KDNSyncPropsFixture.h"
#include "KDNDumpFakes.h"
#include "KDNSyncUtil.h"

namespace sync_brokenlinks_test {

using kdn_test::Outcome;

class SyncBrokenLinks : public kdn_sync_props::SyncPropsTest {
 protected:
  void TearDown() override {
    CATUnicodeString usContext;
    while (SUCCEEDED(KDNGlobVarsUtil::GetSynchronizeContext(&usContext)) && usContext != "none")
      KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
    CATExternalLinkObject::ResetTestSwitches();
    KDNSyncUtil::ResetProcessedRefProdsHashtable();
    unsetenv("KDN_USE_PX1");
    kdn_sync_props::SyncPropsTest::TearDown();
  }
  // How often the assembly's document had its broken links refreshed.
  int AsmRefreshes() const { return CATExternalLinkObject::GetResetCount(m_S.pAsmDoc); }
  static std::string Flags(const CATIProduct_var& iInstance) {
    unsigned char bInst = 7, bRef = 7;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(iInstance, &bInst));
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateRef(iInstance, &bRef, FALSE, FALSE));
    return std::to_string(bInst) + std::to_string(bRef);
  }
  static void Ignore(const CATIProduct_var& iInstance) {
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(iInstance, TRUE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(iInstance, TRUE, FALSE, FALSE));
  }
  void UsePx1() {
    setenv("KDN_USE_PX1", "ON", 1);
    KDNGlobVarsUtil::ReleaseProcessState();
  }
};

TEST_F(SyncBrokenLinks, TheSettingSwitchesTheRefreshOffOnlyWhenExactlyFalse) {
  struct Row {
    const char* value;  // null: no setting
    int refreshes;
  } const Rows[] = {{"false", 0}, {"FALSE", 1}, {"no", 1}, {nullptr, 1}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.value ? r.value : "<none>");
    CATExternalLinkObject::ResetTestSwitches();
    if (r.value) {
      m_SchemaXml.Add(std::string("<settings><setting name=\"RefreshBrokenLinks\" value=\"") + r.value +
                      "\"/></settings>");
      InstallSchema();
    }
    CATIProduct_var spBroken = m_S.spMissing1;
    unsigned char bReset = FALSE;
    EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok");
    EXPECT_EQ(AsmRefreshes(), r.refreshes);
    EXPECT_FALSE(bReset);
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    UsePdmClasses();
  }
}

// Without PX1: the father's document is refreshed; a surplus sibling a load
// flagged stays out of the update, and so does the child still broken.
TEST_F(SyncBrokenLinks, WithoutPx1TheFathersDocumentIsRefreshedAndDeliberateFlagsStay) {
  // PartA.1 and PartA.2 share the reference PART-A; the broken child has no
  // reference to flag.
  Ignore(m_S.spPartA1);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spMissing1, TRUE));
  EXPECT_EQ(Flags(m_S.spPartA2), "01");
  EXPECT_EQ(Flags(m_S.spSub1), "00");
  CATIProduct_var spBroken = m_S.spMissing1;
  unsigned char bReset = FALSE;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok");
  EXPECT_EQ(AsmRefreshes(), 1);
  EXPECT_EQ(Flags(m_S.spPartA1), "11");
  EXPECT_EQ(Flags(m_S.spMissing1), "10");
  EXPECT_EQ(Flags(m_S.spPartA2), "01");
  EXPECT_FALSE(bReset);

  // Outside a load every call refreshes again; the flag stays false.
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok");
  EXPECT_EQ(AsmRefreshes(), 2);
  EXPECT_FALSE(bReset);

  // A top-level product has no father: nothing to refresh.
  CATIProduct_var spRoot = m_S.spRoot;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spRoot, &bReset)), "ok");
  EXPECT_EQ(AsmRefreshes(), 2);

  CATIProduct_var spNull;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(nullptr, &bReset)),
            kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL");
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spNull, &bReset)), "NoInterfaceERR_1002 *pspIProductOnPsnNode");
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, nullptr)),
            kdn_test::kAssertionFailed + "pbResetBrokenLinksCalled != NULL");
}

// A child whose link the refresh repaired (broken as the running operation
// knew it, its file there now) takes part in an update again, unless the
// load set it aside as surplus.
TEST_F(SyncBrokenLinks, ARepairedChildIsTakenIntoTheUpdateAgainUnlessItIsSurplus) {
  const std::filesystem::path Missing = Folder() / "missing.CATPart";
  for (bool bSurplus : {false, true}) {
    SCOPED_TRACE(bSurplus ? "surplus" : "not surplus");
    std::filesystem::remove(Missing);
    KDNGlobVarsUtil::SetContextIsActive(TRUE);
    CATUnicodeString usType;
    ASSERT_EQ(S_OK, Psn(m_S.spMissing1)->GetPsnNodeType(&usType, NULL, NULL, NULL));
    ASSERT_EQ(kdn_test::Narrow(usType), "BrokenLink");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spMissing1, TRUE));
    Ignore(m_S.spPartA1);
    if (bSurplus) ASSERT_EQ(S_OK, Psn(m_S.spRoot)->AddLoadedSurplusInstanceName("Missing.1"));
    std::ofstream(Missing, std::ios::binary) << "CATStandInDocument\t1\tCATPart\nproduct\t1\tPART-M\nend\n";
    CATIProduct_var spBroken = m_S.spMissing1;
    unsigned char bReset = FALSE;
    EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok");
    ASSERT_EQ(S_OK, Psn(m_S.spMissing1)->GetPsnNodeType(&usType, NULL, NULL, NULL));
    EXPECT_EQ(kdn_test::Narrow(usType), "CATPart");
    EXPECT_EQ(Flags(m_S.spMissing1).substr(0, 1), bSurplus ? "1" : "0");
    EXPECT_EQ(Flags(m_S.spPartA1), "11");
  }
  KDNGlobVarsUtil::SetContextIsActive(FALSE);
}

// In a load a father's document is refreshed once for the run (the run's
// flag names it); the next load refreshes it again.
TEST_F(SyncBrokenLinks, InALoadAFathersDocumentIsRefreshedOncePerRun) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  KDNSyncUtil::ResetProcessedRefProdsHashtable();
  unsigned char bRun = FALSE;
  for (const CATIProduct_var& spChild : {m_S.spMissing1, m_S.spPartA1, m_S.spMissing1}) {
    CATIProduct_var spBroken = spChild;
    EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bRun)), "ok");
  }
  EXPECT_EQ(AsmRefreshes(), 1);
  // SUB's document is another father's.
  CATIProduct_var spInSub = m_S.spPartB1;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spInSub, &bRun)), "ok");
  EXPECT_EQ(CATExternalLinkObject::GetResetCount(m_S.pSubDoc), 1);
  // A new load starts with nothing refreshed.
  KDNSyncUtil::ResetProcessedRefProdsHashtable();
  CATIProduct_var spBroken = m_S.spMissing1;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bRun)), "ok");
  EXPECT_EQ(AsmRefreshes(), 2);
  EXPECT_FALSE(bRun);
}

// With PX1 the root's document is refreshed through the extension library;
// here the documents are no items of an xPDM session, so the refresh fails:
// the call fails and the run's flag stays false (a later call tries again).
// A flag already set means the root was refreshed in this run: nothing more.
TEST_F(SyncBrokenLinks, WithPx1AFailingRootRefreshLeavesTheFlag) {
  UsePx1();
  CATBoolean bUsePX1 = FALSE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetUsePX1(&bUsePX1));
  ASSERT_TRUE(bUsePX1);
  Ignore(m_S.spPartA1);
  CATIProduct_var spBroken = m_S.spMissing1;
  unsigned char bReset = FALSE;
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)),
              "NoInterfaceERR_1002 spIxPDMItemOnRoot");
    EXPECT_FALSE(bReset);
  }
  EXPECT_EQ(AsmRefreshes(), 0);
  EXPECT_EQ(Flags(m_S.spPartA1), "11");
  bReset = TRUE;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok");
  EXPECT_TRUE(bReset);
}

// With PX1 a tree whose root lies in no document has nothing to refresh:
// the run counts as refreshed all the same, and a later call of that run
// returns at once.
TEST_F(SyncBrokenLinks, WithPx1ARootWithoutDocumentEndsTheRefreshesOfTheRun) {
  UsePx1();
  KDNDumpFakeProduct* pRoot = KDNDumpFakeProduct::NewReference("LOOSE");
  KDNDumpFakeProduct* pChild = KDNDumpFakeProduct::NewInstance("Loose.1", nullptr, pRoot);
  const CATIProduct_var spRoot(static_cast<CATIProduct*>(pRoot));
  CATIProduct_var spChild(static_cast<CATIProduct*>(pChild));
  pRoot->Release();
  pChild->Release();
  unsigned char bReset = FALSE;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spChild, &bReset)), "ok");
  EXPECT_TRUE(bReset);
  CATIProduct_var spBroken = m_S.spMissing1;
  EXPECT_EQ(Outcome(KDNSyncUtil::RefreshBrokenLink(&spBroken, &bReset)), "ok") << "this run is refreshed";
  EXPECT_EQ(AsmRefreshes(), 0);
}

}  // namespace sync_brokenlinks_test
