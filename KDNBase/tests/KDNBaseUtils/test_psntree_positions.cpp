// The product-tree services on positions: the relative position of an
// instance, its matrix text and moves, on real stand-in product structures.

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNPsnTreeUtil.h"

namespace psntree_positions_test {

using kdn_test::Outcome;

class PsnTreePositions : public KDNDocUtilTest {
 protected:
  // Assy (product) holds Bolt.1, an instance of the Bolt part; both saved
  // and clean.
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    m_pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    m_spAssy = RootOf(m_pAssy);
    m_spBoltInAssy = m_spAssy->AddProduct(RootOf(m_pBolt));
    EXPECT_EQ(CATDocumentServices::Save(*m_pAssy), S_OK);
    m_pAssy->SetDirty(FALSE);
    m_pBolt->SetDirty(FALSE);
  }
  std::string MatrixText() {
    CATUnicodeString usText = "old";
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(m_spBoltInAssy, &usText)), "ok");
    return kdn_test::Narrow(usText);
  }
  void Place(const double iCoef[12]) {
    const CATIMovable_var spMovable(m_spBoltInAssy);
    ASSERT_TRUE(!!spMovable);
    ASSERT_EQ(spMovable->SetPosition(CATMathTransformation(iCoef), NULL_var), S_OK);
    m_pAssy->SetDirty(FALSE);
  }
  CATDocument* m_pBolt = nullptr;
  CATDocument* m_pAssy = nullptr;
  CATIProduct_var m_spAssy;
  CATIProduct_var m_spBoltInAssy;
};

TEST_F(PsnTreePositions, TheMatrixTextKeepsTheCoefficientOrderAndThePointWhateverTheLocale) {
  EXPECT_EQ(MatrixText(), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
  // A rotation that is not its own transpose, moved in and read back: the
  // twelve numbers keep the order they were given in (rows of the 3x3 part,
  // then the translation).
  const double kTurned[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10.5, -2, 0.25};
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::MoveProduct(m_spBoltInAssy, kTurned, &m_spAssy)), "ok");
  EXPECT_EQ(MatrixText(), "0 1 0 0 -1 0 0 0 0 0 1 0 10.5 -2 0.25 1");
  CATMathTransformation* pPosition = nullptr;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetTrafoMatrixFromPsnNode(m_spBoltInAssy, &pPosition)), "ok");
  ASSERT_NE(pPosition, nullptr);
  double dCoef[12];
  pPosition->GetCoef(dCoef);
  delete pPosition;
  for (int i = 0; i < 12; i++) EXPECT_EQ(dCoef[i], kTurned[i]) << i;

  // A user locale with a decimal comma changes nothing.
  const char* pszGerman = setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (pszGerman) {
    EXPECT_EQ(MatrixText(), "0 1 0 0 -1 0 0 0 0 0 1 0 10.5 -2 0.25 1");
    setlocale(LC_NUMERIC, "C");
  }
  CATUnicodeString usText;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(m_spBoltInAssy, nullptr)),
            kdn_test::kAssertionFailed + "pusTrafoMatrix != NULL");
  // A reference has no father to be placed in.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(m_spAssy, &usText)),
            "HResultFailedERR_1001 spIPsnNode->GetFatherProduct");
  EXPECT_EQ(kdn_test::Narrow(usText), "");
}

TEST_F(PsnTreePositions, AMoveIsSkippedOnlyWithinTheChangeDetectionsTolerance) {
  struct Row {
    const char* name;
    double current, wanted;
    bool moved;
  } rows[] = {
      {"equal", 4523.749, 4523.749, false},
      {"within 1e-7", 4523.749, 4523.749 + 5e-8, false},
      {"six equal digits, 0.002 apart", 4523.749, 4523.751, true},
      {"six equal digits, 0.0004 apart", 1500.0, 1500.0004, true},
      {"just over 1e-7", 1.0, 1.0 + 2e-7, true},
      {"\"%g\" alike, 0.004 apart", 4523.12, 4523.124, true},
      {"\"%g\" alike, 3 apart", 1234567.0, 1234570.0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double kCurrent[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, row.current, 0, 0};
    const double kWanted[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, row.wanted, 0, 0};
    Place(kCurrent);
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::MoveProduct(m_spBoltInAssy, kWanted, &m_spAssy)), "ok");
    double dCoef[12];
    CATIMovable_var(m_spBoltInAssy)->GetPosition(NULL_var, TRUE).GetCoef(dCoef);
    EXPECT_EQ(dCoef[9], row.moved ? row.wanted : row.current);
    EXPECT_EQ(m_pAssy->IsDirty() ? true : false, row.moved);
    EXPECT_FALSE(m_pBolt->IsDirty());
  }
  CATIProduct_var spNull;
  const double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::MoveProduct(m_spBoltInAssy, kIdentity, &spNull)),
            "NoInterfaceERR_1002 *pspIProductOnParent");
}

}  // namespace psntree_positions_test
