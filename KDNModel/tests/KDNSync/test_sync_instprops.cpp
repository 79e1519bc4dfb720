// The PDM relation's instance information written into a linked CATIA
// instance: the description under the write switch, the position in the
// load contexts only (not for multishape nodes), over a real PDM window tree
// and stand-in product documents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATMathTransformation.h"
#include "KDNIPsnNode.h"
#include "KDNSyncLocalFixture.h"
#include "KDNSyncUtil.h"

namespace sync_instprops_test {

using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;
using kdn_sync_local::SyncStateGuard;
using kdn_test::Outcome;

// A quarter turn about z moved by (10, -2, 0.25) as matrix entries.
Entries TurnedMatrix() {
  const char* const kTexts[16] = {"0", "1", "0", "0", "-1", "0", "0", "0", "0", "0", "1", "0", "10", "-2", "0.25", "1"};
  const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                     "31", "32", "33", "34", "41", "42", "43", "44"};
  Entries Result;
  for (int e = 0; e < 16; e++) Result.push_back({std::string("CatiaMatrix") + kElements[e], kTexts[e]});
  return Result;
}
const char* const kTurned = "0 1 0 -1 0 0 0 0 1 10 -2 0.25";
const char* const kIdentity = "1 0 0 0 1 0 0 0 1 0 0 0";

// PDM: FT (TOP.CATProduct) -R1 "SUB.1"-> FS (SUB.CATProduct), R1 carrying
// the instance description and a matrix. CATIA: TOP holding SUB as SUB.1,
// linked to R1 in the load registry.
class SyncInstPropsTest : public SyncRepTreeTest {
 protected:
  void SetUp() override {
    SyncRepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
  }
  void TearDown() override {
    m_spTop = m_spSub1 = NULL_var;
    SyncRepTreeTest::TearDown();
  }
  void Build(const KDNSessionAttrs& iSession, const Entries& iRelationInfo) {
    Session(iSession);
    Entries Info = {{"CatiaInstanceName", "SUB.1"}};
    for (const auto& Entry : iRelationInfo) Info.push_back(Entry);
    ASSERT_EQ(S_OK, Read(TreeObj("FT", "CATProduct", KdnInfoXml({{"CatiaPartNumber", "TOP"}})) +
                         TreeObj("FS", "CATProduct", KdnInfoXml({{"CatiaPartNumber", "SUB"}})) +
                         TreeRel("R1", "FT", "FS", KdnInfoXml(Info), "CAD Structure")));
    ASSERT_EQ("FT\n  R1 [CAD Structure >]\n    FS\n", Tree("FT", {"FT", "FS", "R1"}, {"CAD Structure"}));
    m_spTop = NewProduct("TOP", &m_pTopDoc);
    m_spSub1 = m_spTop->AddProduct(NewProduct("SUB", &m_pSubDoc));
    ASSERT_TRUE(!!m_spSub1);
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("R1")), m_spSub1));
    Reset();
  }
  // SUB.1 back at the identity with the description "old", nothing dirty.
  void Reset() {
    ASSERT_EQ(S_OK, CATIMovable_var(m_spSub1)->SetPosition(CATMathTransformation(), NULL_var));
    ASSERT_EQ(S_OK, CATIPrdProperties_var(m_spSub1)->SetDescriptionInst("old"));
    m_pTopDoc->SetDirty(FALSE);
    m_pSubDoc->SetDirty(FALSE);
  }
  std::string Description() {
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, CATIPrdProperties_var(m_spSub1)->GetDescriptionInst(usValue));
    return usValue.ConvertToChar();
  }
  std::string Position() {
    double c[12];
    CATIMovable_var(m_spSub1)->GetPosition(NULL_var, TRUE).GetCoef(c);
    std::string Text;
    for (int i = 0; i < 12; i++) {
      char szNumber[32];
      snprintf(szNumber, sizeof(szNumber), "%g", c[i] == 0 ? 0.0 : c[i]);
      Text += (i ? " " : "") + std::string(szNumber);
    }
    return Text;
  }
  std::string Set(const KDNIRepNode_var& iRepNode, CATIProduct_var iProduct) {
    return Outcome(KDNSyncUtil::SetInstCatiaPropsFromPdm(iRepNode, &iProduct));
  }

  CATDocument* m_pTopDoc = nullptr;
  CATDocument* m_pSubDoc = nullptr;
  CATIProduct_var m_spTop, m_spSub1;
};

// The write switch decides the description, the synchronisation context the
// position; the object's rep node and the relation's give the same.
TEST_F(SyncInstPropsTest, TheWriteSwitchDecidesTheDescriptionAndTheLoadContextsThePosition) {
  Entries Info = TurnedMatrix();
  Info.push_back({"CatiaInstanceDescription", "from PDM"});
  Build({}, Info);
  struct Row {
    CATBoolean write;
    const char* context;
    const char* description;
    const char* position;
  };
  const std::vector<Row> Rows = {
      {FALSE, nullptr, "old", kIdentity},          {TRUE, nullptr, "from PDM", kIdentity},
      {FALSE, "loadStructure", "old", kTurned},    {TRUE, "loadStructure", "from PDM", kTurned},
      {TRUE, "newKdnNode", "from PDM", kTurned},   {TRUE, "update", "from PDM", kIdentity},
  };
  for (const char* pcKey : {"FS", "R1"}) {
    for (const Row& row : Rows) {
      SCOPED_TRACE(std::string(pcKey) + " " + (row.write ? "write" : "no write") + " in " +
                   (row.context ? row.context : "none"));
      Reset();
      {
        SyncStateGuard Guard(row.write, row.context);
        EXPECT_EQ("ok", Set(Node(pcKey), m_spSub1));
      }
      EXPECT_EQ(row.description, Description());
      EXPECT_EQ(row.position, Position());
      EXPECT_EQ(std::string(row.position) == kTurned || std::string(row.description) != "old",
                m_pTopDoc->IsDirty() ? true : false);
      EXPECT_EQ("none FALSE", kdn_sync_local::SyncState());
    }
  }
}

TEST_F(SyncInstPropsTest, AnEmptyPdmDescriptionClearsAndAMissingOneKeeps) {
  Build({}, {{"CatiaInstanceDescription", ""}});
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Node("FS"), m_spSub1));
  EXPECT_EQ("", Description());
  // No matrix on the relation: the position is kept.
  EXPECT_EQ(kIdentity, Position());
}

TEST_F(SyncInstPropsTest, WithoutADescriptionEntryTheCatiaOneIsKept) {
  Build({}, TurnedMatrix());
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Node("FS"), m_spSub1));
  EXPECT_EQ("old", Description());
  EXPECT_EQ(kTurned, Position());
}

// A session of the BOM part structure asks for the entry in the plural; a
// relation of several instances gives each its piece, and a relation with
// only the singular entry leaves the description alone.
TEST_F(SyncInstPropsTest, TheBomPartStructureAsksForThePluralEntry) {
  Build({{"UseBomPartStructure", "true"}},
        {{"CatiaInstanceNames", "{SUB.2}{SUB.1}"},
         {"CatiaMatrixIndices", "{1}{2}"},
         {"CatiaInstanceDescriptions", "{second}{first}"}});
  {
    SyncStateGuard Guard(TRUE, nullptr);
    EXPECT_EQ("ok", Set(Node("R1"), m_spSub1));
  }
  EXPECT_EQ("first", Description());
}

TEST_F(SyncInstPropsTest, TheBomPartStructureKeepsADescriptionOnlyInTheSingular) {
  Build({{"UseBomPartStructure", "true"}}, {{"CatiaInstanceDescription", "singular"}});
  SyncStateGuard Guard(TRUE, nullptr);
  EXPECT_EQ("ok", Set(Node("R1"), m_spSub1));
  EXPECT_EQ("old", Description());
}

// A multishape node is placed by its multishape data, not here.
TEST_F(SyncInstPropsTest, AMultishapeNodeKeepsItsPosition) {
  Entries Info = TurnedMatrix();
  Info.push_back({"CatiaInstanceDescription", "from PDM"});
  Build({{"UseMultishape", "true"}}, Info);
  ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spSub1)->SetIsMultishapeNode(TRUE));
  ASSERT_TRUE(KDNIPsnNode_var(m_spSub1)->IsMultishapeNode(""));
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Node("FS"), m_spSub1));
  EXPECT_EQ("from PDM", Description());
  EXPECT_EQ(kIdentity, Position());
}

// Nothing to write for a root: neither a relation above the rep node nor a
// father above the product.
TEST_F(SyncInstPropsTest, RootsHaveNothingToTakeAndArgumentsAreChecked) {
  Entries Info = TurnedMatrix();
  Info.push_back({"CatiaInstanceDescription", "from PDM"});
  Build({}, Info);
  SyncStateGuard Guard(TRUE, "loadStructure");
  EXPECT_EQ("ok", Set(Node("FT"), m_spTop));
  EXPECT_EQ("ok", Set(Node("R1"), m_spTop));
  EXPECT_FALSE(m_pTopDoc->IsDirty());
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Set(KDNIRepNode_var(), m_spSub1));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProduct != NULL",
            Outcome(KDNSyncUtil::SetInstCatiaPropsFromPdm(Node("FS"), nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProduct", Set(Node("FS"), CATIProduct_var()));
  EXPECT_EQ("old", Description());
}

}  // namespace sync_instprops_test
