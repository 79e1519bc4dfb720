// The modified marks of the documents of a product structure.

#include "KDNDocUtilTestFixture.h"
#include "KDNPsnTreeUtil.h"

namespace psntree_states_test {

class PsnTreeStates : public KDNDocUtilTest {
 protected:
  // Assy (product) > Sub (product) > Bolt (part), all saved and clean.
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    m_pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    m_pSub = SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
    // The handle returned is the bolt as a child of Sub's own root, not the bolt seen through
    // Assy, so a walk up from it ends at Sub.
    m_spBoltInSub = RootOf(m_pSub)->AddProduct(RootOf(m_pBolt));
    EXPECT_EQ(CATDocumentServices::Save(*m_pSub), S_OK);
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    m_spSubInAssy = RootOf(m_pAssy)->AddProduct(RootOf(m_pSub));
    EXPECT_EQ(CATDocumentServices::Save(*m_pAssy), S_OK);
    // Cleared last, after the structure is built and saved, so that marks a test finds come from
    // its own calls.
    for (CATDocument* pDocument : {m_pBolt, m_pSub, m_pAssy}) pDocument->SetDirty(FALSE);
  }
  // Lists names in the fixed order Bolt, Sub, Assy, whatever the order of marking. A space follows
  // each name, so expected texts end in one; an empty text means no document is marked.
  std::string DirtyDocuments() const {
    std::string text;
    for (CATDocument* pDocument : {m_pBolt, m_pSub, m_pAssy})
      if (pDocument->IsDirty()) text += kdn_test::Narrow(pDocument->DisplayName()) + " ";
    return text;
  }
  CATDocument* m_pBolt = nullptr;
  CATDocument* m_pSub = nullptr;
  CATDocument* m_pAssy = nullptr;
  CATIProduct_var m_spBoltInSub;
  CATIProduct_var m_spSubInAssy;
};

TEST_F(PsnTreeStates, TheReferenceDocumentAndOptionallyItsFathersAreMarked) {
  ASSERT_TRUE(!!m_spBoltInSub);
  CATIProduct_var spProduct = m_spBoltInSub;
  // With FALSE as last argument the father is left out: Sub holds the instance but stays clean.
  EXPECT_EQ(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spProduct, FALSE), S_OK);
  EXPECT_EQ(DirtyDocuments(), "Bolt.CATPart ");

  // Up the fathers: the instance's reference, then the reference that
  // aggregates it, where the walk ends.
  EXPECT_EQ(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spProduct, TRUE), S_OK);
  EXPECT_EQ(DirtyDocuments(), "Bolt.CATPart Sub.CATProduct ");
  // Clearing takes the same way up, so both marks set above go.
  EXPECT_EQ(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(FALSE, &spProduct, TRUE), S_OK);
  EXPECT_EQ(DirtyDocuments(), "");
}

TEST_F(PsnTreeStates, AnAssemblysInstanceMarksItsReferenceAndTheAssemblyAndNullsFail) {
  CATIProduct_var spProduct = m_spSubInAssy;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spProduct, TRUE)), "<none>");
  // The walk only goes up: Bolt, below Sub, stays unmarked.
  EXPECT_EQ(DirtyDocuments(), "Sub.CATProduct Assy.CATProduct ");

  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, nullptr, TRUE)),
            kdn_test::kAssertionFailed + "pspIProduct != NULL");
  // A valid pointer to an empty handle passes the pointer assertion and fails with a different
  // error.
  CATIProduct_var spNull;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spNull, TRUE)),
            "NoInterfaceERR_1002 *pspIProduct");
}

}  // namespace psntree_states_test
