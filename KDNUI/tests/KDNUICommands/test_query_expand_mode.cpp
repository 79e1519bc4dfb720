// The expand mode the query dialog's loads and inserts use below a product:
// the "KdnExpandMode" of the PDM relation of the given instance, or, for an
// assembly, of its last child instance that has a relation; the session's
// default otherwise.

#include <gtest/gtest.h>

#include <string>

#include "CATIProduct.h"
#include "ExpandMode.h"
#include "KDNLoadManager.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNQueryDialog.h"

namespace query_expand_mode_test {

class QueryExpandModeTest : public LoadSyncTest {
 protected:
  void SetUp() override {
    LoadSyncTest::SetUp();
    // The session's names of the modes, as the server sends them.
    Session({{"CadStructureExpandAsSavedValue", "AsSaved"},
             {"CadStructureExpandCurrentValue", "Current"},
             {"CadStructureExpandReleasedValue", "Released"}});
    Pdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
        "FA -[CAD:Sub.1 | key=RS, KdnExpandMode=Released]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
        "FS -[CAD:Leaf.1 | key=RL, KdnExpandMode=Current]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n"
        "FS -[CAD:Leaf.2 | key=RM]-> FM (CATPart file MORE.CATPart, pn=MORE)\n");
    m_spRoot = Catia("ASM.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n    Leaf.2 MORE.CATPart\n"
                     "    Loose.1 LOOSE.CATPart\n");
    ASSERT_TRUE(!!m_spRoot);
    const struct {
      const char* pcFile;
      const char* pcPath;
      const char* pcPartNumber;
    } Files[] = {{"FA", "", "ASM"}, {"FS", "Sub.1", "SUB"}, {"FL", "Sub.1/Leaf.1", "LEAF"}, {"FM", "Sub.1/Leaf.2", "MORE"}};
    for (const auto& File : Files) {
      CATIProduct_var spProduct = At(File.pcPath);
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node(File.pcFile), &spProduct, File.pcPartNumber,
                                                           KDNIPdmNode_var(), nullptr));
    }
    const struct {
      const char* pcRelation;
      const char* pcPath;
    } Relations[] = {{"RS", "Sub.1"}, {"RL", "Sub.1/Leaf.1"}, {"RM", "Sub.1/Leaf.2"}};
    for (const auto& Relation : Relations)
      ASSERT_EQ(S_OK,
                g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node(Relation.pcRelation)), At(Relation.pcPath)));
  }
  void TearDown() override {
    m_spRoot = CATIProduct_var();
    LoadSyncTest::TearDown();
  }
  CATIProduct_var At(const std::string& iPath) const { return kdn_sync_test::ProductAt(m_spRoot, iPath); }
  // The mode for the product, -1 when none is set.
  int ModeFor(const CATIProduct_var& spProduct) {
    ExpandMode Mode = static_cast<ExpandMode>(-1);
    EXPECT_EQ(S_OK, KDNQueryDialog::GetExpandModeToUse(&Mode, spProduct));
    return static_cast<int>(Mode);
  }
  CATIProduct_var m_spRoot;
};

TEST_F(QueryExpandModeTest, TheRelationOfTheInstanceOrOfTheAssemblysLastRelatedChildDecides) {
  const struct {
    const char* pcWhat;
    CATIProduct_var spProduct;
    int iMode;
  } Rows[] = {
      {"instance with Released", At("Sub.1"), 2},
      {"instance with Current", At("Sub.1/Leaf.1"), 1},
      {"instance without a mode", At("Sub.1/Leaf.2"), 0},
      {"instance without a relation", At("Sub.1/Loose.1"), 0},
      // The root's last child is Sub.1.
      {"root assembly", m_spRoot, 2},
      // Loose.1 has no relation: Leaf.2 is the last related child.
      {"assembly below the root", At("Sub.1")->GetReferenceProduct(), 0},
  };
  for (const auto& Row : Rows) {
    ASSERT_TRUE(!!Row.spProduct) << Row.pcWhat;
    EXPECT_EQ(Row.iMode, ModeFor(Row.spProduct)) << Row.pcWhat;
  }
}

}  // namespace query_expand_mode_test
