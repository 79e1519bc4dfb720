// The check-out command's run: the request, what follows it, and the
// continuation after the before-callback.

#include "CATApplication.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "KDNCheckInOutSupport.h"
#include "KDNCheckOutCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNMessageUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNCheckOutCmd::RunCheckOut() {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::RunCheckOut");
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  CATIDOMDocument_var spResponse;
  HRESULT hr = spComm->CheckOut(m_FilteredObjectsToBeCheckedOut, &spResponse, CATUnicodeString());
  CATListValCATBaseUnknown_var ReadNodes;
  if (SUCCEEDED(hr)) hr = KDNCheckInOutSupport::ReadAnswer(spResponse, &ReadNodes);
  if (FAILED(hr))
    return KDNCheckInOutSupport::AfterFailedRequest(hr, true, m_FilteredObjectsToBeCheckedOut, m_ProductsOfObjects);

  // The server has checked the objects out: what follows cannot undo it,
  // so its failures are warnings and the rest still runs.
  // The mark goes on the node sent and on the one the answer left in the
  // graph for its key.
  for (int i = 1; i <= m_NewGenerationNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(m_NewGenerationNodes[i]);
    if (!spIPdmNode) continue;
    KDN_CHECK_HR_TRACE(spIPdmNode->SetKdnInfoAttr("KdnCreateNewVersion", TRUE), "spIPdmNode->SetKdnInfoAttr");
    for (int j = 1; j <= ReadNodes.Size(); j++) {
      const KDNIPdmNode_var spIPdmNodeRead(ReadNodes[j]);
      if (!!spIPdmNodeRead && spIPdmNodeRead->GetPdmKey() == spIPdmNode->GetPdmKey())
        KDN_CHECK_HR_TRACE(spIPdmNodeRead->SetKdnInfoAttr("KdnCreateNewVersion", TRUE),
                           "spIPdmNodeRead->SetKdnInfoAttr");
    }
  }
  CATError::CATCleanLastError();
  KDNCheckInOutSupport::FollowTheServer(ReadNodes, true, m_FilteredObjectsToBeCheckedOut, m_ProductsOfObjects);
  KDNCheckInOutSupport::WarnAfterServerSuccess(KDNCheckInOutSupport::RefreshWindows(), "RefreshWindows");
  KDNCheckInOutSupport::WarnAfterServerSuccess(
      KDNCheckInOutSupport::StartAfterCallback("OnAfterClaimCB", "OnAfterClaimCB.txt", ReadNodes,
                                               m_FilteredObjectsToBeCheckedOut),
      "OnAfterClaimCB");
  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

void KDNCheckOutCmd::ContinueExecute(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::ContinueExecute");
  KDN_TRACE("OnBeforeClaimCB ended with ", iExitCode);
  if (!m_bWaitingForCallback) return;
  m_bWaitingForCallback = false;
  CATApplication::MainApplication()->RemoveTimeOut(this, nullptr, &KDNCheckOutCmd::OnCallbackLimit);
  CATTry {
    if (iExitCode != 0)
      CATThrow(KDNMessageUtil::ActionCannotBePerformed(static_cast<int>(iExitCode), KDN_MESSAGE_TYPE_ERROR));
    KDN_CHECK_HR_THROW(RunCheckOut(), "RunCheckOut");
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  FinishAfterCallback();
}

CATStatusChangeRC KDNCheckOutCmd::Cancel(CATCommand* iFromClient, CATNotification* iNotification) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::Cancel");
  if (m_bWaitingForCallback) {
    m_bWaitingForCallback = false;
    KDNCheckInOutSupport::TellCancelledWhileWaiting("OnBeforeClaimCB");
  }
  return KDNCmd::Cancel(iFromClient, iNotification);
}

void KDNCheckOutCmd::FinishAfterCallback() {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::FinishAfterCallback");
  KDNCheckInOutSupport::EmptyQuietInfoList();
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_CHECK_HR_TRACE(DispatchCmdCompleteNotification(), "DispatchCmdCompleteNotification");
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
}

void KDNCheckOutCmd::OnCallbackLimit(CATCommand* pClient, int, void*) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::OnCallbackLimit");
  KDNCheckOutCmd* pCmd = dynamic_cast<KDNCheckOutCmd*>(pClient);
  if (!pCmd || !pCmd->m_bWaitingForCallback) return;
  // The program has run past the limit of a synchronous call: the command
  // ends and the program with it; nothing is checked out.
  pCmd->m_bWaitingForCallback = false;
  CATError* pError = KDNCheckInOutSupport::CallbackTimedOutError("OnBeforeClaimCB");
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  pCmd->FinishAfterCallback();
}
