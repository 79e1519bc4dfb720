// The session's query dialog, the count of open query-expand dialogs, the
// information list before and after an action, and the state queries the
// commands, headers and dialogs ask before they start work.

#include <new>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"
#include "KDNUserInterfaceUtil.h"

KDNQueryDialog* KDNUserInterfaceUtil::s_pQueryDialog = nullptr;
unsigned int KDNUserInterfaceUtil::s_iQueryExpandDialogCount = 0;

namespace {

// The window style of a new query dialog.
CATDlgStyle QueryDialogStyle() {
  unsigned char bShowOkButton = FALSE;
  CATDlgStyle Style = 0x2040001;
  if (KDNSchemaUtil::DisplayCustomQueryButtons(&bShowOkButton)) Style = bShowOkButton ? 0x40401 : 0x44001;
  if (KDNSchemaUtil::QueryDialogIsModal()) Style |= 0x200;
  return Style;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::GetQueryDialogPtr(KDNQueryDialog** ppQueryDialog, unsigned char bCreate) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetQueryDialogPtr");
  // A caller that wants no dialog changes nothing, a pending rebuild included.
  if (!ppQueryDialog) return S_OK;
  // The list views changed: the cached dialog goes, the next one is built
  // with the new columns. Without a cached dialog there is nothing stale:
  // the flag is cleared all the same, so that it never ends a dialog made
  // after the change.
  if (KDNSessionDialog::IsListViewChanged()) {
    if (s_pQueryDialog) {
      KDN_TRACE_LINE("KDNUserInterfaceUtil::GetQueryDialogPtr -> the list views changed: the query dialog is rebuilt");
      DeleteQueryDialog();
    }
    KDNSessionDialog::SetListViewChanged(FALSE);
  }
  if (bCreate && !s_pQueryDialog) {
    s_pQueryDialog = new (std::nothrow) KDNQueryDialog("KDNQueryDialog", QueryDialogStyle());
    KDN_CHECK_ASSERT(s_pQueryDialog != NULL);
    KDNQueryDialog* pQueryDialog = s_pQueryDialog;
    const HRESULT hrBuild = pQueryDialog->Build();
    if (FAILED(hrBuild)) {
      KDN_TRACE("KDNQueryDialog::Build failed");
      // The caller learns of the failure only: no error of the build is
      // left behind.
      KDNErrorUtil::ForgetError(hrBuild);
      // A failed build has closed the dialog (the shared one is forgotten
      // with it); its end is asked for once more in case it did not.
      pQueryDialog->RequestDelayedDestruction();
      if (s_pQueryDialog == pQueryDialog) s_pQueryDialog = nullptr;
      KDN_RETURN_FAIL;
    }
  }
  *ppQueryDialog = s_pQueryDialog;
  return S_OK;
}

HRESULT KDNUserInterfaceUtil::DeleteQueryDialog() {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::DeleteQueryDialog");
  if (!s_pQueryDialog) {
    KDN_TRACE("s_pQueryDialog == NULL -> returning !");
    return S_OK;
  }
  s_pQueryDialog->SetVisibility(CATDlgHide);
  s_pQueryDialog->RequestDelayedDestruction();
  s_pQueryDialog = nullptr;
  return S_OK;
}

void KDNUserInterfaceUtil::AddQueryExpandDialogCount() { ++s_iQueryExpandDialogCount; }

unsigned int KDNUserInterfaceUtil::GetQueryExpandDialogCount() { return s_iQueryExpandDialogCount; }

void KDNUserInterfaceUtil::RemoveQueryExpandDialogCount() {
  if (s_iQueryExpandDialogCount > 0) --s_iQueryExpandDialogCount;
}

HRESULT KDNUserInterfaceUtil::EmptyInfoListDialog() {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::EmptyInfoListDialog");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  KDNInfoListDialog* pInfoListDialog = nullptr;
  const HRESULT hr = spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, FALSE);
  if (FAILED(hr) || !pInfoListDialog) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("pInfoListDialog is NULL, returning");
    return S_OK;
  }
  KDN_CHECK_HR(spIGlobal->DeleteInfoListDialog(), "KDNIGlobal::DeleteInfoListDialog");
  return S_OK;
}

bool KDNUserInterfaceUtil::AsyncPdmRequestIsRunning(const CATUnicodeString&, unsigned char) {
  return KDNGlobVarsUtil::AsyncPdmRequestIsRunning("", FALSE) ? true : false;
}

KDNIAsyncPdmRequest_var KDNUserInterfaceUtil::GetAsyncPdmRequest(const CATUnicodeString& usCallerName) {
  return KDNGlobVarsUtil::GetAsyncPdmRequest(usCallerName);
}

unsigned char KDNUserInterfaceUtil::GetScriptIsRunning() {
  return KDNGlobVarsUtil::GetScriptApiIsActive() ? TRUE : FALSE;
}

unsigned char KDNUserInterfaceUtil::DoDynamicUpdate(const CATUnicodeString& usContext) {
  if (KDNSchemaUtil::GetDynDlgServerMethod() == "") return FALSE;
  if (usContext == "" || usContext == "Init") return TRUE;
  return KDNGlobVarsUtil::DynDlgUpdateForContext(usContext) ? TRUE : FALSE;
}

HRESULT KDNUserInterfaceUtil::CloseWindow(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CloseWindow");
  if (!pFrmWindow) {
    KDN_TRACE_LINE("KDNUserInterfaceUtil::CloseWindow -> pFrmWindow == NULL");
    return S_OK;
  }
  CATUnicodeString usStorageName;
  CATFrmEditor* pEditor = pFrmWindow->GetEditor();
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  if (pDocument) usStorageName = pDocument->StorageName();
  KDN_TRACE("closing window '", pFrmWindow->GetBaseName(), "' of '", usStorageName, "'");
  pFrmWindow->DeleteWindow();
  return S_OK;
}
