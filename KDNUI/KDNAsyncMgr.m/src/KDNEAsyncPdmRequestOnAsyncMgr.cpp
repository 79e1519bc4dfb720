// The asynchronous request of a KDNAsyncMgr: its start, its polls and its end.

#include "KDNEAsyncPdmRequestOnAsyncMgr.h"

#include "CATApplication.h"
#include "CATCommand.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNEAsyncPdmRequestOnAsyncMgr, DataExtension, CATBaseUnknown, KDNAsyncMgr);
CATImplementBOA(KDNIAsyncPdmRequest, KDNEAsyncPdmRequestOnAsyncMgr);

const char* const KDNEAsyncPdmRequestOnAsyncMgr::MarkerFileName = "AsyncPdmRequestRunning";
const char* const KDNEAsyncPdmRequestOnAsyncMgr::ResponseFileName = "KdnCustomClientResponse.txt";
int KDNEAsyncPdmRequestOnAsyncMgr::s_iLastSecondsPassed = 0;

// The client command of a request's time-outs: the polls and the watch on the
// started program. Owned by the request; once the request has let go of it
// (its owner is null) nothing of it reaches the request any more.
class KDNAsyncMgrPollCmd : public CATCommand {
 public:
  explicit KDNAsyncMgrPollCmd(KDNEAsyncPdmRequestOnAsyncMgr* pOwner) : _pOwner(pOwner) {}

  static void PollCallback(CATCommand* pClient, int, void*) {
    KDNAsyncMgrPollCmd* pCmd = static_cast<KDNAsyncMgrPollCmd*>(pClient);
    if (pCmd && pCmd->_pOwner) pCmd->_pOwner->Poll();
  }
  void ProgramEnded(const unsigned long& iExitCode) {
    if (_pOwner) _pOwner->ProgramEnded(iExitCode);
  }
  // Cuts the command from its request and drops its pending time-outs (a
  // program still running ends with them); it goes when control is back in
  // the loop.
  void Detach() {
    _pOwner = nullptr;
    CATApplication::ForgetClient(this);
    RequestDelayedDestruction();
  }

 private:
  KDNEAsyncPdmRequestOnAsyncMgr* _pOwner;
};

KDNEAsyncPdmRequestOnAsyncMgr::KDNEAsyncPdmRequestOnAsyncMgr() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::KDNEAsyncPdmRequestOnAsyncMgr");
}

KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr");
  KDN_TRACE("action '", m_usAction, "'");
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = nullptr;
  m_spIPdmUpdCtxOnDestructingContext = NULL_var;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::SetAction(const CATUnicodeString& usAction) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::SetAction");
  KDN_TRACE("'", m_usAction, "' -> '", usAction, "'");
  m_usAction = usAction;
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::GetAction(CATUnicodeString* pusAction) {
  KDN_CHECK_ASSERT(pusAction != NULL);
  *pusAction = m_usAction;
  return S_OK;
}

CATBoolean KDNEAsyncPdmRequestOnAsyncMgr::CheckForSchemaSetting() { return m_bCheckForSchemaSetting; }

void KDNEAsyncPdmRequestOnAsyncMgr::CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) {
  m_bCheckForSchemaSetting = bCheckForSchemaSetting;
}

void KDNEAsyncPdmRequestOnAsyncMgr::SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) {
  m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtx;
}

KDNIPdmUpdCtx_var KDNEAsyncPdmRequestOnAsyncMgr::GetDestructingContext() { return m_spIPdmUpdCtxOnDestructingContext; }

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::InitAsyncCall() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::InitAsyncCall");
  KDN_CHECK_HR(KDNFileUtil::DeleteFileInExmap(MarkerFileName), "KDNFileUtil::DeleteFileInExmap");
  const bool bWriteMarker = !m_bCheckForSchemaSetting || KDNSchemaUtil::AsyncPdmRequest("");
  if (bWriteMarker)
    KDN_CHECK_HR(KDNFileUtil::WriteToExMap("-", MarkerFileName, FALSE), "KDNFileUtil::WriteToExMap");
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = new KDNAsyncMgrPollCmd(this);
  m_iPolls = 0;
  CATApplication::MainApplication()->AddTimeOut(PollMilliseconds, m_pPollCmd, nullptr,
                                                &KDNAsyncMgrPollCmd::PollCallback);
  return S_OK;
}

void KDNEAsyncPdmRequestOnAsyncMgr::Poll() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::Poll");
  // The request may end in this poll and lose its last reference with it.
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  ++m_iPolls;
  const long long iSeconds = m_iPolls * PollMilliseconds / 1000;
  if (iSeconds != s_iLastSecondsPassed) {
    s_iLastSecondsPassed = static_cast<int>(iSeconds);
    if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject())
      pPublisher->DispatchAsyncPdmRequestOneSecondPassedCallback();
    if (!m_pPollCmd) return;  // ended by a subscriber
  }
  unsigned char bMarkerExists = FALSE;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(MarkerFileName, &bMarkerExists);
  if (FAILED(hr)) {
    KDN_TRACE("the marker cannot be looked at: the request ends");
    EndRequest(CATError::CATGetLastError(hr));
    return;
  }
  if (!bMarkerExists) {
    KDN_TRACE("the marker is gone: processing the answer of '", m_usAction, "'");
    const HRESULT hrProcess = ProcessPdmResponse();
    if (FAILED(hrProcess)) EndRequest(CATError::CATGetLastError(hrProcess));
    return;
  }
  const int iLimitSeconds = KDNSystemUtil::TimeOutSeconds();
  if (iSeconds >= iLimitSeconds) {
    KDN_TRACE("no answer within ", iLimitSeconds, " s: the request ends");
    EndRequest(KDNMessageUtil::ProgramTimedOutError(m_usAction, iLimitSeconds));
    return;
  }
  CATApplication::MainApplication()->AddTimeOut(PollMilliseconds, m_pPollCmd, nullptr,
                                                &KDNAsyncMgrPollCmd::PollCallback);
}

void KDNEAsyncPdmRequestOnAsyncMgr::ProgramEnded(unsigned long iExitCode) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProgramEnded");
  unsigned char bMarkerExists = FALSE;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(MarkerFileName, &bMarkerExists);
  KDNErrorUtil::ForgetError(hr);
  // With the marker gone the next poll processes the answer.
  if (SUCCEEDED(hr) && !bMarkerExists) return;
  KDN_TRACE("the program ended with ", iExitCode, " and left its marker: the request ends");
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  EndRequest(KDNMessageUtil::AsyncRequestWithoutAnswerError(m_usAction, iExitCode));
}

void KDNEAsyncPdmRequestOnAsyncMgr::EndRequest(CATError* pMessage) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::EndRequest");
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = nullptr;
  KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmap(MarkerFileName), "KDNFileUtil::DeleteFileInExmap");
  m_bExternalClientExeCallIsFinished = TRUE;
  if (KDNUserInterfaceUtil::GetAsyncPdmRequest("") == static_cast<KDNIAsyncPdmRequest*>(this))
    KDNUserInterfaceUtil::SetAsyncPdmRequest(NULL_var, "KDNEAsyncPdmRequestOnAsyncMgr::EndRequest");
  if (pMessage) {
    KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
    pMessage->Release();
  }
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::NotOffered(const char* iOperation) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::NotOffered");
  KDN_TRACE(iOperation, " is not offered: the request '", m_usAction, "' ends");
  EndRequest(nullptr);
  return E_NOTIMPL;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::QueryAsync(const KDNDialogObjContainer&, CATBoolean, const CATUnicodeString&) {
  return NotOffered("QueryAsync");
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::UploadWithClientFileTransceiverAsync(
    const KDNIUpdatePdmMgr_var&, const CATListValCATUnicodeString&, const CATListValCATUnicodeString&,
    const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, const CATListValCATUnicodeString&,
    const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, int*) {
  return NotOffered("UploadWithClientFileTransceiverAsync");
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::UpdatePdmFileDataAsync(
    const KDNIUpdatePdmMgr_var&, const CATListValCATBaseUnknown_var&, const CATListValKDNCatiaLinkInfo&,
    const CATListValCATBaseUnknown_var&, const CATListValKDNCatiaLinkInfo&, const CATUnicodeString&,
    const CATUnicodeString&, CATListValCATBaseUnknown_var*, CATBoolean, CATBoolean, CATBoolean,
    const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, CATHashTabKDNHashTableStringValue*) {
  return NotOffered("UpdatePdmFileDataAsync");
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CheckInAsync(const CATListValCATBaseUnknown_var&) {
  return NotOffered("CheckInAsync");
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CallPostProcUpdateCustomMethod(const CATUnicodeString&) {
  return NotOffered("CallPostProcUpdateCustomMethod");
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CallExternalClientExe(const CATUnicodeString& usCommandline,
                                                             unsigned int* pExitCode) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CallExternalClientExe");
  KDN_CHECK_ASSERT(usCommandline != "");
  KDN_CHECK_ASSERT(pExitCode != NULL);
  m_bExternalClientExeCallIsFinished = FALSE;
  m_usExternalClientExeCallResponse = "";
  KDN_CHECK_HR(SetAction("CallExternalClientExe"), "SetAction");
  CheckForSchemaSetting(FALSE);
  HRESULT hr = InitAsyncCall();
  if (SUCCEEDED(hr))
    hr = KDNSystemUtil::SystemCallAsync(usCommandline, m_pPollCmd,
                                        static_cast<KDNSystemUtil::Continuation>(&KDNAsyncMgrPollCmd::ProgramEnded),
                                        TRUE);
  if (FAILED(hr)) {
    KDN_TRACE("the request could not be started: it ends");
    EndRequest(CATError::CATGetLastError(hr));
    return hr;
  }
  *pExitCode = 0;
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ExternalClientExeCallIsFinished(CATBoolean* pbIsFinished,
                                                                       CATUnicodeString* pusResponseFromClient) {
  KDN_CHECK_ASSERT(pbIsFinished != NULL);
  KDN_CHECK_ASSERT(pusResponseFromClient != NULL);
  *pbIsFinished = m_bExternalClientExeCallIsFinished;
  if (m_bExternalClientExeCallIsFinished) *pusResponseFromClient = m_usExternalClientExeCallResponse;
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CancelPdmRequest() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CancelPdmRequest");
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  m_usExternalClientExeCallResponse = "";
  EndRequest(KDNMessageUtil::AsyncRequestCancelledMessage(m_usAction));
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse");
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  if (m_usAction == "CallExternalClientExe") {
    unsigned char bResponseExists = FALSE;
    KDN_CHECK_HR_TRACE(KDNFileUtil::FileExistsInExMap(ResponseFileName, &bResponseExists),
                       "KDNFileUtil::FileExistsInExMap");
    CATUnicodeString usResponse;
    if (bResponseExists)
      KDN_CHECK_HR_TRACE(KDNFileUtil::ReadFromExMap(ResponseFileName, &usResponse), "KDNFileUtil::ReadFromExMap");
    m_usExternalClientExeCallResponse = usResponse;
  }
  EndRequest(nullptr);
  return S_OK;
}
