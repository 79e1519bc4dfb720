// The forms of a dialog of an update: the schema's "Register" form, or the
// forms and values the server's dynamic-dialog method answers for the
// dialog and the corresponding part.

#include "KDNDebugUtil.h"
#include "KDNDialogExchangeTables.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::GetUpdateDialogForms(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                   const KDNUpdateDialogFormsRequest& Request,
                                                   KDNUpdateDialogForms* pForms) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetUpdateDialogForms");
  KDN_CHECK_ASSERT(pForms != NULL);
  KDNIPdmUpdCtx_var spIPdmUpdCtxForServer = spIPdmUpdCtx;
  CATUnicodeString usDialogInfoContext;
  KDN_CHECK_HR(GetDialogInfoContext(&spIPdmUpdCtxForServer, &usDialogInfoContext),
               "KDNUserInterfaceUtil::GetDialogInfoContext");

  if (!DoDynamicUpdate(usDialogInfoContext)) {
    KDNSchemaForm* pRegisterForm = nullptr;
    const HRESULT hrForm = KDNSchemaUtil::GetFormPtr(Request.usPrimaryClass, usFORMNAME_REGISTER, &pRegisterForm);
    if (FAILED(hrForm)) {
      KDN_CHECK_HR_TRACE(hrForm, "KDNSchemaUtil::GetFormPtr");
      KDNErrorUtil::ForgetError(hrForm);
      pRegisterForm = nullptr;
    }
    pForms->pPrimarySchemaForm = pRegisterForm;
    KDN_RETURN_OK;
  }

  KDNDialogExchangeTables Tables(10);
  KDN_CHECK_HR(AddDialogInfoEntryToHt("Primary", Request.usPrimaryClass, Request.usPrimaryFormName,
                                      Request.pPrimaryFormAttrListCont, &Tables.Input, spIPdmUpdCtx),
               "KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
  if (Request.usSecondaryClass != "") {
    const HRESULT hrSecondary =
        AddDialogInfoEntryToHt("Secondary", Request.usSecondaryClass, Request.usSecondaryFormName,
                               Request.pSecondaryFormAttrListCont, &Tables.Input, NULL_var);
    if (FAILED(hrSecondary) && Request.bThrowSecondaryEntryFailure)
      KDNErrorUtil::HResultFailedThrow(hrSecondary, "KDNUserInterfaceUtil::AddDialogInfoEntryToHt", __FILE__, __LINE__);
    KDN_CHECK_HR(hrSecondary, "KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
  }
  const HRESULT hrRetrieve = RetrieveUpdDlgInfo(Tables.Input, &spIPdmUpdCtxForServer, &Tables.Layout, &Tables.Values);
  if (Request.bReturnRetrieveFailure) KDN_CHECK_HR(hrRetrieve, "KDNUserInterfaceUtil::RetrieveUpdDlgInfo");
  if (FAILED(hrRetrieve)) {
    KDN_CHECK_HR_TRACE(hrRetrieve, "KDNUserInterfaceUtil::RetrieveUpdDlgInfo");
    KDNErrorUtil::ForgetError(hrRetrieve);
  }

  KDNSchemaForm* pPrimaryForm = nullptr;
  KDN_CHECK_HR(TakeDialogOutputLayoutForm(&Tables.Layout, "Primary", &pPrimaryForm), "KDNHtUtil::GetValue");
  pForms->PrimaryServerForm.reset(pPrimaryForm);
  KDN_CHECK_ASSERT(pPrimaryForm != NULL);
  KDN_CHECK_HR(GetDialogOutputAttrValInfoFromHt(Tables.Values, "Primary", &pForms->spPrimaryDlgAttrValues,
                                                &pForms->spPrimaryCtrlAttrValues),
               "KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  pForms->pPrimarySchemaForm = pPrimaryForm;

  // The part's form and values may be missing.
  if (Request.bReadSecondaryAnswer) {
    KDNSchemaForm* pSecondaryForm = nullptr;
    const HRESULT hrSecondaryForm = TakeDialogOutputLayoutForm(&Tables.Layout, "Secondary", &pSecondaryForm);
    if (FAILED(hrSecondaryForm)) {
      KDNErrorUtil::ForgetError(hrSecondaryForm);
      KDN_TRACE("no 'Secondary' response (1)");
      pSecondaryForm = nullptr;
    }
    pForms->SecondaryServerForm.reset(pSecondaryForm);
    pForms->pSecondarySchemaForm = pSecondaryForm;
    const HRESULT hrSecondaryValues = GetDialogOutputAttrValInfoFromHt(
        Tables.Values, "Secondary", &pForms->spSecondaryDlgAttrValues, &pForms->spSecondaryCtrlAttrValues);
    if (FAILED(hrSecondaryValues)) {
      KDNErrorUtil::ForgetError(hrSecondaryValues);
      KDN_TRACE("no 'Secondary' response (2)");
      pForms->spSecondaryDlgAttrValues = NULL_var;
      pForms->spSecondaryCtrlAttrValues = NULL_var;
    }
  }
  pForms->bRetrievedFromServer = true;
  KDN_RETURN_OK;
}
