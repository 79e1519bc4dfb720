// The attribute dialog of a new PDM item: which auxiliary drawing of a part
// the entered values name, and whether the part the server's last answer
// named is this dialog's.

#include "CATIProduct.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNStringUtil.h"

// Matches the dialog's entered values against PDM objects, and its CATIA node against the part
// number in the server's last exception info. Both checks answer through an output flag and keep
// the HRESULT for failures. The drawing check needs both forms built, because the part form
// decides whether the drawings are searched at all. The part number check starts from FALSE and
// keeps it whenever a piece of information it needs is absent.
HRESULT KDNCreateClassAttrsDialog::CheckAuxFileDlgAttrs(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                        const CATListValCATBaseUnknown_var& lAuxDrwFilePdmNodes,
                                                        unsigned char* pbFoundAuxDrwWithEqualIdAttrs,
                                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnAuxDrwWithEqualIdAttrs) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CheckAuxFileDlgAttrs");
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDN_CHECK_ASSERT(pbFoundAuxDrwWithEqualIdAttrs != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListContPart != NULL);

  // The part form must describe that part; else the drawings are none of
  // this dialog's business and the caller's answer stays.
  unsigned char bEqual = TRUE;
  KDN_CHECK_HR(KDNDialogUtil::CompareIdentifyingAttributes(m_pFormAttrListContPart, spIPdmObjNodeOnPart, &bEqual),
               "KDNDialogUtil::CompareIdentifyingAttributes");
  if (!bEqual) {
    KDN_TRACE("the part form does not describe the part");
    // This success return writes neither output, so the caller must give the flag a value before
    // the call.
    KDN_RETURN_OK;
  }
  // CATIA lists count from 1, hence the inclusive bound. The first match ends the search: if
  // drawings 2 and 3 both match, 2 is returned. An empty list ends in FALSE.
  for (int i = 1; i <= lAuxDrwFilePdmNodes.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNodeOnAuxDrwFile(lAuxDrwFilePdmNodes[i]);
    KDN_CHECK_VAR(spIPdmObjNodeOnAuxDrwFile);
    bEqual = TRUE;
    KDN_CHECK_HR(KDNDialogUtil::CompareIdentifyingAttributes(m_pFormAttrListCont, spIPdmObjNodeOnAuxDrwFile, &bEqual),
                 "KDNDialogUtil::CompareIdentifyingAttributes");
    if (!bEqual) continue;
    KDN_TRACE("auxiliary drawing ", i, " has the entered identifying values");
    *pbFoundAuxDrwWithEqualIdAttrs = TRUE;
    // The node output is optional and written only on a match; after a FALSE answer it still holds
    // what the caller put in.
    if (pspIPdmObjNodeOnAuxDrwWithEqualIdAttrs) {
      *pspIPdmObjNodeOnAuxDrwWithEqualIdAttrs = spIPdmObjNodeOnAuxDrwFile;
      KDN_CHECK_VAR(*pspIPdmObjNodeOnAuxDrwWithEqualIdAttrs);
    }
    KDN_RETURN_OK;
  }
  *pbFoundAuxDrwWithEqualIdAttrs = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::CheckIsCurrentlyProcessedPartNumber(unsigned char* pbIsCurrentlyProcessedPartNumber) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CheckIsCurrentlyProcessedPartNumber");
  KDN_CHECK_ASSERT(pbIsCurrentlyProcessedPartNumber != NULL);
  *pbIsCurrentlyProcessedPartNumber = FALSE;
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) {
    KDN_TRACE("m_spIPdmUpdCtx == NULL_var, returning");
    KDN_RETURN_OK;
  }
  // "NAME=VALUE": only the value is compared.
  const CATUnicodeString usInfoFromServer = spIPdmUpdCtx->GetSoapExceptionInfoFromServer();
  CATUnicodeString usName, usValue;
  if (usInfoFromServer != "") {
    const HRESULT hrSplit = KDNStringUtil::StringToNameValue(usInfoFromServer, &usName, &usValue, "=");
    if (FAILED(hrSplit)) {
      KDN_CHECK_HR_TRACE(hrSplit, "KDNStringUtil::StringToNameValue");
      KDNErrorUtil::ForgetError(hrSplit);
      // A failed split counts as no information: with both strings emptied, the test below returns
      // before anything is compared.
      usName = usValue = "";
    }
  }
  KDN_TRACE("usInfoFromServer:'", usInfoFromServer, "': '", usName, "' -> '", usValue, "'");
  // Stopping at an empty value also keeps it from matching a product whose part number is empty.
  if (usName == "" || usValue == "") KDN_RETURN_OK;
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  const HRESULT hrNode = GetCatiaNodeForSyncPtr("KDNCreateClassAttrsDialog::PerformCreate", &pCatiaNodeForSync);
  if (FAILED(hrNode) || !pCatiaNodeForSync) {
    KDN_TRACE("GetCatiaNodeForSyncPtr not successful !");
    KDNErrorUtil::ForgetError(hrNode);
    KDN_RETURN_OK;
  }
  const CATIProduct_var spIProductOnNode = pCatiaNodeForSync->GetPsnNode();
  // A node without a product, such as a drawing's, has no part number to compare, so the answer
  // stays FALSE.
  if (!spIProductOnNode) KDN_RETURN_OK;
  const CATUnicodeString usPartNumberOfCurrentDlg = spIProductOnNode->GetPartNumber();
  // The match is exact, including case: for "ID=A-10" a product numbered "A-10" gives TRUE, "a-10"
  // gives FALSE.
  if (usPartNumberOfCurrentDlg == usValue) {
    KDN_TRACE("'", usPartNumberOfCurrentDlg, "' -> same part number");
    *pbIsCurrentlyProcessedPartNumber = TRUE;
  } else {
    KDN_TRACE("'", usPartNumberOfCurrentDlg, "' -> not the same part number");
  }
  KDN_RETURN_OK;
}
