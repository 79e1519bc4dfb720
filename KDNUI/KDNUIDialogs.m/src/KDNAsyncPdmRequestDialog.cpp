// The window of a running asynchronous PDM request.

#include "KDNAsyncPdmRequestDialog.h"

#include <new>

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDlgLabel.h"
#include "CATErrorMacros.h"
#include "CATNotification.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNUserInterfaceUtil.h"

// Shows a window while an asynchronous PDM request runs and lets the user cancel the request or
// dismiss the window. Construction makes an empty dialog; Build must follow to add the label and
// bind the notifications. The cancel notification leads to Cancel, which asks the request to stop
// and leaves the window up while a request exists. The OK, close and window-close notifications
// lead to Close, which deletes the window without touching the request. Failures caught in these
// methods are displayed and then end the window as well.
CATImplementClass(KDNAsyncPdmRequestDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_AsyncPdmRequestDialogStyle = 0x2040201;

// Without an application frame the parent is null, and the constructor hands that on to KDNDialog
// unchanged.
CATDialog* AsyncApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString NotificationName(const CATNotification* iNotification) {
  return iNotification ? CATUnicodeString(iNotification->IsA()) : CATUnicodeString("<null>");
}

// Deletes the window through the session object; a failure is only traced.
void DeleteWindow() {
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog(), "KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog");
}

// The common error display of a caught failure, then the window's end.
void PresentFailureAndClose(KDNAsyncPdmRequestDialog* pDialog, CATError* pError, const char* pcFile, int iLine) {
  // The error is displayed before it is released, because the prompt still reads it. It is null
  // when the failure was not a CATError.
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  // The dialog is still read after this call, so the deletion has to leave the object alive until
  // later. If the session object has already started it, the check below avoids asking twice.
  DeleteWindow();
  // Not yet handed to the session object (a failed build): ends itself.
  if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
}
}  // namespace

// The session object makes the window by class name, keeps it, then builds
// and shows it.
CATCommand* fctCreateKDNAsyncPdmRequestDialog(void*) { return new (std::nothrow) KDNAsyncPdmRequestDialog(); }
CATImplementCommandCreation(KDNAsyncPdmRequestDialog);

KDNAsyncPdmRequestDialog::KDNAsyncPdmRequestDialog()
    : KDNDialog(AsyncApplicationWindow(), "KDNAsyncPdmRequestDialog", s_AsyncPdmRequestDialogStyle,
                KDNIPdmUpdCtx_var()) {
  KDN_TRACE_LINE("KDNAsyncPdmRequestDialog::KDNAsyncPdmRequestDialog");
}

// The label is a child of this dialog and goes with it, so the pointer is only cleared, not
// deleted.
KDNAsyncPdmRequestDialog::~KDNAsyncPdmRequestDialog() {
  KDN_TRACE_LINE("KDNAsyncPdmRequestDialog::~KDNAsyncPdmRequestDialog");
  m_pTextLine1Label = nullptr;
}

// Each level up is passed to the base class reduced by one: level 0 gives this dialog's own
// catalogue, and level 2 asks KDNDialog for its level 1.
CATString KDNAsyncPdmRequestDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNAsyncPdmRequestDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNAsyncPdmRequestDialog::Build() {
  KDN_DEBUG_SCOPE("KDNAsyncPdmRequestDialog::Build");
  CATTry {
    m_pTextLine1Label = new CATDlgLabel(this, "TextLine1LabelId", 0);
    // Its text comes from the dialog's catalogues, keyed by the label's name.
    m_pTextLine1Label->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                           static_cast<CATCommandMethod>(&KDNAsyncPdmRequestDialog::Cancel), nullptr));
    for (CATNotification* pNotification : {GetDiaOKNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
      AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                             static_cast<CATCommandMethod>(&KDNAsyncPdmRequestDialog::Close), nullptr));
  }
  // Build returns nothing, so its caller gets no result telling of a failure; the window is ended
  // here instead.
  CATCatch(CATError, pError) { PresentFailureAndClose(this, pError, __FILE__, __LINE__); }
  CATCatchOthers { PresentFailureAndClose(this, nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

void KDNAsyncPdmRequestDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAsyncPdmRequestDialog::Cancel");
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest;
  CATTry {
    KDN_TRACE_LINE("KDNAsyncPdmRequestDialog::Cancel -> usNotificationName:'", NotificationName(iNotification), "'");
    spIAsyncPdmRequest = KDNUserInterfaceUtil::GetAsyncPdmRequest("");
    if (!!spIAsyncPdmRequest) {
      // The manager's next poll ends the request, and the request's end
      // deletes this window.
      KDN_CHECK_HR_THROW(spIAsyncPdmRequest->CancelPdmRequest(), "spIAsyncPdmRequest->CancelPdmRequest");
    } else {
      // With no request running, nothing else would end this window, so it is deleted directly.
      KDN_TRACE_LINE("KDNAsyncPdmRequestDialog::Cancel -> spIAsyncPdmRequest not set !");
      DeleteWindow();
    }
  }
  CATCatch(CATError, pError) { PresentFailureAndClose(this, pError, __FILE__, __LINE__); }
  CATCatchOthers { PresentFailureAndClose(this, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  // The handlers above do not leave the method, so the father is notified after a caught failure
  // too.
  if (iNotification) SendNotification(GetFather(), iNotification);
  spIAsyncPdmRequest = NULL_var;
}

// Only the window ends here; no cancellation is sent to the request.
void KDNAsyncPdmRequestDialog::Close(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAsyncPdmRequestDialog::Close");
  CATTry {
    KDN_TRACE_LINE("KDNAsyncPdmRequestDialog::Close -> usNotificationName:'", NotificationName(iNotification),
                   "' -> closing dialog");
    DeleteWindow();
  }
  CATCatch(CATError, pError) { PresentFailureAndClose(this, pError, __FILE__, __LINE__); }
  CATCatchOthers { PresentFailureAndClose(this, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  if (iNotification) SendNotification(GetFather(), iNotification);
}
