// The forms of the dialog the server asked for: the schema's "Register"
// form of the CATIA file's class, or, with the server's dynamic-dialog
// method, the forms and values the server computes for the file ("Primary")
// and its corresponding part ("Secondary").

#include "KDNDebugUtil.h"
#include "KDNDialogExchangeTables.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncPartMgrDialogInfo.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetSyncDialogDefinitions(KDNSyncPartMgrDialogInfo* pDialogInfo) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetSyncDialogDefinitions");
  KDN_CHECK_ASSERT(pDialogInfo != NULL);
  CATUnicodeString usDialogInfoContext;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetDialogInfoContext(&m_spIPdmUpdCtx, &usDialogInfoContext),
               "KDNUserInterfaceUtil::GetDialogInfoContext");

  if (!KDNUserInterfaceUtil::DoDynamicUpdate(usDialogInfoContext)) {
    KDNSchemaForm* pRegisterForm = nullptr;
    const HRESULT hrForm =
        KDNSchemaUtil::GetFormPtr(pDialogInfo->usCatiaFilePdmClassName, usFORMNAME_REGISTER, &pRegisterForm);
    if (FAILED(hrForm)) {
      KDN_CHECK_HR_TRACE(hrForm, "KDNSchemaUtil::GetFormPtr");
      KDNErrorUtil::ForgetError(hrForm);
      pRegisterForm = nullptr;
    }
    pDialogInfo->pPrimarySchemaForm = pRegisterForm;
    KDN_RETURN_OK;
  }

  KDNDialogExchangeTables Tables(10);
  KDN_CHECK_HR(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Primary", pDialogInfo->usCatiaFilePdmClassName,
                                                          usFORMNAME_REGISTER, nullptr, &Tables.Input, m_spIPdmUpdCtx),
               "KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
  if (pDialogInfo->usPartPdmClassName != "") {
    const HRESULT hrSecondary = KDNUserInterfaceUtil::AddDialogInfoEntryToHt(
        "Secondary", pDialogInfo->usPartPdmClassName, usFORMNAME_CREATE, nullptr, &Tables.Input, NULL_var);
    // Raised as an error, whatever kind the callee left.
    if (FAILED(hrSecondary))
      KDNErrorUtil::HResultFailedThrow(hrSecondary, "KDNUserInterfaceUtil::AddDialogInfoEntryToHt", __FILE__,
                                       __LINE__);
  }
  const HRESULT hrRetrieve =
      KDNUserInterfaceUtil::RetrieveUpdDlgInfo(Tables.Input, &m_spIPdmUpdCtx, &Tables.Layout, &Tables.Values);
  if (FAILED(hrRetrieve)) {
    KDN_CHECK_HR_TRACE(hrRetrieve, "KDNUserInterfaceUtil::RetrieveUpdDlgInfo");
    KDNErrorUtil::ForgetError(hrRetrieve);
  }

  KDNSchemaForm* pPrimaryForm = nullptr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&Tables.Layout, "Primary", &pPrimaryForm),
               "KDNHtUtil::GetValue");
  pDialogInfo->PrimaryServerForm.reset(pPrimaryForm);
  KDN_CHECK_ASSERT(pPrimaryForm != NULL);
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(Tables.Values, "Primary",
                                                                    &pDialogInfo->spPrimaryDlgAttrValues,
                                                                    &pDialogInfo->spPrimaryCtrlAttrValues),
               "KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  pDialogInfo->pPrimarySchemaForm = pPrimaryForm;

  // The part's form and values may be missing.
  KDNSchemaForm* pSecondaryForm = nullptr;
  const HRESULT hrSecondaryForm =
      KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&Tables.Layout, "Secondary", &pSecondaryForm);
  if (FAILED(hrSecondaryForm)) {
    KDNErrorUtil::ForgetError(hrSecondaryForm);
    pSecondaryForm = nullptr;
  }
  pDialogInfo->SecondaryServerForm.reset(pSecondaryForm);
  pDialogInfo->pSecondarySchemaForm = pSecondaryForm;
  const HRESULT hrSecondaryValues = KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(
      Tables.Values, "Secondary", &pDialogInfo->spSecondaryDlgAttrValues, &pDialogInfo->spSecondaryCtrlAttrValues);
  if (FAILED(hrSecondaryValues)) {
    KDNErrorUtil::ForgetError(hrSecondaryValues);
    pDialogInfo->spSecondaryDlgAttrValues = NULL_var;
    pDialogInfo->spSecondaryCtrlAttrValues = NULL_var;
  }
  pDialogInfo->bRetrievedFromServer = true;
  KDN_RETURN_OK;
}
