// The session's information list at the end of an action: shown, discarded
// when empty, and read by the code that reports an action's messages itself.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The session's information-list dialog, none made; null when there is none
// (a failure to find one is an answer, not an error). A session object that
// cannot be reached is the internal error.
HRESULT GetExistingInfoListDialog(KDNIGlobal_var* pspIGlobal, KDNInfoListDialog** ppInfoListDialog) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetExistingInfoListDialog");
  *ppInfoListDialog = nullptr;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(pspIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(*pspIGlobal);
  const HRESULT hr = (*pspIGlobal)->GetInfoListDialogPtr(ppInfoListDialog, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *ppInfoListDialog = nullptr;
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::InfoListDialogGetMessages(CATListValCATUnicodeString* pSoapResponseErrors,
                                                        CATListValCATUnicodeString* pUserErrors,
                                                        CATListValCATUnicodeString* pUserWarnings,
                                                        CATListValCATUnicodeString* pUserInformations,
                                                        bool* pbHasWarnings, bool* pbHasErrors) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::InfoListDialogGetMessages");
  KDN_CHECK_ASSERT(pSoapResponseErrors != NULL);
  KDN_CHECK_ASSERT(pUserErrors != NULL);
  KDN_CHECK_ASSERT(pUserWarnings != NULL);
  KDN_CHECK_ASSERT(pUserInformations != NULL);
  if (pbHasWarnings) *pbHasWarnings = false;
  if (pbHasErrors) *pbHasErrors = false;
  if (KDNGlobVarsUtil::GetUseBatchMode()) KDN_RETURN_OK;
  KDNIGlobal_var spIGlobal;
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetExistingInfoListDialog(&spIGlobal, &pInfoListDialog), "GetExistingInfoListDialog");
  if (!pInfoListDialog) KDN_RETURN_OK;
  KDN_CHECK_HR(pInfoListDialog->GetMessages(pSoapResponseErrors, pUserErrors, pUserWarnings, pUserInformations,
                                            pbHasWarnings, pbHasErrors),
               "pInfoListDialog->GetMessages");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(bool* pbHasErrors, bool* pbHasWarnings) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::InfoListDialogHasErrorMessages");
  KDN_CHECK_ASSERT(pbHasErrors != NULL);
  *pbHasErrors = false;
  if (pbHasWarnings) *pbHasWarnings = false;
  if (KDNGlobVarsUtil::GetUseBatchMode()) KDN_RETURN_OK;
  KDNIGlobal_var spIGlobal;
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetExistingInfoListDialog(&spIGlobal, &pInfoListDialog), "GetExistingInfoListDialog");
  if (!pInfoListDialog) KDN_RETURN_OK;
  KDN_CHECK_HR(pInfoListDialog->GetMessages(nullptr, nullptr, nullptr, nullptr, pbHasWarnings, pbHasErrors),
               "pInfoListDialog->GetMessages");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(unsigned char* pbInfoListWasEmpty,
                                                           KDNInfoListDialog** ppInfoListDialog) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (pbInfoListWasEmpty) *pbInfoListWasEmpty = TRUE;
  if (ppInfoListDialog) *ppInfoListDialog = nullptr;
  if (KDNGlobVarsUtil::GetUseBatchMode() || KDNGlobVarsUtil::GetScriptApiIsActive()) KDN_RETURN_OK;
  KDNIGlobal_var spIGlobal;
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetExistingInfoListDialog(&spIGlobal, &pInfoListDialog), "GetExistingInfoListDialog");
  if (!pInfoListDialog) KDN_RETURN_OK;

  bool bIsEmpty = true;
  pInfoListDialog->IsEmpty(&bIsEmpty);
  if (pbInfoListWasEmpty) *pbInfoListWasEmpty = bIsEmpty ? TRUE : FALSE;
  KDN_TRACE("information list ", bIsEmpty ? "empty" : "not empty",
            pInfoListDialog->IsBeingDestroyed() ? ", the dialog is being destroyed" : "");
  if (bIsEmpty) {
    // Discarded: the next message of the session makes a fresh one.
    KDN_CHECK_HR(spIGlobal->DeleteInfoListDialog(), "spIGlobal->DeleteInfoListDialog");
    KDN_RETURN_OK;
  }

  const KDNIAsyncPdmRequest_var spIAsyncPdmRequest =
      KDNGlobVarsUtil::GetAsyncPdmRequest("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (!spIAsyncPdmRequest) {
    pInfoListDialog->Show();
  } else {
    // While a request runs only warnings and errors interrupt the user.
    bool bHasWarnings = true, bHasErrors = true;
    const HRESULT hr =
        pInfoListDialog->GetMessages(nullptr, nullptr, nullptr, nullptr, &bHasWarnings, &bHasErrors);
    KDN_CHECK_HR_TRACE(hr, "pInfoListDialog->GetMessages");
    if (FAILED(hr) || bHasWarnings || bHasErrors) {
      pInfoListDialog->Show();
    } else {
      KDN_TRACE("asynchronous request running and informations only: the list is emptied");
      pInfoListDialog->Empty();
    }
  }
  if (ppInfoListDialog) *ppInfoListDialog = pInfoListDialog;
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::UpdateAndShowPdmMessages(bool bUpdateOutput) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  // Without an open update dialog the lookup fails and the information
  // list shows the messages.
  if (SUCCEEDED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog)) && pUpdateParamsDialog) {
    // The update's own dialog shows the messages; the information list is
    // not shown. Its failure is the caller's to report.
    KDN_CHECK_HR(pUpdateParamsDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, bUpdateOutput ? TRUE : FALSE),
                 "pUpdateParamsDialog->UpdateDialog");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}
