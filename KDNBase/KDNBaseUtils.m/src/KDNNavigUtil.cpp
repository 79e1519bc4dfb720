// The PDM status decoration of CATIA's product tree: the PDM file node behind
// a product or a document, the variants of its three texts chosen by the
// document's state, and the decoration of documents without PDM node.

#include "KDNNavigUtil.h"

#include "CATDocument.h"
#include "CATError.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNDocUtil.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace {

// The decoration of documents without PDM node: icon name, node text and
// tooltip, once read (empty until then).
CATListValCATUnicodeString& NvNotInPdmParts() {
  // A function-local static, built on the first call and shared by the whole process. It is either
  // empty, which means not read yet, or holds three texts, because GetPdmStatusInfo appends three
  // at a time. Callers get the list itself, so their changes stay.
  static CATListValCATUnicodeString s_Parts;
  return s_Parts;
}

// The document that holds the object (null when none).
CATDocument* NvDocumentOf(const CATBaseUnknown_var& spObject) {
  const CATILinkableObject_var spILinkableObject(spObject);
  return !spILinkableObject ? NULL : spILinkableObject->GetDocument();
}

// The PDM file node the load registry holds for the PDM object name; null
// when none is registered or the registry cannot answer (an empty name among
// them).
KDNIPdmNode_var NvRegisteredFile(const CATUnicodeString& usPdmObjName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileForPdmObjName");
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr =
      g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmObjName, &spIPdmNode, FALSE, LINK_INFO_DEFAULT);
  if (FAILED(hr)) {
    // The registry's plain "none" is the usual answer; only an error is traced.
    CATError* pError = CATError::CATGetLastError(hr);
    // A failing result without an error object means that nothing is registered, and passes
    // silently. The object is fetched just to tell the two cases apart, so it is released before
    // the error is traced and forgotten.
    if (pError) {
      pError->Release();
      KDN_CHECK_HR_TRACE_FORGET(hr, "g_KDNLoadManager.GetPdmFileForPdmObjName");
    }
    spIPdmNode = NULL_var;
  }
  return spIPdmNode;
}

// One KdnInfo entry; a missing entry reads as empty.
CATUnicodeString NvEntry(const KDNIPdmNode_var& spIPdmNode, const char* pcEntry) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcEntry, &usValue, FALSE, &bExists, TRUE);
  // A failed read counts as a missing entry and its error is dropped, since these texts are mere
  // decoration. The empty text has no bar, so GetRelevantInfoString passes it on as it is.
  if (FAILED(hr) || !bExists) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usValue;
}

}  // namespace

// Empties the kept texts, so that the next decoration without PDM node reads the session attribute
// again. Once the texts are filled nothing else here rereads them, so a changed attribute shows up
// only after this call.
void KDNNavigUtil::ResetNotInPdmDecoration() { NvNotInPdmParts().RemoveAll(); }

// Finds two things for the product, its PDM file node and the document whose state selects the
// variants, and leaves the texts to the overload that takes both. Which product and document count
// depends on the case: a component without representation, a component with one, or no component
// at all.
HRESULT KDNNavigUtil::GetPdmStatusInfo(const CATIProduct_var& spIProduct, const CATBoolean& bIsComponent,
                                       const int& iNbReps, CATUnicodeString* pusNodeTextToAdd,
                                       CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName,
                                       int* piIconMaskX, int* piIconMaskY, int* piIconMaskMode) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetPdmStatusInfo");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pusNodeTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusTooltipTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusIconName != NULL);

  CATIProduct_var spIProductAsked = spIProduct;
  CATDocument* pDoc = NULL;
  HRESULT hr = S_OK;
  if (bIsComponent && iNbReps < 1) {
    // An internal component without representation: its reference's document
    // and that document's root product stand for it.
    const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
    KDN_CHECK_VAR(spIProductOnReference);
    pDoc = NvDocumentOf(spIProductOnReference);
    KDN_CHECK_ASSERT(pDoc != NULL);
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetDocumentRootProduct(*pDoc, &spIProductOnRoot);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentRootProduct");
    spIProductAsked = spIProductOnRoot;
  } else if (bIsComponent) {
    CATILinkableObject_var spILinkableObjectOnRep;
    hr = spIProduct->GetShapeRep(spILinkableObjectOnRep, "Default", MfDefault3DRep, TRUE, FALSE);
    // A representation that cannot be had is no failure: pDoc stays NULL, the document's state is
    // then not asked, and the first variant of each text applies.
    if (SUCCEEDED(hr) && !!spILinkableObjectOnRep) pDoc = spILinkableObjectOnRep->GetDocument();
    KDNErrorUtil::ForgetError(hr);
  } else {
    const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
    if (!!spIProductOnReference) pDoc = NvDocumentOf(spIProductOnReference);
  }

  const KDNILinkToKdn_var spILinkToKdn(spIProductAsked);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
  KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
  // The direct link to the file node comes first. Without a node there, the relation in the file
  // structure is tried, and when that fails too the null node goes on and yields the decoration
  // for documents without PDM node.
  if (!bExists || !spIPdmNode) {
    spIPdmNode = NULL_var;
    hr = GetPdmNodeByLink(spILinkToKdn, &spIPdmNode);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) spIPdmNode = NULL_var;
  }
  hr = GetPdmStatusInfo(spIPdmNode, pDoc, pusNodeTextToAdd, pusTooltipTextToAdd, pusIconName, piIconMaskX,
                        piIconMaskY, piIconMaskMode);
  KDN_CHECK_HR(hr, "KDNNavigUtil::GetPdmStatusInfo");
  KDN_RETURN_OK;
}

HRESULT KDNNavigUtil::GetPdmStatusInfo(CATDocument* pDoc, CATUnicodeString* pusNodeTextToAdd,
                                       CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName,
                                       int* piIconMaskX, int* piIconMaskY, int* piIconMaskMode) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetPdmStatusInfo");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pusNodeTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusTooltipTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusIconName != NULL);
  CATUnicodeString usPdmFileObjName;
  // A document whose PDM info cannot be read is no error for the tree. The failure is traced and
  // forgotten, and the lookup goes on with whatever name was obtained; when it finds no node, the
  // document is shown as not in PDM.
  HRESULT hr = KDNInfoUtil::GetPdmFileObjInfo(pDoc, &usPdmFileObjName);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetPdmFileObjInfo");
    KDNErrorUtil::ForgetError(hr);
  }
  const KDNIPdmNode_var spIPdmNode = NvRegisteredFile(usPdmFileObjName);
  hr = GetPdmStatusInfo(spIPdmNode, pDoc, pusNodeTextToAdd, pusTooltipTextToAdd, pusIconName, piIconMaskX,
                        piIconMaskY, piIconMaskMode);
  KDN_CHECK_HR(hr, "KDNNavigUtil::GetPdmStatusInfo");
  KDN_RETURN_OK;
}

// The common end of the other two overloads. The three texts are written only where a value is
// found, so a caller should hand in strings that already hold the wanted default; the mask values
// are set in both branches. pDoc may be NULL here.
HRESULT KDNNavigUtil::GetPdmStatusInfo(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                       CATUnicodeString* pusNodeTextToAdd, CATUnicodeString* pusTooltipTextToAdd,
                                       CATUnicodeString* pusIconName, int* piIconMaskX, int* piIconMaskY,
                                       int* piIconMaskMode) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetPdmStatusInfo");
  KDN_CHECK_ASSERT(pusNodeTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusTooltipTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusIconName != NULL);
  if (!spIPdmNode) {
    CATListValCATUnicodeString& Parts = NvNotInPdmParts();
    // The list is also empty after an attempt that found no attribute, so the session is asked
    // again on each such call until it gives a text.
    if (Parts.Size() == 0) {
      CATUnicodeString usNotInPdm;
      const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadTreeIconInfoNotInPdm", &usNotInPdm, 0);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && usNotInPdm.GetLengthInChar() > 0) {
        CATListValCATUnicodeString Split;
        const HRESULT hrSplit = KDNStringUtil::ConvertStringToList(usNotInPdm, "|", &Split);
        KDN_CHECK_HR(hrSplit, "KDNStringUtil::ConvertStringToList");
        // Fills up to three and drops the rest, so that the size tells the state: "a|b" gives "a",
        // "b" and an empty text, and "a|b|c|d" loses "d". The order is icon name, node text,
        // tooltip, unlike the order of the parameters.
        for (int i = 1; i <= 3; i++) Parts.Append(i <= Split.Size() ? Split[i] : CATUnicodeString());
      }
    }
    if (Parts.Size() == 3) {
      *pusIconName = Parts[1];
      *pusNodeTextToAdd = Parts[2];
      *pusTooltipTextToAdd = Parts[3];
    }
  } else {
    const HRESULT hr = GetRelevantInfoStrings(spIPdmNode, pDoc, NvEntry(spIPdmNode, "KdnCadTreeNodeText"),
                                              NvEntry(spIPdmNode, "KdnCadTreeHelpText"),
                                              NvEntry(spIPdmNode, "KdnCadTreeIconName"), pusNodeTextToAdd,
                                              pusTooltipTextToAdd, pusIconName);
    KDN_CHECK_HR_TRACE(hr, "KDNNavigUtil::GetRelevantInfoStrings");
    KDNErrorUtil::ForgetError(hr);
  }
  if (piIconMaskX && piIconMaskY) {
    *piIconMaskX = 12;
    *piIconMaskY = 12;
  }
  if (piIconMaskMode) *piIconMaskMode = 1;
  KDN_RETURN_OK;
}

// Cuts each of the three PDM texts down to the variant for the document's state. The state is
// worked out once and used for all three, so icon, node text and tooltip agree.
HRESULT KDNNavigUtil::GetRelevantInfoStrings(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                             const CATUnicodeString& usNodeText, const CATUnicodeString& usHelpText,
                                             const CATUnicodeString& usIconName, CATUnicodeString* pusNodeTextToAdd,
                                             CATUnicodeString* pusTooltipTextToAdd, CATUnicodeString* pusIconName) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetRelevantInfoStrings");
  KDN_CHECK_ASSERT(pusNodeTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusTooltipTextToAdd != NULL);
  KDN_CHECK_ASSERT(pusIconName != NULL);
  const int iNodeTextBar = usNodeText.SearchSubString("|");
  const int iHelpTextBar = usHelpText.SearchSubString("|");
  const int iIconNameBar = usIconName.SearchSubString("|");

  // The document's state is asked only when a variant depends on it.
  unsigned char bIsModified = FALSE, bIsNotSynchronized = FALSE;
  // A modified document is not checked for synchronization, since modified wins over not
  // synchronized in GetRelevantInfoString. Without a bar or a document both flags stay FALSE, and
  // a failed query sets its flag back to FALSE, so the first variant is taken.
  if ((iNodeTextBar >= 0 || iHelpTextBar >= 0 || iIconNameBar >= 0) && pDoc) {
    HRESULT hr = KDNDocUtil::DocumentIsModifiedInSession(pDoc, &bIsModified);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::DocumentIsModifiedInSession");
      KDNErrorUtil::ForgetError(hr);
      bIsModified = FALSE;
    } else if (!bIsModified) {
      hr = KDNDocUtil::DocumentIsNotSynchronized(spIPdmNode, pDoc, &bIsNotSynchronized, TRUE);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::DocumentIsNotSynchronized");
        KDNErrorUtil::ForgetError(hr);
        bIsNotSynchronized = FALSE;
      }
    }
  }
  HRESULT hr = GetRelevantInfoString(usNodeText, iNodeTextBar, bIsModified, bIsNotSynchronized, pusNodeTextToAdd);
  KDN_CHECK_HR(hr, "KDNNavigUtil::GetRelevantInfoString");
  hr = GetRelevantInfoString(usHelpText, iHelpTextBar, bIsModified, bIsNotSynchronized, pusTooltipTextToAdd);
  KDN_CHECK_HR(hr, "KDNNavigUtil::GetRelevantInfoString");
  hr = GetRelevantInfoString(usIconName, iIconNameBar, bIsModified, bIsNotSynchronized, pusIconName);
  KDN_CHECK_HR(hr, "KDNNavigUtil::GetRelevantInfoString");
  KDN_RETURN_OK;
}

HRESULT KDNNavigUtil::GetRelevantInfoString(const CATUnicodeString& usValue, int iSeparatorPosition,
                                            CATBoolean bIsModified, CATBoolean bIsNotSynchronized,
                                            CATUnicodeString* pusCad) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetRelevantInfoString");
  KDN_CHECK_ASSERT(pusCad != NULL);
  if (iSeparatorPosition < 0) {
    *pusCad = usValue;
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString Variants;
  const HRESULT hr = KDNStringUtil::ConvertStringToList(usValue, "|", &Variants);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  // For "A|B|C" a modified document gets "B", an unsynchronized one "C" and the others "A". With
  // only "A|B" and an unsynchronized document the choice 3 exceeds the 2 variants, and *pusCad
  // keeps what the caller had in it.
  const int iChosen = bIsModified ? 2 : (bIsNotSynchronized ? 3 : 1);
  if (iChosen <= Variants.Size()) *pusCad = Variants[iChosen];
  KDN_RETURN_OK;
}

// Second way to a product's PDM node: through the relation node in the file structure to the
// object at its right end. Failure is also the plain answer for "no node", so the caller forgets
// it.
HRESULT KDNNavigUtil::GetPdmNodeByLink(const KDNILinkToKdn_var& spILinkToKdn, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNNavigUtil::GetPdmNodeByLink");
  KDN_CHECK_VAR(spILinkToKdn);
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  CATBoolean bExists = FALSE, bNameOrVersionDiffers = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRelation;
  HRESULT hr = spILinkToKdn->FileStrucPdmNodeExists(&bExists, &spIPdmNodeOnRelation, &bNameOrVersionDiffers);
  // A relation reported with a differing name or version counts as none, so the product is then
  // shown as not in PDM.
  if (SUCCEEDED(hr) && bExists && !bNameOrVersionDiffers && !!spIPdmNodeOnRelation) {
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnRight;
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRight);
    KDN_CHECK_VAR(spIPdmNodeOnRight);
    *pspIPdmNode = spIPdmNodeOnRight;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE("the product has no PDM node");
  KDN_RETURN_FAIL;
}
