// Occurrences: an instance seen below two instances of its father's reference
// is two product objects, each with the instance it was reached from as its
// father, sharing the instance's data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATSession.h"
#include "CATProductTestRoot.h"

namespace product_occurrences_test {

CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

std::vector<CATIProduct_var> ChildrenOf(const CATIProduct_var& iProduct, bool iAll = false) {
  std::vector<CATIProduct_var> children;
  CATListValCATBaseUnknown_var* pList = iAll ? iProduct->GetAllChildren() : iProduct->GetChildren();
  for (int i = 1; pList && i <= pList->Size(); ++i) children.emplace_back((*pList)[i]);
  delete pList;
  return children;
}

std::string NameOf(const CATIProduct_var& iProduct) {
  CATUnicodeString name;
  if (!iProduct) return "null";
  if (FAILED(iProduct->GetPrdInstanceName(name))) return iProduct->GetPartNumber().ConvertToStdString();
  return name.ConvertToStdString();
}

// The names from the product up its fathers.
std::string PathOf(const CATIProduct_var& iProduct) {
  std::string path;
  for (CATIProduct_var spProduct = iProduct; !!spProduct; spProduct = spProduct->GetFatherProduct())
    path += (path.empty() ? "" : " < ") + NameOf(spProduct);
  return path;
}

bool Same(const CATBaseUnknown_var& iA, const CATBaseUnknown_var& iB) {
  return CATBaseUnknown_var::IsSameComponent(iA, iB);
}

// ASSY (its own document) holds Sub.1 and Sub.2 of SUB (a document of its
// own), which holds Bolt.1 of BOLT (a part).
class ProductOccurrenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", m_pBolt));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pSub));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pAssy));
    m_spBoltRef = RootOf(m_pBolt);
    m_spSubRef = RootOf(m_pSub);
    m_spAssy = RootOf(m_pAssy);
    m_spBoltRef->SetPartNumber("BOLT");
    m_spSubRef->SetPartNumber("SUB");
    m_spAssy->SetPartNumber("ASSY");
    m_spBoltInSub = m_spSubRef->AddProduct(m_spBoltRef);
    m_spSub1 = m_spAssy->AddProduct(m_spSubRef);
    m_spSub2 = m_spAssy->AddProduct(m_spSubRef);
    ASSERT_TRUE(!!m_spBoltInSub && !!m_spSub1 && !!m_spSub2);
    const std::vector<CATIProduct_var> below1 = ChildrenOf(m_spSub1), below2 = ChildrenOf(m_spSub2);
    ASSERT_EQ(1u, below1.size());
    ASSERT_EQ(1u, below2.size());
    m_spBoltBelow1 = below1[0];
    m_spBoltBelow2 = below2[0];
    for (CATDocument* pDocument : {m_pBolt, m_pSub, m_pAssy}) pDocument->SetDirty(FALSE);
  }
  void TearDown() override {
    m_spBoltRef = m_spSubRef = m_spAssy = m_spBoltInSub = m_spSub1 = m_spSub2 = m_spBoltBelow1 = m_spBoltBelow2 =
        CATIProduct_var();
    Delete_Session("test");
  }

  CATDocument *m_pBolt = nullptr, *m_pSub = nullptr, *m_pAssy = nullptr;
  CATIProduct_var m_spBoltRef, m_spSubRef, m_spAssy, m_spBoltInSub, m_spSub1, m_spSub2, m_spBoltBelow1,
      m_spBoltBelow2;
};

TEST_F(ProductOccurrenceTest, AnInstanceBelowTwoInstancesIsTwoObjectsKeptByTheirFathers) {
  // The reference's own children are its instances.
  const std::vector<CATIProduct_var> ofSubRef = ChildrenOf(m_spSubRef);
  ASSERT_EQ(1u, ofSubRef.size());
  EXPECT_TRUE(Same(ofSubRef[0], m_spBoltInSub));
  EXPECT_TRUE(Same(m_spBoltInSub->GetFatherProduct(), m_spSubRef));

  // Below the instances: two occurrences, neither the reference's instance.
  EXPECT_FALSE(Same(m_spBoltBelow1, m_spBoltBelow2));
  EXPECT_FALSE(Same(m_spBoltBelow1, m_spBoltInSub));
  EXPECT_FALSE(Same(m_spBoltBelow2, m_spBoltInSub));
  EXPECT_TRUE(Same(ChildrenOf(m_spSub1)[0], m_spBoltBelow1)) << "the same object on every call";
  EXPECT_EQ(1, m_spSub1->GetChildrenCount());
  for (const CATIProduct_var& spOccurrence : {m_spBoltBelow1, m_spBoltBelow2}) {
    EXPECT_EQ(E_FAIL, spOccurrence->IsReference());
    EXPECT_TRUE(Same(spOccurrence->GetReferenceProduct(), m_spBoltRef));
    EXPECT_EQ("BOLT", spOccurrence->GetPartNumber().ConvertToStdString());
    // Its own extensions (late type "ASMPRODUCT"), its holder the document of
    // the father's reference.
    EXPECT_TRUE(!!CATIMovable_var(spOccurrence));
    EXPECT_EQ(m_pSub, CATILinkableObject_var(spOccurrence)->GetDocument());
  }
  // Fathers: the instance navigated from, so a walk reaches the root.
  EXPECT_EQ("BOLT.1 < SUB.1 < ASSY", PathOf(m_spBoltBelow1));
  EXPECT_EQ("BOLT.1 < SUB.2 < ASSY", PathOf(m_spBoltBelow2));
  EXPECT_EQ("BOLT.1 < SUB", PathOf(m_spBoltInSub));
  // All descendants as the root sees them.
  std::string all;
  for (const CATIProduct_var& spProduct : ChildrenOf(m_spAssy, true)) all += PathOf(spProduct) + "; ";
  EXPECT_EQ("SUB.1 < ASSY; BOLT.1 < SUB.1 < ASSY; SUB.2 < ASSY; BOLT.1 < SUB.2 < ASSY; ", all);
}

TEST_F(ProductOccurrenceTest, InstanceDataAreTheChildInstancesWhicheverObjectIsAsked) {
  ASSERT_EQ(S_OK, m_spBoltBelow1->SetPrdInstanceName("Bolt.A"));
  for (const CATIProduct_var& spProduct : {m_spBoltInSub, m_spBoltBelow1, m_spBoltBelow2})
    EXPECT_EQ("Bolt.A", NameOf(spProduct));
  EXPECT_TRUE(m_pSub->IsDirty()) << "the document that holds the instance";
  EXPECT_FALSE(m_pAssy->IsDirty());

  CATIPrdProperties_var spProperties(m_spBoltBelow2);
  ASSERT_TRUE(!!spProperties);
  ASSERT_EQ(S_OK, spProperties->SetDescriptionInst("the left one"));
  CATUnicodeString description;
  ASSERT_EQ(S_OK, CATIPrdProperties_var(m_spBoltInSub)->GetDescriptionInst(description));
  EXPECT_EQ("the left one", description.ConvertToStdString());

  // A position set through one object (a rotation that is not its own
  // transpose) is read through the others, in the father's frame.
  const double Coef[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 12.5, 0, -3};
  m_pSub->SetDirty(FALSE);
  ASSERT_EQ(S_OK, CATIMovable_var(m_spBoltBelow1)->SetPosition(CATMathTransformation(Coef), NULL_var));
  EXPECT_TRUE(m_pSub->IsDirty());
  for (const CATIProduct_var& spProduct : {m_spBoltInSub, m_spBoltBelow2}) {
    double Read[12] = {0};
    CATIMovable_var(spProduct)->GetPosition(NULL_var, TRUE).GetCoef(Read);
    EXPECT_EQ(std::vector<double>(Coef, Coef + 12), std::vector<double>(Read, Read + 12)) << PathOf(spProduct);
  }
  // The frame of the occurrence's father is its reference's.
  double Read[12] = {0};
  CATIMovable_var(m_spBoltBelow2)->GetPosition(CATIMovable_var(m_spSub2), TRUE).GetCoef(Read);
  EXPECT_EQ(std::vector<double>(Coef, Coef + 12), std::vector<double>(Read, Read + 12));
  EXPECT_EQ(E_FAIL, CATIMovable_var(m_spBoltBelow2)->SetPosition(CATMathTransformation(), CATIMovable_var(m_spAssy)))
      << "the root's frame is not the father's";
}

TEST_F(ProductOccurrenceTest, FindInstanceAnswersInTheContextAsked) {
  struct Case {
    const char* what;
    CATIProduct_var product, root, expected;
  };
  const std::vector<Case> Cases{
      {"an occurrence with its father's reference: the instance that reference holds", m_spBoltBelow1, m_spSubRef,
       m_spBoltInSub},
      {"the instance with an instance of its father's reference: its occurrence there", m_spBoltInSub, m_spSub2,
       m_spBoltBelow2},
      {"an occurrence under the root: itself", m_spBoltBelow2, m_spAssy, m_spBoltBelow2},
      {"the instance under its own father: itself", m_spBoltInSub, m_spSubRef, m_spBoltInSub},
      {"a reference: the first of its instances as the root sees them", m_spBoltRef, m_spAssy, m_spBoltBelow1},
      {"a reference below an instance", m_spBoltRef, m_spSub2, m_spBoltBelow2},
      {"nothing of it under the root", m_spSubRef, m_spSub1, CATIProduct_var()},
  };
  for (const Case& c : Cases) {
    const CATIProduct_var spFound = c.product->FindInstance(c.root);
    if (!c.expected)
      EXPECT_TRUE(!spFound) << c.what;
    else
      EXPECT_TRUE(Same(spFound, c.expected)) << c.what << ": " << PathOf(spFound);
  }
}

TEST_F(ProductOccurrenceTest, EditsThroughAnInstanceActOnItsReferenceAndShowInEveryContext) {
  // Added below an instance: the answer is the new instance as seen there.
  const CATIProduct_var spNut = m_spSub2->AddProduct(CATUnicodeString("NUT"));
  ASSERT_TRUE(!!spNut);
  EXPECT_EQ("NUT.1 < SUB.2 < ASSY", PathOf(spNut));
  EXPECT_EQ(2u, ChildrenOf(m_spSub1).size()) << "the other context sees it too";
  EXPECT_EQ(2u, ChildrenOf(m_spSubRef).size());

  // Taken out through an occurrence: the instance leaves the reference.
  const CATIProduct_var spBoltBelow1 = m_spBoltBelow1;
  ASSERT_EQ(S_OK, m_spSub1->RemoveProduct(spBoltBelow1));
  const std::vector<CATIProduct_var> left = ChildrenOf(m_spSub2);
  ASSERT_EQ(1u, left.size());
  EXPECT_EQ("NUT.1", NameOf(left[0]));
  EXPECT_TRUE(Same(left[0], spNut)) << "the occurrence kept is the same object";
  EXPECT_EQ(1u, ChildrenOf(m_spSubRef).size());
  // The occurrence let go has no father any more.
  EXPECT_TRUE(!spBoltBelow1->GetFatherProduct());
}

TEST_F(ProductOccurrenceTest, AChildSwappedInTheReferenceIsSeenInAContextListedBefore) {
  // SUB.1 has listed its child (the fixture); the reference then holds
  // another child instead, as many children as before.
  const CATIProduct_var spBoltBelow1 = m_spBoltBelow1;
  ASSERT_EQ(S_OK, m_spSubRef->RemoveProduct(m_spBoltInSub));
  const CATIProduct_var spNut = m_spSubRef->AddProduct(CATUnicodeString("NUT"));
  ASSERT_TRUE(!!spNut);
  const std::vector<CATIProduct_var> below1 = ChildrenOf(m_spSub1);
  ASSERT_EQ(1u, below1.size());
  EXPECT_EQ("NUT.1 < SUB.1 < ASSY", PathOf(below1[0]));
  EXPECT_TRUE(!spBoltBelow1->GetFatherProduct()) << "the occurrence of the instance gone is let go";
  EXPECT_TRUE(Same(ChildrenOf(m_spSub1)[0], below1[0])) << "the new occurrence is kept for the next listing";
  EXPECT_EQ("NUT.1 < SUB.2 < ASSY", PathOf(ChildrenOf(m_spSub2)[0]));
}

}  // namespace product_occurrences_test
