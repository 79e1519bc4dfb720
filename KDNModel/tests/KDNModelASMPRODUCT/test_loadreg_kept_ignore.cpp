// The load registry's ignore-at-update flag of an instance, kept for a run
// of look-ups: every change of what the answer rests on (the registry's
// flag, the instance's name, its father's part number, the instance taken
// out of its father) is seen by the next question, which answers as a
// question outside the run does; a document merely marked modified or saved
// leaves the kept answer, which is still right.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeTestFixture.h"

namespace kdn_loadreg_kept_ignore_test {

class KeptIgnoreTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    InstallSchema();
    BuildStructure();
  }
  static unsigned char Ignored(const CATIProduct_var& spInstance) {
    unsigned char bIgnore = 2;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(spInstance, &bIgnore));
    return bIgnore;
  }
};

struct Change {
  const char* name;
  void (*apply)(kdn_psn_fixture::PsnStructure&);
  unsigned char bIgnored;  // the answer after the change
};

const Change kChanges[] = {
    {"DocumentMarkedModified", [](kdn_psn_fixture::PsnStructure& S) { S.pAsmDoc->SetDirty(TRUE); }, 1},
    {"DocumentSaved",
     [](kdn_psn_fixture::PsnStructure& S) { EXPECT_EQ(S_OK, CATDocumentServices::Save(*S.pAsmDoc, TRUE)); }, 1},
    {"FlagCleared",
     [](kdn_psn_fixture::PsnStructure& S) {
       EXPECT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(S.spPartA1, FALSE));
     },
     0},
    {"InstanceRenamed",
     [](kdn_psn_fixture::PsnStructure& S) { EXPECT_EQ(S_OK, S.spPartA1->SetPrdInstanceName("PartA.7")); }, 0},
    {"FathersPartNumberChanged", [](kdn_psn_fixture::PsnStructure& S) { S.spRoot->SetPartNumber("ASM-2"); }, 0},
};

class KeptIgnoreChangeTest : public KeptIgnoreTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptIgnoreChangeTest, AKeptFlagFollowsTheChange) {
  const Change& C = GetParam();
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA1, TRUE));
  unsigned char bInside = 2;
  {
    const KDNLoadManager::LookUpRun Run;
    EXPECT_EQ(1, Ignored(m_S.spPartA1));
    EXPECT_EQ(1, Ignored(m_S.spPartA1));  // kept
    C.apply(m_S);
    bInside = Ignored(m_S.spPartA1);
  }
  EXPECT_EQ(C.bIgnored, bInside);
  EXPECT_EQ(Ignored(m_S.spPartA1), bInside) << "as outside a run";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptIgnoreChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& Info) { return std::string(Info.param.name); });

// An instance taken out of its father has no instance key any more: the
// kept answer goes with the structure change.
TEST_F(KeptIgnoreTest, AnInstanceTakenOutIsAskedAboutAnew) {
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA2, TRUE));
  const KDNLoadManager::LookUpRun Run;
  EXPECT_EQ(1, Ignored(m_S.spPartA2));
  const CATIProduct_var spInstance = m_S.spPartA2;
  ASSERT_EQ(S_OK, m_S.spRoot->RemoveProduct(spInstance));
  EXPECT_EQ(0, Ignored(spInstance));
}

}  // namespace kdn_loadreg_kept_ignore_test
