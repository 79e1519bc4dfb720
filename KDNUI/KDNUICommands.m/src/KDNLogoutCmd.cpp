// The logout command and the end of the session.

#include "KDNLogoutCmd.h"

#include <new>

#include "KDNSessionDialog.h"

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDocUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIGlobal.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNLoginDialog.h"
#include "KDNMemoryUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncToBom.h"
#include "KDNUserInterfaceUtil.h"

KDNLogoutCmd::KDNLogoutCmd() : KDNCmd("KDNLogoutCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNLogoutCmd::~KDNLogoutCmd() {}

CATCommand* fctCreateKDNLogoutCmd(void*) {
  KDNLogoutCmd* pCmd = new (std::nothrow) KDNLogoutCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLogoutCmd);

namespace {

CATUnicodeString LogoutPromptText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNUserPrompts", pcKey, nullptr, 0, pcKey);
}

// The login dialog the user asked for when a session expired, while it is
// open: until it ends, a further caller meeting the same expiry is not asked
// again.
KDNLoginDialog* s_pReLoginDialog = nullptr;

// Whether the root product itself (*pbDirty 1) or one of its reference child
// nodes (*pbDirty 2) is modified; 0 when neither.
HRESULT LogoutProductIsDirty(const CATIProduct_var& spIProductOnRoot, unsigned char* pbDirty) {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::DirtyCATIAFilesExistInSession");
  *pbDirty = FALSE;
  KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRoot;
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATBoolean bIsDirty = FALSE;
  HRESULT hr = spIPsnNodeOnRoot->DocumentIsDirty(&bIsDirty);
  KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnRoot->DocumentIsDirty");
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && bIsDirty) {
    *pbDirty = TRUE;
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var ReferenceChildNodes;
  hr = spIPsnNodeOnRoot->GetAllReferenceChildNodes(&ReferenceChildNodes, KDN_BOM_TYPE_ALL, nullptr,
                                                   KDN_CONTEXT_PROCESS_DEFAULT, FALSE);
  KDN_CHECK_HR(hr, "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
  for (int i = 1; i <= ReferenceChildNodes.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild = ReferenceChildNodes[i];
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    bIsDirty = FALSE;
    hr = spIPsnNodeOnChild->DocumentIsDirty(&bIsDirty);
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnChild->DocumentIsDirty");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bIsDirty) {
      *pbDirty = 2;
      break;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNLogoutCmd::DirtyCATIAFilesExistInSession(unsigned char* pbExist) {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::DirtyCATIAFilesExistInSession");
  KDN_CHECK_ASSERT(pbExist != NULL);
  unsigned char bExist = FALSE;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  const CATListPtrCATFrmWindow Windows = pLayout ? pLayout->GetWindowList() : CATListPtrCATFrmWindow();
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmEditor* pEditor = Windows[i] ? Windows[i]->GetEditor() : nullptr;
    CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
    if (!pDocument) continue;
    CATUnicodeString usDocType;
    HRESULT hr = KDNDocUtil::GetDocumentType(pDocument, &usDocType);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || (usDocType != "CATPart" && usDocType != "CATProduct" && usDocType != "CATDrawing")) continue;
    // Documents that were not loaded from PDM never count.
    CATUnicodeString usPdmFileObjInfo;
    hr = KDNInfoUtil::GetPdmFileObjInfo(pDocument, &usPdmFileObjInfo);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) continue;
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                  LINK_INFO_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIPdmNodeOnFile) continue;

    unsigned char bNeedsToBeSaved = FALSE;
    KDN_CHECK_HR(KDNDocUtil::DocumentNeedsToBeSavedInPdm(pDocument->StorageName(), &bNeedsToBeSaved, FALSE, FALSE),
                 "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
    if (bNeedsToBeSaved) bExist = TRUE;
    if (usDocType == "CATDrawing") continue;

    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIProductOnRoot) continue;
    unsigned char bDirty = FALSE;
    KDN_CHECK_HR(LogoutProductIsDirty(spIProductOnRoot, &bDirty), "LogoutProductIsDirty");
    if (bDirty) bExist = TRUE;
    // A modified root ends the scan; a modified child only ends this window's.
    if (bDirty == 1) break;
  }
  *pbExist = bExist;
  KDN_RETURN_OK;
}

namespace {

// The session object, which keeps the PDM windows and the information list.
HRESULT LogoutSessionObject(KDNIGlobal_var* pspIGlobal) {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::LogoutSessionObject");
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(pspIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(*pspIGlobal);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNLogoutCmd::CloseAllKDNWindows() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::CloseAllKDNWindows");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(LogoutSessionObject(&spIGlobal), "LogoutSessionObject");
  KDN_CHECK_HR(spIGlobal->DeleteAllKdnFrmWindowsInList(), "spIGlobal->DeleteAllKdnFrmWindowsInList");
  KDN_RETURN_OK;
}

HRESULT KDNLogoutCmd::CloseAllKDNDialogs() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::CloseAllKDNDialogs");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(LogoutSessionObject(&spIGlobal), "LogoutSessionObject");
  KDN_CHECK_HR(spIGlobal->DeleteInfoListDialog(), "spIGlobal->DeleteInfoListDialog");
  CATApplicationFrame* pApplicationFrame = CATApplicationFrame::GetFrame();
  KDN_CHECK_ASSERT(pApplicationFrame != NULL);
  CATDialog* pAppDoc = pApplicationFrame->GetApplicationDocument();
  KDN_CHECK_ASSERT(pAppDoc != NULL);
  KDNQueryDialog* pQueryDialog = nullptr;
  KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE));
  for (int i = 1; i <= pAppDoc->GetChildCount(); i++) {
    CATDialog* pDialog = pAppDoc->GetChildFromChildNumber(i);
    if (!pDialog) continue;
    unsigned char bIsKdnDialog = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::IsKdnDialog(pDialog, &bIsKdnDialog), "KDNInfoUtil::IsKdnDialog");
    if (!bIsKdnDialog) continue;
    // The shared query dialog is forgotten as it goes, so that nothing asks
    // a dialog that is ending for its results.
    if (pQueryDialog && pDialog == static_cast<CATDialog*>(pQueryDialog)) {
      KDNUserInterfaceUtil::DeleteQueryDialog();
      continue;
    }
    pDialog->RequestDelayedDestruction();
  }
  KDN_RETURN_OK;
}

void KDNLogoutCmd::LoginExpired() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::LoginExpired");
  CATUnicodeString usUser;
  KDNErrorUtil::ForgetError(
      KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE));
  if (usUser.GetLengthInChar() == 0) {
    KDN_TRACE("nobody is logged in: nothing to ask");
    return;
  }
  if (s_pReLoginDialog) {
    KDN_TRACE("the login dialog of this expiry is open: not asked again");
    return;
  }
  const CATUnicodeString usTitle = LogoutPromptText("SessionTimedOut");
  const CATUnicodeString usMessage = LogoutPromptText("ReLoginWithCurrentSettings");
  if (!KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, CATUnicodeString())) {
    DeleteSessionData();
    return;
  }
  // Always shown, whatever "ShowLoginDialog" says: the user types the
  // password again for the kept user.
  KDNLoginDialog* pLoginWindow = new KDNLoginDialog();
  KDN_CHECK_ASSERT_THROW(pLoginWindow != NULL);
  s_pReLoginDialog = pLoginWindow;
  pLoginWindow->Build();
  if (!pLoginWindow->IsBeingDestroyed()) pLoginWindow->SetVisibility(CATDlgShow);
}

unsigned char KDNLogoutCmd::CheckCachedCatiaAttributes() { return FALSE; }

HRESULT KDNLogoutCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLogoutCmd::Execute");
  unsigned char bDirtyFilesExist = FALSE;
  HRESULT hr = DirtyCATIAFilesExistInSession(&bDirtyFilesExist);
  if (FAILED(hr)) return hr;
  const CATUnicodeString usTitle = LogoutPromptText("ConfirmLogoutTitle");
  const CATUnicodeString usMessage =
      LogoutPromptText(bDirtyFilesExist ? "ConfirmLogoutWithDirtyCATIAFiles" : "ConfirmLogoutMessage");
  if (!KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, CATUnicodeString())) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNICommunicationServices_var spICommunicationServicesOnComm;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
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

  if (FAILED(CloseAllKDNWindows()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not close all KDN windows");
  CATError::CATCleanLastError();
  if (FAILED(CloseAllKDNDialogs()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not close all KDN dialogs");
  CATError::CATCleanLastError();

  KDNIPdmNodeCont_var spIPdmNodeCont;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont)) && !!spIPdmNodeCont &&
      FAILED(spIPdmNodeCont->Cleanup()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> spIPdmNodeCont->Cleanup !");
  CATError::CATCleanLastError();

  if (FAILED(g_KDNLoadManager.CleanAllHashtables()))
    KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not clean all hashtables");
  CATError::CATCleanLastError();
  if (FAILED(g_KDNSyncToBom.Clear())) KDN_TRACE_LINE("KDNLogoutCmd::DeleteSessionData -> could not clean KDNSyncToBom");
  CATError::CATCleanLastError();

  // The next session (perhaps of another customization) reads its own list
  // views.
  KDNSessionDialog::ResetListViewObjectCollection(FALSE);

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

  // Publishes the request-ended event when a request was registered.
  KDNUserInterfaceUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "KDNLogoutCmd::DeleteSessionData");
  // The session id and the rest of the process state of the ended login.
  KDNGlobVarsUtil::ClearSessionState();
  // The session's structures are gone: CATIA runs on without their memory.
  KDNMemoryUtil::GiveBackFreedMemory();
}

void KDNLogoutCmd::LoginDialogEnded(const KDNLoginDialog* pLoginDialog) {
  if (pLoginDialog && pLoginDialog == s_pReLoginDialog) s_pReLoginDialog = nullptr;
}
