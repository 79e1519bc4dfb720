#ifndef KDNComm_h
#define KDNComm_h
// The communication component: the late type "KDNComm" and its data extension
// KDNECommunicationServicesOnComm, which implements every PDM server operation
// of KDNICommunicationServices. Nobody links this library: the base library
// creates the component by its late type (KDNCommUtil::GetCommComponent), and
// the dictionary names this library for it.
//
// The road of every operation, in one call on the main thread:
//   1. the request text: an envelope (KDNXmlUtil::OpenXmlRequest) with the
//      operation's payload, or KDNXmlUtil::CreateRequestXml through
//      GetRequestXmlString;
//   2. StartSoapRequest(action, text, ...): writes "KdnRequest.xml" (or the
//      numbered parts) into the exchange folder and runs the SOAP client
//      program with the action;
//   3. GetSoapResponse(action, &document): reads "KDN<action>Response.xml",
//      turns an error document into the operation's failure, routes the
//      server's messages and hands back the parsed document.
// A synchronous operation traces a failed start and reads the response all
// the same: for a program that ran, its response decides. A request that
// never reached the program, or a program that could not start, was stopped
// or ended by a signal, leaves no response to be read: the read answers the
// start's failure (see StartSoapRequest), never a file an earlier run left.
// A request that could not be built is the operation's failure: it is not
// sent and no response is read for it (a query reads the response of its
// action all the same, and the read answers that failure).
// An asynchronous operation ends after step 2; the asynchronous request
// manager calls GetSoapResponseAfterAsyncCall with the same action once the
// program is done.
//
// Errors: a failure carries its error (a user message of KDNMessageUtil or an
// internal error). The failures of step 2 and of the reading of the
// response file in step 3 are added to the information list on their way out
// (ProcessSoapError, once per error), except the session's time-out, which
// the callers recognise by the information text "SESSION_TIMEOUT"; a file
// the parser refused without a reason gives the caller an internal failure,
// which is not listed. No exception leaves an operation of the
// interface: what is thrown inside becomes the operation's failure with that
// error.
//
// Secrets: the login password and the login-attribute XML go to the SOAP
// client on its command line only; traces show "---" in their place, and the
// debug copy of the login data has the password masked.
//
// The header is ordered by subject; each section names the source file that
// implements it.

#include <functional>

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNICommInternals.h"
#include "KDNICommunicationServices.h"

class CATError;
class KDNINodeAttributes_var;
class KDNIPsnNode_var;

// ---- the late type (KDNCommComponent.cpp) ----
// Holds no data; the extension below does the work.
class KDNComm : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNComm();
  ~KDNComm() override;
};

class KDNECommunicationServicesOnComm : public KDNICommunicationServices, public KDNICommInternals {
  CATDeclareClass;

 public:
  KDNECommunicationServicesOnComm();
  ~KDNECommunicationServicesOnComm() override;

  // ==== component state and request names (KDNCommComponent.cpp) ====

  // The request function of an action: "GetPdmSessionInformation" ->
  // "getKdnSessionInformation", "Query" -> "query", "Count" -> "count",
  // "Expand" -> "expand", "MultiExpand" -> "multiExpand",
  // "ExpandNeighborhood" -> "expandNeighborhood", "Execute" -> "execute",
  // "CustomExpandByCusMethod" -> "customExpandByCusMethod" (exact
  // comparison). Another action: E_FAIL, nothing written. An empty action or
  // a null output: assertion error.
  HRESULT GetRequestNameFromAction(const CATUnicodeString& usAction, CATUnicodeString* pusRequestName) override;

  // Whether the SOAP exchange is debugged: the component's flag (set at
  // login) or the process switch KDNGlobVarsUtil::SoapClientDebug. Request
  // and response files then stay in the exchange folder and debug copies of
  // the requests are written.
  CATBoolean SoapDebugIsOn() const;
  // The state itself (KDNICommInternals).
  void GetDebugState(CATBoolean* pbDebugStatus, int* piTraceLevel) override;
  void SetDebugState(CATBoolean bDebugStatus, int iTraceLevel) override;

  // ==== request transport (KDNCommTransport.cpp) ====

  // Request texts of the expansion and query family: the action's request
  // function (GetRequestNameFromAction) and KDNXmlUtil::CreateRequestXml, the
  // node-list form and the one-node form.
  HRESULT GetRequestXmlString(const CATUnicodeString& usAction, const CATListValCATBaseUnknown_var& PdmNodes,
                              const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusRequestXml,
                              const KDNINodeAttributes_var& spINodeAttributes, CATBoolean bOneObjectPerNode,
                              CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                              const CATUnicodeString& usAdditionalInformation);
  HRESULT GetRequestXmlString(const CATUnicodeString& usAction, const KDNINodeAttributes_var& spINodeAttributes,
                              const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusRequestXml,
                              const KDNINodeAttributes_var& spINodeAttributesOnSecondNode,
                              const CATUnicodeString& usAdditionalInformation);

  // Sends one request through the SOAP client program: the one way every
  // request reaches the PDM server.
  // - iNumberOfParallelRequests 1: usRequestXml is written as
  //   "KdnRequest.xml"; more than 1: RequestParts must hold that many texts,
  //   written as "KdnRequest_<i>.xml" (i from 1); less than 1 is refused.
  //   Nothing is written or started when the count does not fit.
  // - The files go to the exchange folder, or to *pusExchangeFolder when it
  //   is given (that folder then stands for the exchange folder on the
  //   command line and for the request files; the logout at shutdown, whose
  //   response nobody reads, gives one). While debugging, copies
  //   "KDN<action>Request.xml" / "KDN<action>Request_<i>.xml" are written too
  //   and kept.
  // - The response files the request expects ("KDN<action>Response.xml", or
  //   the numbered ones) are deleted before the program starts, so that no
  //   response of an earlier run can be read for this one.
  // - The command line holds the fourteen items of the SOAP client (program,
  //   action, target address, user, password, login-attribute XML,
  //   "KdnRequest.xml", folder, debug flag, trace level, asynchronous flag,
  //   nodes per request, number of requests, parameter list), each quoted by
  //   CATProcess::QuoteArgument; the trace shows "---" for the password and
  //   the login-attribute XML.
  // - Synchronous: waits for the program (at most KDN_SYSTEMCALL_TIMEOUT);
  //   the request files are deleted afterwards unless debugging. S_OK for exit
  //   code 0; another code is a plain failure (the response decides). A
  //   program that could not be started, ran out of time, ended by a signal
  //   (exit code 128 plus the signal's number) or whose end cannot be read
  //   fails with its error. That error, or the failure of a start that
  //   stopped before the program ran, is also what reading the action's
  //   response answers until the next start.
  // - Asynchronous: returns once the program runs; S_OK unless it could not
  //   start or has already ended with a code other than 0.
  // A failure passes through ProcessSoapError (without update context).
  HRESULT StartSoapRequest(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml, CATBoolean bAsync,
                           int iNumberOfParallelRequests, const CATListValCATUnicodeString& RequestParts,
                           const CATUnicodeString* pusExchangeFolder = NULL) override;
  // The work of StartSoapRequest without ProcessSoapError.
  HRESULT StartExternalSoapClientRequest(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml,
                                         CATBoolean bAsync, int iNumberOfParallelRequests,
                                         const CATListValCATUnicodeString& RequestParts,
                                         const CATUnicodeString* pusExchangeFolder);
  // The values of the command line that come from elsewhere; each output may
  // be null (not wanted). An empty target address fails with
  // KDNMessageUtil::XmlElementMissingError("soapTargetUrl").
  HRESULT GetExternalSoapCallArguments(CATUnicodeString* pusTargetUrl, CATUnicodeString* pusUser,
                                       CATUnicodeString* pusPassword, CATUnicodeString* pusLoginAttributeXml,
                                       CATUnicodeString* pusExchangeFolder, CATUnicodeString* pusDebugFlag,
                                       CATUnicodeString* pusDebugTraceLevel, CATUnicodeString* pusCustomLoginTokenUrl,
                                       CATUnicodeString* pusOauthClientId, CATUnicodeString* pusOauthRedirectUri);

  // ==== response reading (KDNCommResponse.cpp) ====

  // Reads the response of the action: "KDN<action>Response.xml", or for part
  // i (1..n) of a parallel request "KDN<action>Response_<i>.xml". The file is
  // parsed once and deleted unless debugging. An error document fails (its
  // fault through HandleSoapError, else
  // KDNMessageUtil::ExternalSoapClientError with the client's text and -1);
  // every failure passes through ProcessSoapError with the update context.
  // Then the server's time traces and information strings go to the trace
  // and its messages are routed:
  // - batch mode: to the information list (the two flags apply);
  // - bSuppressMessages: to the trace only;
  // - an update context whose "PostProcUpdateInfoFromUpdDlg" is set and a
  //   transaction status "CHECK_FAILED": the context gets
  //   "CheckPostProcUpdateSucceeded" "false" and the first message as
  //   "CheckPostProcUpdateMessage", nothing is listed;
  // - a product node, unless a relate-to-part action runs: to the node;
  // - otherwise to the information list.
  // pusServerResponseInfo (may be null) receives the error document's
  // "responseFromServer" when its text holds exactly one "=".
  HRESULT GetSoapResponse(const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                          KDNIPsnNode_var* pspIPsnNodeForMessages, CATBoolean bSuppressMessages,
                          CATBoolean bAllowDuplicateMessages, CATUnicodeString* pusServerResponseInfo, int iPartIndex,
                          CATBaseUnknown_var* pspIPdmUpdCtx, CATBoolean bSkipInformationMessages) override;
  // The same for a single request (part index 0); most operations pass only
  // the action and the document.
  HRESULT GetSoapResponse(const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                          KDNIPsnNode_var* pspIPsnNodeForMessages = NULL, CATBoolean bSuppressMessages = FALSE,
                          CATBoolean bAllowDuplicateMessages = FALSE, CATUnicodeString* pusServerResponseInfo = NULL,
                          CATBaseUnknown_var* pspIPdmUpdCtx = NULL, CATBoolean bSkipInformationMessages = FALSE);
  // Finds, repairs ("CallServerMethod" with the session's
  // "DisableDynDialogXmlFix"), parses, examines and deletes the response
  // file: the first half of GetSoapResponse.
  HRESULT GetExternalSoapClientResponse(const CATUnicodeString& usAction,
                                        CATIDOMDocument_var* pspIDOMDocumentOnResponse, int iPartIndex,
                                        CATUnicodeString* pusServerResponseInfo);

  // ==== error documents, faults and re-login (KDNCommFaults.cpp) ====

  // An error document has the root "error", or an "error" element anywhere.
  // S_OK for one, with its text, and the texts of "soapFault" /
  // "soapFaultCode", "soapFaultString", "soapFaultDetail" (outputs untouched
  // for missing elements) and, when asked for, "responseFromServer" when its
  // text holds exactly one "="; a plain failure for any other document. The
  // four text outputs are required.
  HRESULT GetExternalSoapClientErrorStrings(const CATIDOMDocument_var& spIDOMDocument,
                                            CATUnicodeString* pusExternalSoapClientError,
                                            CATUnicodeString* pusFaultCode, CATUnicodeString* pusFaultString,
                                            CATUnicodeString* pusFaultDetail,
                                            CATUnicodeString* pusServerResponseInfo) override;
  // Always a failure. "SESSION_TIMEOUT" (for any action but "Login"): with
  // the schema's autoLoginOnSessionExpired one re-login with the kept login
  // data (when it fails the process is logged out and its error is the
  // result), else the session object's login-expired handling; then
  // KDNMessageUtil::TimeoutInformation. A login is never answered by another
  // login: a time-out of the action "Login" is a fault like any other. Any
  // other fault: KDNMessageUtil::XmlResponseError, keyed
  // "KDNMessageUtil.LoginFailed_1052" for the action "Login".
  HRESULT HandleSoapError(const CATUnicodeString& usAction, const CATUnicodeString& usFaultCode,
                          const CATUnicodeString& usFaultString, const CATUnicodeString& usFaultDetail) override;
  // Hands a failed request's error on: the time-out information untouched;
  // another error to the information list or, while the update context's
  // "CheckPostProcUpdate" is "true", into the context once (the attribute then
  // becomes "-"). The result carries the error (a plain failure when there is
  // none).
  HRESULT ProcessSoapError(HRESULT hrFailed, CATBaseUnknown_var* pspIPdmUpdCtx) override;

  // ==== login and logout (KDNCommLogin.cpp) ====

  HRESULT Login() override;
  // The re-login of an expired session (KDNCommFaults.cpp): Login, and when
  // the server refuses, the process is logged out and the login's error is
  // the result.
  HRESULT LoginAfterSessionExpired();
  HRESULT Logout(CATBoolean bFlag, const CATUnicodeString* pusExchangeFolder) override;

  // ==== session information and configuration (KDNCommSession.cpp) ====

  HRESULT GetPdmSessionInformation() override;
  HRESULT GetDatabaseNames(CATListValCATUnicodeString* pDatabaseNames) override;
  HRESULT SetPdmSessionConfig(const KDNDialogObjContainer& SessionConfig,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== query (KDNCommQuery.cpp) ====

  // The answer is one of "query" (a count is a query too), else the query
  // fails and hands no answer on; so is the answer read after QueryAsync
  // (GetSoapResponseAfterAsyncCall with "Query").
  HRESULT Query(const KDNDialogObjContainer& QueryObjectContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                CATBoolean bCount, const CATUnicodeString& usAdditionalInformation) override;
  HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount,
                     const CATUnicodeString& usAdditionalInformation) override;
  // Builds and sends the request of both (action "Count" or "Query" for the
  // request, "Query" for the transport and the response). A request that
  // could not be built is not sent, and reading the response of "Query"
  // answers its failure until the next start.
  HRESULT QueryInternal(const KDNDialogObjContainer& QueryObjectContainer,
                        const CATUnicodeString& usAdditionalInformation, CATBoolean bCount, CATBoolean bAsync);

  // ==== asynchronous requests (KDNCommResponse.cpp) ====

  // The response of an asynchronous start, its information messages left
  // out; the answer of "Query" and of "UpdatePdmFileData" is checked as the
  // synchronous operation checks it, and one refused is not handed on.
  HRESULT GetSoapResponseAfterAsyncCall(const CATUnicodeString& usAction,
                                        CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== server methods (KDNCommServerMethods.cpp) ====

  HRESULT CallServerMethod(KDNServerMethodType MethodType, const CATUnicodeString& usMethodName,
                           CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                           CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATListValCATBaseUnknown_var& PdmNodes,
                           const CATListValCATUnicodeString& DialogXmlStrings, CATBoolean bSuppressMessages,
                           CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
                           CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt) override;
  HRESULT Execute(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer,
                  CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT ExecuteServerMethod(const CATUnicodeString& usMethodName, const CATUnicodeString& usMethodItemBody,
                              const CATUnicodeString& usAdditionalInformation,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bGetMethodResult,
                              CATBaseUnknown_var* pspIPdmUpdCtx) override;
  HRESULT ExecuteServerMethodAsync(const CATUnicodeString& usMethodName, const CATUnicodeString& usMethodItemBody,
                                   const CATUnicodeString& usAdditionalInformation, CATBoolean bGetMethodResult,
                                   CATBaseUnknown_var* pspIPdmUpdCtx) override;

  // ==== file downloads (KDNCommDownload.cpp, KDNCommDownloadSingle.cpp) ====
  // A download entry: PDM key of the CAD item, key of its file item ("-" for
  // none), target path, item property (empty: the native file); four
  // parallel lists.

  // One entry written "key|file item|path" (text after a third "|" left
  // out): the entry-list form without results in the exchange folder.
  // Fewer than three parts: nothing downloaded, S_OK.
  HRESULT DownloadSingleFile(const CATUnicodeString& usFileEntry, CATBaseUnknown_var* pspLoadCtx) override;
  // Entry-list form: the caller's entries (copied), those the load context
  // registered (unless its set "DoNotDownloadAndOverwrite" names the file;
  // the context's list is emptied), duplicates removed, through one run of
  // the file-transfer program (RunFileClientDownload). Results are appended
  // to *pResultMessages when given; the files not transferred ("NOK",
  // "SKIPPED") go to the information list. The outcome is the exit code's;
  // a key, file item, path or property holding "|" or a line break is
  // refused before anything is written
  // (KDNMessageUtil::ValueContainsSeparatorError).
  HRESULT DownloadWithClientFileTransceiver(const CATListValCATUnicodeString& FilePdmKeyList,
                                            const CATListValCATUnicodeString& FileInfoList,
                                            const CATListValCATUnicodeString& FilePathList,
                                            const CATListValCATUnicodeString& ItemPropertyList,
                                            CATListValKDNCftResultMessage* pResultMessages,
                                            const CATUnicodeString* pusExchangeFolder,
                                            CATBaseUnknown_var* pspLoadCtx) override;
  // Node-list form: with the schema's CAD-owner check, a node of another
  // owner refuses the whole download (KDNMessageUtil::WrongCadOwnerError,
  // nothing written); one entry per node (its CATIA file in the folder, a
  // name that is no single path component refused), an item with specific
  // CAD files keeping a file it has; then the caller's additional entries
  // and the specific CAD files (AddSpecificCadFiles, also appended to the
  // caller's lists); then the entry-list form. No nodes and no additional
  // entries: S_OK, nothing started.
  HRESULT DownloadWithClientFileTransceiver(CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload,
                                            CATListValKDNCftResultMessage* pResultMessages,
                                            const CATUnicodeString* pusExchangeFolder,
                                            CATListValCATUnicodeString& AdditionalFilePdmKeyList,
                                            CATListValCATUnicodeString& AdditionalFileInfoList,
                                            CATListValCATUnicodeString& AdditionalExMapFilePathList,
                                            CATBaseUnknown_var* pspLoadCtx) override;
  // Single-node form, and Download of one node (in place, or fetched into
  // usTargetFolder and moved into the exchange folder as usNamePrefix and
  // the CATIA file name, replacing a file of that name): a file the program
  // reports as not transferred is entered as not downloaded with the
  // program's message and fails without an error object; otherwise a
  // download that failed is the call's failure with its error (the caller
  // must not take the file for there). Download in place with the CAD-owner
  // check shows such an error in a box and fails without an error object.
  // Only a file this download fetched is moved, in one step.
  HRESULT DownloadWithClientFileTransceiver(const CATBaseUnknown_var& spPdmObjFileNode,
                                            CATBaseUnknown_var* pspLoadCtx) override;
  HRESULT Download(const CATUnicodeString& usExMapFilePath, const CATBaseUnknown_var& spPdmObjFileNode,
                   const CATBoolean& bMove, CATUnicodeString usNamePrefix, CATUnicodeString usTargetFolder,
                   CATBaseUnknown_var* pspLoadCtx) override;

  // ==== uploads and file data updates (KDNCommUpload.cpp, KDNCommFileData.cpp) ====
  // Uploads through the file-transfer program (UploadWithClientFileTransceiverInternal):
  // - list form: synchronous; then GetUploadResult with the program's exit
  //   code, which hands back the files to delete on the server
  //   (pusFilesToDeleteOnServer required) and the results (pResultMessages,
  //   may be null) and decides the outcome;
  // - single-file form: the file of one PDM file node (usExMapFilePath must
  //   not be empty; the node's own file in the exchange folder is sent); fails
  //   also for a result that is not "OK" (without an error object);
  // - UploadWithClientFileTransceiverAsync: returns once the program runs;
  //   its result is read later with GetUploadResult. A start that failed
  //   (nothing started, or the program already ended with another code than
  //   0, *pExitCode then) removes the marker "AsyncPdmRequestRunning"; a
  //   program that could not be started fails the call with the start's
  //   error ("KDNMessageUtil.ProgramNotStarted_1401"), *pExitCode 22;
  // - Upload: the file of a PDM node without its file item; a node without
  //   CATIA part number is uploaded with an empty one. The interface gives no
  //   way to hand back the files to delete on the server: they are traced.
  // A key, path, part number or other entry holding "|" or a line break is
  // refused before anything is written
  // (KDNMessageUtil::ValueContainsSeparatorError).

  HRESULT UploadWithClientFileTransceiver(
      const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList, CATUnicodeString* pusFilesToDeleteOnServer,
      CATListValKDNCftResultMessage* pResultMessages) override;
  HRESULT UploadWithClientFileTransceiver(const KDNIPdmNode_var& spIPdmNodeOnFileObj,
                                          const CATUnicodeString& usExMapFilePath,
                                          CATUnicodeString* pusFilesToDeleteOnServer) override;
  HRESULT UploadWithClientFileTransceiverAsync(
      const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode = NULL) override;
  HRESULT GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer, CATListValKDNCftResultMessage* pResultMessages,
                          int iExitCode) override;
  HRESULT Upload(const CATUnicodeString& usTraceText, const CATBaseUnknown_var& spPdmNode) override;
  // Updates (file data: UpdatePdmFileDataInternal; sub-component relations:
  // KDNCommSubCmpRels.cpp) leave the road above in one point: a synchronous
  // update whose start failed reads no response, the start's failure is the
  // update's. UpdatePdmFileData fails for a request that could not be built
  // and succeeds without a request (and without a response) when there was
  // nothing to send. UpdateSubCmpRels sends the object node's identifying
  // attributes, node type and right relations with the information "first",
  // or "first|second" when the second text is not empty.
  HRESULT UpdatePdmFileData(
      const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
      const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
      const CATUnicodeString& usFilesToDeleteOnServer, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
      const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
      const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers,
      CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override;
  HRESULT UpdatePdmFileDataAsync(
      const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
      const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
      const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
      CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
      const CATListValCATUnicodeString& CatalogCadIdentifiers,
      CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override;
  HRESULT UpdateSubCmpRels(const CATBaseUnknown_var& spPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                           const CATUnicodeString& usFirstText, const CATUnicodeString& usSecondText) override;

  // ==== check-out and check-in (KDNCommCheckInOut.cpp) ====

  HRESULT CheckIn(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                  const CATUnicodeString& usAdditionalInformation, const CATBoolean& bAsyncPdmRequest) override;
  HRESULT CheckOut(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                   const CATUnicodeString& usAdditionalInformation) override;

  // ==== versions, revisions and promotion (KDNCommVersions.cpp) ====

  HRESULT Promote(const CATListValCATBaseUnknown_var& PdmNodes,
                  CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT CreateNewVersion(const CATListValCATBaseUnknown_var& PdmNodes,
                           CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT DeleteNewestFileOfBusinessObject(const CATListValCATBaseUnknown_var& PdmNodes,
                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT Revise(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== items and relations (KDNCommItems.cpp) ====

  // An operation that hands the response back checks the handle before it
  // sends anything: nothing is made on the server that the caller then
  // cannot see. Delete reads and checks the response also without a handle.
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                         const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                         const CATListValCATBaseUnknown_var& ChildRelations,
                         const KDNDialogAttributeList& RelationAttributes,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT CreateItem(const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                     const CATIProduct_var& spIProduct, const CATUnicodeString& usTemplate,
                     CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) override;
  HRESULT Delete(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT Delete(const CATBaseUnknown_var& spPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT UpdateItem(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer,
                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                     const CATUnicodeString& usAdditionalInformation) override;

  // ==== configuration information on relations (KDNCommItems.cpp) ====

  HRESULT SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                   const CATUnicodeString& usAdditionalInformation,
                                   const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig,
                                   CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== part numbers and nomenclature (KDNCommPartNumbers.cpp) ====

  // Asks the server for a part number ("fetchPartnumber" / "FetchPartnumber")
  // or, with bNomenclature, a nomenclature ("fetchNomenclature" /
  // "FetchNomenclature") for the selected product: the request holds the
  // product, "<context>" with its parent (null: a root product) and
  // "<siblings>" with the parent's other children (each a KDNIPsnNode). A
  // parent or sibling that has PDM objects is written by its PDM part object
  // (else its file object). A product whose part could not be written whole
  // fails the operation; nothing is sent then.
  HRESULT FetchPartnumberFromServer(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                    const KDNIPsnNode_var& spPsnNodeOnParent,
                                    const CATListValCATBaseUnknown_var& Siblings,
                                    const CATBoolean& bNomenclature) override;

  // ==== PDM objects by key (KDNCommObjectsByKey.cpp) ====

  // Fetches the objects of usClass for PdmKeys (not empty) with
  // AttributesToRetrieve ("getPdmObjects", keys and names joined with "|"; a
  // key or name holding "|" is refused with
  // KDNMessageUtil::ValueContainsSeparatorError) and reads them into the
  // session's PDM graph (bReplace: a node read replaces the one of its key).
  // Both lists are emptied first; *pKeysWithoutPdmObjs receives the keys of
  // the response's "objectsNotFound".
  HRESULT GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                        const CATListValCATUnicodeString& AttributesToRetrieve,
                        CATListValCATBaseUnknown_var* pPdmObjects, CATListValCATUnicodeString* pKeysWithoutPdmObjs,
                        CATBoolean bReplace) override;

  // ==== the structure for loading from outside (KDNCommRequestObjects.cpp) ====

  // Asks for the PDM structure of the structure document usFileName (a file
  // of the exchange folder, a single path component) through
  // KDNGetPdmStructureForToCatia: "GetPdmStructureForToCatia", the file name
  // as the information text, the table's entries as attributes of the
  // "function" element. A document that cannot be read or could leave its
  // "pdmStructure" element fails the operation before anything is sent.
  HRESULT GetPdmStructureForToCatia(const CATUnicodeString& usFileName,
                                    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== expansion (KDNCommExpand.cpp) ====
  // Each sends one request synchronously and hands back the parsed response.
  // Actions and request functions: "Expand" / "expand", "MultiExpand" /
  // "multiExpand", "ExpandNeighborhood" / "expandNeighborhood" (information
  // "-"), "CustomExpand" / "customExpand" (information "-"; the container
  // holds the custom-expand tree) and "CustomExpandByCusMethod" /
  // "customExpandByCusMethod" (one object per node, an empty relation). The
  // node-list MultiExpand sends the schema's "nbNodesPerResponse" as the
  // request attribute "NbNodesPerResponse"; a "parallelRequests" other than 1
  // is refused with KDNMessageUtil::MultiLevelExpandParallelRequestsError and
  // nothing is sent (multi-level expansion is one request).

  HRESULT Expand(const CATListValCATBaseUnknown_var& PdmNodes, const KDNDialogObjContainer& DialogObjContainer,
                 CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages,
                 CATBoolean bOneObjectPerNode, const CATUnicodeString& usAdditionalInformation) override;
  HRESULT Expand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer,
                 CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages,
                 const CATUnicodeString& usAdditionalInformation) override;
  HRESULT MultiExpand(const CATListValCATBaseUnknown_var& PdmNodes, const KDNDialogObjContainer& DialogObjContainer,
                      CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages,
                      CATBoolean bOneObjectPerNode, const CATUnicodeString& usAdditionalInformation) override;
  HRESULT MultiExpand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer,
                      CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages,
                      const CATUnicodeString& usAdditionalInformation) override;
  HRESULT ExpandNeighborhood(const KDNINodeAttributes_var& spINodeAttributesOnContextNode,
                             const KDNINodeAttributes_var& spINodeAttributesOnSelectedNode,
                             const KDNDialogObjContainer& DialogObjContainer,
                             CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) override;
  HRESULT CustomExpand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer,
                       CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT ExpandWithCustomExpandByCusMethod(const CATListValCATBaseUnknown_var& PdmNodes,
                                            const CATUnicodeString& usAdditionalInformation,
                                            CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== filtered models for part sets (KDNCommFilteredModels.cpp) ====
  // "GetFilteredModelsForPartSet" / "getFilteredModelsForPartSet". With n
  // parts in c requests, request j (1..c) holds the parts at the positions
  // n*(j-1)/c+1 to n*j/c (rounded down), sent as the parallel parts of one
  // run of the SOAP client; the responses, one document per request in
  // request order, are appended as they are read, and the first that cannot
  // be read ends the operation (the documents before it stay in the list).

  HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes, int NumberOfParallelRequests,
                                      const CATBoolean& bIgnore, CATListValCATBaseUnknown_var* pResponseXmlDocuments,
                                      CATUnicodeString* pusFilter) override;
  HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes, const CATBoolean& bIgnore,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                      CATUnicodeString* pusFilter) override;

  // ==== BOM synchronisation (KDNCommBomSync.cpp) ====
  // SynchronizePart and SynchronizeSubParts send the caller's request as it
  // is; the two lookups write one object per node; SyncStrucFileToPart sends
  // the PDM objects of its list as they write themselves. Like every
  // operation of this family (expansion, part sets, pre-processing), each
  // refuses a missing document pointer before anything is sent: a reply
  // nobody can take is not asked for.

  HRESULT SynchronizePart(CATUnicodeString usRequest, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                          KDNIPsnNode_var* pspPsnNodeForSync, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                          CATUnicodeString* pusServerResponseInfo) override;
  HRESULT SynchronizeSubParts(CATUnicodeString usRequest, KDNIPsnNode_var* pspPsnNodeForSync,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT SyncForBomGetPartsForCadSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT SyncForBomGetCadsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT SyncStrucFileToPart(const CATListValCATBaseUnknown_var& PdmNodes,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;

  // ==== pre-processing and multishape (KDNCommPreprocessing.cpp) ====
  // The caller's XML fragment inside a request of its own function
  // ("PreProcessCadStructure", information "-"; "ProcessMultishape", the
  // multishape action as the information), appended as it is.

  HRESULT PreProcessCadStructure(CATUnicodeString usStructureXml,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT ProcessMultishape(const CATUnicodeString& usRequestAction, const CATUnicodeString& usRequestContent,
                            CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) override;

 private:
  KDNECommunicationServicesOnComm(const KDNECommunicationServicesOnComm&) = delete;
  KDNECommunicationServicesOnComm& operator=(const KDNECommunicationServicesOnComm&) = delete;

  // ==== the road of the expansion, part-set, BOM synchronisation and
  //      pre-processing requests (KDNCommExpand.cpp) ====

  // Sends a request that was built, synchronously and as one request, then
  // reads its response under the same action (part index 0) with the
  // options given. A start that fails is only traced: the read tells what
  // went wrong (the response of a program that ran, or the start's own
  // failure when nothing ran).
  HRESULT SendBuiltRequestAndRead(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml,
                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                  KDNIPsnNode_var* pspIPsnNodeForMessages, CATBoolean bSuppressMessages,
                                  CATUnicodeString* pusServerResponseInfo, CATBaseUnknown_var* pspIPdmUpdCtx);

  // ==== the start of the SOAP client (KDNCommTransport.cpp) ====

  // How far a start got.
  enum SoapClientRun { SoapClientNotRun, SoapClientRanWithoutResponse, SoapClientRan };
  // The steps of StartExternalSoapClientRequest; *pRun tells how far they got.
  HRESULT RunSoapClient(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml, CATBoolean bAsync,
                        int iNumberOfParallelRequests, const CATListValCATUnicodeString& RequestParts,
                        const CATUnicodeString* pusExchangeFolder, SoapClientRun* pRun);

  // ==== part numbers and nomenclature (KDNCommPartNumbers.cpp) ====

  // Appends the product as an object element: "<o>", its CATIA properties,
  // its PDM node type as the attribute element "Class" (empty when the type
  // cannot be had), "</o>".
  static HRESULT AppendPsnNodeForPartnumber(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusRequest);
  // Appends a product that knows its PDM nodes: the PDM part object (else
  // the file object) that stands for it, written with all its attributes
  // and the node type, the product's CATIA properties inside; a product
  // without such objects as above.
  static HRESULT AppendLinkedPsnNodeForPartnumber(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusRequest);

  // ==== server methods (KDNCommServerMethods.cpp) ====

  // Builds the request of a server method (function "getMethodResult": the
  // method, its body and, with bGetMethodResult, the additional information
  // as attributes of one object; without it the additional information is
  // the function's information) and starts it under the action
  // "getMethodResult", synchronously or not. The context is not used.
  // *pbHandedOver (when given): whether the request reached the transport.
  virtual HRESULT ExecuteServerMethodInternal(const CATUnicodeString& usMethodName,
                                              const CATUnicodeString& usMethodItemBody,
                                              const CATUnicodeString& usAdditionalInformation,
                                              CATBoolean bGetMethodResult, CATBaseUnknown_var* pspIPdmUpdCtx,
                                              CATBoolean bAsync, CATBoolean* pbHandedOver = NULL);

  // ==== items and relations (KDNCommItems.cpp) ====

  // Sends a built request synchronously and reads its response into the
  // handle: a start that failed is traced, the response decides.
  HRESULT SendAndReadResponse(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse);

  // ==== check-out and check-in (KDNCommCheckInOut.cpp) ====

  // The road of both: the request of the function ("checkOut" or "checkIn")
  // with one object element per object node and one relation element per
  // relation node of the list, in list order (other entries skipped), sent
  // under the action ("CheckOut" or "CheckIn") and, when synchronous, read
  // into the handle. Each object node first gets the expand mode of its
  // child relations as its entry "ChildNodeExpandMode" (unless the schema
  // setting "DisableCadDocStrucExpandModeAtLockUnlock" is "true"), which is
  // sent with it. bCheckOut: an object whose file is loaded in the session
  // also sends its "KdnLastUpdate" and "KdnFileChecksum", and a loaded file
  // that is outdated refuses the whole request
  // (KDNMessageUtil::FileOutdatedLockNotAllowedError, nothing sent); an
  // object whose file is not loaded loses its outdated flag. Asynchronous:
  // the start's result, nothing read.
  HRESULT SendCheckInOut(CATBoolean bCheckOut, const CATListValCATBaseUnknown_var& PdmNodes,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                         const CATUnicodeString& usAdditionalInformation, CATBoolean bAsync);

  // ==== versions, revisions and promotion (KDNCommVersions.cpp) ====

  // The road of the four: the object nodes of the list (every other entry
  // left out), each with its identifying attributes, in a request of the
  // function without information, sent and read under the action into the
  // handle. bRefuseEmptyList: an empty list fails before anything is
  // written (a list of relation nodes only is not empty).
  HRESULT SendPdmObjectList(const char* pcFunction, const char* pcAction,
                            const CATListValCATBaseUnknown_var& PdmObjNodes,
                            CATBoolean bRefuseEmptyList, CATIDOMDocument_var* pspIDOMDocumentOnResponse);

  // ==== file data updates and upload results (KDNCommFileData.cpp,
  //      KDNCommFileDataRequest.cpp) ====

  // Builds the request of a file-data update (function "updatePdmFileData")
  // and starts it under the action "UpdatePdmFileData" when it has content
  // or runs asynchronously. *pbRequestPerformed (may be null): false at
  // entry, true once the request was handed to the transport. Success with
  // the flag false: there was nothing to send. What the request takes from
  // its nodes and its context (see FileDataTakings) is taken only after a
  // successful start; a request that is not sent leaves them as they were.
  HRESULT UpdatePdmFileDataInternal(
      const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
      const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
      const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
      CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
      const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
      CATBoolean bAsyncPdmRequest, CATBoolean* pbRequestPerformed, KDNIPdmUpdCtx_var* pspIPdmUpdCtx);
  // The update's versioning choice (the update parameter "Versioning", when
  // set and not empty) as the string attribute "Versioning" of a node's
  // request data; nothing otherwise.
  HRESULT AddUpdateInformation(KDNDialogObjContainer* pDialogObjectContainer);
  // Removes the result file "uploadResult.xml" and the error document
  // "KDNUploadResponse.xml" an earlier upload left in the exchange folder
  // (kept for debugging or never read), so that an upload reads only what
  // its own program wrote: called before the file-transfer program starts.
  HRESULT RemoveUploadResultFiles();
  // After the file-transfer program failed: the fault string of its error
  // document "KDNUploadResponse.xml" as an error line of the information list
  // (also when empty); the document's four texts go to the trace. A missing
  // or unreadable document, or one that is no error document, fails and
  // adds nothing.
  HRESULT CheckUploadError();
  // The answer of a file-data update confirms it: it is the answer of
  // "updatePdmFileData", its transaction status (when it has one) is
  // "SUCCEEDED" and it reports no error. Otherwise the update failed, with
  // the reason for the user.
  static HRESULT CheckFileDataAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse);

  // ==== product-structure nodes of a file-data update (KDNCommPsnNodes.cpp) ====

  // What a file-data update takes from its nodes and its context, and only
  // once the request that carries it has been started successfully: the
  // product references whose custom synchronisation information the request
  // holds (it is removed from them then), and whether an object was written
  // with the update context (the context's duplicate-supersede mark then went
  // with the request). A request that is not sent gives the context its mark
  // back when a writer took it.
  struct FileDataTakings {
    CATListValCATBaseUnknown_var CustomSyncInfoReferences;
    bool bUpdCtxWritten = false;
  };
  // Appends the product-structure content of a file-data update for the
  // CATIA product nodes, in order: per product its reference's custom
  // synchronisation information, its changed CATIA properties and the object
  // of its CATIA file with the update's dialog data (each file object once
  // per request); then one relation element per structure relation whose
  // placement is sent, and the part-to-part relation instance records.
  // bUseLinkInfos: the link records belong to the products position for
  // position. Sends nothing and takes nothing from the products: the
  // references to clean up are added to *pTakings. On failure the content
  // holds what was appended before.
  HRESULT UpdatePdmFileDataPsnNodes(const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
                                    const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, CATBoolean bUseLinkInfos,
                                    const CATUnicodeString& usAdditionalInformation, CATBoolean bAsyncPdmRequest,
                                    CATUnicodeString* pusUpdatePdmFileDataRequestContent,
                                    KDNIPdmUpdCtx_var* pspIPdmUpdCtx, FileDataTakings* pTakings);

  // ==== downloads (KDNCommDownload.cpp) ====

  // Appends the specific CAD files of the CAD items among the nodes (their
  // KdnInfo entry "KdnSpecificCadFiles"): for each file whose document is not
  // open in the session, the item's PDM key, the file's information and its
  // path in the exchange folder, to the three lists (in the order of the
  // item's table of file names). A node that is no PDM object node, has no
  // such files or an entry that does not read as pairs of a file name and its
  // information, is passed over. A file name that is not a single path
  // component fails the call at once (what was appended stays). All four are
  // required.
  HRESULT AddSpecificCadFiles(CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload,
                              CATListValCATUnicodeString* pAdditionalFilePdmKeyList,
                              CATListValCATUnicodeString* pAdditionalFileInfoList,
                              CATListValCATUnicodeString* pAdditionalExMapFilePathList);
  // Removes every entry equal in all four fields to a later entry: of equal
  // entries the last stays, in its place. The lists are required and of one
  // size (assertion errors otherwise). Linear in the number of entries.
  HRESULT RemoveDuplicateEntries(CATListValCATUnicodeString* pFilePdmKeyList, CATListValCATUnicodeString* pFileInfoList,
                                 CATListValCATUnicodeString* pFilePathList,
                                 CATListValCATUnicodeString* pItemPropertyList);
  // The outcome of the results of a download of one node: the first result
  // that is not "OK" enters its file in the information list as not
  // downloaded, with the program's message as the reason, and fails without
  // an error object (failing to reach the list: that error); S_OK when every
  // result is "OK" or there is none.
  static HRESULT DownloadResultsOutcome(const CATListValKDNCftResultMessage& Results);
  // The run of the file-transfer program for the entries (KDNCommDownloadProgram.cpp):
  // writes "FilesToTransfer.txt" (UTF-8, one line per entry) into the folder
  // after removing the result file an earlier run left, starts the program
  // with the verb "download" and its sixteen arguments and waits for it,
  // reads "downloadResult.xml" into *pResultMessages (when given) and
  // reports the files not transferred, and ends by the exit code (a box for
  // every code but 0). A program that could not start, did not end in time
  // or was ended by a signal has no result to read: its failure is the
  // unknown problem. Exit code 4 is a failure whatever the number of
  // entries; exit code 0 without a result file is a failure.
  HRESULT RunFileClientDownload(const CATListValCATUnicodeString& FilePdmKeyList,
                                const CATListValCATUnicodeString& FileInfoList,
                                const CATListValCATUnicodeString& FilePathList,
                                const CATListValCATUnicodeString& ItemPropertyList,
                                CATListValKDNCftResultMessage* pResultMessages,
                                const CATUnicodeString& usExchangeFolder);

  // ==== uploads and the file-transfer program (KDNCommUpload.cpp,
  //      KDNCommUploadTransfer.cpp) ====

  // Writes the list file of the eight upload lists into the exchange folder
  // and starts the file-transfer program with the verb "upload" (waiting for
  // it unless bAsyncPdmRequest). The number of files is the size of
  // PdmKeyList; every other list must hold at least as many entries
  // (assertion error otherwise). Everything the command line needs is read
  // before anything is written; a missing session attribute, form or setting
  // fails the call and nothing is started. Success once the program was
  // started, whatever it did: a program that failed leaves its exit code in
  // *pExitCode (when given; 22 for one that could not start or did not run to
  // its end) and the fault of its error document in the information list.
  // The result files an earlier upload left are removed before the start.
  HRESULT UploadWithClientFileTransceiverInternal(
      const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode, CATBoolean bAsyncPdmRequest);
  // The two single-file forms: the eight entries of the file of one PDM file
  // node (key, file item or empty, path in the exchange folder, the node's
  // "KdnCreateNewVersion" or "-", whether the upload makes a new version,
  // empty, the CATIA part number or empty, empty) uploaded synchronously;
  // *pusFilesToDeleteOnServer and *pResultMessages (may be null) as for the
  // list form. bFileItem: the file item is sent; bRequirePartNumber: a node
  // without CATIA part number fails before anything is written.
  HRESULT UploadFileOfNode(const KDNIPdmNode_var& spIPdmNode, CATBoolean bFileItem, CATBoolean bRequirePartNumber,
                           CATUnicodeString* pusFilesToDeleteOnServer, CATListValKDNCftResultMessage* pResultMessages);
  // After a failed asynchronous start: removes the marker
  // "AsyncPdmRequestRunning" of the exchange folder, which nothing else
  // would remove, unless it is the marker of a transfer still running.
  void RemoveMarkerOfFailedAsyncStart();

  // One line of a list file: the fields joined by "|", then a line feed. A
  // field holding "|", a line feed or a carriage return would shift the
  // fields or add a line: refused with
  // KDNMessageUtil::ValueContainsSeparatorError, nothing appended.
  static HRESULT AppendTransferListLine(const CATUnicodeString* const* ppFields, int iFields,
                                        CATUnicodeString* pusList);
  // Every transfer writes the one list file "FilesToTransfer.txt" of its
  // folder. While the program of an asynchronous upload started here may
  // still read that file (its marker "AsyncPdmRequestRunning", as it was when
  // the program started, is still there), another transfer into the folder
  // is refused with KDNMessageUtil::AsyncPdmRequestIsRunning (an error)
  // before it writes or removes anything.
  HRESULT CheckTransferListIsFree(const CATUnicodeString& usFolder);
  // The run of the file-transfer program, shared by downloads and uploads:
  // reads everything the command line needs (login data, program path,
  // target address, debug flag, CATIA file base class, the session's
  // "CreateThumbnailsFromTypes", "CATDesignTableType" and
  // "CATDesignTableFileRelType", CATIA level, nodes per request), then has
  // MakeParameterList make the parameter list from the schema's custom
  // login-token address, OAuth client id and OAuth redirect address, writes
  // usList (UTF-8, then two line feeds) as "FilesToTransfer.txt" into
  // usFolder and starts the program with pcVerb and its sixteen arguments
  // (usArgument15 and the parameter list as the last two), each one argument of
  // the vector; the trace shows "---" for the password and the login data.
  // Synchronous: waits; *pExitCode is the program's exit code, or 22 when it
  // could not start, did not end in time or was ended by a signal
  // (*pbRanToEnd false then: nothing it left counts as its result).
  // Asynchronous: *pExitCode 0 while the program runs or after it ended
  // well; a start that succeeded keeps the folder's marker for
  // CheckTransferListIsFree. A failure before the start is the call's
  // failure, with nothing started.
  typedef std::function<HRESULT(const CATUnicodeString& usCustomLoginTokenUrl, const CATUnicodeString& usOauthClientId,
                                 const CATUnicodeString& usOauthRedirectUri, CATUnicodeString* pusParameterList)>
      FileClientParameterListMaker;
  HRESULT RunFileClient(const char* pcVerb, const CATUnicodeString& usFolder, const CATUnicodeString& usList,
                        CATBoolean bAsync, const CATUnicodeString& usArgument15,
                        const FileClientParameterListMaker& MakeParameterList, unsigned long* pExitCode,
                        CATBoolean* pbRanToEnd);

  // The marker of the asynchronous upload whose program may still read its
  // list file: the marker's path, and its identity when the program started
  // (both empty: none).
  CATUnicodeString m_usAsyncTransferMarkerPath;
  CATUnicodeString m_usAsyncTransferMarkerIdentity;

  // ==== state (KDNCommComponent.cpp) ====

  // Forgets the failed start kept for the read of its response.
  void ForgetFailedStart();
  // Keeps the failure of a start that left no response to read: its error
  // (taken over; null for a failure without one).
  void KeepFailedStart(const CATUnicodeString& usAction, CATError* pError);
  // Whether the action's last start failed so; *ppError then receives its
  // error (a new reference) or null.
  bool FailedStartOf(const CATUnicodeString& usAction, CATError** ppError) const;

  // Debugging of the SOAP exchange, set at every login from the process
  // state (a trace level of 2 leaves it off); the trace level handed to the
  // SOAP client (3 and above: a console of its own).
  CATBoolean m_bDebugStatus;
  int m_DebugTraceLevel;
  // The action of the last start that left no response to read (empty for
  // none), and its error (one reference; null for a failure without one).
  CATUnicodeString m_usFailedStartAction;
  CATError* m_pFailedStartError;
  // The error ProcessSoapError put into the information list last (one
  // reference): an error that comes back (the failed start read as the
  // response, a failed re-login) is listed once.
  CATError* m_pLastListedError;
};

#endif
