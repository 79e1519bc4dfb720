// The logout command and the end of the session.

#include "KDNLogoutCmd.h"

#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

KDNLogoutCmd::KDNLogoutCmd() : KDNCmd("KDNLogoutCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNLogoutCmd::~KDNLogoutCmd() {}

CATCommand* fctCreateKDNLogoutCmd(void*) {
  KDNLogoutCmd* pCmd = new KDNLogoutCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLogoutCmd);

unsigned char KDNLogoutCmd::CheckCachedCatiaAttributes() { return FALSE; }

HRESULT KDNLogoutCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::Execute");
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ConfirmLogoutTitle", nullptr, 0,
                                                               "ConfirmLogoutTitle");
  const CATUnicodeString usMessage = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ConfirmLogoutMessage", nullptr, 0,
                                                                 "ConfirmLogoutMessage");
  if (!KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, CATUnicodeString())) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNICommunicationServices_var spICommunicationServicesOnComm;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  if (FAILED(hr)) return hr;
  hr = spICommunicationServicesOnComm->Logout(0, nullptr);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE_LINE("KDNLogoutCmd::Execute -> spICommunicationServicesOnComm->Logout !",
                   "-> error NLS message:[", pError ? pError->GetNLSMessage() : CATUnicodeString(), "]");
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }

  KDNQueryDialog* pQueryDialog = nullptr;
  if (SUCCEEDED(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE)) && pQueryDialog)
    KDNUserInterfaceUtil::DeleteQueryDialog();
  CATError::CATCleanLastError();

  DeleteSessionData();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

void KDNLogoutCmd::DeleteSessionData() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::DeleteSessionData");
  // A running request is stopped first: its program must not write into the
  // ended session, and its answer must not be applied to it.
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest =
      KDNGlobVarsUtil::GetAsyncPdmRequest("KDNLogoutCmd::DeleteSessionData");
  if (!!spIAsyncPdmRequest && FAILED(spIAsyncPdmRequest->CancelPdmRequest())) {
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not cancel the asynchronous PDM request");
    CATError::CATCleanLastError();
  }

  KDNIPdmNodeCont_var spIPdmNodeCont;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont)) && !!spIPdmNodeCont &&
      FAILED(spIPdmNodeCont->Cleanup()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> spIPdmNodeCont->Cleanup !");
  CATError::CATCleanLastError();

  if (FAILED(g_KDNLoadManager.CleanAllHashtables()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not clean all hashtables");
  CATError::CATCleanLastError();

  // The login flag is the process's: cleared also without a publisher.
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNEventPublisherObject* pEventPublisherObject = GetEventPublisherObject();
  if (pEventPublisherObject)
    pEventPublisherObject->DispatchLoginExpiredCallback();
  else
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> cannot get pEventPublisherObject");

  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNSchemaUtil::RemovePdmSessionDataSourceValues();
  CATError::CATCleanLastError();

  const bool bRequestWasRegistered = !!KDNGlobVarsUtil::GetAsyncPdmRequest(CATUnicodeString());
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "KDNLogoutCmd::DeleteSessionData");
  if (bRequestWasRegistered && pEventPublisherObject) pEventPublisherObject->DispatchAsyncPdmRequestEndCallback();
  // The session id and the rest of the process state of the ended login.
  KDNGlobVarsUtil::ClearSessionState();
}
