// The count of product-structure changes: every edit of a product, a child
// added or taken out and a document entered into or taken out of the session
// move it; a document marked modified or saved alone does not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATProductTestRoot.h"
#include "CATSession.h"

namespace product_change_count_test {

CATIProduct_var FirstChild(const CATIProduct_var& spProduct) {
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
  CATIProduct_var spChild = pChildren && pChildren->Size() > 0 ? CATIProduct_var((*pChildren)[1]) : CATIProduct_var();
  delete pChildren;
  return spChild;
}

class ProductChangeCountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("prd_count_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    ASSERT_EQ(CATDocumentServices::New("Part", m_pPart), S_OK);
    CATProductTestRootOf(m_pPart)->SetPartNumber("Bolt");
    ASSERT_EQ(CATDocumentServices::New("Product", m_pAssy), S_OK);
    CATProductTestRootOf(m_pAssy)->SetPartNumber("Assy");
    ASSERT_TRUE(!!CATProductTestRootOf(m_pAssy)->AddProduct(CATProductTestRootOf(m_pPart)));
  }
  void TearDown() override {
    Delete_Session("test");
    std::filesystem::remove_all(m_dir);
  }
  // Whether the step moved the count.
  static bool Moves(const std::function<void()>& iStep) {
    const unsigned long ulBefore = CATIProduct::StructureChangeCount();
    iStep();
    return CATIProduct::StructureChangeCount() != ulBefore;
  }
  std::filesystem::path m_dir;
  CATDocument* m_pPart = nullptr;
  CATDocument* m_pAssy = nullptr;
};

TEST_F(ProductChangeCountTest, EditsOfProductsMoveTheCount) {
  const CATIProduct_var spRoot = CATProductTestRootOf(m_pAssy);
  const CATIProduct_var spChild = FirstChild(spRoot);
  ASSERT_TRUE(!!spChild);
  EXPECT_TRUE(Moves([&] { EXPECT_EQ(spChild->SetPrdInstanceName("Bolt.7"), S_OK); }));
  EXPECT_TRUE(Moves([&] { spChild->SetPartNumber("Bolt-2"); }));
  EXPECT_TRUE(Moves([&] { spRoot->SetPartNumber("Assy-2"); }));
  CATIProduct_var spAdded;
  EXPECT_TRUE(Moves([&] { spAdded = spRoot->AddProduct(CATUnicodeString("Washer")); }));
  ASSERT_TRUE(!!spAdded);
  EXPECT_TRUE(Moves([&] { EXPECT_EQ(spRoot->RemoveProduct(spAdded), S_OK); }));
  // Nothing changed: the same part number again.
  EXPECT_FALSE(Moves([&] { spRoot->SetPartNumber("Assy-2"); }));
}

TEST_F(ProductChangeCountTest, TheSessionsDocumentsMoveItTheirStatesAndSavesDoNot) {
  const std::string usPart = (m_dir / "Bolt.CATPart").string();
  const std::string usAssy = (m_dir / "Assy.CATProduct").string();
  EXPECT_FALSE(Moves([&] { m_pAssy->SetDirty(FALSE); }));
  EXPECT_FALSE(Moves([&] { m_pAssy->SetDirty(TRUE); }));
  ASSERT_EQ(CATDocumentServices::SaveAs(*m_pPart, usPart.c_str()), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*m_pAssy, usAssy.c_str()), S_OK);
  EXPECT_FALSE(Moves([&] { EXPECT_EQ(CATDocumentServices::Save(*m_pAssy), S_OK); }));
  // Taken out of the session and read again: the structure is another.
  EXPECT_TRUE(Moves([&] { EXPECT_EQ(CATDocumentServices::Remove(*m_pAssy), S_OK); }));
  EXPECT_TRUE(Moves([&] { EXPECT_EQ(CATDocumentServices::Open(usAssy.c_str(), m_pAssy), S_OK); }));
  ASSERT_NE(m_pAssy, nullptr);
  EXPECT_TRUE(!!FirstChild(CATProductTestRootOf(m_pAssy)));
}

}  // namespace product_change_count_test
