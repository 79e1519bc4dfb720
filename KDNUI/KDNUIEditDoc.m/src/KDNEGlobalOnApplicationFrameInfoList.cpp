// The session object's information list: the one dialog of the current
// action, made on demand and replaced when its end was requested elsewhere.

#include "KDNDebugUtil.h"
#include "KDNDialog.h"
#include "KDNEGlobalOnApplicationFrame.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageType.h"
#include "KDNPdmMessage.h"
#include "KDNXmlUtil.h"
#include "KDNTraceUtil.h"

// Keeps the session object's information list dialog and feeds it entries about messages, files
// and PDM nodes. Nearly every add method asks GetInfoListDialogPtr for the dialog with creation
// allowed, so the first entry brings the dialog up and later ones land in the same object; the PDM
// messages take the same step through the global interface. The shared state is m_pInfoListDialog,
// which may be null, usable, or pointing at a dialog that is already ending. A new dialog goes
// through MakeInfoListDialog, SetHolder and Build in that order, and a dialog that is given up has
// its holder cleared.
KDNInfoListDialog* KDNEGlobalOnApplicationFrame::MakeInfoListDialog() { return new KDNInfoListDialog(); }

// Sorts the field into three cases: null (create, or fail if creation is not allowed), ending (let
// go and replace), and usable (hand out as it is). An ending dialog is replaced even when
// bCreateDialogIfNecessary is FALSE, because the flag is read only in the null case.
HRESULT KDNEGlobalOnApplicationFrame::GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog,
                                                           CATBoolean bCreateDialogIfNecessary) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::GetInfoListDialogPtr");
  KDN_CHECK_ASSERT(ppInfoListDialog != NULL);
  // The caller's pointer has to be null on entry, which is why the callers here declare a fresh
  // local set to nullptr; passing a pointer that was filled by an earlier call trips this check.
  KDN_CHECK_ASSERT(*ppInfoListDialog == NULL);
  KDN_TRACE("m_pInfoListDialog:'", static_cast<void*>(m_pInfoListDialog), "', bCreateDialogIfNecessary:",
            KDNTraceUtil::GetBooleanString(bCreateDialogIfNecessary ? 1 : 0));
  if (!m_pInfoListDialog) {
    // Lets a caller ask whether a dialog exists without bringing one up: the answer is then a
    // failure and the output stays null.
    if (!bCreateDialogIfNecessary) {
      KDN_TRACE("Info List Dialog pointer is NULL");
      KDN_RETURN_FAIL;
    }
    KDN_TRACE("Creating Info List Dialog");
    m_pInfoListDialog = MakeInfoListDialog();
    KDN_CHECK_ASSERT(m_pInfoListDialog != NULL);
    // The dialog is given the address of the field, not its value, so it is tied to whatever the
    // field holds later. That is why the link must be cut when the field moves on to another
    // dialog.
    m_pInfoListDialog->SetHolder(&m_pInfoListDialog);
    // Stored first, then built; a failed build leaves it as it is.
    m_pInfoListDialog->Build();
    KDN_TRACE("Created Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  } else if (const KDNDialog* pDialog = dynamic_cast<const KDNDialog*>(m_pInfoListDialog);
             pDialog && pDialog->IsBeingDestroyed()) {
    // Its end was asked for by somebody else: it goes on ending by itself.
    KDN_TRACE("Existing Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "' is being destroyed.");
    // The old dialog has to lose the field's address before the field takes the new one. Otherwise
    // two dialogs would be tied to the same field, and the ending one could still reach the entry
    // of its successor.
    m_pInfoListDialog->SetHolder(nullptr);
    // From here the ending dialog is no longer reachable through this object. It is not deleted
    // here, since its destruction has already been requested.
    m_pInfoListDialog = MakeInfoListDialog();
    KDN_CHECK_ASSERT(m_pInfoListDialog != NULL);
    m_pInfoListDialog->SetHolder(&m_pInfoListDialog);
    // Stored first, then built; a failed build leaves it as it is.
    m_pInfoListDialog->Build();
    KDN_TRACE("Created new Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  } else {
    // Also reached when the cast to KDNDialog gives null: a dialog that cannot be asked whether it
    // is ending counts as usable.
    KDN_TRACE("Retrieving existing Info List Dialog '", static_cast<void*>(m_pInfoListDialog), "'");
  }
  *ppInfoListDialog = m_pInfoListDialog;
  KDN_CHECK_ASSERT(*ppInfoListDialog != NULL);
  KDN_RETURN_OK;
}

// Gives the dialog up at once but lets it end later. The field is null on return, so the next add
// call creates a new dialog even if the old one has not finished ending. Calling it twice is
// harmless: the second call finds null and returns success.
HRESULT KDNEGlobalOnApplicationFrame::DeleteInfoListDialog() {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::DeleteInfoListDialog");
  KDN_TRACE("m_pInfoListDialog:'", static_cast<void*>(m_pInfoListDialog), "'");
  if (!m_pInfoListDialog) {
    KDN_TRACE("Info List Dialog Pointer already NULL");
    KDN_RETURN_OK;
  }
  KDN_TRACE("Deleting Info List Dialog");
  // The local copy is needed because the field is cleared first and the dialog still has to be
  // spoken to twice afterwards.
  KDNInfoListDialog* pInfoListDialog = m_pInfoListDialog;
  m_pInfoListDialog = nullptr;
  // Cut before the destruction is requested, so that the dialog ends without a link to a field
  // that may by then hold another dialog.
  pInfoListDialog->SetHolder(nullptr);
  // A request and not a delete: the object must still be treated as alive after this call, and it
  // must not be deleted here as well.
  pInfoListDialog->RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ---- entries ----

// The dialog's operation with its arguments; a failure names the operation.
#define KDN_INFO_LIST_CALL(operation, arguments)                                            \
  do {                                                                                      \
    KDNInfoListDialog* pInfoListDialog = nullptr;                                           \
    KDN_CHECK_HR(GetInfoListDialogPtr(&pInfoListDialog, TRUE), "GetInfoListDialogPtr");      \
    KDN_CHECK_HR(pInfoListDialog->operation arguments, "pInfoListDialog->" #operation);     \
  } while (0)

HRESULT KDNEGlobalOnApplicationFrame::AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddMessageToInfoListDialog");
  KDN_CHECK_ASSERT(pMessage != NULL);
  // CATBoolean is turned into a plain 1 or 0 for the dialog's flag parameter. The error object
  // selects the AddMessage overload that takes it, while the three text methods below pass a
  // string and a message type.
  KDN_INFO_LIST_CALL(AddMessage, (pMessage, bWholeText ? 1 : 0));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddInformationToInfoListDialog(const CATUnicodeString& usInformation) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddInformationToInfoListDialog");
  KDN_INFO_LIST_CALL(AddMessage, (usInformation, KDN_MESSAGE_TYPE_INFORMATION));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddWarningToInfoListDialog(const CATUnicodeString& usWarning) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddWarningToInfoListDialog");
  KDN_INFO_LIST_CALL(AddMessage, (usWarning, KDN_MESSAGE_TYPE_WARNING));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddErrorToInfoListDialog(const CATUnicodeString& usError) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddErrorToInfoListDialog");
  KDN_INFO_LIST_CALL(AddMessage, (usError, KDN_MESSAGE_TYPE_ERROR));
  KDN_RETURN_OK;
}
// Reads the messages out of the document first and fetches the dialog only if there are some.
// Unlike its neighbours it does not use its own GetInfoListDialogPtr but the one of the global
// interface.
HRESULT KDNEGlobalOnApplicationFrame::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument,
                                                                         CATBoolean bAdmitDuplicates,
                                                                         CATBoolean bSkipInformation) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddMessagesFromPdmToInfoListDialog");
  KDN_CHECK_VAR(spIDOMDocument);
  CATListValKDNPdmMessage PdmMessages;
  // Done before any dialog is touched, so a document that cannot be read does not bring up an
  // empty list.
  KDN_CHECK_HR(KDNXmlUtil::GetMessagesFromPdm(spIDOMDocument, &PdmMessages), "KDNXmlUtil::GetMessagesFromPdm");
  // Counts the messages before any filtering. A document with none leaves the dialog uncreated,
  // but one holding only information messages still gets a dialog when bSkipInformation is set,
  // because that flag is applied later by the dialog call.
  if (PdmMessages.Size() == 0) KDN_RETURN_OK;
  // The messages go where every caller's go: to the session object the
  // application frame names (this one, in a running session).
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE), "spIGlobal->GetInfoListDialogPtr");
  // Duplicates and information messages are left to the dialog, which receives the whole list in
  // one call together with both flags.
  KDN_CHECK_HR(pInfoListDialog->AddMessagesFromPdm(PdmMessages, bAdmitDuplicates ? 1 : 0, bSkipInformation ? 1 : 0),
               "pInfoListDialog->AddMessagesFromPdm");
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddSoapResponseErrorInfo(const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddSoapResponseErrorInfo");
  KDN_INFO_LIST_CALL(AddSoapResponseError, (usText));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddDownloadedFileInfo(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddDownloadedFileInfo");
  KDN_INFO_LIST_CALL(AddDownloadedFile, (usFileName));
  KDN_RETURN_OK;
}
// Fetches the dialog once and adds one entry for each name. An empty list adds nothing but still
// creates the dialog, as the fetch comes before the loop.
HRESULT KDNEGlobalOnApplicationFrame::AddDownloadedFilesInfo(const CATListValCATUnicodeString& FileNames) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddDownloadedFilesInfo");
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetInfoListDialogPtr(&pInfoListDialog, TRUE), "GetInfoListDialogPtr");
  // CATIA lists count from 1, so the last valid index is Size() itself; with three names the loop
  // runs over 1, 2 and 3. Entries added before a failing one are not taken back.
  for (int i = 1; i <= FileNames.Size(); i++)
    KDN_CHECK_HR(pInfoListDialog->AddDownloadedFile(FileNames[i]), "pInfoListDialog->AddDownloadedFile");
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName,
                                                                  const CATUnicodeString& usErrorMessage) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFileInfo");
  KDN_INFO_LIST_CALL(AddCouldNotDownloadFile, (usFileName, usErrorMessage));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFilesInfo(
    const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& CorrespondingErrorMessages) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddCouldNotDownloadFilesInfo");
  // The two lists are read with the same index, so name 2 belongs to message 2. Unequal lengths
  // would index past the end of the shorter list.
  KDN_CHECK_ASSERT(FileNames.Size() == CorrespondingErrorMessages.Size());
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetInfoListDialogPtr(&pInfoListDialog, TRUE), "GetInfoListDialogPtr");
  for (int i = 1; i <= FileNames.Size(); i++)
    KDN_CHECK_HR(pInfoListDialog->AddCouldNotDownloadFile(FileNames[i], CorrespondingErrorMessages[i]),
                 "pInfoListDialog->AddCouldNotDownloadFile");
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaInfo");
  KDN_INFO_LIST_CALL(AddFileOpenedInCatia, (usFileName));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddFileOpenedInCatiaAndOutdatedInfo");
  KDN_INFO_LIST_CALL(AddFileOpenedInCatiaAndOutdated, (usFileName));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddDocumentCouldNotBeSavedInfo");
  KDN_INFO_LIST_CALL(AddDocumentCouldNotBeSaved, (usDocumentName));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFileInfo(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddUploadedFileInfo");
  KDN_INFO_LIST_CALL(AddUploadedFile, (usFileName));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddUploadedFilesInfo");
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetInfoListDialogPtr(&pInfoListDialog, TRUE), "GetInfoListDialogPtr");
  for (int i = 1; i <= FileNames.Size(); i++)
    KDN_CHECK_HR(pInfoListDialog->AddUploadedFile(FileNames[i]), "pInfoListDialog->AddUploadedFile");
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo");
  // This overload has no reason to report, so it passes an empty string as the second argument;
  // AddFileUploadsFailedInfo passes a real reason with each file.
  KDN_INFO_LIST_CALL(AddFileUploadFailed, (usFileName, CATUnicodeString()));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadsFailedInfo(const CATListValCATUnicodeString& FileNames,
                                                               const CATListValCATUnicodeString& Reasons) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddFileUploadsFailedInfo");
  // Reasons pair up with file names by position, so a file without a known reason still needs its
  // own element in the list.
  KDN_CHECK_ASSERT(Reasons.Size() == FileNames.Size());
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDN_CHECK_HR(GetInfoListDialogPtr(&pInfoListDialog, TRUE), "GetInfoListDialogPtr");
  for (int i = 1; i <= FileNames.Size(); i++)
    KDN_CHECK_HR(pInfoListDialog->AddFileUploadFailed(FileNames[i], Reasons[i]), "pInfoListDialog->AddFileUploadFailed");
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddDeletedNodeInfo(const CATUnicodeString& usNodeName) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddDeletedNodeInfo");
  KDN_INFO_LIST_CALL(AddDeletedNode, (usNodeName));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddCouldNotDeleteNodeInfo(const CATUnicodeString& usNodeName,
                                                                const CATUnicodeString& usReason) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddCouldNotDeleteNodeInfo");
  KDN_INFO_LIST_CALL(AddCouldNotDeleteNode, (usNodeName, usReason));
  KDN_RETURN_OK;
}

// Hands the node itself to the dialog instead of a text, so what the entry says about the node is
// decided in the dialog.
HRESULT KDNEGlobalOnApplicationFrame::AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddUpdatedPdmNodeInfo");
  KDN_INFO_LIST_CALL(AddUpdatedPdmNode, (spIPdmNode));
  KDN_RETURN_OK;
}
HRESULT KDNEGlobalOnApplicationFrame::AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var& spIPdmNode,
                                                                 const CATUnicodeString& usReason) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddPdmNodeUpdateFailedInfo");
  KDN_INFO_LIST_CALL(AddPdmNodeUpdateFailed, (spIPdmNode, usReason));
  KDN_RETURN_OK;
}
// Shares its name with the overload that takes a file name; the argument type chooses between
// them. A caller holding a node handle gets this one, and the handle is passed on unchecked.
HRESULT KDNEGlobalOnApplicationFrame::AddUploadedFileInfo(const CATBaseUnknown_var& spCatiaFilePdmNode) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddUploadedFileInfo");
  KDN_INFO_LIST_CALL(AddUploadedFile, (spCatiaFilePdmNode));
  KDN_RETURN_OK;
}
// The counterpart for a failed upload known by its node. It carries neither a name nor a reason,
// only the node handle.
HRESULT KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) {
  KDN_DEBUG_SCOPE("KDNEGlobalOnApplicationFrame::AddFileUploadFailedInfo");
  KDN_INFO_LIST_CALL(AddFileUploadFailed, (spIPdmObjNodeOnCatiaFile));
  KDN_RETURN_OK;
}
