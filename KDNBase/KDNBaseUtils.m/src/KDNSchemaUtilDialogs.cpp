// Sizes, colours and switches of the dialogs and windows, from the current
// schema. The schema keeps the texts as written; they are converted, and
// replaced by their defaults, at every call.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

// The part number of the CATProduct template, read on the first call.
CATUnicodeString KDNSchemaUtil::s_usCatPrdTemplPartNumber;
// Tells "not asked yet" from "asked, and the text is empty". The text alone could not, since an
// empty part number is a valid result that is kept.
unsigned char KDNSchemaUtil::s_CatPrdTemplPartNumberIsInitialized = 0;

// Shows the pattern most getters here follow: check the output pointers, fetch the current schema,
// let it fill the outputs, and pass a failure on to the caller.
HRESULT KDNSchemaUtil::GetQryDlgDimensions(int* piAttributeFrameHeight, int* piAttributeFrameWidth,
                                           int* piResultListHeight, int* piResultListWidth) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetQryDlgDimensions");
  KDN_CHECK_ASSERT(piAttributeFrameHeight != NULL);
  KDN_CHECK_ASSERT(piAttributeFrameWidth != NULL);
  KDN_CHECK_ASSERT(piResultListHeight != NULL);
  KDN_CHECK_ASSERT(piResultListWidth != NULL);
  // The schema is fetched anew in each call and not kept here, because ForgetCurrentSchema can
  // drop the current one between two calls. The pointer is borrowed and must not be deleted.
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  // GetCurrentSchemaPtr reports success only with a schema that is not NULL, so once this check
  // has passed pSchema can be used without a further test. The first call in a process may have to
  // read the schema file, so even a plain size query can fail with a read error.
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetQueryDialogDimensions(piAttributeFrameHeight, piAttributeFrameWidth, piResultListHeight,
                                         piResultListWidth);
  KDN_CHECK_HR(hr, "pSchema->GetQueryDialogDimensions");
  KDN_RETURN_OK;
}

// One entry point for two kinds of window: the flag chooses whether the colour comes from the
// compare-structure settings or from the general window colour. The three components go to the
// caller as the schema delivers them, with no scaling or range check here.
HRESULT KDNSchemaUtil::GetKdnWindowBackgroundColor(float* pRed, float* pGreen, float* pBlue,
                                                   unsigned char bCompareStructureWindow) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetKdnWindowBackgroundColor");
  KDN_CHECK_ASSERT(pRed != NULL);
  KDN_CHECK_ASSERT(pGreen != NULL);
  KDN_CHECK_ASSERT(pBlue != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // Any non-zero flag selects the compare-structure window.
  if (bCompareStructureWindow) {
    // No node colour is asked for, so no colour name can fail the call.
    hr = pSchema->GetCompareStructureWindowInformation(pRed, pGreen, pBlue, NULL, NULL, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "pSchema->GetCompareStructureWindowInformation");
  } else {
    hr = pSchema->GetKdnWindowColor(pRed, pGreen, pBlue);
    KDN_CHECK_HR(hr, "pSchema->GetKdnWindowColor");
  }
  KDN_RETURN_OK;
}

// Passes the pointers through without checking them, unlike the getters above.
// GetKdnWindowBackgroundColor relies on the schema accepting NULL for the last five, so a change
// to the schema's method must keep that possible.
HRESULT KDNSchemaUtil::GetCompareStructureWindowInformation(
    float* pRed, float* pGreen, float* pBlue, unsigned char* pbShowSameChildNodes, unsigned int* pAdditionalNodesColor,
    unsigned int* pMissingNodesColor, unsigned int* pSameNodesDifferentVersionColor, unsigned int* pSameNodesColor) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCompareStructureWindowInformation");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetCompareStructureWindowInformation(pRed, pGreen, pBlue, pbShowSameChildNodes, pAdditionalNodesColor,
                                                     pMissingNodesColor, pSameNodesDifferentVersionColor,
                                                     pSameNodesColor);
  KDN_CHECK_HR(hr, "pSchema->GetCompareStructureWindowInformation");
  KDN_RETURN_OK;
}

// The output pointers are not checked here either; they reach the schema's method just as the
// caller gave them.
HRESULT KDNSchemaUtil::GetBomPosFor2DProdDialogInfo(int* piTableWidth, int* piTableLineCount, int* piFirstColumnWidth,
                                                    int* piSecondColumnWidth) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetBomPosFor2DProdDialogInfo");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetBomPosFor2DProdDialogInfo(piTableWidth, piTableLineCount, piFirstColumnWidth, piSecondColumnWidth);
  KDN_CHECK_HR(hr, "pSchema->GetBomPosFor2DProdDialogInfo");
  KDN_RETURN_OK;
}

// Hands all seven outputs to the schema in one call. When that call fails, its error is returned
// and nothing is reset here, so callers should not use the outputs without testing the result.
HRESULT KDNSchemaUtil::GetDuplicateStructureDialogInfo(unsigned char* pbOnlySelectRootNode, int* piHeight, int* piWidth,
                                                       int* piMaxAttrLength, unsigned char* pbIncludeParts,
                                                       unsigned char* pbIncludeDrawings,
                                                       CATUnicodeString* pusServerMethod) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDuplicateStructureDialogInfo");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetDuplicateStructureDialogInfo(pbOnlySelectRootNode, piHeight, piWidth, piMaxAttrLength,
                                                pbIncludeParts, pbIncludeDrawings, pusServerMethod);
  KDN_CHECK_HR(hr, "pSchema->GetDuplicateStructureDialogInfo");
  KDN_RETURN_OK;
}

// The number is passed on as the schema gives it. No lower limit is applied here, so a caller that
// divides by it or steps a loop with it has to handle zero itself.
HRESULT KDNSchemaUtil::GetDuplicateStructureRequestSize(int* piDuplicateStructureRequestSize) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDuplicateStructureRequestSize");
  KDN_CHECK_ASSERT(piDuplicateStructureRequestSize != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetDuplicateStructureRequestSize(piDuplicateStructureRequestSize);
  KDN_CHECK_HR(hr, "pSchema->GetDuplicateStructureRequestSize");
  KDN_RETURN_OK;
}

// The flag is not set to a default before the schema is fetched: if there is no schema, the
// caller's variable keeps its former value.
HRESULT KDNSchemaUtil::GetStructureDialogDisableSettings(unsigned char* pbStructureDialogDisableSettings) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetStructureDialogDisableSettings");
  KDN_CHECK_ASSERT(pbStructureDialogDisableSettings != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetStructureDialogDisableSettings(pbStructureDialogDisableSettings);
  KDN_CHECK_HR(hr, "pSchema->GetStructureDialogDisableSettings");
  KDN_RETURN_OK;
}

// The session can overrule the schema: with a BOM part structure the answer is 1 whatever the
// schema's own setting says.
HRESULT KDNSchemaUtil::GetUseStructureDialog(unsigned char* pbUseStructureDialog) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetUseStructureDialog");
  KDN_CHECK_ASSERT(pbUseStructureDialog != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  // The schema is required before the session is asked, so without one the call fails even where
  // the BOM rule would have settled the answer.
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // A BOM part structure is always duplicated through the structure dialog.
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    *pbUseStructureDialog = 1;
    KDN_RETURN_OK;
  }
  hr = pSchema->GetUseStructureDialog(pbUseStructureDialog);
  KDN_CHECK_HR(hr, "pSchema->GetUseStructureDialog");
  KDN_RETURN_OK;
}

// Both values come from a single schema call and both pointers are required, so a caller
// interested in one of them must still supply the other.
HRESULT KDNSchemaUtil::GetSetSyncInfoDialogData(int* pSetSyncInfoDialogDlgNbOfAttrs,
                                                unsigned char* pbSetSyncInfoDialogAdditionalValuesPossible) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSetSyncInfoDialogData");
  KDN_CHECK_ASSERT(pSetSyncInfoDialogDlgNbOfAttrs != NULL);
  KDN_CHECK_ASSERT(pbSetSyncInfoDialogAdditionalValuesPossible != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetSetSyncInfoDialogData(pSetSyncInfoDialogDlgNbOfAttrs, pbSetSyncInfoDialogAdditionalValuesPossible);
  KDN_CHECK_HR(hr, "pSchema->GetSetSyncInfoDialogData");
  KDN_RETURN_OK;
}

// The display string is shown unless the schema says exactly "false". A missing setting that
// arrives as empty text gives 1, and so does a text such as "0" or "no".
HRESULT KDNSchemaUtil::ShowDisplayStringInListView(unsigned char* pbShowDisplayString) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::ShowDisplayStringInListView");
  KDN_CHECK_ASSERT(pbShowDisplayString != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pbShowDisplayString = pSchema->GetShowDisplayStringInListView() == "false" ? 0 : 1;
  KDN_RETURN_OK;
}

// Returns a reference to the static text, not a copy, and has no way to report an error: an empty
// text stands both for a failure and for a template without a part number.
const CATUnicodeString& KDNSchemaUtil::GetCatPrdTemplPartNumber() {
  // Later calls leave here, before the debug scope and without touching the schema.
  if (s_CatPrdTemplPartNumberIsInitialized) return s_usCatPrdTemplPartNumber;
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatPrdTemplPartNumber");
  // Asked once for the process: a first call without a schema keeps the
  // empty text.
  s_CatPrdTemplPartNumberIsInitialized = 1;
  // The four NULLs stand for template details that are not wanted here; the part number is written
  // straight into the static text.
  HRESULT hr = GetTemplateFileInformation(NULL, NULL, NULL, NULL, &s_usCatPrdTemplPartNumber);
  // A failed call may have left something in the static text, so it is emptied. The flag stays
  // set, which means the failure is not retried and later callers get the empty text at once.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetTemplateFileInformation");
    s_usCatPrdTemplPartNumber = "";
  }
  KDN_TRACE("CATProduct template part number '", s_usCatPrdTemplPartNumber, "'");
  // The same object is returned as on the early exit, so references handed out by earlier calls
  // stay valid and show the same text.
  return s_usCatPrdTemplPartNumber;
}
