// The part object of a Part document: its bodies and main body, component
// features with string attributes, hide states and applied materials, and
// what lives and goes with the document.

#include <gtest/gtest.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIMaterialSupport.h"
#include "CATIMechanicalVisu.h"
#include "CATIPartRequest.h"
#include "CATIPrtContainer.h"
#include "CATIPrtPart.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATListValCATISpecObject_var.h"
#include "CATMmrPartModel.h"
#include "CATSession.h"

namespace mmr_test {

// Asks the root container for the part through CATIPrtContainer. A container that does not offer
// that interface yields a null handle, which is how a Product document answers here.
CATISpecObject_var PartObjectOf(CATDocument* iDocument) {
  CATIPrtContainer_var spContainer(iDocument->GetRootContainer());
  return !!spContainer ? spContainer->GetPart() : CATISpecObject_var();
}

// Folds the outcome of two lookups into one string so that a single comparison tells the cases
// apart. The angle-bracket words mark the outcomes without a material; a plain result such as
// "Steel" is the material's own name.
std::string MaterialOf(const CATBaseUnknown_var& iSupport) {
  CATIMaterialSupport_var spSupport(iSupport);
  if (!spSupport) return "<no support>";
  CATIMaterialApplied_var spApplied;
  if (FAILED(spSupport->GetAppliedMaterial(spApplied))) return !!spApplied ? "<bad>" : "<none>";
  CATISpecObject_var spMaterial;
  if (FAILED(spApplied->GetMaterial(spMaterial))) return !!spMaterial ? "<bad>" : "<missing>";
  return spMaterial->GetName().ConvertToStdString();
}

class PartBodies : public ::testing::Test {
 protected:
  // Runs after each test, also when an ASSERT ended it early. The failure switches are static, so
  // a count left over would otherwise make a call in the next test fail.
  void TearDown() override {
    CATMmrPartModel::ResetTestSwitches();
    Delete_Session("test");
  }
  // Uses EXPECT because ASSERT returns without a value and cannot be used in a function that
  // returns one. The pointer is borrowed: the document belongs to the session, so tests do not
  // release it.
  CATDocument* NewDocument(const char* iType) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    return pDocument;
  }
};

TEST_F(PartBodies, APartObjectListsItsBodiesAndMainBody) {
  CATDocument* pPart = NewDocument("Part");
  CATISpecObject_var spPart = PartObjectOf(pPart);
  ASSERT_TRUE(!!CATIPrtPart_var(spPart));
  CATIPartRequest_var spRequest(spPart);
  ASSERT_TRUE(!!spRequest);

  CATListValCATBaseUnknown_var Bodies;
  // With no bodies the two requests differ: the list call succeeds with an empty list, while the
  // main body call fails and leaves a null handle.
  EXPECT_EQ(spRequest->GetAllBodies("MfDefault3DView", Bodies), S_OK);
  EXPECT_EQ(Bodies.Size(), 0);
  CATBaseUnknown_var spMain;
  EXPECT_EQ(spRequest->GetMainBody("MfDefault3DView", spMain), E_FAIL);
  EXPECT_FALSE(!!spMain);

  CATISpecObject_var spBody1 = CATMmrPartModel::AddBody(*pPart, "PartBody");
  CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
  CATISpecObject_var spComp = CATMmrPartModel::AddBody(*pPart, "Composites", "CompParametersFeature");
  ASSERT_TRUE(!!spBody1 && !!spBody2 && !!spComp);
  EXPECT_EQ(spRequest->GetAllBodies("MfDefault3DView", Bodies), S_OK);
  ASSERT_EQ(Bodies.Size(), 3);
  // These lists count from 1, so index 2 is the second body added.
  EXPECT_EQ(CATISpecObject_var(Bodies[2])->GetName(), "Body.2");
  EXPECT_EQ(CATISpecObject_var(Bodies[3])->GetType(), "CompParametersFeature");
  ASSERT_EQ(spRequest->GetMainBody("MfDefault3DView", spMain), S_OK);
  // No main body was set, so the first one added serves. Implementations are compared because two
  // handles on one object may hold different interface pointers.
  EXPECT_EQ(spMain->GetImpl(), spBody1->GetImpl());

  EXPECT_EQ(CATMmrPartModel::SetMainBody(*pPart, spBody2), S_OK);
  ASSERT_EQ(spRequest->GetMainBody("MfDefault3DView", spMain), S_OK);
  EXPECT_EQ(spMain->GetImpl(), spBody2->GetImpl());

  // Each switch fails one call of its own request. The list still holds three entries from before,
  // so size 0 after the failure shows that it was emptied; the next call finds all three bodies
  // again.
  CATMmrPartModel::FailNextGetAllBodies(1);
  CATMmrPartModel::FailNextGetMainBody(1);
  EXPECT_EQ(spRequest->GetAllBodies("MfDefault3DView", Bodies), E_FAIL);
  EXPECT_EQ(Bodies.Size(), 0);
  EXPECT_EQ(spRequest->GetMainBody("MfDefault3DView", spMain), E_FAIL);
  EXPECT_EQ(spRequest->GetAllBodies("MfDefault3DView", Bodies), S_OK);
  EXPECT_EQ(Bodies.Size(), 3);

  // Other documents have no part object, and no bodies can be added to them.
  CATDocument* pProduct = NewDocument("Product");
  EXPECT_FALSE(!!PartObjectOf(pProduct));
  EXPECT_FALSE(!!CATMmrPartModel::AddBody(*pProduct, "PartBody"));
}

TEST_F(PartBodies, FeaturesKeepComponentsAttributesHideStateAndMaterials) {
  CATDocument* pPart = NewDocument("Part");
  CATISpecObject_var spPart = PartObjectOf(pPart);
  CATISpecObject_var spBody = CATMmrPartModel::AddBody(*pPart, "PartBody");
  CATISpecObject_var spComposites = CATMmrPartModel::AddBody(*pPart, "Composites", "CompParametersFeature");
  CATISpecObject_var spMat = CATMmrPartModel::AddComponent(spComposites, "Ply material", "CompMaterialFeatType");
  ASSERT_TRUE(!!spMat);
  EXPECT_EQ(CATMmrPartModel::SetStringAttribute(spMat, "MMAlias", "Carbon"), S_OK);
  // Setting the same name again replaces the value in place: three calls leave two keys, with
  // "MMAlias" still first and holding "Carbon T700".
  EXPECT_EQ(CATMmrPartModel::SetStringAttribute(spMat, "MMAlias", "Carbon T700"), S_OK);
  EXPECT_EQ(CATMmrPartModel::SetStringAttribute(spMat, "Other", "x"), S_OK);

  CATListValCATISpecObject_var Components;
  EXPECT_EQ(spComposites->GetComponents(Components), S_OK);
  ASSERT_EQ(Components.Size(), 1);
  EXPECT_EQ(Components[1]->GetType(), "CompMaterialFeatType");
  CATISpecObject* pFather = Components[1]->GetFather();
  ASSERT_NE(pFather, nullptr);
  EXPECT_EQ(pFather->GetName(), "Composites");
  // GetFather hands out a raw pointer with a reference that the caller must release.
  pFather->Release();
  // The list still holds the composites' component, so size 0 shows that the call replaces the old
  // content.
  EXPECT_EQ(spBody->GetComponents(Components), S_OK);
  EXPECT_EQ(Components.Size(), 0);

  CATISpecAttrAccess_var spAccess(spMat);
  ASSERT_TRUE(!!spAccess);
  CATListValCATISpecAttrKey_var* pKeys = spAccess->ListAttrKeys();
  ASSERT_EQ(pKeys->Size(), 2);
  EXPECT_STREQ((*pKeys)[1]->GetName(), "MMAlias");
  EXPECT_EQ(spAccess->GetString((*pKeys)[1]), "Carbon T700");
  // The key list is allocated for the caller, who deletes it.
  delete pKeys;

  // Bodies show their hide state; components have none; a test can take it away.
  CATIMechanicalVisu_var spVisu(spBody);
  ASSERT_TRUE(!!spVisu);
  // Starts at a value that is neither shown (0) nor hidden (1), so the check proves that the call
  // wrote its output.
  int hidden = -1;
  EXPECT_EQ(spVisu->GetHideState(hidden), S_OK);
  EXPECT_EQ(hidden, 0);
  CATMmrPartModel::SetHidden(spBody, TRUE);
  // The interface handle was taken before the change, yet it reports the new state.
  EXPECT_EQ(spVisu->GetHideState(hidden), S_OK);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(!!CATIMechanicalVisu_var(spMat));
  CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
  CATMmrPartModel::SetOffersVisu(spBody2, FALSE);
  EXPECT_FALSE(!!CATIMechanicalVisu_var(spBody2));

  // Materials on the part object and on bodies: none, applied, and applied
  // with the material object missing.
  EXPECT_EQ(MaterialOf(spPart), "<none>");
  EXPECT_EQ(CATMmrPartModel::ApplyMaterial(spPart, "Steel"), S_OK);
  EXPECT_EQ(MaterialOf(spPart), "Steel");
  // The markup characters must come back exactly as given, without escaping.
  EXPECT_EQ(CATMmrPartModel::ApplyMaterial(spBody, "Oak & <Pine>"), S_OK);
  EXPECT_EQ(MaterialOf(spBody), "Oak & <Pine>");
  EXPECT_EQ(CATMmrPartModel::ApplyMaterial(spBody2, "Lost", TRUE), S_OK);
  EXPECT_EQ(MaterialOf(spBody2), "<missing>");
  EXPECT_EQ(CATMmrPartModel::RemoveMaterial(spPart), S_OK);
  EXPECT_EQ(MaterialOf(spPart), "<none>");
}

}  // namespace mmr_test
