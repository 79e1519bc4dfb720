#ifndef KDNStubGlobal_h
#define KDNStubGlobal_h
// KDNIGlobal (the session object) with every operation answering E_NOTIMPL:
// the base of the session-object fakes, which override what their tests use.
// It is no late type of its own: each fake declares and registers itself.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNIGlobal.h"

class KDNStubGlobal : public KDNIGlobal {
 public:
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override { return E_NOTIMPL; }
  HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) override { return E_NOTIMPL; }
  HRESULT SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) override { return E_NOTIMPL; }
  HRESULT GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) override { return E_NOTIMPL; }
  HRESULT CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx, KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) override { return E_NOTIMPL; }
  HRESULT GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) override { return E_NOTIMPL; }
  HRESULT SetCreateRelationDialogPtrToNull() override { return E_NOTIMPL; }
  HRESULT AddKdnFrmWindowToList(const CATBaseUnknown_var& spKdnFrmWindow) override { return E_NOTIMPL; }
  HRESULT RemoveKdnFrmWindowFromList(const CATBaseUnknown_var& spKdnFrmWindow) override { return E_NOTIMPL; }
  HRESULT DeleteAllKdnFrmWindowsInList() override { return E_NOTIMPL; }
  HRESULT SetLoginExpired() override { return E_NOTIMPL; }
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override { return E_NOTIMPL; }
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) override { return E_NOTIMPL; }
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) override { return E_NOTIMPL; }
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override { return E_NOTIMPL; }
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates, CATBoolean bSkipInformation) override { return E_NOTIMPL; }
  HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) override { return E_NOTIMPL; }
  HRESULT AddDownloadedFileInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddDownloadedFilesInfo(const CATListValCATUnicodeString& FileNames) override { return E_NOTIMPL; }
  HRESULT AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName, const CATUnicodeString& usErrorMessage) override { return E_NOTIMPL; }
  HRESULT AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& CorrespondingErrorMessages) override { return E_NOTIMPL; }
  HRESULT AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) override { return E_NOTIMPL; }
  HRESULT AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) override { return E_NOTIMPL; }
  HRESULT AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usReason) override { return E_NOTIMPL; }
  HRESULT AddUploadedFileInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddUploadedFileInfo(const CATBaseUnknown_var& spCatiaFilePdmNode) override { return E_NOTIMPL; }
  HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) override { return E_NOTIMPL; }
  HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddFileUploadFailedInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) override { return E_NOTIMPL; }
  HRESULT AddFileUploadsFailedInfo(const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& Reasons) override { return E_NOTIMPL; }
  HRESULT AddDeletedNodeInfo(const CATUnicodeString& usNodeName) override { return E_NOTIMPL; }
  HRESULT AddCouldNotDeleteNodeInfo(const CATUnicodeString& usNodeName, const CATUnicodeString& usReason) override { return E_NOTIMPL; }
  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreateDialogIfNecessary) override { return E_NOTIMPL; }
  HRESULT DeleteInfoListDialog() override { return E_NOTIMPL; }
  HRESULT CreateAsyncPdmRequestDialog() override { return E_NOTIMPL; }
  HRESULT DeleteAsyncPdmRequestDialog() override { return E_NOTIMPL; }
};

#endif
