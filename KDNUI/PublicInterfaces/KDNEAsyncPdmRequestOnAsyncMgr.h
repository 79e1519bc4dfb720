#ifndef KDNEAsyncPdmRequestOnAsyncMgr_h
#define KDNEAsyncPdmRequestOnAsyncMgr_h
// The asynchronous request of a KDNAsyncMgr.
//
// A starting operation writes the marker "AsyncPdmRequestRunning" into the
// exchange folder (always for CallExternalClientExe; otherwise unless the
// schema switches asynchronous requests off while the schema is to be asked),
// starts the program without waiting and polls every 100 ms on the loop: a
// one-second event each time the whole seconds of waiting change, and, once
// the program has removed the marker, ProcessPdmResponse. The PDM requests
// (query, upload, file-data update, check-in, post-processing method) are
// started by the communication services; the program they start is handed
// over to this request (KDNSystemUtil::HandOver), so that its end is seen and
// it ends with the request.
//
// Every request ends, and ending it unregisters it as the session's running
// request (event AsyncPdmRequestEnd) and stops its polls:
//   - the answer came (the marker is gone): ProcessPdmResponse, which ends
//     the request unless the update run goes on with a further step on it
//     (upload -> file-data update -> check-in -> post-processing method);
//   - the start failed: its error is shown, the marker deleted, the failure
//     returned;
//   - the program ended while its marker is still there (it exited without
//     an answer, or was killed): "KDNMessageUtil.AsyncRequestWithoutAnswer_1474";
//   - a poll or the processing of the answer failed: its error is shown;
//   - the request waited longer than KDNSystemUtil::TimeOutSeconds
//     ("KDN_SYSTEMCALL_TIMEOUT"): "KDNMessageUtil.ProgramTimedOut_1402";
//   - CancelPdmRequest: "KDNMessageUtil.AsyncRequestCancelled_1475"; the
//     answer is never processed;
//   - the session was cleared (logged out) before or while the answer was
//     processed: the rest of the answer is not applied.
// The polls and the watch on the program are time-outs of a command owned by
// this object: they go when the request ends or the object goes, so none ever
// runs on a destroyed request, and a program still running then is ended
// (SIGTERM, a grace time, SIGKILL): a cancelled or timed-out program never
// writes into the exchange folder of a later request.
// Waiting time is counted from the start of the wait on the loop's clock.
//
// An upload takes the write bits off the files it sends (files that are
// read-only by their type stay as they are); when the upload fails or its
// request ends without its answer, the bits taken off are given back.
//
// ExternalClientExeCallIsFinished fails, once the call is finished, when the
// program's answer could not be read or its request ended without one.
//
// The steps of later subsystems that the processing of an update's answers
// calls (the update utilities, the check-in command, the update-parameters
// dialog) are reached through KDNAsyncUpdateSteps.

#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIUpdatePdmMgr.h"

class CATCommand;
class CATError;
class KDNAsyncMgrPollCmd;

class KDNEAsyncPdmRequestOnAsyncMgr : public KDNIAsyncPdmRequest {
  CATDeclareClass;

 public:
  KDNEAsyncPdmRequestOnAsyncMgr();
  ~KDNEAsyncPdmRequestOnAsyncMgr() override;

  // The marker file and the answer file of an external program.
  // The marker file in the exchange folder: "AsyncPdmRequestRunning".
  static const CATUnicodeString s_usAsyncPdmRequestRunningFile;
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
  // The time-out callback, with the client command of the time-out: one
  // poll of the request the command polls for. The request may end in it and
  // lose its last reference: it is let go (and then destroyed, its
  // destructing context reporting into the information list) before the
  // information list is shown, whatever the poll found.
  static void TimeCallbackFunction(CATCommand* pClient, int, void*);
  // One poll.
  void Poll();
  // The started program has ended with that exit code.
  void ProgramEnded(unsigned long iExitCode);
  // Ends the request: no more polls, the marker deleted, unregistered when it
  // is the session's running request; pMessage (taken over, may be null) is
  // shown to the user.
  void EndRequest(CATError* pMessage);
  // Lets go of the update context's job-list nodes kept for the check-in.
  void ForgetNodesForCheckIn();
  // After a start: a failure (hrStart) ends the request with its error
  // shown and is returned; S_OK otherwise.
  HRESULT EndIfNotStarted(HRESULT hrStart);

  // ---- the answers (KDNEAsyncPdmRequestOnAsyncMgrResponse.cpp) ----
  // Each branch of ProcessPdmResponse. A failure is returned ("fails"); an
  // error thrown ("raises") is handled by ProcessPdmResponse.
  HRESULT ProcessQueryResponse();
  HRESULT ProcessUploadResponse();
  HRESULT ProcessUpdatePdmFileDataResponse();
  HRESULT ProcessCheckInResponse();
  HRESULT ProcessPostProcUpdateResponse();
  HRESULT ProcessExternalClientExeResponse();
  // Refreshes the open update-parameters dialog; bKeepForCheckIn: the
  // variant that keeps a dialog with nothing to show for a check-in that
  // follows.
  void RefreshUpdateParamsDialog(bool bKeepForCheckIn);
  // The end of an update: the post-processing method when one is configured
  // (the request goes on), else the request ends and the after-update
  // callback runs.
  HRESULT FinishUpdate();
  // Ends the request as the answer's processing does.
  void EndProcessedRequest(const char* pcCallerName);
  // Whether "PdmUpdateProcessCheck" is "true".
  static bool PdmUpdateProcessCheck();
  // After every poll, once the poll has let go of the request: the
  // information list with "PdmUpdateProcessCheck" (nothing is shown while a
  // request is registered).
  static void ShowInfoListIfUpdateProcessCheck();

  // ---- the files of an upload ----
  // Takes the write bits off the files (those read-only by type excepted)
  // and remembers what was taken.
  void MakeUploadFilesReadOnly(const CATListValCATUnicodeString& Files);
  // Gives back the write bits taken off; forgets them.
  void RestoreUploadFileModes();

  // Destruction: the checks of the destructing context.
  void PerformDestructorChecks();

  KDNEAsyncPdmRequestOnAsyncMgr(const KDNEAsyncPdmRequestOnAsyncMgr&) = delete;
  KDNEAsyncPdmRequestOnAsyncMgr& operator=(const KDNEAsyncPdmRequestOnAsyncMgr&) = delete;

  KDNICommunicationServices_var m_spICommunicationServices;
  CATUnicodeString m_usAction;
  CATBoolean m_bCheckForSchemaSetting = TRUE;
  CATBoolean m_bQueryCountOnly = FALSE;
  KDNIUpdatePdmMgr_var m_spIUpdatePdmMgr;
  CATBoolean b_UpdatePdmFileData_UpdatePdmGraph = FALSE;
  CATBoolean m_bUpdateCatiaFileAttrs = TRUE;
  CATBoolean m_bAddUpdatedNodeInfo = TRUE;
  CATBoolean m_bExternalClientExeCallIsFinished = TRUE;
  CATUnicodeString m_usExternalClientExeCallResponse;
  CATListValCATUnicodeString m_lstUploadFiles;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOnDestructingContext;
  // Why the external program's call finished without its answer (null: it
  // has its answer, or none was started); one reference held.
  CATError* m_pExternalClientExeError = nullptr;
  // The files whose write bits the upload took off, with the bits taken.
  struct UploadFileMode {
    std::string path;
    unsigned int writeBits;
  };
  std::vector<UploadFileMode> m_UploadFileModes;
  // The starts so far (InitAsyncCall): a processing that keeps the request
  // for a further step sees whether one was started.
  int m_iStarts = 0;
  // The client of the polls and of the watch on the program; null once the
  // request has ended.
  KDNAsyncMgrPollCmd* m_pPollCmd = nullptr;
  // When the last request started waiting, on the clock of the loop that
  // polls it (milliseconds); every start sets it anew.
  static long long s_TimeAtStart;
  // The whole seconds at which the last one-second event was published.
  static int s_iLastSecondsPassed;
};

#endif
