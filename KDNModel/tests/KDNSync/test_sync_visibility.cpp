// The visibility walk after a load: matched children activated and shown
// down the structure, surplus CATIA children deactivated and hidden (not
// descended into), as the two load options allow; over a PDM window's tree
// and stand-in product documents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIVisProperties.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_visibility_test {

using kdn_test::Outcome;

// PDM: TOP.CATProduct -SUB.1-> SUB.CATProduct -LEAF.1-> LEAF.CATPart, and
// TOP -LOST.1-> LOST.CATPart (no CATIA instance). CATIA: TOP holding SUB.1
// (LEAF.1 and EXTRA.1 below it) and SURPLUS.1 (INNER.1 below it); the parts
// have a default representation.
class SyncVisibilityTest : public SyncTest {
 protected:
  void Build() {
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP)\n"
        "FT -[CAD:SUB.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
        "FS -[CAD:LEAF.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n"
        "FT -[CAD:LOST.1]-> FX (CATPart file LOST.CATPart, pn=LOST)\n");
    m_spTopRep = ShowInWindow("FT");
    BuildCatia(
        "TOP.CATProduct\n"
        "  SUB.1 SUB.CATProduct\n"
        "    LEAF.1 LEAF.CATPart\n"
        "    EXTRA.1 EXTRA.CATPart\n"
        "  SURPLUS.1 SURPLUS.CATProduct\n"
        "    INNER.1 INNER.CATPart\n");
    for (const char* pcPath : {"SUB.1/LEAF.1", "SUB.1/EXTRA.1", "SURPLUS.1/INNER.1"}) {
      const CATIProduct_var spReference = Product(pcPath)->GetReferenceProduct();
      ASSERT_TRUE(!!spReference) << pcPath;
      const std::string File = spReference->GetPartNumber().ConvertToStdString() + ".CATPart";
      ASSERT_EQ(S_OK, spReference->AddShapeRepresentation((m_ExMap / File).string().c_str(), "Default")) << pcPath;
    }
    Interactive();
  }
  // What the load left: SUB.1 hidden, LEAF.1 hidden and deactivated, the
  // others shown and active.
  void Start() {
    for (const char* pcPath : {"SUB.1", "SUB.1/LEAF.1", "SUB.1/EXTRA.1", "SURPLUS.1", "SURPLUS.1/INNER.1"}) {
      CATIProduct_var spProduct = Product(pcPath);
      const bool bOn = std::string(pcPath) != "SUB.1" && std::string(pcPath) != "SUB.1/LEAF.1";
      ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(bOn, &spProduct))) << pcPath;
      if (std::string(pcPath).find('/') != std::string::npos)
        ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::SetActivateFlag(bOn, &spProduct))) << pcPath;
    }
  }
  std::string Walk(unsigned char bActivate, unsigned char bShow) {
    return Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(m_spTopRep, m_spRoot, bActivate, bShow));
  }
  // The product tree without the documents' modified marks (showing and
  // activating mark them as the product tree's services decide).
  std::string States() {
    std::string Text = ProductTree();
    for (size_t At; (At = Text.find(" dirty")) != std::string::npos;) Text.erase(At, 6);
    return Text;
  }

  KDNIRepNode_var m_spTopRep;
};

// One table over the two options: the matched SUB.1 and LEAF.1 below it
// come on, the surplus EXTRA.1 and SURPLUS.1 go off, INNER.1 below a surplus
// child is not visited (deactivating SURPLUS.1, which has no representation
// of its own, deactivates those below it, as deactivating does); an option
// switched off changes nothing of its kind.
TEST_F(SyncVisibilityTest, MatchedChildrenComeOnAndSurplusOnesGoOff) {
  Build();
  Start();
  const std::string Before = States();
  ASSERT_EQ(
      "TOP [CATProduct]\n"
      "  SUB.1 -> SUB [CATProduct] hidden\n"
      "    LEAF.1 -> LEAF [CATPart] deact hidden\n"
      "    EXTRA.1 -> EXTRA [CATPart]\n"
      "  SURPLUS.1 -> SURPLUS [CATProduct]\n"
      "    INNER.1 -> INNER [CATPart]\n",
      Before);
  struct Row {
    unsigned char activate, show;
    const char* tree;
  };
  const std::vector<Row> Rows = {
      {TRUE, TRUE,
       "TOP [CATProduct]\n"
       "  SUB.1 -> SUB [CATProduct]\n"
       "    LEAF.1 -> LEAF [CATPart]\n"
       "    EXTRA.1 -> EXTRA [CATPart] deact hidden\n"
       "  SURPLUS.1 -> SURPLUS [CATProduct] hidden\n"
       "    INNER.1 -> INNER [CATPart] deact\n"},
      {FALSE, TRUE,
       "TOP [CATProduct]\n"
       "  SUB.1 -> SUB [CATProduct]\n"
       "    LEAF.1 -> LEAF [CATPart] deact\n"
       "    EXTRA.1 -> EXTRA [CATPart] hidden\n"
       "  SURPLUS.1 -> SURPLUS [CATProduct] hidden\n"
       "    INNER.1 -> INNER [CATPart]\n"},
      {TRUE, FALSE,
       "TOP [CATProduct]\n"
       "  SUB.1 -> SUB [CATProduct] hidden\n"
       "    LEAF.1 -> LEAF [CATPart] hidden\n"
       "    EXTRA.1 -> EXTRA [CATPart] deact\n"
       "  SURPLUS.1 -> SURPLUS [CATProduct]\n"
       "    INNER.1 -> INNER [CATPart] deact\n"},
      {FALSE, FALSE, ""},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(std::string(row.activate ? "activate" : "-") + " " + (row.show ? "show" : "-"));
    Start();
    ASSERT_EQ(Before, States());
    EXPECT_EQ("ok", Walk(row.activate, row.show));
    EXPECT_EQ(*row.tree ? row.tree : Before, States());
  }
}

// A flag change CATIA refuses is traced and the walk goes on: SUB.1's
// visual properties cannot be read once, so it stays hidden; the rest is
// shown and hidden as before.
TEST_F(SyncVisibilityTest, ARefusedFlagChangeLeavesTheRestWalked) {
  Build();
  Start();
  CATIVisProperties::FailNextRead();
  EXPECT_EQ("ok", Walk(FALSE, TRUE));
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  SUB.1 -> SUB [CATProduct] hidden\n"
      "    LEAF.1 -> LEAF [CATPart] deact\n"
      "    EXTRA.1 -> EXTRA [CATPart] hidden\n"
      "  SURPLUS.1 -> SURPLUS [CATProduct] hidden\n"
      "    INNER.1 -> INNER [CATPart]\n",
      States());
}

TEST_F(SyncVisibilityTest, TheRepNodeAndTheProductAreChecked) {
  Build();
  CATIProduct_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(KDNIRepNode_var(), m_spRoot, TRUE, TRUE)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct",
            Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(m_spTopRep, spNone, TRUE, TRUE)));
}


// The same walk over a structure of parts: the rep nodes stand for parts, so
// the children are matched by their BOM relations (SUB.1 below TOP, LEAF.1
// below SUB); EXTRA.1 and SURPLUS.1, which PDM does not know, go off.
class SyncVisibilityBomTest : public SyncTest {};

TEST_F(SyncVisibilityBomTest, APartStructureIsWalkedByItsBomRelations) {
  UsePartMainFiles();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm(
      "PT (Assembly, pn=TOP)\n"
      "PT -[BOM:SUB.1 | key=B1]-> PS (Assembly, pn=SUB)\n"
      "PS -[BOM:LEAF.1 | key=B2]-> PL (Component, pn=LEAF)\n");
  const KDNIRepNode_var spTopRep = ShowInWindow("PT");
  BuildCatia(
      "TOP.CATProduct\n"
      "  SUB.1 SUB.CATProduct\n"
      "    LEAF.1 LEAF.CATPart\n"
      "    EXTRA.1 EXTRA.CATPart\n"
      "  SURPLUS.1 SURPLUS.CATPart\n");
  for (const char* pcPath : {"SUB.1/LEAF.1", "SUB.1/EXTRA.1", "SURPLUS.1"}) {
    const CATIProduct_var spReference = Product(pcPath)->GetReferenceProduct();
    ASSERT_TRUE(!!spReference) << pcPath;
    const std::string File = spReference->GetPartNumber().ConvertToStdString() + ".CATPart";
    ASSERT_EQ(S_OK, spReference->AddShapeRepresentation((m_ExMap / File).string().c_str(), "Default")) << pcPath;
  }
  Interactive();
  for (const char* pcPath : {"SUB.1", "SUB.1/LEAF.1"}) {
    CATIProduct_var spProduct = Product(pcPath);
    ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(FALSE, &spProduct))) << pcPath;
  }
  CATIProduct_var spLeaf = Product("SUB.1/LEAF.1");
  ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::SetActivateFlag(FALSE, &spLeaf)));
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(spTopRep, m_spRoot, TRUE, TRUE)));
  std::string Text = ProductTree();
  for (size_t At; (At = Text.find(" dirty")) != std::string::npos;) Text.erase(At, 6);
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  SUB.1 -> SUB [CATProduct]\n"
      "    LEAF.1 -> LEAF [CATPart]\n"
      "    EXTRA.1 -> EXTRA [CATPart] deact hidden\n"
      "  SURPLUS.1 -> SURPLUS [CATPart] deact hidden\n",
      Text);
}

}  // namespace sync_visibility_test
