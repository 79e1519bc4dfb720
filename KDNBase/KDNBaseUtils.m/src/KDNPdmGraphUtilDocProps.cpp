// CATIA document properties from PDM: the document of a CATIA file node in
// the session, what the system needs to know of a file node, and the drawing
// attributes compared with and written into a drawing.

#include "CATDocument.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListOfInt.h"
#include "CATUnicodeString.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNPdmGraphDrawingCheck.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// Whether the failure carries an error object (a plain failure does not).
bool DpCarriesError(HRESULT hr) {
  // The error object only serves as a yes or no here, so the reference the lookup handed over is
  // released at once. Callers use the answer to tell a real fault from a plain "not found", since
  // both arrive as a failed HRESULT.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  pError->Release();
  return true;
}

// Searches the session for the document of the path; *pbFound tells whether
// one was found. A search that cannot run is a failure (traced), not an
// answer.
HRESULT DpSearchSession(const CATUnicodeString& usPath, CATDocument** ppDocument, CATBoolean bRecogniseCgr,
                        CATBoolean* pbFoundAsCgr, CATBoolean* pbFound) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
  *pbFound = FALSE;
  // The search fills an unsigned char while the callers hold a CATBoolean, so the flag passes
  // through a local of the right type. The local also lets pbFoundAsCgr be NULL without the search
  // having to deal with it.
  unsigned char bFoundAsCgr = FALSE;
  const HRESULT hr =
      KDNFileUtil::FindDocumentInSession(usPath, ppDocument, bRecogniseCgr, &bFoundAsCgr);
  // The caller's pointer is cleared so that a failed search cannot leave a half-set document
  // behind. *pbFound is already FALSE at this point, while *pbFoundAsCgr is not written on this
  // path.
  if (FAILED(hr)) {
    *ppDocument = NULL;
    KDN_CHECK_HR(hr, "KDNFileUtil::FindDocumentInSession");
  }
  // The CGR flag counts only together with a document: if the search sets it but delivers no
  // document, the caller still gets FALSE.
  if (pbFoundAsCgr) *pbFoundAsCgr = (*ppDocument && bFoundAsCgr) ? TRUE : FALSE;
  *pbFound = *ppDocument ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The drawing attributes of the node written from PDM into the drawing
// (pOnlyNames: those alone), the drawing the given one or the node's document
// in the session.
HRESULT DpWriteDrawingAttributes(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatDrw, CATDocument* pDocument,
                                 const CATListValCATUnicodeString* pOnlyNames) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateCatDrawingProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatDrw);
  // pDocument is a by-value copy, so a document found here serves this call only and does not
  // reach the caller. Entering the branch only with NULL also meets the lookup's precondition that
  // the pointer it fills is NULL beforehand.
  if (!pDocument) {
    const HRESULT hr = KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(spIPdmObjNodeOnCatDrw, &pDocument, FALSE, NULL);
    // Every lookup failure becomes a plain one here, including one that carries an error, such as
    // a missing path. The error is traced and dropped first, so UpdateCatDrawingProperties can
    // take the result as "not in the session".
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the drawing is not in the session: nothing is written");
      KDN_RETURN_FAIL;
    }
  }
  const KDNIPdmNode_var spIPdmNodeOnCatDrw(spIPdmObjNodeOnCatDrw);
  KDN_CHECK_VAR(spIPdmNodeOnCatDrw);
  // Unlike the lookup above, a failure of the write itself keeps its error on the way out. That
  // difference is what lets the caller separate "nothing to write into" from "writing went wrong".
  const HRESULT hr =
      KDNDrawingUtil::SetDrawingAttributesFromPdm(spIPdmNodeOnCatDrw, pDocument, KDN_DRW_ATTR_MODIF_ALL, NULL, pOnlyNames);
  KDN_CHECK_HR(hr, "KDNDrawingUtil::SetDrawingAttributesFromPdm");
  KDN_RETURN_OK;
}

// Whether the document is given or the node's document is in the session
// (the checks of the property updates that write nothing).
bool DpDocumentThere(const KDNIPdmObjNode_var& spIPdmObjNode, CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::DpDocumentThere");
  // A given document settles the question without a search and without a look at the node.
  // Otherwise the lookup fills the local copy of the pointer, which is then dropped, as only the
  // yes or no matters.
  if (pDocument) return true;
  const HRESULT hr = KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(spIPdmObjNode, &pDocument, FALSE, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the document is not in the session");
    return false;
  }
  return true;
}

}  // namespace

// Turns the node into its exchange-folder path and looks that path up in the session. Callers must
// tell two failures apart: one with an error object means the node, the arguments or the path were
// unusable, a plain one means no document was found. KDNCheckDrawingPropertiesInSession relies on
// this split.
HRESULT KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                                      CATDocument** ppDocument, CATBoolean bRecogniseCgr,
                                                      CATBoolean* pbFoundAsCgr) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  // The caller has to set its pointer to NULL before the call; a pointer left over from an earlier
  // lookup is rejected rather than overwritten.
  KDN_CHECK_ASSERT(*ppDocument == NULL);
  CATUnicodeString usPath;
  const HRESULT hr = KDNFileUtil::GetCatiaFileExMapPath(KDNIPdmNode_var(spIPdmObjNodeOnCatiaFileNode), &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
  CATBoolean bFound = FALSE;
  const HRESULT hrSearch = DpSearchSession(usPath, ppDocument, bRecogniseCgr, pbFoundAsCgr, &bFound);
  if (FAILED(hrSearch)) {
    // Callers read a plain failure as "not in the session"; the failed
    // search is in the trace.
    KDN_CHECK_HR_TRACE(hrSearch, "KDNFileUtil::FindDocumentInSession");
    KDNErrorUtil::ForgetError(hrSearch);
  }
  // bFound is FALSE both after a search without a hit and after a search that failed, so both
  // leave by the same plain failure.
  if (!bFound) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// Each output is optional, and a NULL pointer skips the work behind it, so callers pay only for
// what they ask. The first failure ends the call, and outputs filled before it keep their values.
// bRecogniseCgr and pbFoundAsCgr take effect only when pbDocumentInSession is given too.
HRESULT KDNPdmGraphUtil::GetCatiaFileNodeInformation(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                                     CATUnicodeString* pusCatiaFileName,
                                                     CATUnicodeString* pusCatiaDocType,
                                                     CATUnicodeString* pusLastModificationInPdm,
                                                     CATUnicodeString* pusLastModificationInExMap,
                                                     CATBoolean* pbDocumentInSession, CATBoolean bRecogniseCgr,
                                                     CATBoolean* pbFoundAsCgr) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaFileNodeInformation");
  const KDNINodeAttributes_var spINodeAttributesOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spINodeAttributesOnCatiaFileNode);
  const KDNIPdmNode_var spIPdmNodeOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  HRESULT hr = S_OK;
  if (pusCatiaFileName) {
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnCatiaFileNode, pusCatiaFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  }
  if (pusCatiaDocType) {
    CATUnicodeString usClassName;
    hr = spIPdmNodeOnCatiaFileNode->GetClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIPdmNodeOnCatiaFileNode->GetClassName");
    hr = KDNPdmSessionUtil::CatDocTypePdmToCat(usClassName, pusCatiaDocType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypePdmToCat");
    // The type derived from the class name stands unless both conditions hold and the object has
    // no file; then it is replaced by CATProduct, whatever the class mapped to.
    if (KDNSchemaUtil::CheckForCadOwner() && spIPdmNodeOnCatiaFileNode->BelongsToExternalAuthoringTool()) {
      // Such an object without a file is named "<part number>.CATProduct".
      unsigned char bHasFile = FALSE;
      hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnCatiaFileNode, &bHasFile);
      // A file query that fails is treated as "no file" instead of ending the call, so the type
      // becomes CATProduct in that case as well.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::PdmDocumentHasFile");
        KDNErrorUtil::ForgetError(hr);
        bHasFile = FALSE;
      }
      if (!bHasFile) *pusCatiaDocType = "CATProduct";
    }
  }
  if (pusLastModificationInPdm) {
    hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNodeOnCatiaFileNode,
                                                                      pusLastModificationInPdm);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
  }
  if (pusLastModificationInExMap) {
    const KDNINode_var spINodeOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
    KDN_CHECK_VAR(spINodeOnCatiaFileNode);
    hr = KDNFileUtil::GetLastModificationFromCatiaFileKdnNode(spIPdmNodeOnCatiaFileNode,
                                                                               pusLastModificationInExMap);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetLastModificationFromCatiaFileKdnNode");
  }
  if (pbDocumentInSession) {
    CATUnicodeString usPath;
    hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmNodeOnCatiaFileNode, &usPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
    CATDocument* pDocument = NULL;
    // Here "not in the session" is a normal answer: the call succeeds with *pbDocumentInSession
    // FALSE. A search that could not run is returned as a failure, whereas
    // GetCatiaDocumentPtrInSession folds it into "not found".
    hr = DpSearchSession(usPath, &pDocument, bRecogniseCgr, pbFoundAsCgr, pbDocumentInSession);
    KDN_CHECK_HR(hr, "KDNFileUtil::FindDocumentInSession");
  }
  KDN_RETURN_OK;
}

// Compares the drawing attributes in PDM with those in the open drawing and sorts the differences
// by update direction: some are reported in pChangedDrwPropertiesInfo, others are written straight
// into the drawing. Success with an untouched info object means there is nothing to report.
HRESULT KDNCheckDrawingPropertiesInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                           KDNChangedCatiaPropertiesInfo* pChangedDrwPropertiesInfo) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::CheckCatDrawingProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  KDN_CHECK_ASSERT(pChangedDrwPropertiesInfo != NULL);
  const KDNIPdmNode_var spIPdmNodeOnFileObj(spIPdmObjNodeOnFileObj);
  KDN_CHECK_VAR(spIPdmNodeOnFileObj);
  CATUnicodeString usCatiaFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileObj, &usCatiaFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");

  // The object's own drawing in the session, whichever window is current.
  CATDocument* pDrwDoc = NULL;
  hr = KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(spIPdmObjNodeOnFileObj, &pDrwDoc, FALSE, NULL);
  // A failure with an error is one (no exchange-folder path); a plain one
  // says the document is not in the session.
  if (FAILED(hr) && DpCarriesError(hr)) KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
  if (FAILED(hr) || !pDrwDoc) {
    KDN_TRACE("'", usCatiaFileName, "' is not open: no parameter can have changed");
    KDN_RETURN_OK;
  }

  CATListValCATUnicodeString DrwAttrNameList, DrwAttrValueListFromPdm;
  hr = KDNInfoUtil::GetDrawingAttrsFromPdm(spIPdmNodeOnFileObj, &DrwAttrNameList,
                                                            &DrwAttrValueListFromPdm);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetDrawingAttrsFromPdm");
  CATListValCATUnicodeString DrwAttrValueListFromCatDrw;
  CATListOfInt DrwAttrFlags;
  hr = KDNDrawingUtil::GetParameterFromDrawing(pDrwDoc, DrwAttrNameList, &DrwAttrValueListFromCatDrw,
                                                             &DrwAttrFlags);
  KDN_CHECK_HR(hr, "KDNDrawingUtil::GetParameterFromDrawing");
  // The three lists are read in parallel by one index, counted from 1, so unequal lengths would
  // pair a name with the value of another attribute.
  KDN_CHECK_ASSERT(DrwAttrValueListFromCatDrw.Size() == DrwAttrValueListFromPdm.Size());
  KDN_CHECK_ASSERT(DrwAttrFlags.Size() == DrwAttrValueListFromPdm.Size());
  KDN_CHECK_ASSERT(DrwAttrNameList.Size() == DrwAttrValueListFromPdm.Size());

  CATListValCATUnicodeString ChangedNames, ChangedValues, PdmToCadNames;
  for (int i = 1; i <= DrwAttrValueListFromPdm.Size(); i++) {
    const CATUnicodeString& usName = DrwAttrNameList[i];
    const CATUnicodeString& usCatiaValue = DrwAttrValueListFromCatDrw[i];
    const CATUnicodeString& usPdmValue = DrwAttrValueListFromPdm[i];
    CATUnicodeString usDirection;
    unsigned char bDefined = FALSE;
    // The direction is fetched before the values are compared, so a failed lookup ends the check
    // even for an attribute whose values agree.
    hr = KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection(usName, &usDirection, &bDefined);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDrawingAttributeUpdateDirection");
    if (usCatiaValue == usPdmValue) continue;
    // Take PDM value "A" and drawing value "B". With direction "CadToPdm" and flag 1, the name and
    // "B" are reported; with the same direction and another flag, the difference is passed over.
    // With "PdmToCad" the name is queued for writing, whatever the flag.
    if (DrwAttrFlags[i] == 1 && (usDirection == "" || usDirection == "CadToPdm")) {
      ChangedNames.Append(usName);
      ChangedValues.Append(usCatiaValue);
    } else if (usDirection == "PdmToCad") {
      PdmToCadNames.Append(usName);
    }
  }

  // PDM wins for these: written once, and only these, so that a value the
  // user changed in CATIA for another attribute stays in the drawing.
  if (PdmToCadNames.Size() > 0) {
    // This comes before the early return below, so a drawing with only "PdmToCad" differences is
    // still updated. A failed write is traced and dropped, and the changes found in the drawing
    // are reported all the same.
    hr = DpWriteDrawingAttributes(spIPdmObjNodeOnFileObj, pDrwDoc, &PdmToCadNames);
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::UpdateCatDrawingProperties");
    KDNErrorUtil::ForgetError(hr);
  }

  if (ChangedNames.Size() == 0) KDN_RETURN_OK;
  pChangedDrwPropertiesInfo->SetPdmProdStrucNode(spIPdmNodeOnFileObj);
  CATUnicodeString usChangedNames, usChangedValues;
  // Both strings are built before either is appended, so a failed conversion cannot leave names in
  // the info object without their values.
  hr = KDNStringUtil::ConvertKdnInfoStringList(ChangedNames, &usChangedNames);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
  hr = KDNStringUtil::ConvertKdnInfoStringList(ChangedValues, &usChangedValues);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
  // Names and values go out as two separate properties matched only by position: the n-th value
  // belongs to the n-th name. Both lists must therefore grow together in the loop above.
  pChangedDrwPropertiesInfo->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr(), usChangedNames);
  pChangedDrwPropertiesInfo->AppendChangedCatiaProperty(KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr(),
                                                        usChangedValues);
  KDN_RETURN_OK;
}

// Writes without a name filter. With a NULL document the drawing is looked up in the session,
// which is how UpdateCatiaFileAttrsFromPdm calls it; that caller traces a failure and carries on.
HRESULT KDNPdmGraphUtil::UpdateCatDrawingProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatDrw,
                                                    CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateCatDrawingProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatDrw);
  const HRESULT hr = DpWriteDrawingAttributes(spIPdmObjNodeOnCatDrw, pDocument, NULL);
  // A plain failure is passed on quietly as "drawing not in the session"; one with an error goes
  // through the check below, which keeps the error for the caller.
  if (FAILED(hr) && !DpCarriesError(hr)) KDN_RETURN_FAIL;
  KDN_CHECK_HR(hr, "DpWriteDrawingAttributes");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::UpdateCATProcessProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCATProcess,
                                                    CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateCATProcessProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnCATProcess);
  // A missing document gives the same plain failure as for a drawing, so callers can read the
  // result alike for both kinds of file.
  if (!DpDocumentThere(spIPdmObjNodeOnCATProcess, pDocument)) KDN_RETURN_FAIL;
  const KDNIPdmNode_var spIPdmNodeOnCATProcess(spIPdmObjNodeOnCATProcess);
  KDN_CHECK_VAR(spIPdmNodeOnCATProcess);
  KDN_RETURN_OK;
}

// Success says that the node is usable and that a document was given or found in the session;
// neither of them is changed by the call.
HRESULT KDNPdmGraphUtil::UpdateCatalogProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatalog,
                                                 CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdateCatalogProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatalog);
  if (!DpDocumentThere(spIPdmObjNodeOnCatalog, pDocument)) KDN_RETURN_FAIL;
  const KDNIPdmNode_var spIPdmNodeOnCatalog(spIPdmObjNodeOnCatalog);
  KDN_CHECK_VAR(spIPdmNodeOnCatalog);
  KDN_RETURN_OK;
}
