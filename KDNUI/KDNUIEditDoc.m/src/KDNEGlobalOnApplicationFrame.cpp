// The session object on the application frame: the session's containers,
// the PDM window list, the dialogs it holds and the end of the session.

#include "KDNEGlobalOnApplicationFrame.h"

#include "KDNSessionDialog.h"

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgRectDimensions.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmWindow.h"
#include "CATDlgUtility.h"
#include "KDNAsyncPdmRequestDialog.h"
#include "KDNCommUtil.h"
#include "KDNCreateRelationDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNInfoListDialog.h"
#include "KDNLogoutCmd.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// An extension of CATApplicationFrame, so its members live as long as the frame does. That makes
// them the session's shared state, which other code reaches through KDNIGlobal.
CATImplementClass(KDNEGlobalOnApplicationFrame, DataExtension, CATBaseUnknown, CATApplicationFrame);
CATImplementBOA(KDNIGlobal, KDNEGlobalOnApplicationFrame);

// Used both to create the dialog and to find it again in the destructor, so the dialog has to
// carry its class name as its dialog name. The destructor compares the found pointer with the
// member before using it, and so does not touch a dialog that is already gone.
const char* const KDNEGlobalOnApplicationFrame::AsyncPdmRequestDialogClass = "KDNAsyncPdmRequestDialog";
const char* const KDNEGlobalOnApplicationFrame::CreateRelationDialogClass = "KDNCreateRelationDialog";

KDNEGlobalOnApplicationFrame::KDNEGlobalOnApplicationFrame() = default;

// Ends the session in a fixed order: the logout first, while the containers still exist, then the
// dialogs, then the lists and containers. Failures are traced and do not stop it, since the rest
// must be let go in any case.
KDNEGlobalOnApplicationFrame::~KDNEGlobalOnApplicationFrame() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::~KDNEGlobalOnApplicationFrame");
  KDNSessionDialog::ResetListViewObjectCollection(FALSE);
  // A session counts as logged in by its login flag: the user name alone
  // resolves under Windows authentication whether anybody logged in or not.
  if (KDNGlobVarsUtil::GetLoginOk() && KDNSchemaUtil::AutoLogoutAtShutdown()) {
    KDNICommunicationServices_var spICommunicationServicesOnComm;
    // A failed call and a missing component are treated alike: no logout is possible, and the
    // clean-up goes on.
    if (FAILED(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm)) || !spICommunicationServicesOnComm) {
      KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::~KDNEGlobalOnApplicationFrame -> KDNCommUtil::GetCommComponent !");
    } else if (FAILED(spICommunicationServicesOnComm->Logout(TRUE, nullptr))) {
      KDN_TRACE_LINE(
          "KDNEGlobalOnApplicationFrame::~KDNEGlobalOnApplicationFrame -> spICommunicationServicesOnComm->Logout !");
    } else if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject()) {
      // Listeners are told that the login has ended after a successful logout; after a failed one
      // they hear nothing.
      pPublisher->DispatchLoginExpiredCallback();
    }
    // A failed logout may leave an error stored in CATIA, which is cleared because nobody handles
    // it after this point.
    CATError::CATCleanLastError();
  }
  // The list dialog is not ended here and may outlive this object, so it must first lose its
  // pointer back to it.
  if (m_pInfoListDialog) m_pInfoListDialog->SetHolder(nullptr);
  m_pInfoListDialog = nullptr;
  m_pCreateRelationDialog = nullptr;
  // A dialog still open is asked to end; one that ended with the
  // application window before the frame is only forgotten.
  if (m_pAsyncPdmRequestDialog &&
      CATDlgDialogDriver::FindDialog(AsyncPdmRequestDialogClass) == m_pAsyncPdmRequestDialog)
    m_pAsyncPdmRequestDialog->RequestDelayedDestruction();
  m_pAsyncPdmRequestDialog = nullptr;
  // Tree nodes, windows and the clipboard go before the PDM node container, since tree nodes refer
  // to the PDM nodes.
  m_RepNodesForCopyPositionList.RemoveAll();
  m_KdnFrmWindowList.RemoveAll();
  m_spIRepNodeContOnClipboard = NULL_var;
  m_spIPdmNodeCont = NULL_var;
}

// ---- containers ----

HRESULT KDNEGlobalOnApplicationFrame::GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetGlobalPdmNodeContainer");
  KDN_CHECK_ASSERT(pspIPdmNodeCont != NULL);
  // The container is created on the first request and shared by all later ones, so the session
  // works on one PDM graph. If creation fails the member stays null, and the next call tries
  // again.
  if (!m_spIPdmNodeCont) {
    CATBaseUnknown* pBaseUnknown = nullptr;
    KDN_CHECK_HR(::CATInstantiateComponent("KDNPdmNodeCont", IID_CATBaseUnknown, reinterpret_cast<void**>(&pBaseUnknown)),
                 "::CATInstantiateComponent");
    // The assignment asks the new component for the container interface and leaves the member null
    // if it has none, which the check below reports.
    m_spIPdmNodeCont = pBaseUnknown;
    // Creation brings one reference and the smart pointer adds its own, so the count is 2 here.
    // This release brings it back to 1, held by the member.
    if (pBaseUnknown) pBaseUnknown->Release();
    KDN_CHECK_VAR(m_spIPdmNodeCont);
  }
  *pspIPdmNodeCont = m_spIPdmNodeCont;
  KDN_CHECK_VAR(*pspIPdmNodeCont);
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetRepNodeClipboard");
  KDN_CHECK_ASSERT(pspIRepNodeContOnClipboard != NULL);
  // Built on first use and then kept, so that what one command puts on the clipboard is found
  // there by the next.
  if (!m_spIRepNodeContOnClipboard)
    KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(&m_spIRepNodeContOnClipboard), "KDNDocUtil::CreateRepNodeContainer");
  *pspIRepNodeContOnClipboard = m_spIRepNodeContOnClipboard;
  KDN_CHECK_VAR(*pspIRepNodeContOnClipboard);
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::SetRepNodesForCopyPosition(
    const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::SetRepNodesForCopyPosition");
  // Replaces the earlier selection as a whole, and an empty list clears it. The list holds
  // references, so the nodes stay alive until the next call or the end of the session.
  m_RepNodesForCopyPositionList = RepNodesForCopyPositionList;
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::GetRepNodesForCopyPosition(
    CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetRepNodesForCopyPosition");
  // The caller gets a copy of the list and may change it without affecting the stored one.
  KDN_CHECK_ASSERT(pRepNodesForCopyPositionList != NULL);
  *pRepNodesForCopyPositionList = m_RepNodesForCopyPositionList;
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::CreateAsyncMgr(const CATUnicodeString& usAction,
                                                     const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                     KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::CreateAsyncMgr");
  KDN_CHECK_ASSERT(pspIAsyncPdmRequest != NULL);
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateAsyncMgr(usAction, spIPdmUpdCtx, pspIAsyncPdmRequest),
               "KDNUserInterfaceUtil::CreateAsyncMgr");
  // A success that delivers no request object is treated as a failure, so a caller that sees
  // success can use the pointer.
  KDN_CHECK_VAR(*pspIAsyncPdmRequest);
  KDN_RETURN_OK;
}

// ---- dialogs ----

HRESULT KDNEGlobalOnApplicationFrame::GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) {
  // Hands out the one relation dialog and builds it if there is none. The session keeps hold of
  // it: callers get a plain pointer, which is valid until the dialog ends.
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetCreateRelationDialogPtr");
  KDN_CHECK_ASSERT(ppCreateRelationDialog != NULL);
  // The caller has to pass a pointer set to null, so that one already in use is not overwritten.
  KDN_CHECK_ASSERT(*ppCreateRelationDialog == NULL);
  if (!m_pCreateRelationDialog) {
    CATCommand* pCommand = ::CATCreateCommandByName(CreateRelationDialogClass, nullptr);
    m_pCreateRelationDialog = dynamic_cast<CATDlgDialog*>(pCommand);
    // A command of that name that is not a dialog cannot be kept in the member. It is asked to end
    // here, as no other pointer to it remains.
    if (pCommand && !m_pCreateRelationDialog) pCommand->RequestDelayedDestruction();
    KDN_CHECK_ASSERT(m_pCreateRelationDialog != NULL);
    // A dialog whose build failed cannot take any request: it ends and is
    // forgotten, so that the next call builds a new one.
    KDNCreateRelationDialog* pRelationDialog = dynamic_cast<KDNCreateRelationDialog*>(m_pCreateRelationDialog);
    // A dialog of another class than expected has no Build to call and is handled like a failed
    // build.
    const HRESULT hr = pRelationDialog ? pRelationDialog->Build() : E_FAIL;
    if (FAILED(hr)) {
      CATDlgDialog* pDialog = m_pCreateRelationDialog;
      // Cleared before the dialog is asked to end, so that no call in between is given a dialog
      // about to disappear.
      m_pCreateRelationDialog = nullptr;
      // The request lets CATIA destroy the dialog later, when it is no longer working with it.
      pDialog->RequestDelayedDestruction();
      KDN_CHECK_HR(hr, "m_pCreateRelationDialog->Build");
    }
  }
  *ppCreateRelationDialog = m_pCreateRelationDialog;
  KDN_RETURN_OK;
}

// Forgets the dialog without ending it. The next GetCreateRelationDialogPtr builds a new one.
HRESULT KDNEGlobalOnApplicationFrame::SetCreateRelationDialogPtrToNull() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::SetCreateRelationDialogPtrToNull");
  m_pCreateRelationDialog = nullptr;
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::CreateAsyncPdmRequestDialog() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::CreateAsyncPdmRequestDialog");
  // One request dialog at a time: a second call succeeds and leaves the existing one as it is.
  if (m_pAsyncPdmRequestDialog) {
    KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::CreateAsyncPdmRequestDialog -> Async PDM Request Dialog already exists");
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::CreateAsyncPdmRequestDialog -> Creating Async PDM Request Dialog");
  CATCommand* pCommand = ::CATCreateCommandByName(AsyncPdmRequestDialogClass, nullptr);
  // The member is set before Build runs, because a failing build ends the window through
  // DeleteAsyncPdmRequestDialog, which finds it by this member.
  m_pAsyncPdmRequestDialog = dynamic_cast<CATDlgDialog*>(pCommand);
  if (pCommand && !m_pAsyncPdmRequestDialog) pCommand->RequestDelayedDestruction();
  KDN_CHECK_ASSERT(m_pAsyncPdmRequestDialog != NULL);
  // A build that fails shows its failure and ends the window through this
  // object, which then has none to show.
  if (KDNAsyncPdmRequestDialog* pAsyncDialog = dynamic_cast<KDNAsyncPdmRequestDialog*>(m_pAsyncPdmRequestDialog))
    pAsyncDialog->Build();
  // Tested again, as Build may have come back into this object and cleared the member. In that
  // case there is nothing to show, and the method still returns success.
  if (m_pAsyncPdmRequestDialog) m_pAsyncPdmRequestDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::DeleteAsyncPdmRequestDialog() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::DeleteAsyncPdmRequestDialog");
  // Deleting twice does no harm: the second call finds no dialog and returns success.
  if (!m_pAsyncPdmRequestDialog) {
    KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::DeleteAsyncPdmRequestDialog -> Async PDM Request Dialog Pointer already NULL");
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::DeleteAsyncPdmRequestDialog -> Deleting Async PDM Request Dialog");
  CATDlgDialog* pDialog = m_pAsyncPdmRequestDialog;
  // Cleared before the request, so a repeated call ends above, and a new dialog can be created
  // while the old one is still waiting for its destruction.
  m_pAsyncPdmRequestDialog = nullptr;
  pDialog->RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ---- PDM windows ----

HRESULT KDNEGlobalOnApplicationFrame::AddKdnFrmWindowToList(const CATBaseUnknown_var& spKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddKdnFrmWindowToList");
  const CATBaseUnknown_var& spBaseUnknownOnKdnFrmWindow = spKdnFrmWindow;
  KDN_CHECK_VAR(spBaseUnknownOnKdnFrmWindow);
  // Entries are not tested for duplicates, so a window should be added once; CreateDefaultWindow
  // does so as its last step.
  m_KdnFrmWindowList.Append(spKdnFrmWindow);
  KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::AddKdnFrmWindowToList -> window list size:", m_KdnFrmWindowList.Size());
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::RemoveKdnFrmWindowFromList(const CATBaseUnknown_var& spKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::RemoveKdnFrmWindowFromList");
  const CATBaseUnknown_var& spBaseUnknownOnKdnFrmWindow = spKdnFrmWindow;
  KDN_CHECK_VAR(spBaseUnknownOnKdnFrmWindow);
  // The list counts from 1, and 0 means not found. A window missing from the list is traced and
  // not reported as an error, so removing it again does no harm.
  const int iPosition = m_KdnFrmWindowList.Locate(spKdnFrmWindow);
  if (iPosition > 0)
    m_KdnFrmWindowList.RemovePosition(iPosition);
  else
    KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::RemoveKdnFrmWindowFromList -> window not in list");
  KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::RemoveKdnFrmWindowFromList -> window list size:",
                 m_KdnFrmWindowList.Size());
  KDN_RETURN_OK;
}

// Closes the listed PDM windows. The first call that fails ends the loop, and the windows at lower
// positions then stay open.
HRESULT KDNEGlobalOnApplicationFrame::DeleteAllKdnFrmWindowsInList() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::DeleteAllKdnFrmWindowsInList");
  // The last window first: each window's clean-up takes it off the list.
  // Every window goes, the first as well: nothing here needs a window kept
  // open, and a window left without its data would outlive the session.
  for (int i = m_KdnFrmWindowList.Size(); i >= 1; i--) {
    // One clean-up may take several windows off the list. With 3 windows, if cleaning up the third
    // also removes the second, the size is 1 when i is 2: that round is skipped, and i = 1 handles
    // the one left.
    if (i > m_KdnFrmWindowList.Size()) continue;
    // This reference keeps the window's object usable after Cleanup has taken its entry off the
    // list.
    KDNIKdnFrmWindow_var spIKdnFrmWindow(m_KdnFrmWindowList[i]);
    KDN_CHECK_VAR(spIKdnFrmWindow);
    CATUnicodeString usWindowTitle;
    // The title and the window pointer are fetched before Cleanup, which ends the window's PDM
    // data; both are needed afterwards.
    KDN_CHECK_HR(spIKdnFrmWindow->GetWindowTitle(&usWindowTitle), "spIKdnFrmWindow->GetWindowTitle");
    CATFrmWindow* pKdnFrmWindow = nullptr;
    KDN_CHECK_HR(spIKdnFrmWindow->GetFrmWindowPtr(&pKdnFrmWindow), "spIKdnFrmWindow->GetFrmWindowPtr");
    KDN_CHECK_HR(spIKdnFrmWindow->Cleanup(), "spIKdnFrmWindow->Cleanup");
    KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::DeleteAllKdnFrmWindowsInList -> deleting window -> i:[", i,
                   "], usWindowTitle:[", usWindowTitle, "], pKdnFrmWindow:[", static_cast<void*>(pKdnFrmWindow), "]");
    // The window itself goes last, since Cleanup still works on it.
    if (pKdnFrmWindow) pKdnFrmWindow->DeleteWindow();
  }
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::SetLoginExpired() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::SetLoginExpired");
  // The server's session is gone: the user is asked whether to log in
  // again, else the client's session ends with it.
  CATTry { KDNLogoutCmd::LoginExpired(); }
  CATCatch(CATError, pError) {
    // An error here is traced and not shown.
    KDN_TRACE_LINE("KDNEGlobalOnApplicationFrame::SetLoginExpired -> no login dialog: [",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "]");
    if (pError) pError->Release();
  }
  CATEndTry;
  // Success is returned even when the login dialog could not be shown, so the return code does not
  // tell whether the user has logged in again.
  KDN_RETURN_OK;
}
