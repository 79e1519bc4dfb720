#ifndef KDNEGlobalOnApplicationFrame_h
#define KDNEGlobalOnApplicationFrame_h
// The session object: the data extension of the application frame that
// implements KDNIGlobal. The frame makes it at the first request for
// KDNIGlobal and ends it with itself, so there is one per session; the base
// library reaches it through the frame only (KDNGlobVarsUtil::
// GetGlobalInterface).
//
// It holds, made on first demand, the session's PDM node container and the
// rep-node clipboard, the rep nodes remembered for the copy position, the
// PDM windows open in the session, the information list of the current
// action, the dialog shown while an asynchronous request runs and the
// create-relation dialog. The information list is made and built here; the
// two other dialogs are made by class name ("KDNAsyncPdmRequestDialog",
// "KDNCreateRelationDialog") through the command registry: each class's
// creation function makes the dialog on the application window and builds
// it; a class that is not there makes the operation fail.
//
// DeleteAllKdnFrmWindowsInList cleans up and closes every PDM window of the
// list, the last first.
//
// Its end (the frame's end, before the libraries unload): when a user is
// logged in and the schema asks for a logout at shutdown, the logout is sent
// and the login-expired event published; a failed logout is only traced.
// The information list and the create-relation dialog are forgotten, the
// asynchronous-request dialog is asked to end.
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"

class CATDlgDialog;

class KDNEGlobalOnApplicationFrame : public KDNIGlobal {
  CATDeclareClass;

 public:
  KDNEGlobalOnApplicationFrame();
  ~KDNEGlobalOnApplicationFrame() override;

  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override;
  HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) override;
  HRESULT SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) override;
  HRESULT GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) override;
  HRESULT CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                         KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) override;
  HRESULT GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) override;
  HRESULT SetCreateRelationDialogPtrToNull() override;
  HRESULT AddKdnFrmWindowToList(const CATBaseUnknown_var& spKdnFrmWindow) override;
  HRESULT RemoveKdnFrmWindowFromList(const CATBaseUnknown_var& spKdnFrmWindow) override;
  HRESULT DeleteAllKdnFrmWindowsInList() override;
  HRESULT SetLoginExpired() override;

  // ---- the information list ----
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override;
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) override;
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) override;
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override;
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override;
  HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) override;
  HRESULT AddDownloadedFileInfo(const CATUnicodeString& usFileName) override;
  HRESULT AddDownloadedFilesInfo(const CATListValCATUnicodeString& FileNames) override;
  HRESULT AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName,
                                      const CATUnicodeString& usErrorMessage) override;
  HRESULT AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames,
                                       const CATListValCATUnicodeString& CorrespondingErrorMessages) override;
  HRESULT AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) override;
  HRESULT AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) override;
  HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) override;
  HRESULT AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) override;
  HRESULT AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usReason) override;
  HRESULT AddUploadedFileInfo(const CATUnicodeString& usFileName) override;
  HRESULT AddUploadedFileInfo(const CATBaseUnknown_var& spCatiaFilePdmNode) override;
  HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) override;
  HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) override;
  HRESULT AddFileUploadFailedInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) override;
  HRESULT AddFileUploadsFailedInfo(const CATListValCATUnicodeString& FileNames,
                                   const CATListValCATUnicodeString& Reasons) override;
  HRESULT AddDeletedNodeInfo(const CATUnicodeString& usNodeName) override;
  HRESULT AddCouldNotDeleteNodeInfo(const CATUnicodeString& usNodeName, const CATUnicodeString& usReason) override;
  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreateDialogIfNecessary) override;
  HRESULT DeleteInfoListDialog() override;

  HRESULT CreateAsyncPdmRequestDialog() override;
  HRESULT DeleteAsyncPdmRequestDialog() override;

  // The class names the dialogs are made by.
  static const char* const AsyncPdmRequestDialogClass;  // "KDNAsyncPdmRequestDialog"
  static const char* const CreateRelationDialogClass;   // "KDNCreateRelationDialog"

 private:
  // A new information list, built.
  static KDNInfoListDialog* MakeInfoListDialog();

  KDNIPdmNodeCont_var m_spIPdmNodeCont;
  KDNIRepNodeCont_var m_spIRepNodeContOnClipboard;
  CATDlgDialog* m_pCreateRelationDialog = nullptr;
  CATListValCATBaseUnknown_var m_KdnFrmWindowList;
  KDNInfoListDialog* m_pInfoListDialog = nullptr;
  CATDlgDialog* m_pAsyncPdmRequestDialog = nullptr;
  CATListValCATBaseUnknown_var m_RepNodesForCopyPositionList;
};

#endif
