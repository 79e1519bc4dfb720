// The script state with its session events, the removal of a subscriber's
// callbacks, the session's query dialog and the trace of a form's values.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATEventSubscriber.h"
#include "CATFrmLayout.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDialogElementContainer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNQueryDialog.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

void KDNUserInterfaceUtil::SetScriptIsRunning(bool bIsRunning) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetScriptIsRunning");
  KDNEventPublisherObject* pPublisher = GetEventPublisherObject();
  KDN_TRACE("running ", bIsRunning ? "TRUE" : "FALSE", ", publisher ", pPublisher ? "set" : "NULL");
  // The flag is the process state's even without a publisher: the
  // information list must stay quiet while a script runs in any session.
  KDNGlobVarsUtil::SetScriptApiIsActive(bIsRunning ? TRUE : FALSE);
  if (!pPublisher) return;
  if (bIsRunning)
    pPublisher->DispatchScriptActionBeginCallback();
  else
    pPublisher->DispatchScriptActionEndCallback();
}

HRESULT KDNUserInterfaceUtil::RemoveAllCallbacks(CATBaseUnknown* pSubscriber, CATBaseUnknown* pPublisher) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RemoveAllCallbacks");
  // A missing subscriber or publisher is an error that ends here: it is
  // traced and the caller (a destructor) goes on.
  CATTry {
    CATEventSubscriber* pEventSubscriber = dynamic_cast<CATEventSubscriber*>(pSubscriber);
    KDN_CHECK_ASSERT_THROW(pEventSubscriber != NULL);
    if (!pPublisher) pPublisher = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT_THROW(pPublisher != NULL);
    CATEventSubscriber::RemoveSubscriberCallbacks(pEventSubscriber, pPublisher);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNUserInterfaceUtil::RemoveAllCallbacks -> [", pError ? pError->GetNLSMessage() : CATUnicodeString(),
                   "] !");
    if (pError) pError->Release();
  }
  CATEndTry;
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

void KDNUserInterfaceUtil::SetQueryDialogPtr(KDNQueryDialog* pQueryDialog) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetQueryDialogPtr");
  // The session has one query dialog: one held before that is not the new
  // one is ended rather than left behind unreachable.
  if (s_pQueryDialog && s_pQueryDialog != pQueryDialog) {
    KDN_TRACE("ending the query dialog held before");
    s_pQueryDialog->SetVisibility(CATDlgHide);
    s_pQueryDialog->RequestDelayedDestruction();
  }
  s_pQueryDialog = pQueryDialog;
}

void KDNUserInterfaceUtil::ForgetQueryDialog(const KDNQueryDialog* pQueryDialog) {
  if (pQueryDialog && s_pQueryDialog == pQueryDialog) s_pQueryDialog = nullptr;
}

HRESULT KDNUserInterfaceUtil::PrintDlgAttrs(const CATListPtrKDNDialogElementContainer& DialogElements,
                                           const CATUnicodeString& usHeader) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::PrintDlgAttrs");
  if (usHeader != "") KDN_TRACE_LINE(usHeader);
  const int iCount = DialogElements.Size();
  for (int i = 1; i <= iCount; i++) {
    const KDNDialogElementContainer* pField = DialogElements[i];
    if (!pField) continue;
    CATUnicodeString usValue;
    if (pField->IsSingleValue()) {
      usValue = pField->GetValue();
    } else if (pField->IsValueSet()) {
      KDN_CHECK_HR(KDNStringUtil::ConvertListToString(pField->GetValueSet(), "|", &usValue),
                   "KDNStringUtil::ConvertListToString");
    }
    KDN_TRACE_LINE("(", i, "/", iCount, "): '", pField->GetName(), "' -> '", pField->TraceableValue(usValue), "'");
  }
  KDN_RETURN_OK;
}
