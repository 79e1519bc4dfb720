// The check-in command's run: the request, the refresh after it, and the
// continuation after the before-callback.

#include "CATApplication.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "KDNCheckInCmd.h"
#include "KDNCheckInOutSupport.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNMessageUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNCheckInCmd::RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes) {
  return RefreshReadOnlyFlag(PdmNodes, CATListValCATBaseUnknown_var(), CATListValCATBaseUnknown_var());
}

HRESULT KDNCheckInCmd::RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes,
                                           const CATListValCATBaseUnknown_var& RequestedNodes,
                                           const CATListValCATBaseUnknown_var& RequestedProducts) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::RefreshReadOnlyFlag");
  // Every PDM object node given; the documents that could not be set are
  // named in the information list.
  KDNCheckInOutSupport::FollowTheServer(PdmNodes, true, RequestedNodes, RequestedProducts, true);
  // A PDM window that cannot be redrawn is raised; the product tree's
  // failures are returned.
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString()),
                     "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  KDN_CHECK_HR(KDNCheckInOutSupport::RefreshProductTree(), "KDNCheckInOutSupport::RefreshProductTree");
  KDN_RETURN_OK;
}

HRESULT KDNCheckInCmd::RunCheckIn() {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::RunCheckIn");
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  CATIDOMDocument_var spResponse;
  HRESULT hr = spComm->CheckIn(m_FilteredObjectsToBeCheckedIn, &spResponse, CATUnicodeString(), FALSE);
  CATListValCATBaseUnknown_var ReadNodes;
  if (SUCCEEDED(hr)) hr = KDNCheckInOutSupport::ReadAnswer(spResponse, &ReadNodes);
  if (FAILED(hr))
    return KDNCheckInOutSupport::AfterFailedRequest(hr, false, m_FilteredObjectsToBeCheckedIn, m_ProductsOfObjects);

  // The server has checked the objects in: what follows cannot undo it, so
  // its failures (raised or returned) are warnings and the rest still runs.
  HRESULT hrRefresh = E_FAIL;
  CATTry { hrRefresh = RefreshReadOnlyFlag(ReadNodes, m_FilteredObjectsToBeCheckedIn, m_ProductsOfObjects); }
  CATCatch(CATError, pError) { hrRefresh = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  KDNCheckInOutSupport::WarnAfterServerSuccess(hrRefresh, "RefreshWindows");
  KDNCheckInOutSupport::WarnAfterServerSuccess(
      KDNCheckInOutSupport::StartAfterCallback("OnAfterUnclaimCB", "OnAfterUnlaimCB.txt", ReadNodes,
                                               m_FilteredObjectsToBeCheckedIn),
      "OnAfterUnclaimCB");
  KDN_RETURN_OK;
}

void KDNCheckInCmd::ContinueExecute(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::ContinueExecute");
  KDN_TRACE("OnBeforeUnclaimCB ended with ", iExitCode);
  if (!m_bWaitingForCallback) return;
  m_bWaitingForCallback = false;
  CATApplication::MainApplication()->RemoveTimeOut(this, nullptr, &KDNCheckInCmd::OnCallbackLimit);
  CATTry {
    if (iExitCode != 0)
      CATThrow(KDNMessageUtil::ActionCannotBePerformed(static_cast<int>(iExitCode), KDN_MESSAGE_TYPE_ERROR));
    // After the program the check-in is synchronous, whoever asked for it.
    KDN_CHECK_HR_THROW(RunCheckIn(), "RunCheckIn");
    KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
    CATError::CATCleanLastError();
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  FinishAfterCallback();
}

CATStatusChangeRC KDNCheckInCmd::Cancel(CATCommand* iFromClient, CATNotification* iNotification) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::Cancel");
  if (m_bWaitingForCallback) {
    m_bWaitingForCallback = false;
    KDNCheckInOutSupport::TellCancelledWhileWaiting("OnBeforeUnclaimCB");
  }
  return KDNCmd::Cancel(iFromClient, iNotification);
}

void KDNCheckInCmd::FinishAfterCallback() {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::FinishAfterCallback");
  KDNCheckInOutSupport::EmptyQuietInfoList();
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_CHECK_HR_TRACE(DispatchCmdCompleteNotification(), "DispatchCmdCompleteNotification");
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
}

void KDNCheckInCmd::OnCallbackLimit(CATCommand* pClient, int, void*) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::OnCallbackLimit");
  KDNCheckInCmd* pCmd = dynamic_cast<KDNCheckInCmd*>(pClient);
  if (!pCmd || !pCmd->m_bWaitingForCallback) return;
  // Past the limit of a synchronous call: the command ends and the program
  // with it; nothing is checked in.
  pCmd->m_bWaitingForCallback = false;
  CATError* pError = KDNCheckInOutSupport::CallbackTimedOutError("OnBeforeUnclaimCB");
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  pCmd->FinishAfterCallback();
}
