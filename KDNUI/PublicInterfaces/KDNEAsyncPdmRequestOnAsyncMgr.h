#ifndef KDNEAsyncPdmRequestOnAsyncMgr_h
#define KDNEAsyncPdmRequestOnAsyncMgr_h
// The asynchronous request of a KDNAsyncMgr.
//
// A starting operation writes the marker "AsyncPdmRequestRunning" into the
// exchange folder (always for CallExternalClientExe; otherwise unless the
// schema switches asynchronous requests off while the schema is to be asked),
// starts the program without waiting and polls every 100 ms on the loop: a
// one-second event each time the whole seconds of waiting change, and, once
// the program has removed the marker, ProcessPdmResponse.
//
// Every request ends, and ending it unregisters it as the session's running
// request (event AsyncPdmRequestEnd) and stops its polls:
//   - the answer came (the marker is gone): ProcessPdmResponse;
//   - the start failed: its error is shown, the marker deleted, the failure
//     returned;
//   - the program ended while its marker is still there (it exited without
//     an answer, or was killed): "KDNMessageUtil.AsyncRequestWithoutAnswer_1474";
//   - a poll failed: its error is shown;
//   - the request waited longer than KDNSystemUtil::TimeOutSeconds
//     ("KDN_SYSTEMCALL_TIMEOUT"): "KDNMessageUtil.ProgramTimedOut_1402";
//   - CancelPdmRequest: "KDNMessageUtil.AsyncRequestCancelled_1475"; the
//     answer is never processed.
// The polls and the watch on the program are time-outs of a command owned by
// this object: they go when the request ends or the object goes, so none ever
// runs on a destroyed request, and a program still running then is ended
// (SIGTERM, a grace time, SIGKILL): a cancelled or timed-out program never
// writes into the exchange folder of a later request.
// Waiting time is counted in polls (100 ms each) on the loop's clock.
//
// ProcessPdmResponse, as far as it goes here: for "CallExternalClientExe" it
// reads the program's answer "KdnCustomClientResponse.txt" from the exchange
// folder; for every action it ends the request. The actions' own processing
// of their answers comes with the starting operations of the PDM requests,
// which are not offered yet (QueryAsync, the upload, the file-data update,
// the check-in and the post-processing call fail with E_NOTIMPL and end the
// request).

#include "CATBaseUnknown.h"
#include "KDNIAsyncPdmRequest.h"

class CATError;
class KDNAsyncMgrPollCmd;

class KDNEAsyncPdmRequestOnAsyncMgr : public KDNIAsyncPdmRequest {
  CATDeclareClass;

 public:
  KDNEAsyncPdmRequestOnAsyncMgr();
  ~KDNEAsyncPdmRequestOnAsyncMgr() override;

  // The marker file and the answer file of an external program.
  static const char* const MarkerFileName;    // "AsyncPdmRequestRunning"
  static const char* const ResponseFileName;  // "KdnCustomClientResponse.txt"
  static constexpr int PollMilliseconds = 100;

  HRESULT SetAction(const CATUnicodeString& usAction) override;
  HRESULT GetAction(CATUnicodeString* pusAction) override;
  CATBoolean CheckForSchemaSetting() override;
  void CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) override;
  HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount,
                     const CATUnicodeString& usQueryOptions) override;
  HRESULT UploadWithClientFileTransceiverAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                               const CATListValCATUnicodeString& PdmKeyList,
                                               const CATListValCATUnicodeString& FileInfoList,
                                               const CATListValCATUnicodeString& ExMapFilePathList,
                                               const CATListValCATUnicodeString& CreateNewVersionList,
                                               const CATListValCATUnicodeString& NewVersionList,
                                               const CATListValCATUnicodeString& ItemPropertyList,
                                               const CATListValCATUnicodeString& CatiaPartNumberList,
                                               const CATListValCATUnicodeString& ParametersForCreateMultishapeList,
                                               int* pExitCode) override;
  HRESULT UpdatePdmFileDataAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                 const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
                                 const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
                                 const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
                                 const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
                                 const CATUnicodeString& usFilesToDeleteOnServer,
                                 const CATUnicodeString& usAdditionalInformation,
                                 CATListValCATBaseUnknown_var* pAdditionalPdmNodes, CATBoolean bUpdateCatiaFileAttrs,
                                 CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph,
                                 const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                 const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                 CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) override;
  HRESULT CheckInAsync(const CATListValCATBaseUnknown_var& PdmNodesToCheckIn) override;
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName) override;
  HRESULT CallExternalClientExe(const CATUnicodeString& usCommandline, unsigned int* pExitCode) override;
  HRESULT ExternalClientExeCallIsFinished(CATBoolean* pbIsFinished, CATUnicodeString* pusResponseFromClient) override;
  HRESULT CancelPdmRequest() override;
  HRESULT ProcessPdmResponse() override;
  void SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) override;
  KDNIPdmUpdCtx_var GetDestructingContext() override;

 private:
  friend class KDNAsyncMgrPollCmd;

  // Deletes the marker, writes it anew when it is wanted, and arms the first poll.
  HRESULT InitAsyncCall();
  // One poll (the poll command's time-out).
  void Poll();
  // The started program has ended with that exit code.
  void ProgramEnded(unsigned long iExitCode);
  // Ends the request: no more polls, the marker deleted, unregistered when it
  // is the session's running request; pMessage (taken over, may be null) is
  // shown to the user.
  void EndRequest(CATError* pMessage);
  // A starting operation that cannot run: ends the request, E_NOTIMPL.
  HRESULT NotOffered(const char* iOperation);

  KDNEAsyncPdmRequestOnAsyncMgr(const KDNEAsyncPdmRequestOnAsyncMgr&) = delete;
  KDNEAsyncPdmRequestOnAsyncMgr& operator=(const KDNEAsyncPdmRequestOnAsyncMgr&) = delete;

  CATUnicodeString m_usAction;
  CATBoolean m_bCheckForSchemaSetting = TRUE;
  CATBoolean m_bExternalClientExeCallIsFinished = TRUE;
  CATUnicodeString m_usExternalClientExeCallResponse;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOnDestructingContext;
  // The client of the polls and of the watch on the program; null once the
  // request has ended.
  KDNAsyncMgrPollCmd* m_pPollCmd = nullptr;
  // The polls since the start of the wait.
  long long m_iPolls = 0;

  // The whole seconds at which the last one-second event was published.
  static int s_iLastSecondsPassed;
};

#endif
