// The session object's information list: the one dialog of the current
// action, made on demand and replaced when its end was requested elsewhere.

#include "CATCommandCreation.h"
#include "KDNDebugUtil.h"
#include "KDNDialog.h"
#include "KDNEGlobalOnApplicationFrame.h"
#include "KDNErrorUtil.h"
#include "KDNInfoListDialog.h"
#include "KDNTraceUtil.h"

KDNInfoListDialog* KDNEGlobalOnApplicationFrame::MakeInfoListDialog() {
  CATCommand* pCommand = ::CATCreateCommandByName(InfoListDialogClass, nullptr);
  KDNInfoListDialog* pInfoListDialog = dynamic_cast<KDNInfoListDialog*>(pCommand);
  if (pCommand && !pInfoListDialog) pCommand->RequestDelayedDestruction();
  return pInfoListDialog;
}

HRESULT KDNEGlobalOnApplicationFrame::GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog,
                                                           CATBoolean bCreateDialogIfNecessary) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetInfoListDialogPtr");
  KDN_CHECK_ASSERT(ppInfoListDialog != NULL);
  KDN_CHECK_ASSERT(*ppInfoListDialog == NULL);
  KDN_TRACE("m_pInfoListDialog:'", static_cast<void*>(m_pInfoListDialog), "', bCreateDialogIfNecessary:",
            KDNTraceUtil::GetBooleanString(bCreateDialogIfNecessary ? 1 : 0));
  if (!m_pInfoListDialog) {
    if (!bCreateDialogIfNecessary) {
      KDN_TRACE("Info List Dialog pointer is NULL");
      KDN_RETURN_FAIL;
    }
    KDN_TRACE("Creating Info List Dialog");
    m_pInfoListDialog = MakeInfoListDialog();
    KDN_CHECK_ASSERT(m_pInfoListDialog != NULL);
    KDN_TRACE("Created Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  } else if (const KDNDialog* pDialog = dynamic_cast<const KDNDialog*>(m_pInfoListDialog);
             pDialog && pDialog->IsBeingDestroyed()) {
    // Its end was asked for by somebody else: it goes on ending by itself.
    KDN_TRACE("Existing Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "' is being destroyed.");
    m_pInfoListDialog = MakeInfoListDialog();
    KDN_CHECK_ASSERT(m_pInfoListDialog != NULL);
    KDN_TRACE("Created new Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  } else {
    KDN_TRACE("Retrieving existing Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  }
  *ppInfoListDialog = m_pInfoListDialog;
  KDN_RETURN_OK;
}

HRESULT KDNEGlobalOnApplicationFrame::DeleteInfoListDialog() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::DeleteInfoListDialog");
  KDN_TRACE("m_pInfoListDialog:'", static_cast<void*>(m_pInfoListDialog), "'");
  if (!m_pInfoListDialog) {
    KDN_TRACE("Info List Dialog Pointer already NULL");
    KDN_RETURN_OK;
  }
  KDN_TRACE("Deleting Info List Dialog");
  KDNInfoListDialog* pInfoListDialog = m_pInfoListDialog;
  m_pInfoListDialog = nullptr;
  pInfoListDialog->RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ---- entries ----
// The information list does not offer its entry operations yet: every entry
// is refused and the caller's failure path runs.

HRESULT KDNEGlobalOnApplicationFrame::AddMessageToInfoListDialog(CATError*, CATBoolean) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddInformationToInfoListDialog(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddWarningToInfoListDialog(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddErrorToInfoListDialog(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var&, CATBoolean,
                                                                         CATBoolean) {
  return E_NOTIMPL;
}
HRESULT KDNEGlobalOnApplicationFrame::AddSoapResponseErrorInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddDownloadedFileInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddDownloadedFilesInfo(const CATListValCATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFileInfo(const CATUnicodeString&, const CATUnicodeString&) {
  return E_NOTIMPL;
}
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString&,
                                                                   const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}
HRESULT KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddDocumentCouldNotBeSavedInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddUpdatedPdmNodeInfo(const KDNIPdmNode_var&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var&, const CATUnicodeString&) {
  return E_NOTIMPL;
}
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFileInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFileInfo(const CATBaseUnknown_var&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFilesInfo(const CATListValCATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo(const KDNIPdmObjNode_var&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadsFailedInfo(const CATListValCATUnicodeString&,
                                                               const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}
HRESULT KDNEGlobalOnApplicationFrame::AddDeletedNodeInfo(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDeleteNodeInfo(const CATUnicodeString&, const CATUnicodeString&) {
  return E_NOTIMPL;
}
