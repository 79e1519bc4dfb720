// The PDM relation's instance information written into a linked CATIA
// instance: the description under the write switch, the position in the
// load contexts only (not for multishape nodes), over a PDM window's tree and
// stand-in product documents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATMathTransformation.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_instprops_test {

using kdn_test::Outcome;

// Sets the write switch and pushes a synchronisation context (none for a
// null one); both are undone when the guard goes, whatever happened.
class SyncStateGuard {
 public:
  SyncStateGuard(CATBoolean iWrite, const char* iContext) : m_bPushed(iContext != nullptr) {
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(iWrite));
    if (m_bPushed) EXPECT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(iContext));
  }
  ~SyncStateGuard() {
    CATUnicodeString usPopped;
    if (m_bPushed) EXPECT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  }
  SyncStateGuard(const SyncStateGuard&) = delete;
  SyncStateGuard& operator=(const SyncStateGuard&) = delete;

 private:
  bool m_bPushed;
};

// The relation's placement: a quarter turn about z moved by (10, -2, 0.25).
const char* const kTurned = "m=0 1 0 -1 0 0 0 0 1 10 -2 0.25";
const char* const kTree =
    "TOP [CATProduct]\n"
    "  SUB.1 -> SUB [CATProduct]\n";
const char* const kMovedTree =
    "TOP [CATProduct] dirty\n"
    "  SUB.1 -> SUB [CATProduct] @(0 1 0 -1 0 0 0 0 1 10 -2 0.25)\n";

// PDM: FT (TOP.CATProduct) -R1 "SUB.1"-> FS (SUB.CATProduct), R1 with the
// items given. CATIA: TOP holding SUB as SUB.1 (description "old"), linked to
// R1 in the load registry.
class SyncInstPropsTest : public SyncTest {
 protected:
  void Build(const std::string& iRelationItems, const std::string& iInstanceNames = "SUB.1") {
    LoadPdm("FT (CATProduct file TOP.CATProduct, pn=TOP)\n"
            "FT -[CAD:" + iInstanceNames + " | key=R1" + (iRelationItems.empty() ? "" : ", " + iRelationItems) +
            "]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n");
    ShowInWindow("FT");
    BuildCatia("TOP.CATProduct\n"
               "  SUB.1 SUB.CATProduct desc=old\n");
    m_spSub1 = Product("SUB.1");
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("R1")), m_spSub1));
    ASSERT_EQ(kTree, ProductTree());
  }
  void TearDown() override {
    m_spSub1 = NULL_var;
    SyncTest::TearDown();
  }
  // SUB.1 back at the identity with the description "old", nothing dirty.
  void Reset() {
    ASSERT_EQ(S_OK, CATIMovable_var(m_spSub1)->SetPosition(CATMathTransformation(), NULL_var));
    ASSERT_EQ(S_OK, CATIPrdProperties_var(m_spSub1)->SetDescriptionInst("old"));
    m_pRootDocument->SetDirty(FALSE);
    ASSERT_EQ(kTree, ProductTree());
  }
  std::string Description() {
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, CATIPrdProperties_var(m_spSub1)->GetDescriptionInst(usValue));
    return usValue.ConvertToStdString();
  }
  std::string Set(const KDNIRepNode_var& iRepNode, CATIProduct_var iProduct) {
    return Outcome(KDNSyncUtil::SetInstCatiaPropsFromPdm(iRepNode, &iProduct));
  }

  CATIProduct_var m_spSub1;
};

// The write switch decides the description, the synchronisation context the
// position; the object's rep node and the relation's give the same.
TEST_F(SyncInstPropsTest, TheWriteSwitchDecidesTheDescriptionAndTheLoadContextsThePosition) {
  Build(std::string(kTurned) + ", CatiaInstanceDescription=from PDM");
  struct Row {
    CATBoolean write;
    const char* context;
    const char* description;
    bool moved;
  };
  const std::vector<Row> Rows = {
      {FALSE, nullptr, "old", false},         {TRUE, nullptr, "from PDM", false},
      {FALSE, "loadStructure", "old", true},  {TRUE, "loadStructure", "from PDM", true},
      {TRUE, "newKdnNode", "from PDM", true}, {TRUE, "update", "from PDM", false},
  };
  for (const char* pcKey : {"FS", "R1"}) {
    for (const Row& row : Rows) {
      SCOPED_TRACE(std::string(pcKey) + " " + (row.write ? "write" : "no write") + " in " +
                   (row.context ? row.context : "none"));
      Reset();
      {
        SyncStateGuard Guard(row.write, row.context);
        EXPECT_EQ("ok", Set(Rep(pcKey), m_spSub1));
      }
      EXPECT_EQ(row.description, Description());
      const bool bDescribed = std::string(row.description) != "old";
      EXPECT_EQ(row.moved ? kMovedTree : (bDescribed ? "TOP [CATProduct] dirty\n  SUB.1 -> SUB [CATProduct]\n" : kTree),
                ProductTree());
      EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());
    }
  }
}

TEST_F(SyncInstPropsTest, AnEmptyPdmDescriptionClears) {
  Build("CatiaInstanceDescription=");
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Rep("FS"), m_spSub1));
  EXPECT_EQ("", Description());
}

// Without a description entry the CATIA one stays; the matrix still moves.
TEST_F(SyncInstPropsTest, WithoutADescriptionEntryTheCatiaOneStays) {
  Build(kTurned);
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Rep("FS"), m_spSub1));
  EXPECT_EQ("old", Description());
  EXPECT_EQ(kMovedTree, ProductTree());
}

// A session of the BOM part structure asks for the entry in the plural; a
// relation of several instances gives each its piece, and a relation with
// only the singular entry leaves the description alone.
TEST_F(SyncInstPropsTest, TheBomPartStructureAsksForThePluralEntry) {
  Session({{"UseBomPartStructure", "true"}});
  Build("CatiaInstanceDescriptions={second}{first}", "SUB.2,SUB.1");
  SyncStateGuard Guard(TRUE, nullptr);
  EXPECT_EQ("ok", Set(Rep("R1"), m_spSub1));
  EXPECT_EQ("first", Description());
}

TEST_F(SyncInstPropsTest, TheBomPartStructureKeepsADescriptionOnlyInTheSingular) {
  Session({{"UseBomPartStructure", "true"}});
  Build("CatiaInstanceDescription=singular");
  SyncStateGuard Guard(TRUE, nullptr);
  EXPECT_EQ("ok", Set(Rep("R1"), m_spSub1));
  EXPECT_EQ("old", Description());
}

// A multishape node is placed by its multishape data, not here.
TEST_F(SyncInstPropsTest, AMultishapeNodeKeepsItsPosition) {
  Session({{"UseMultishape", "true"}});
  Build(std::string(kTurned) + ", CatiaInstanceDescription=from PDM");
  ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spSub1)->SetIsMultishapeNode(TRUE));
  ASSERT_TRUE(KDNIPsnNode_var(m_spSub1)->IsMultishapeNode(""));
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Rep("FS"), m_spSub1));
  EXPECT_EQ("from PDM", Description());
  EXPECT_EQ("TOP [CATProduct] dirty\n  SUB.1 -> SUB [CATProduct]\n", ProductTree());
}

// Nothing to write for a root: neither a relation above the rep node nor a
// father above the product.
TEST_F(SyncInstPropsTest, RootsHaveNothingToTakeAndArgumentsAreChecked) {
  Build(std::string(kTurned) + ", CatiaInstanceDescription=from PDM");
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Rep("FT"), m_spRoot));
  EXPECT_EQ("ok", Set(Rep("R1"), m_spRoot));
  EXPECT_EQ(kTree, ProductTree());
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Set(KDNIRepNode_var(), m_spSub1));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProduct != NULL",
            Outcome(KDNSyncUtil::SetInstCatiaPropsFromPdm(Rep("FS"), nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProduct", Set(Rep("FS"), CATIProduct_var()));
  EXPECT_EQ("old", Description());
}

}  // namespace sync_instprops_test
