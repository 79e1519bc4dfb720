// Shape representations as the session uses them: the representations and
// the default of a reference, shared by its instances, the active one chosen
// for each instance on its own, and what adding, removing and choosing
// representations does to them.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATSession.h"
#include "CATProductTestRoot.h"

namespace product_insession_test {

CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

std::string Active(const CATIProductInSession_var& iProduct) {
  CATUnicodeString name("?");
  if (FAILED(iProduct->GetActiveShapeName(name))) return "<failed>";
  return name.ConvertToStdString();
}

std::string Default(const CATIProduct_var& iProduct) {
  CATUnicodeString name("?");
  if (FAILED(iProduct->GetDefaultShapeName(name))) return "<failed>";
  return name.ConvertToStdString();
}

class ProductInSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CATDocument* pAssy = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pAssy));
    // A component defined in the assembly, placed twice.
    m_spFirst = RootOf(pAssy)->AddProduct(CATUnicodeString("Bolt"));
    ASSERT_TRUE(!!m_spFirst);
    m_spSecond = RootOf(pAssy)->AddProduct(m_spFirst->GetReferenceProduct());
    ASSERT_TRUE(!!m_spSecond);
    m_pAssy = pAssy;
  }
  void TearDown() override { Delete_Session("test"); }

  CATDocument* m_pAssy = nullptr;
  CATIProduct_var m_spFirst, m_spSecond;
};

TEST_F(ProductInSessionTest, TheFirstRepresentationIsTheDefaultAndActiveUntilOthersAreChosen) {
  CATIProductInSession_var spFirst(m_spFirst), spSecond(m_spSecond);
  ASSERT_TRUE(!!spFirst);
  ASSERT_TRUE(!!spSecond);
  EXPECT_EQ("", Default(m_spFirst));
  EXPECT_EQ("", Active(spFirst)) << "no representation yet";

  EXPECT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/a.stp", "A", MfDefault3DRep, TRUE));
  EXPECT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/b.stp", "B", MfDefault3DRep, TRUE));
  EXPECT_EQ("A", Default(m_spSecond)) << "the representations belong to the reference";
  EXPECT_EQ("A", Active(spSecond));

  EXPECT_EQ(S_OK, spSecond->SetActiveShapeRep("B", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE));
  EXPECT_EQ("B", Active(spSecond));
  EXPECT_EQ("A", Active(spFirst)) << "each instance is activated on its own";
  EXPECT_EQ(S_OK, spFirst->SetDefaultRep("B", MfDefault3DRep, TRUE));
  EXPECT_EQ("B", Default(m_spFirst));
  EXPECT_EQ(S_OK, spFirst->SetActiveShapeRep("A", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE));
  EXPECT_EQ("A", Active(spFirst));

  // Names that are not there are refused and change nothing.
  EXPECT_EQ(E_FAIL, spFirst->SetActiveShapeRep("C", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE));
  EXPECT_EQ(E_FAIL, spFirst->SetDefaultRep("C", MfDefault3DRep, TRUE));
  EXPECT_EQ(E_FAIL, spFirst->RemoveShapeRep("C", MfDefault3DRep, TRUE));
  EXPECT_EQ(E_FAIL, spFirst->AddShapeRepresentation("", "/tmp/c.stp", "C", MfDefault3DRep, TRUE));
  EXPECT_EQ(E_FAIL, spFirst->AddShapeRepresentation("stp", "", "C", MfDefault3DRep, TRUE));
  EXPECT_EQ("A", Active(spFirst));
  EXPECT_EQ("B", Default(m_spFirst));
}

TEST_F(ProductInSessionTest, AnEmptyNameAddsTheDefaultRepresentationName) {
  CATIProductInSession_var spFirst(m_spFirst);
  ASSERT_TRUE(!!spFirst);
  EXPECT_EQ(S_OK, spFirst->AddShapeRepresentation("cgr", "/tmp/a.cgr", "", MfDefault3DRep, TRUE));
  EXPECT_EQ("Default", Default(m_spFirst));
  EXPECT_EQ("Default", Active(spFirst));
  EXPECT_EQ(S_OK, m_spFirst->IsAssociatedToShape("Default", MfDefault3DRep, TRUE));
  // Once more under the empty name: the same representation, repointed.
  EXPECT_EQ(S_OK, spFirst->AddShapeRepresentation("cgr", "/tmp/b.cgr", "", MfDefault3DRep, TRUE));
  CATListValCATUnicodeString* pNames = nullptr;
  ASSERT_EQ(S_OK, spFirst->GetAllShapesRepNames(pNames, MfDefault3DRep));
  ASSERT_NE(pNames, nullptr);
  EXPECT_EQ(pNames->Size(), 1);
  delete pNames;
  EXPECT_EQ(E_FAIL, spFirst->AddShapeRepresentation("cgr", "", "", MfDefault3DRep, TRUE));
}

TEST_F(ProductInSessionTest, RemovingTheActiveOrDefaultRepresentationLeavesNoneChosen) {
  CATIProductInSession_var spFirst(m_spFirst);
  ASSERT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/a.stp", "A", MfDefault3DRep, TRUE));
  ASSERT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/b.stp", "B", MfDefault3DRep, TRUE));
  ASSERT_EQ(S_OK, spFirst->SetActiveShapeRep("B", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE));

  // The active one goes: the default is active again.
  EXPECT_EQ(S_OK, spFirst->RemoveShapeRep("B", MfDefault3DRep, TRUE));
  EXPECT_EQ("A", Active(spFirst));
  EXPECT_EQ(E_FAIL, m_spFirst->IsAssociatedToShape("B", MfDefault3DRep, TRUE));

  // The default goes: none is default, none active, even when another is
  // added; adding it again under the same name replaces nothing else.
  EXPECT_EQ(S_OK, spFirst->RemoveShapeRep("A", MfDefault3DRep, TRUE));
  EXPECT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/c.stp", "C", MfDefault3DRep, TRUE));
  EXPECT_EQ("", Default(m_spFirst));
  EXPECT_EQ("", Active(spFirst));
  EXPECT_EQ(S_OK, spFirst->SetDefaultRep("C", MfDefault3DRep, TRUE));
  EXPECT_EQ("C", Active(spFirst));
  EXPECT_TRUE(m_pAssy->IsDirty()) << "the representations are the assembly's content";
}

// Deactivating one instance of a part leaves the other instances of the part
// active; activating it again brings its representation back.
TEST_F(ProductInSessionTest, EachInstanceIsDeactivatedOnItsOwn) {
  CATIProductInSession_var spFirst(m_spFirst), spSecond(m_spSecond);
  ASSERT_EQ(S_OK, spFirst->AddShapeRepresentation("stp", "/tmp/a.stp", "A", MfDefault3DRep, TRUE));
  EXPECT_EQ(S_OK, spSecond->SetActiveShapeRep(CATILinkableObject_var()));
  EXPECT_EQ("", Active(spSecond));
  CATILinkableObject_var spActive;
  EXPECT_EQ(S_OK, spSecond->GetActiveShapeRep(spActive));
  EXPECT_TRUE(!spActive);
  EXPECT_EQ("A", Active(spFirst)) << "the other instance of the part stays active";
  EXPECT_EQ(S_OK, spFirst->GetActiveShapeRep(spActive));
  EXPECT_TRUE(!!spActive);
  EXPECT_EQ(S_OK, spSecond->SetActiveShapeRep("A", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE));
  EXPECT_EQ("A", Active(spSecond));
}

TEST_F(ProductInSessionTest, AReferenceAnswersForItself) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  CATIProduct_var spPart = RootOf(pPart);
  CATIProductInSession_var spRoot(spPart);
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(S_OK, spRoot->AddShapeRepresentation("CATPart", "/tmp/p.CATPart", "Default", MfDefault3DRep, TRUE));
  EXPECT_EQ("Default", Active(spRoot));
}

}  // namespace product_insession_test
