#ifndef KDNIGlobal_h
#define KDNIGlobal_h
// The session-global user-interface object: the global PDM node container, the
// tree-node clipboard, asynchronous request managers, the list of open PDM windows,
// the information-list dialog and its entries, and the dialog shown while an
// asynchronous request runs. Implemented on CATApplicationFrame.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATDlgDialog;
class CATError;
class CATIDOMDocument_var;
class KDNIAsyncPdmRequest_var;
class KDNIPdmNodeCont_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;
class KDNIRepNodeCont_var;
class KDNInfoListDialog;

extern ExportedByKDNInterfaces const IID IID_KDNIGlobal;

class ExportedByKDNInterfaces KDNIGlobal : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) = 0;
  virtual HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) = 0;
  virtual HRESULT SetRepNodesForCopyPosition(
      const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) = 0;
  virtual HRESULT GetRepNodesForCopyPosition(
      CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) = 0;
  virtual HRESULT CreateAsyncMgr(const CATUnicodeString& usAction,
                                 const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                 KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) = 0;
  // The session's create-relation dialog (made and built on first use), the
  // dialog that receives the create-relation notifications.
  virtual HRESULT GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) = 0;
  virtual HRESULT SetCreateRelationDialogPtrToNull() = 0;
  virtual HRESULT AddKdnFrmWindowToList(const CATBaseUnknown_var& spKdnFrmWindow) = 0;
  virtual HRESULT RemoveKdnFrmWindowFromList(const CATBaseUnknown_var& spKdnFrmWindow) = 0;
  virtual HRESULT DeleteAllKdnFrmWindowsInList() = 0;
  virtual HRESULT SetLoginExpired() = 0;
  virtual HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) = 0;
  virtual HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) = 0;
  virtual HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) = 0;
  virtual HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) = 0;
  virtual HRESULT AddMessagesFromPdmToInfoListDialog(
      const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
      CATBoolean bSkipInformation) = 0;
  virtual HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) = 0;
  virtual HRESULT AddDownloadedFileInfo(const CATUnicodeString& usFileName) = 0;
  virtual HRESULT AddDownloadedFilesInfo(const CATListValCATUnicodeString& FileNames) = 0;
  virtual HRESULT AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName,
                                              const CATUnicodeString& usErrorMessage) = 0;
  virtual HRESULT AddCouldNotDownloadFilesInfo(
      const CATListValCATUnicodeString& FileNames,
      const CATListValCATUnicodeString& CorrespondingErrorMessages) = 0;
  virtual HRESULT AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) = 0;
  virtual HRESULT AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) = 0;
  virtual HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) = 0;
  virtual HRESULT AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) = 0;
  virtual HRESULT AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var& spIPdmNode,
                                             const CATUnicodeString& usReason) = 0;
  virtual HRESULT AddUploadedFileInfo(const CATUnicodeString& usFileName) = 0;
  virtual HRESULT AddUploadedFileInfo(const CATBaseUnknown_var& spCatiaFilePdmNode) = 0;
  virtual HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) = 0;
  virtual HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) = 0;
  virtual HRESULT AddFileUploadFailedInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) = 0;
  virtual HRESULT AddFileUploadsFailedInfo(const CATListValCATUnicodeString& FileNames,
                                           const CATListValCATUnicodeString& Reasons) = 0;
  virtual HRESULT AddDeletedNodeInfo(const CATUnicodeString& usNodeName) = 0;
  virtual HRESULT AddCouldNotDeleteNodeInfo(const CATUnicodeString& usNodeName,
                                            const CATUnicodeString& usReason) = 0;
  virtual HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog,
                                       CATBoolean bCreateDialogIfNecessary) = 0;
  virtual HRESULT DeleteInfoListDialog() = 0;
  virtual HRESULT CreateAsyncPdmRequestDialog() = 0;
  virtual HRESULT DeleteAsyncPdmRequestDialog() = 0;
};

CATDeclareHandler(KDNIGlobal, CATBaseUnknown);

#endif
