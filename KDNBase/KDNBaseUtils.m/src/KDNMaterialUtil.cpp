// The materials a CATIA part uses and their request fragment.

#include "KDNMaterialUtil.h"

#include "CATDocument.h"
#include "CATIMaterialSupport.h"
#include "CATIMechanicalVisu.h"
#include "CATIPartRequest.h"
#include "CATIPrtPart.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListValCATISpecObject_var.h"
#include "CATListValKDNMaterial.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNStringUtil.h"

namespace {

// Collects the materials of the Part document behind a product node and writes them as an XML
// fragment. GetMaterials tries three levels and stops at the first that yields something: the part
// itself, the composite parameter features among its bodies, then each body's own material. The
// results are KDNMaterial values with name, location and visibility, which KDNMaterialUtil::ToXml
// writes one after the other. An empty list is a normal result and not an error.
const char kMaterialViewContext[] = "MfDefault3DView";

// The name of the material applied to the support: FALSE when none is
// applied or the material object behind the application is missing.
unsigned char AppliedMaterialName(const CATBaseUnknown_var& spBaseUnknownOnSupport, CATUnicodeString* pusName) {
  // Building the handle asks the object for the interface; an object without it gives a null
  // handle and so FALSE. The name is written only on success, so the caller's string is otherwise
  // unchanged.
  const CATIMaterialSupport_var spMaterialSupport(spBaseUnknownOnSupport);
  if (!spMaterialSupport) return FALSE;
  CATIMaterialApplied_var spApplied;
  if (FAILED(spMaterialSupport->GetAppliedMaterial(spApplied)) || !spApplied) return FALSE;
  CATISpecObject_var spMaterial;
  if (FAILED(spApplied->GetMaterial(spMaterial)) || !spMaterial) return FALSE;
  *pusName = spMaterial->GetName();
  return TRUE;
}

// The "MMAlias" values of the composite materials of a composites parameters
// feature, appended in component and key order.
void AppendCompositeMaterials(const CATISpecObject_var& spISpecObjectOnParams, CATListValKDNMaterial* pMaterialList,
                              unsigned char* pbFound) {
  KDN_DEBUG_SCOPE("KDNMaterialUtil::GetMaterials");
  CATListValCATISpecObject_var Components;
  // A feature whose components cannot be read adds nothing and is not an error. The found flag is
  // only ever raised here, never cleared, so one flag can serve several features in a row.
  if (FAILED(spISpecObjectOnParams->GetComponents(Components))) return;
  for (int j = 1; j <= Components.Size(); j++) {
    const CATISpecObject_var& spComponent = Components[j];
    if (!spComponent) continue;
    const CATUnicodeString usCompType = spComponent->GetType();
    KDN_TRACE("CompType: ", usCompType);
    KDN_TRACE("CompName: ", spComponent->GetName());
    if (usCompType != "CompMaterialFeatType") continue;
    const CATISpecAttrAccess_var spAttrAccess(spComponent);
    if (!spAttrAccess) continue;
    CATListValCATISpecAttrKey_var* pKeys = spAttrAccess->ListAttrKeys();
    if (!pKeys) continue;
    for (int k = 1; k <= pKeys->Size(); k++) {
      const CATISpecAttrKey_var& spKey = (*pKeys)[k];
      if (!spKey) continue;
      const CATUnicodeString usKeyName(spKey->GetName() ? spKey->GetName() : "");
      KDN_TRACE("KeyName: ", usKeyName);
      if (usKeyName != "MMAlias") continue;
      // Composite materials are always recorded as visible; no hide state is asked for them.
      pMaterialList->Append(KDNMaterial(spAttrAccess->GetString(spKey), KDNMaterial::Composite, TRUE));
      *pbFound = TRUE;
    }
    // The key list is owned by this function. The loop above leaves a key only with continue, so
    // this delete is always reached once the list exists.
    delete pKeys;
  }
}

}  // namespace

// Visibility is stored as exactly 1 or 0, because operator== compares the stored bytes: 1 and 2
// passed in both become 1 and compare equal.
KDNMaterial::KDNMaterial(const CATUnicodeString& usName, const MaterialLocation& Location,
                         const unsigned char& bIsVisible)
    : m_usName(usName), m_Location(Location), m_bIsVisible(bIsVisible ? 1 : 0) {}

// These words go into the request fragment as they stand, so changing one changes what the
// receiver reads.
CATUnicodeString KDNMaterial::MatLocToString(const MaterialLocation& Location) {
  switch (Location) {
    case CATPart:
      return "CATPart";
    case Composite:
      return "Composite";
    case MainBody:
      return "MainBody";
    case Body:
      return "Body";
    default:
      return "Undef";
  }
}

HRESULT KDNMaterial::ToXml(CATUnicodeString* pusMaterialXmlString) const {
  KDN_DEBUG_SCOPE("KDNMaterial::ToXml");
  KDN_CHECK_ASSERT(pusMaterialXmlString != NULL);
  // A copy is converted because the conversion works in place and this method is const. Visibility
  // and location are fixed words and need no conversion.
  CATUnicodeString usName = m_usName;
  KDNStringUtil::ConvertDisplayStringToXmlString(usName, 1, 0);
  CATUnicodeString& usXml = *pusMaterialXmlString;
  usXml += "<material><a name=\"name\">";
  usXml += usName;
  usXml += "</a><a name=\"visibility\">";
  usXml += m_bIsVisible ? "true" : "false";
  usXml += "</a><a name=\"location\">";
  usXml += MatLocToString(m_Location);
  usXml += "</a></material>";
  KDN_RETURN_OK;
}

// Name, location and visibility must all match: the same material on the main body and on another
// body counts as two.
int KDNMaterial::operator==(const KDNMaterial& iOther) const {
  return m_usName == iOther.m_usName && m_Location == iOther.m_Location && m_bIsVisible == iOther.m_bIsVisible;
}

HRESULT KDNMaterialUtil::GetMaterials(const CATIProduct_var& spIProductOnPsnNode,
                                      CATListValKDNMaterial* pMaterialList) {
  KDN_DEBUG_SCOPE("KDNMaterialUtil::GetMaterials");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pMaterialList != NULL);
  // Emptied before anything can fail further down, so the caller never sees materials from an
  // earlier call.
  pMaterialList->RemoveAll();

  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnPsnNode, CATUnicodeString(), &pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
  KDN_CHECK_ASSERT(pDocument != NULL);

  // Only a Part document has materials to tell.
  CATISpecObject_var spISpecObjectOnRoot;
  hr = KDNDocUtil::GetRootSpecObjectFromDocumentPtr(pDocument, &spISpecObjectOnRoot);
  // Failure here is not fatal: the error is dropped, the part handle below comes out null and the
  // method returns success with an empty list.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  const CATIPrtPart_var spPrtPart(spISpecObjectOnRoot);
  if (!spPrtPart) KDN_RETURN_OK;

  // A material on the part itself hides every other.
  CATUnicodeString usMaterialName;
  if (AppliedMaterialName(spISpecObjectOnRoot, &usMaterialName)) {
    pMaterialList->Append(KDNMaterial(usMaterialName, KDNMaterial::CATPart, TRUE));
    KDN_RETURN_OK;
  }

  const CATIPartRequest_var spPartRequest(spISpecObjectOnRoot);
  KDN_CHECK_VAR(spPartRequest);
  CATListValCATBaseUnknown_var Bodies;
  hr = spPartRequest->GetAllBodies(kMaterialViewContext, Bodies);
  KDN_CHECK_HR(hr, "spPartRequest->GetAllBodies");
  CATBaseUnknown_var spMainBody;
  hr = spPartRequest->GetMainBody(kMaterialViewContext, spMainBody);
  if (FAILED(hr)) {
    KDN_TRACE("the part has no main body: every body material counts as a body's");
    // Reset in case the failed call left something in the handle; with a null main body the
    // comparison below is false for every body.
    spMainBody = NULL_var;
  }

  // Composite materials hide the bodies' own materials.
  unsigned char bFound = FALSE;
  // All bodies are searched before deciding, because a composite feature may come after bodies
  // that have materials of their own.
  for (int i = 1; i <= Bodies.Size(); i++) {
    const CATISpecObject_var spISpecObjectOnBody(Bodies[i]);
    if (!spISpecObjectOnBody) continue;
    const CATUnicodeString usType = spISpecObjectOnBody->GetType();
    KDN_TRACE("Parameter Feature Type: ", usType);
    KDN_TRACE("Parameter Feature Name: ", spISpecObjectOnBody->GetName());
    if (usType == "CompParametersFeature") AppendCompositeMaterials(spISpecObjectOnBody, pMaterialList, &bFound);
  }
  if (bFound) KDN_RETURN_OK;

  for (int i = 1; i <= Bodies.Size(); i++) {
    const CATBaseUnknown_var& spBody = Bodies[i];
    if (!spBody) continue;
    const CATIMaterialSupport_var spMaterialSupport(spBody);
    if (!spMaterialSupport) continue;
    CATIMaterialApplied_var spApplied;
    // Bodies without a material are skipped before the visualisation interface is demanded. Asking
    // for it first would make the whole call fail on a body that has neither.
    if (FAILED(spMaterialSupport->GetAppliedMaterial(spApplied)) || !spApplied) continue;
    const CATIMechanicalVisu_var spMechanicalVisu(spBody);
    KDN_CHECK_VAR(spMechanicalVisu);
    int iHidden = 0;
    // The answer alone decides: a body whose state cannot be asked counts as
    // shown.
    hr = spMechanicalVisu->GetHideState(iHidden);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spMechanicalVisu->GetHideState");
    // A material can be applied while its material object is missing; such a body is left out
    // instead of being listed without a name.
    if (!AppliedMaterialName(spBody, &usMaterialName)) continue;
    // IsEqual compares the objects behind the handles, and the null test protects the call. A main
    // body with hide state 1 is thus recorded as MainBody and not visible.
    const unsigned char bIsMain = !!spMainBody && spMainBody->IsEqual(spBody);
    pMaterialList->Append(
        KDNMaterial(usMaterialName, bIsMain ? KDNMaterial::MainBody : KDNMaterial::Body, iHidden == 0));
  }
  KDN_RETURN_OK;
}

HRESULT KDNMaterialUtil::ToXml(const CATListValKDNMaterial& MaterialList, CATUnicodeString* pusMaterialListXmlString,
                               const KDNIPdmObjNode_var& spIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNMaterialUtil::ToXml");
  KDN_CHECK_ASSERT(pusMaterialListXmlString != NULL);
  *pusMaterialListXmlString = "<materials>";
  if (!!spIPdmObjNodeOnPart) {
    const HRESULT hrNode = spIPdmObjNodeOnPart->ToXml(pusMaterialListXmlString, CATUnicodeString(), CATUnicodeString(),
                                                      FALSE, FALSE, FALSE, NULL, NULL, FALSE);
    KDN_CHECK_HR_TRACE(hrNode, "spIPdmObjNodeOnPart->ToXml");
  }
  // Unlike KDNMaterial::ToXml, which appends, this method starts the string afresh. If an item
  // fails, the string lacks its closing element and must not be used.
  for (int i = 1; i <= MaterialList.Size(); i++) {
    const HRESULT hr = MaterialList[i].ToXml(pusMaterialListXmlString);
    KDN_CHECK_HR(hr, "MaterialList[i].ToXml");
  }
  *pusMaterialListXmlString += "</materials>";
  KDN_RETURN_OK;
}
