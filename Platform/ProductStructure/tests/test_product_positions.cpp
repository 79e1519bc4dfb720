// Positions of products (CATIMovable): where each instance stands in its
// father's frame, the frames offered, and the document marked modified.

#include <gtest/gtest.h>

#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATSession.h"
#include "CATMathTransformation.h"
#include "CATProductTestRoot.h"

namespace {

CATIProduct_var PositionRootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

std::vector<double> CoefOf(const CATMathTransformation& iPosition) {
  std::vector<double> Coef(12);
  iPosition.GetCoef(Coef.data());
  return Coef;
}

const std::vector<double> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

CATMathTransformation Shifted(double iX, double iY, double iZ) {
  const double Coef[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, iX, iY, iZ};
  return CATMathTransformation(Coef);
}

class ProductPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pAssembly));
    m_spRoot = PositionRootOf(m_pAssembly);
    ASSERT_TRUE(!!m_spRoot);
    m_spSub = m_spRoot->AddProduct(CATUnicodeString("Sub"));
    ASSERT_TRUE(!!m_spSub);
    m_spSubReference = m_spSub->GetReferenceProduct();
    m_spBolt1 = m_spSub->AddProduct(CATUnicodeString("Bolt"));
    ASSERT_TRUE(!!m_spBolt1);
    m_spBolt2 = m_spSub->AddProduct(m_spBolt1->GetReferenceProduct());
    ASSERT_TRUE(!!m_spBolt2);
    m_pAssembly->SetDirty(FALSE);
  }
  void TearDown() override {
    m_spRoot = m_spSub = m_spSubReference = m_spBolt1 = m_spBolt2 = CATIProduct_var();
    Delete_Session("test");
  }

  CATDocument* m_pAssembly = nullptr;
  CATIProduct_var m_spRoot, m_spSub, m_spSubReference, m_spBolt1, m_spBolt2;
};

TEST_F(ProductPositionTest, EachInstanceKeepsItsOwnPositionInItsFathersFrame) {
  CATIMovable_var spBolt1(m_spBolt1), spBolt2(m_spBolt2);
  ASSERT_TRUE(!!spBolt1);
  ASSERT_TRUE(!!spBolt2);
  EXPECT_EQ(kIdentity, CoefOf(spBolt1->GetPosition(NULL_var, TRUE))) << "a new instance";

  EXPECT_EQ(S_OK, spBolt1->SetPosition(Shifted(10, 0, -2.5), NULL_var));
  EXPECT_TRUE(m_pAssembly->IsDirty()) << "the document holding the instance";
  EXPECT_EQ(CoefOf(Shifted(10, 0, -2.5)), CoefOf(spBolt1->GetPosition(NULL_var, TRUE)));
  EXPECT_EQ(kIdentity, CoefOf(spBolt2->GetPosition(NULL_var, TRUE))) << "the other instance of the same part";
  // Asked again through a new handle: the same component, the same position.
  EXPECT_EQ(CoefOf(Shifted(10, 0, -2.5)), CoefOf(CATIMovable_var(m_spBolt1)->GetPosition(NULL_var, FALSE)));
}

TEST_F(ProductPositionTest, FramesOfferedAndRefused) {
  CATIMovable_var spBolt(m_spBolt1);
  ASSERT_EQ(S_OK, spBolt->SetPosition(Shifted(1, 2, 3), NULL_var));
  const std::vector<double> Expected = CoefOf(Shifted(1, 2, 3));
  struct Case {
    const char* what;
    CATIMovable_var context;
    bool offered;
  };
  const std::vector<Case> Cases{{"the father reference", CATIMovable_var(m_spSubReference), true},
                                {"an instance of the father", CATIMovable_var(m_spSub), true},
                                {"the root above the father", CATIMovable_var(m_spRoot), false},
                                {"a sibling", CATIMovable_var(m_spBolt2), false}};
  for (const Case& c : Cases) {
    ASSERT_TRUE(!!c.context) << c.what;
    EXPECT_EQ(c.offered ? Expected : kIdentity, CoefOf(spBolt->GetPosition(c.context, TRUE))) << c.what;
    EXPECT_EQ(c.offered ? S_OK : E_FAIL, spBolt->SetPosition(Shifted(1, 2, 3), c.context)) << c.what;
  }
  EXPECT_EQ(Expected, CoefOf(spBolt->GetPosition(NULL_var, TRUE))) << "refused frames changed nothing";
}

TEST_F(ProductPositionTest, AReferenceStandsInItsOwnFrame) {
  CATIMovable_var spRoot(m_spRoot), spSubReference(m_spSubReference);
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(E_FAIL, spRoot->SetPosition(Shifted(5, 5, 5), NULL_var));
  EXPECT_EQ(E_FAIL, spSubReference->SetPosition(Shifted(5, 5, 5), NULL_var));
  EXPECT_EQ(kIdentity, CoefOf(spRoot->GetPosition(NULL_var, TRUE)));
  EXPECT_EQ(kIdentity, CoefOf(spSubReference->GetPosition(NULL_var, TRUE)));
  EXPECT_FALSE(m_pAssembly->IsDirty());
}

TEST_F(ProductPositionTest, SettingTheSamePositionAgainChangesNothing) {
  CATIMovable_var spSub(m_spSub);
  EXPECT_EQ(S_OK, spSub->SetPosition(CATMathTransformation(), NULL_var));
  EXPECT_FALSE(m_pAssembly->IsDirty());
}

}  // namespace
