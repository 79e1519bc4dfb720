// The feature side of products ("_Component", "_ComponentActivationState",
// the feature type, the feature container of the product's document), the
// representation of an embedded component, and the instance of a product
// found under a root.

#include <gtest/gtest.h>

#include <string>

#include "CATAsmComponentActivation.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIContainer.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATProductTestRoot.h"

namespace product_features_test {

// Checks products through their feature interfaces: the list of components, the activation state,
// the container a product lives in, the representation of a component and the search for an
// instance under a root. Each test starts from the fixture's assembly, built in the session
// without any file. Names and Activation turn attribute reads into short strings, with markers
// such as "<no key>" for what is absent, so one comparison covers both the value and whether it
// exists. Handles release themselves, while the raw keys and objects these helpers receive are
// released by hand.
CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

// A product document ASM with two instances of the part P (P.1, P.2) and a
// component C defined inside it.
class ProductSpecsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pAsm));
    CATDocument* pPart = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
    m_spPartRef = RootOf(pPart);
    // Set before the instances are added, since their names are built from the part number: "P"
    // gives P.1 and P.2.
    m_spPartRef->SetPartNumber("P");
    m_spRoot = RootOf(m_pAsm);
    m_spFirst = m_spRoot->AddProduct(m_spPartRef);
    m_spSecond = m_spRoot->AddProduct(m_spPartRef);
    // Adding by name instead of by reference defines C inside ASM, giving both a reference C and
    // its instance C.1.
    m_spComponent = m_spRoot->AddProduct(CATUnicodeString("C"));
    ASSERT_TRUE(!!m_spFirst && !!m_spSecond && !!m_spComponent);
  }
  void TearDown() override { Delete_Session("test"); }

  // Joins the names in "_Component" with commas, in list order and counting from 1. An empty
  // string means the attribute exists but lists nothing, which is what an instance of the
  // childless part gives. The key and each child are released after use.
  static std::string Names(const CATIProduct_var& iProduct) {
    CATISpecAttrAccess_var spAccess(iProduct);
    if (!spAccess) return "<no access>";
    CATISpecAttrKey* pKey = spAccess->GetAttrKey("_Component");
    if (!pKey) return "<no key>";
    std::string names;
    for (int i = 1; i <= spAccess->GetListSize(pKey); i++) {
      CATISpecObject* pChild = spAccess->GetSpecObject(pKey, i);
      names += (i > 1 ? "," : "") + (pChild ? pChild->GetName().ConvertToStdString() : std::string("<null>"));
      if (pChild) pChild->Release();
    }
    pKey->Release();
    return names;
  }
  // Tells four cases apart: no such attribute, attribute without a value, on and off. IsValuated
  // is asked before GetBoolean because an unset state must not be reported as "off".
  static std::string Activation(const CATIProduct_var& iProduct) {
    CATISpecAttrAccess_var spAccess(iProduct);
    CATISpecAttrKey* pKey = spAccess->GetAttrKey("_ComponentActivationState");
    if (!pKey) return "<no key>";
    std::string state = !spAccess->IsValuated(pKey) ? "no value" : (spAccess->GetBoolean(pKey) ? "on" : "off");
    pKey->Release();
    return state;
  }

  CATDocument* m_pAsm = nullptr;
  CATIProduct_var m_spRoot, m_spPartRef, m_spFirst, m_spSecond, m_spComponent;
};

TEST_F(ProductSpecsTest, ComponentsListTheChildrenOfTheReferenceDeactivatedOnesIncluded) {
  EXPECT_EQ("P.1,P.2,C.1", Names(m_spRoot));
  EXPECT_EQ("", Names(m_spFirst));
  // Switching P.2 off must not shorten the list, so the same three names are expected again.
  ASSERT_EQ(S_OK, CATAsmSetComponentActivation(m_spSecond, FALSE));
  EXPECT_EQ("P.1,P.2,C.1", Names(m_spRoot));

  CATISpecObject_var spSpec(m_spFirst);
  ASSERT_TRUE(!!spSpec);
  EXPECT_EQ("ASMPRODUCT", spSpec->GetType().ConvertToStdString());
  CATISpecObject* pFather = spSpec->GetFather();
  ASSERT_TRUE(pFather != nullptr);
  // The father of P.1 is the root reference, whose feature name is its part number, whereas an
  // instance's feature name is its instance name.
  EXPECT_EQ(m_spRoot->GetPartNumber().ConvertToStdString(), pFather->GetName().ConvertToStdString());
  pFather->Release();

  // The feature container is the document the product lives in: it lists
  // the products that document holds, each reference before the instances
  // it aggregates, the components it defines after them; the part's own
  // document is another container.
  auto Members = [](const CATIProduct_var& iProduct, const char* iType, CATDocument** oDocument) {
    CATISpecObject_var spSpecObject(iProduct);
    CATIContainer_var spContainer(!spSpecObject ? CATBaseUnknown_var() : spSpecObject->GetFeatContainer());
    if (!spContainer) return std::string("<no container>");
    // The document is written only once a container is found; with "<no container>" the caller's
    // pointer keeps its earlier value.
    CATILinkableObject_var spLinkable(spContainer);
    *oDocument = !spLinkable ? nullptr : spLinkable->GetDocument();
    CATListValCATBaseUnknown_var* pMembers = spContainer->ListMembersHere(iType);
    std::string names;
    for (int i = 1; i <= pMembers->Size(); i++) {
      CATIProduct_var spMember((*pMembers)[i]);
      // Only an instance has an instance name. The call fails on a reference, which is then shown
      // as "ref " and its part number, so C.1 and "ref C" stay distinct.
      CATUnicodeString usInstanceName;
      std::string name = "<null>";
      if (!!spMember)
        name = SUCCEEDED(spMember->GetPrdInstanceName(usInstanceName))
                   ? usInstanceName.ConvertToStdString()
                   : "ref " + spMember->GetPartNumber().ConvertToStdString();
      names += (i > 1 ? "," : "") + name;
    }
    delete pMembers;
    return names;
  };
  CATDocument* pDocument = nullptr;
  const std::string usRoot = "ref " + m_spRoot->GetPartNumber().ConvertToStdString();
  // P itself is absent although P.1 and P.2 are listed, because its reference lives in the part's
  // document.
  EXPECT_EQ(usRoot + ",P.1,P.2,C.1,ref C", Members(m_spFirst, "CATIProduct", &pDocument));
  EXPECT_EQ(m_pAsm, pDocument);
  // Starting from C's reference leads to the same container, and a null type lists the same
  // members as "CATIProduct".
  EXPECT_EQ(usRoot + ",P.1,P.2,C.1,ref C", Members(m_spComponent->GetReferenceProduct(), nullptr, &pDocument));
  // A type that no member has gives an empty list, not a null one, as the helper reads its size
  // directly.
  EXPECT_EQ("", Members(m_spRoot, "NoSuchInterface", &pDocument));
  EXPECT_EQ("ref P", Members(m_spPartRef, "CATIProduct", &pDocument));
  EXPECT_NE(m_pAsm, pDocument);
}

TEST_F(ProductSpecsTest, ActivationBelongsToEachInstanceAndHasNoValueUntilSwitched) {
  EXPECT_EQ("no value", Activation(m_spFirst));
  EXPECT_EQ("<no key>", Activation(m_spRoot)) << "a reference has no activation";
  ASSERT_EQ(S_OK, CATAsmSetComponentActivation(m_spFirst, FALSE));
  EXPECT_EQ("off", Activation(m_spFirst));
  EXPECT_EQ("no value", Activation(m_spSecond));
  // Switching back on stores a value: the state becomes "on" and does not return to "no value".
  ASSERT_EQ(S_OK, CATAsmSetComponentActivation(m_spFirst, TRUE));
  EXPECT_EQ("on", Activation(m_spFirst));
  // Activation belongs to instances, so a reference is refused, and so is a null handle.
  EXPECT_EQ(E_FAIL, CATAsmSetComponentActivation(m_spRoot, FALSE));
  EXPECT_EQ(E_FAIL, CATAsmSetComponentActivation(CATIProduct_var(), FALSE));
}

TEST_F(ProductSpecsTest, AComponentsRepresentationIsEmptyUntilNamed) {
  CATIProductInSession_var spInSession(m_spComponent);
  ASSERT_TRUE(!!spInSession);
  // The name and kind start with values the calls are not expected to return, so a match proves
  // they were written.
  CATUnicodeString name("?");
  int kind = -1;
  EXPECT_EQ(S_OK, spInSession->GetComponentRepresentation(name, kind, 1));
  EXPECT_EQ("", name.ConvertToStdString());
  ASSERT_EQ(S_OK, spInSession->SetComponentRepresentation("Rep"));
  // Named through the instance and read through its reference: the representation is shared by
  // both.
  EXPECT_EQ(S_OK,
            CATIProductInSession_var(m_spComponent->GetReferenceProduct())->GetComponentRepresentation(name, kind, 1));
  EXPECT_EQ("Rep", name.ConvertToStdString());
  EXPECT_EQ(0, kind);
}

// Two instances of one reference under one root: each instance found under
// the root is itself; a reference finds the first instance of it.
TEST_F(ProductSpecsTest, AnInstanceStandingUnderTheRootFindsItself) {
  // Compares the objects behind the handles, since FindInstance returns a handle of its own.
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(m_spSecond->FindInstance(m_spRoot), m_spSecond));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(m_spFirst->FindInstance(m_spRoot), m_spFirst));
  // P.1 was added first in SetUp, so it is the one found for the reference.
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(m_spPartRef->FindInstance(m_spRoot), m_spFirst));
  CATDocument* pOther = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pOther));
  // A root that holds no instance of the part gives a null handle.
  EXPECT_TRUE(!m_spSecond->FindInstance(RootOf(pOther)));
}

}  // namespace product_features_test
