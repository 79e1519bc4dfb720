// Looking upward and sideways from one product: its father as the connector
// sees it (fathers the schema's node behaviours hide are passed over), its
// instance name (with the path through embedded levels), the same instance
// inside its father's reference, the document of its reference, highlighting
// it, and whether the component is activated.

#include "CATAttrKind.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

HRESULT KDNEPsnNodeOnASMPRODUCT::GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode,
                                                  CATBoolean bConsiderNodeBehavior, CATBoolean bReturnReference) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetFatherProduct");
  KDN_CHECK_ASSERT(pspIProductOnFatherNode != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATIProduct_var spIProductOnFather = spIProductOnThis->GetFatherProduct();
  if (!spIProductOnFather) {
    *pspIProductOnFatherNode = NULL_var;
    KDN_RETURN_FAIL;
  }
  // The father's behaviour is asked also when it is not considered: a
  // father that cannot tell fails the call either way.
  for (;;) {
    KDNIPsnNode_var spIPsnNodeOnFatherNode(spIProductOnFather);
    KDN_CHECK_VAR(spIPsnNodeOnFatherNode);
    CATBoolean bFatherNeedsSpecialBehavior = FALSE;
    CATUnicodeString usFatherNodeBehavior;
    KDN_CHECK_HR(spIPsnNodeOnFatherNode->NeedsSpecialBehavior(&bFatherNeedsSpecialBehavior, &usFatherNodeBehavior),
                 "spIPsnNodeOnFatherNode->NeedsSpecialBehavior");
    if (!bConsiderNodeBehavior || !bFatherNeedsSpecialBehavior) break;
    KDN_CHECK_ASSERT((usFatherNodeBehavior == usIGNORE_NODE) || (usFatherNodeBehavior == usSKIP_NODE));
    spIProductOnFather = spIProductOnFather->GetFatherProduct();
    if (!spIProductOnFather) KDN_RETURN_FAIL;
  }
  if (bReturnReference) {
    CATIProduct_var spIProductOnFatherRef;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnFather, &spIProductOnFatherRef, FALSE, FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    spIProductOnFather = spIProductOnFatherRef;
  }
  *pspIProductOnFatherNode = spIProductOnFather;
  if (!spIProductOnFather) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// The name under which the instance is recorded below the father the
// connector sees: each CATIA level passed between them puts its instance
// name, "!", its part number and ":" in front (the outermost first).
HRESULT KDNEPsnNodeOnASMPRODUCT::GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct,
                                                 CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance,
                                                 CATIProduct_var* pspIProductOnFather) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetInstanceName");
  KDN_CHECK_ASSERT(pusPathToPhysicalProduct != NULL);
  if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = FALSE;
  CATIProduct_var spProductOnThis(this);
  KDN_CHECK_VAR(spProductOnThis);
  if (spProductOnThis->IsReference() == S_OK) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetInstanceName -> '", KDNTraceUtil::GetNodeString(spProductOnThis),
                   "' is not an instance -> no instance name, returning");
    KDN_RETURN_FAIL;
  }
  CATIProduct_var spIProductOnStopFather;
  if (pspIProductOnFather) {
    spIProductOnStopFather = *pspIProductOnFather;
  } else {
    const HRESULT hr = GetFatherProduct(&spIProductOnStopFather, TRUE, FALSE);
    KDN_CHECK_HR(hr, "GetFatherProduct");
  }
  CATUnicodeString usOwnName;
  KDN_CHECK_HR(spProductOnThis->GetPrdInstanceName(usOwnName), "GetPrdInstanceName");
  if (pusInstanceName) *pusInstanceName = usOwnName;
  CATUnicodeString usPath = usOwnName;

  int iLevelsPassed = 0;
  CATIProduct_var spIProductOnLevel = spProductOnThis->GetFatherProduct();
  while (!!spIProductOnLevel && !spIProductOnLevel->IsEqual(spIProductOnStopFather)) {
    iLevelsPassed++;
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = TRUE;
    CATUnicodeString usLevelName;
    KDN_CHECK_HR(spIProductOnLevel->GetPrdInstanceName(usLevelName), "GetPrdInstanceName");
    CATUnicodeString usPrefix = usLevelName;
    usPrefix.Append("!");
    usPrefix.Append(spIProductOnLevel->GetPartNumber());
    usPrefix.Append(":");
    usPrefix.Append(usPath);
    usPath = usPrefix;
    spIProductOnLevel = spIProductOnLevel->GetFatherProduct();
  }
  *pusPathToPhysicalProduct = usPath;
  if (iLevelsPassed > 0) {
    CATBoolean bSupportLegacyEmbeddedInstances = TRUE;
    KDN_CHECK_HR(KDNSchemaUtil::GetSupportLegacyEmbeddedInstances(&bSupportLegacyEmbeddedInstances),
                 "KDNSchemaUtil::GetSupportLegacyEmbeddedInstances");
    if (!bSupportLegacyEmbeddedInstances) {
      if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = FALSE;
      if (pusInstanceName) *pusInstanceName = usPath;
    }
  }
  KDN_RETURN_OK;
}

// The instance that stands for this product inside its father's reference,
// and whether that is this very object.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetThisInstanceInRefParentContext(KDNIPsnNode_var* pspIPsnNodeOnThisInParentRefCtx,
                                                                   CATBoolean* pbIsTheSame,
                                                                   KDNIPsnNode_var* pspIPsnNodeOnFatherRefNode,
                                                                   CATBoolean bConsiderNodeBehavior) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetThisInstanceInRefParentContext");
  KDN_CHECK_ASSERT(pspIPsnNodeOnThisInParentRefCtx != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const CATBoolean bIsInstance = spIProductOnThis->IsReference() != S_OK;
  KDN_CHECK_ASSERT(bIsInstance);
  CATIProduct_var spIProductOnFatherRef;
  KDN_CHECK_HR(GetFatherProduct(&spIProductOnFatherRef, bConsiderNodeBehavior, TRUE), "GetFatherProduct");
  if (pspIPsnNodeOnFatherRefNode) {
    *pspIPsnNodeOnFatherRefNode = spIProductOnFatherRef;
    KDN_CHECK_VAR(*pspIPsnNodeOnFatherRefNode);
  }
  CATIProduct_var spIProductOnInstance = spIProductOnThis->FindInstance(spIProductOnFatherRef);
  if (!spIProductOnInstance) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetThisInstanceInRefParentContext -> ",
                   "'spIProductOnThis->FindInstance' not successful for '",
                   KDNTraceUtil::GetNodeString(spIProductOnFatherRef), "'/'",
                   KDNTraceUtil::GetNodeString(spIProductOnThis), "'");
    KDN_RETURN_FAIL;
  }
  // Products are the same object when they have the same identity.
  IUnknown* piUnknownOnThis = NULL;
  KDN_CHECK_HR(spIProductOnThis->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&piUnknownOnThis)),
               "spIProductOnThis->QueryInterface");
  IUnknown* piUnknownOnInstance = NULL;
  const HRESULT hrInstance =
      spIProductOnInstance->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&piUnknownOnInstance));
  if (FAILED(hrInstance)) piUnknownOnThis->Release();
  KDN_CHECK_HR(hrInstance, "spIProductOnInstance->QueryInterface");
  const CATBoolean bIsTheSame = piUnknownOnThis == piUnknownOnInstance ? TRUE : FALSE;
  piUnknownOnThis->Release();
  piUnknownOnInstance->Release();
  if (pbIsTheSame) *pbIsTheSame = bIsTheSame;
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetThisInstanceInRefParentContext -> '",
                 KDNTraceUtil::GetNodeString(spIProductOnFatherRef), "' / '",
                 KDNTraceUtil::GetNodeString(spIProductOnThis), "' -> ", bIsTheSame ? "the same" : "different");
  *pspIPsnNodeOnThisInParentRefCtx = spIProductOnInstance;
  KDN_CHECK_VAR(*pspIPsnNodeOnThisInParentRefCtx);
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr(CATDocument** ppDocument, CATBoolean bTraceDocumentInfo) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  KDN_CHECK_ASSERT(*ppDocument == NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  unsigned char bIsEmbedded = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::IsEmbeddedComponentNode(spIProductOnThis, &bIsEmbedded),
               "KDNPsnTreeUtil::IsEmbeddedComponentNode");
  if (!bIsEmbedded) {
    const HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnThis, ppDocument, TRUE, FALSE);
    if (FAILED(hr)) {
      // What the look-up left is no answer of this operation: it answers a
      // plain failure or the user error below.
      KDNErrorUtil::ForgetError(hr);
      *ppDocument = NULL;
      CATUnicodeString usType;
      const HRESULT hrType = GetPsnNodeType(&usType, NULL, NULL, NULL);
      if (FAILED(hrType)) {
        KDNErrorUtil::ForgetError(hrType);
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr -> GetPsnNodeType FAILED");
      }
      if (SUCCEEDED(hrType) && usType == usCATPRODUCT) {
        CATUnicodeString usInstancePath;
        const HRESULT hrName = GetInstanceName(&usInstancePath, NULL, NULL, NULL);
        if (FAILED(hrName)) {
          KDNErrorUtil::ForgetError(hrName);
          KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr -> GetInstanceName FAILED");
        }
        KDN_RETURN_ERROR(KDNMessageUtil::PsnNodeRefDocNotFoundError(usInstancePath));
      }
      KDN_RETURN_FAIL;
    }
  } else {
    const HRESULT hr = KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(spIProductOnThis, ppDocument, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      *ppDocument = NULL;
      KDN_RETURN_ERROR(KDNMessageUtil::PsnEmbeddedComponentNotSupported(spIProductOnThis));
    }
  }
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  if (bTraceDocumentInfo) {
    CATUnicodeString usDocType;
    KDN_CHECK_HR(KDNFileUtil::GetFileType(*ppDocument, &usDocType), "KDNFileUtil::GetFileType");
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr -> usDocType:", usDocType,
                   ", StorageName:", (*ppDocument)->StorageName(), ", DisplayName:", (*ppDocument)->DisplayName());
  }
  KDN_RETURN_OK;
}

// No trace scope of its own, so that highlight and selection trace as one
// step; the failure of a check here is handed back to them as it is.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetEditorAndPathElement(CATFrmEditor** ppFrmEditor,
                                                         CATPathElement** ppPathElementOnPsnNode) {
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATFrmEditor* pFrmEditor = NULL;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode(spIProductOnThis, &pFrmEditor),
               "KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATPathElement* pPathElementOnPsnNode = NULL;
  KDN_CHECK_HR(KDNVisUtil::GetPathElementPtrFromNode(spIProductOnThis, pFrmEditor, &pPathElementOnPsnNode),
               "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElementOnPsnNode != NULL);
  *ppFrmEditor = pFrmEditor;
  *ppPathElementOnPsnNode = pPathElementOnPsnNode;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::Highlight(const CATBoolean& bEmptyHSO) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::Highlight");
  CATFrmEditor* pFrmEditor = NULL;
  CATPathElement* pPathElementOnPsnNode = NULL;
  const HRESULT hr = GetEditorAndPathElement(&pFrmEditor, &pPathElementOnPsnNode);
  if (FAILED(hr)) return hr;
  CATHSO* pHSO = pFrmEditor->GetHSO();
  if (pHSO == NULL) pPathElementOnPsnNode->Release();
  KDN_CHECK_ASSERT(pHSO != NULL);
  if (bEmptyHSO) pHSO->Empty();
  pHSO->AddElement(pPathElementOnPsnNode);
  pPathElementOnPsnNode->Release();
  KDN_RETURN_OK;
}

// Activated unless the feature attribute "_ComponentActivationState"
// holds the value FALSE.
CATBoolean KDNEPsnNodeOnASMPRODUCT::IsComponentActivated() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsComponentActivated");
  CATISpecAttrAccess_var spISpecAttrAccess(this);
  if (!spISpecAttrAccess) return TRUE;
  CATISpecAttrKey* pKey = spISpecAttrAccess->GetAttrKey("_ComponentActivationState");
  if (pKey == NULL) return TRUE;
  CATBoolean bActivated = TRUE;
  if (spISpecAttrAccess->IsValuated(pKey)) bActivated = spISpecAttrAccess->GetBoolean(pKey) ? TRUE : FALSE;
  pKey->Release();
  return bActivated;
}
