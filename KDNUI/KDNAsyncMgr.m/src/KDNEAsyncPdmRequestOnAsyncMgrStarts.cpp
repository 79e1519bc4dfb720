// The starting operations of the asynchronous request: the PDM requests
// through the communication services and the update run, and any external
// program.

#include "KDNEAsyncPdmRequestOnAsyncMgr.h"

#include "CATError.h"
#include "KDNAsyncMgrPollCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

namespace {

// Sets the action a starting operation stands for, traced when it held
// another one.
void TakeAction(CATUnicodeString* pusAction, const char* pcAction) {
  if (*pusAction != pcAction)
    KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr -> action '", *pusAction, "' -> '", pcAction, "'");
  *pusAction = pcAction;
}

}  // namespace

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::QueryAsync(const KDNDialogObjContainer& QueryObjectContainer,
                                                  CATBoolean bCount, const CATUnicodeString& usQueryOptions) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::QueryAsync");
  TakeAction(&m_usAction, "Query");
  if (!m_spICommunicationServices)
    return EndIfNotStarted(
        KDNErrorUtil::AssertionFailedReturn("m_spICommunicationServices != NULL_var", __FILE__, __LINE__));
  m_bQueryCountOnly = bCount;
  HRESULT hr = InitAsyncCall();
  if (SUCCEEDED(hr)) {
    KDNSystemUtil::HandOver HandOver(m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
    hr = m_spICommunicationServices->QueryAsync(QueryObjectContainer, bCount, usQueryOptions);
  }
  return EndIfNotStarted(hr);
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::UploadWithClientFileTransceiverAsync(
    const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATUnicodeString& PdmKeyList,
    const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& ExMapFilePathList,
    const CATListValCATUnicodeString& CreateNewVersionList, const CATListValCATUnicodeString& NewVersionList,
    const CATListValCATUnicodeString& ItemPropertyList, const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::UploadWithClientFileTransceiverAsync");
  m_spIUpdatePdmMgr = spIUpdatePdmMgr;
  if (!m_spIUpdatePdmMgr || !m_spICommunicationServices) {
    const char* pcMissing = !m_spIUpdatePdmMgr ? "m_spIUpdatePdmMgr != NULL_var"
                                               : "m_spICommunicationServices != NULL_var";
    return EndIfNotStarted(KDNErrorUtil::AssertionFailedReturn(pcMissing, __FILE__, __LINE__));
  }
  TakeAction(&m_usAction, "upload");
  HRESULT hr = InitAsyncCall();
  if (FAILED(hr)) return EndIfNotStarted(hr);
  m_lstUploadFiles = ExMapFilePathList;
  MakeUploadFilesReadOnly(m_lstUploadFiles);
  {
    KDNSystemUtil::HandOver HandOver(m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
    hr = m_spICommunicationServices->UploadWithClientFileTransceiverAsync(
        PdmKeyList, FileInfoList, ExMapFilePathList, CreateNewVersionList, NewVersionList, ItemPropertyList,
        CatiaPartNumberList, ParametersForCreateMultishapeList, pExitCode);
  }
  return EndIfNotStarted(hr);
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::UpdatePdmFileDataAsync(
    const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
    const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos, const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
    const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, const CATUnicodeString& usFilesToDeleteOnServer,
    const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
    CATBoolean bUpdateCatiaFileAttrs, CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph,
    const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::UpdatePdmFileDataAsync");
  m_spIUpdatePdmMgr = spIUpdatePdmMgr;
  if (!m_spIUpdatePdmMgr || !m_spICommunicationServices) {
    const char* pcMissing = !m_spIUpdatePdmMgr ? "m_spIUpdatePdmMgr != NULL_var"
                                               : "m_spICommunicationServices != NULL_var";
    return EndIfNotStarted(KDNErrorUtil::AssertionFailedReturn(pcMissing, __FILE__, __LINE__));
  }
  TakeAction(&m_usAction, "UpdatePdmFileData");
  m_bUpdateCatiaFileAttrs = bUpdateCatiaFileAttrs;
  m_bAddUpdatedNodeInfo = bAddUpdatedNodeInfo;
  b_UpdatePdmFileData_UpdatePdmGraph = bUpdatePdmGraph;
  if (PdmUpdateProcessCheck() && !b_UpdatePdmFileData_UpdatePdmGraph) {
    KDN_TRACE("PdmUpdateProcessCheck: the answer is read into the PDM graph");
    b_UpdatePdmFileData_UpdatePdmGraph = TRUE;
  }
  HRESULT hr = InitAsyncCall();
  if (FAILED(hr)) return EndIfNotStarted(hr);
  KDNIPdmUpdCtx_var spIPdmUpdCtx = m_spIUpdatePdmMgr->GetContext();
  {
    KDNSystemUtil::HandOver HandOver(m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
    hr = m_spICommunicationServices->UpdatePdmFileDataAsync(
        CatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes, CatiaFilePsnLinkInfos, usFilesToDeleteOnServer,
        usAdditionalInformation, pAdditionalPdmNodes, CatalogPartIdentifiers, CatalogCadIdentifiers,
        pAdditionalRequestAttrs, &spIPdmUpdCtx);
  }
  return EndIfNotStarted(hr);
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CheckInAsync(const CATListValCATBaseUnknown_var& PdmNodesToCheckIn) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CheckInAsync");
  if (!m_spICommunicationServices)
    return EndIfNotStarted(
        KDNErrorUtil::AssertionFailedReturn("m_spICommunicationServices != NULL_var", __FILE__, __LINE__));
  HRESULT hr = InitAsyncCall();
  if (SUCCEEDED(hr)) {
    KDNSystemUtil::HandOver HandOver(m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
    hr = m_spICommunicationServices->CheckIn(PdmNodesToCheckIn, NULL, CATUnicodeString(), TRUE);
  }
  return EndIfNotStarted(hr);
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CallPostProcUpdateCustomMethod");
  KDN_CHECK_ASSERT(usCustomMethodName != "");
  if (!m_spIUpdatePdmMgr)
    return EndIfNotStarted(KDNErrorUtil::AssertionFailedReturn("m_spIUpdatePdmMgr != NULL_var", __FILE__, __LINE__));
  HRESULT hr = InitAsyncCall();
  if (SUCCEEDED(hr)) {
    KDNSystemUtil::HandOver HandOver(m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
    hr = m_spIUpdatePdmMgr->CallPostProcUpdateCustomMethod(KDNPdmSessionUtil::PostProcUpdateMethod(), TRUE);
  }
  // A method that did not start is no answered update: the request ends
  // with its error.
  return EndIfNotStarted(hr);
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CallExternalClientExe(const CATUnicodeString& usCommandline,
                                                             unsigned int* pExitCode) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CallExternalClientExe");
  KDN_CHECK_ASSERT(usCommandline != "");
  KDN_CHECK_ASSERT(pExitCode != NULL);
  m_bExternalClientExeCallIsFinished = FALSE;
  m_usExternalClientExeCallResponse = "";
  if (m_pExternalClientExeError) m_pExternalClientExeError->Release();
  m_pExternalClientExeError = nullptr;
  KDN_CHECK_HR(SetAction("CallExternalClientExe"), "SetAction");
  CheckForSchemaSetting(FALSE);
  // An answer an earlier program left is not this program's.
  HRESULT hr = KDNFileUtil::DeleteFileInExmap(ResponseFileName);
  if (SUCCEEDED(hr)) hr = InitAsyncCall();
  if (SUCCEEDED(hr))
    hr = KDNSystemUtil::SystemCallAsync(usCommandline, m_pPollCmd, KDNAsyncMgrPollCmd::EndContinuation(), TRUE);
  if (FAILED(hr)) return EndIfNotStarted(hr);
  *pExitCode = 0;
  return S_OK;
}
