// File data updates and upload results: the update of the PDM file data
// after an update run (synchronous and asynchronous), the versioning choice
// of the update in each node's request data, and the outcome of an upload
// through the file-transfer program (its error document and its result file
// with one result per file).

#include "CATError.h"
#include "CATIDOMElement.h"
#include "CATMsgCatalog.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNCommGuard.h"
#include "KDNCommSessionObject.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The files of an upload in the exchange folder.
const char* const kFileDataUploadResult = "uploadResult.xml";
const char* const kFileDataUploadErrorDocument = "KDNUploadResponse.xml";
const char* const kFileDataTransferList = "FilesToTransfer.txt";
// The catalogue of the boxes of the file-transfer program and their title.
const char* const kFileDataPrompts = "KDNUserPrompts";
const char* const kFileDataBoxTitle = "ClientFileTransceiverProblemTitle";

// An exit code of the file-transfer program that the upload knows: the text
// of its message box (none: no box) and its error.
struct FileDataExitCode {
  int iExitCode;
  const char* pcBoxTextKey;
  CATError* (*pMakeError)();
};
const FileDataExitCode kFileDataExitCodes[] = {
    {1, "ClientFileTransceiverCallFailedMessage", &KDNMessageUtil::ClientFileTransceiverCallFailed},
    {2, "ClientFileTransceiverLoginProblemMessage", &KDNMessageUtil::ClientFileTransceiverLoginProblem},
    {3, "ClientFileTransceiverLogoutProblemMessage", &KDNMessageUtil::ClientFileTransceiverLogoutProblem},
    {5, NULL, &KDNMessageUtil::ClientFileTransceiverUploadProblem},
    {7, "ClientFileTransceiverInitProblemMessage", &KDNMessageUtil::ClientFileTransceiverInitProblem},
    {11, "ClientFileTransceiverJavaPathNotFoundProblemMessage",
     &KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem},
    {12, "ClientFileTransceiverCftJarPathNotFoundProblemMessage",
     &KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem},
};
// Every other code.
const FileDataExitCode kFileDataUnknownExitCode = {-1, "ClientFileTransceiverUnknownProblemMessage",
                                                   &KDNMessageUtil::ClientFileTransceiverUnknownProblem};

// The path of the file in the exchange folder.
HRESULT FileDataExMapPath(const char* pcFileName, CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::FileDataExMapPath");
  CATUnicodeString usExMapPath;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  hr = KDNCommFilePath(usExMapPath, pcFileName, pusPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  KDN_RETURN_OK;
}

// The reason the user reads for a file that was not uploaded. A skipped
// file's message is a key of the update's catalogue (a site's program adds
// its keys there), told with the file name; a key without text there is told
// as a plain skip. Any other result's message is the program's own text.
CATUnicodeString FileDataUploadReason(const KDNCftResultMessage& Result) {
  if (Result.GetResult() != "SKIPPED") return Result.GetMessage();
  const CATUnicodeString usFileName = Result.GetFileName();
  return CATMsgCatalog::BuildMessage(
      "KDNUpdatePdmMgr", Result.GetMessage(), &usFileName, 1,
      CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProcessUploadResult.FileUploadSkipped", &usFileName, 1));
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileData(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
    const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UpdatePdmFileData", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileData");
    // Checked before anything is sent: the server would take the update
    // whose answer the caller then could not get.
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

    CATBoolean bRequestPerformed = FALSE;
    HRESULT hr = UpdatePdmFileDataInternal(CatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes,
                                           CatiaFilePsnLinkInfos, usFilesToDeleteOnServer, usAdditionalInformation,
                                           pAdditionalPdmNodes, CatalogPartIdentifiers, CatalogCadIdentifiers,
                                           pAdditionalRequestAttrs, FALSE, &bRequestPerformed, pspIPdmUpdCtx);
    if (!bRequestPerformed) {
      // Nothing to send is success; a request that could not be built is
      // the update's failure, or the server would never get the new file
      // data while the caller believes it has.
      KDN_CHECK_HR(hr, "UpdatePdmFileDataInternal");
      KDN_TRACE("request not performed, returning.");
      KDN_RETURN_OK;
    }
    // A failed start is only traced: the response decides (a program that
    // did not run to its end left none, and its reason comes back). The
    // answer is read with no further options: the update's context went
    // into the request only. A check the server refused is the update's
    // failure here, not a mark in the context.
    KDN_CHECK_HR_TRACE(hr, "UpdatePdmFileDataInternal");
    hr = GetSoapResponse("UpdatePdmFileData", pspIDOMDocumentOnResponse, NULL, FALSE, FALSE, NULL, NULL, FALSE);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    hr = CheckFileDataAnswer(*pspIDOMDocumentOnResponse);
    if (FAILED(hr)) {
      // An answer that does not confirm the update is not handed on.
      *pspIDOMDocumentOnResponse = NULL_var;
      return hr;
    }
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileDataAsync(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
    CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
    const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UpdatePdmFileDataAsync", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataAsync");
    const HRESULT hr = UpdatePdmFileDataInternal(
        CatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes, CatiaFilePsnLinkInfos, usFilesToDeleteOnServer,
        usAdditionalInformation, pAdditionalPdmNodes, CatalogPartIdentifiers, CatalogCadIdentifiers,
        pAdditionalRequestAttrs, TRUE, NULL, pspIPdmUpdCtx);
    KDN_CHECK_HR(hr, "UpdatePdmFileDataInternal");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::AddUpdateInformation(KDNDialogObjContainer* pDialogObjectContainer) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AddUpdateInformation");
  KDN_CHECK_ASSERT(pDialogObjectContainer != NULL);
  if (!KDNGlobVarsUtil::UpdateParameterIsSet("Versioning")) KDN_RETURN_OK;
  CATUnicodeString usVersioning;
  HRESULT hr = KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning, TRUE);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetUpdateParameter");
  if (usVersioning.GetLengthInChar() == 0) KDN_RETURN_OK;
  hr = pDialogObjectContainer->AddStringAttribute("Versioning", usVersioning);
  KDN_CHECK_HR(hr, "pDialogObjectContainer->AddStringAttribute");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::RemoveUploadResultFiles() {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RemoveUploadResultFiles");
  for (const char* pcFileName : {kFileDataUploadResult, kFileDataUploadErrorDocument}) {
    CATUnicodeString usPath;
    HRESULT hr = FileDataExMapPath(pcFileName, &usPath);
    KDN_CHECK_HR(hr, "FileDataExMapPath");
    hr = KDNCommRemoveFile(usPath);
    KDN_CHECK_HR(hr, "KDNCommRemoveFile");
  }
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::CheckUploadError() {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckUploadError");
  CATUnicodeString usPath;
  HRESULT hr = FileDataExMapPath(kFileDataUploadErrorDocument, &usPath);
  KDN_CHECK_HR(hr, "FileDataExMapPath");
  CATIDOMDocument_var spIDOMDocument;
  hr = KDNXmlUtil::GetDomDocument(usPath, &spIDOMDocument);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetDomDocument");

  CATUnicodeString usClientError, usFaultCode, usFaultString, usFaultDetail;
  hr = GetExternalSoapClientErrorStrings(spIDOMDocument, &usClientError, &usFaultCode, &usFaultString, &usFaultDetail,
                                         NULL);
  KDN_CHECK_HR(hr, "GetExternalSoapClientErrorStrings");
  KDN_TRACE("error:'", usClientError, "' faultCode:'", usFaultCode, "' faultString:'", usFaultString, "' faultDetail:'",
            usFaultDetail, "'");
  // A document without a fault names nothing the user could act on: no
  // empty line in the information list (the upload's own error tells that
  // it failed).
  if (usFaultString.GetLengthInChar() == 0) {
    KDN_TRACE("no fault string, nothing added to the information list");
    KDN_RETURN_OK;
  }
  hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(usFaultString);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer,
                                                         CATListValKDNCftResultMessage* pResultMessages,
                                                         int iExitCode) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetUploadResult", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetUploadResult");
    KDN_TRACE("exit code ", iExitCode);

    // The whole result is read, also for a caller that wants no list: every
    // file that was not uploaded is reported. The caller's outputs change
    // only after a complete read.
    CATListValKDNCftResultMessage ResultMessages;
    CATUnicodeString usFilesToDeleteOnServer;
    if (pusFilesToDeleteOnServer) usFilesToDeleteOnServer = *pusFilesToDeleteOnServer;
    HRESULT hr = KDNXmlUtil::ReadCftResponse(kFileDataUploadResult, &ResultMessages, &usFilesToDeleteOnServer);
    if (FAILED(hr)) {
      CATError* pReadError = CATError::CATGetLastError(hr);
      const HRESULT hrListed =
          KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::ClientFileTransceiverUploadProblem(), 1);
      KDN_CHECK_HR_TRACE(hrListed, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDN_TRACE("'", kFileDataUploadResult, "' could not be read !");
      if (pReadError) KDN_RETURN_ERROR(pReadError);
      KDN_CHECK_HR(hr, "KDNXmlUtil::ReadCftResponse");
    }
    if (pusFilesToDeleteOnServer) *pusFilesToDeleteOnServer = usFilesToDeleteOnServer;
    if (pResultMessages)
      for (int i = 1; i <= ResultMessages.Size(); i++) pResultMessages->Append(ResultMessages[i]);

    if (!KDNGlobVarsUtil::FileClientDebug()) {
      hr = KDNFileUtil::DeleteFileInExmapIfDebugIsOff(kFileDataUploadResult);
      KDN_CHECK_HR(hr, "KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
      hr = KDNFileUtil::DeleteFileInExmapIfDebugIsOff(kFileDataTransferList);
      KDN_CHECK_HR(hr, "KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
    }

    // Every file whose result is not "OK" ("NOK", "SKIPPED", or a result
    // the program should not have written) was not uploaded. A skipped file
    // is no failure to a caller that takes the result list: the program
    // left it out for a reason it names as a key of the caller's catalogue,
    // and the caller tells it (the update's result processing).
    int iFailedFiles = 0;
    for (int i = 1; i <= ResultMessages.Size(); i++) {
      const KDNCftResultMessage& Result = ResultMessages[i];
      if (Result.GetResult() == "OK") continue;
      if (pResultMessages && Result.GetResult() == "SKIPPED") {
        KDN_TRACE("skipped: '", Result.GetFileObjectKey(), "' '", Result.GetFileName(), "' '", Result.GetMessage(), "'");
        continue;
      }
      iFailedFiles++;
      KDN_TRACE("upload problem: '", Result.GetFileObjectKey(), "' '", Result.GetFileName(), "' '", Result.GetResult(),
                "' '", Result.GetMessage(), "'");
      // This is the one place that reports a file that was not uploaded;
      // the update's result processing only tells the file's node. A batch
      // run has no session object to keep the file: it gets one error line
      // naming the file and the program's reason.
      if (KDNGlobVarsUtil::GetUseBatchMode()) {
        hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(CATUnicodeString("Upload faild: ") + Result.GetFileName() +
                                                       " Reason: " + FileDataUploadReason(Result));
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
        continue;
      }
      // Interactive: on the session object, the program's reason as an error
      // line of the information list and the file as a failed upload.
      KDNIGlobal_var spIGlobal;
      hr = KDNCommGetSessionObject(&spIGlobal);
      KDN_CHECK_HR(hr, "KDNCommGetSessionObject");
      KDN_CHECK_VAR(spIGlobal);
      hr = spIGlobal->AddErrorToInfoListDialog(FileDataUploadReason(Result));
      KDN_CHECK_HR(hr, "spIGlobal->AddErrorToInfoListDialog");
      hr = spIGlobal->AddFileUploadFailedInfo(Result.GetFileName());
      KDN_CHECK_HR(hr, "spIGlobal->AddFileUploadFailedInfo");
    }
    if (iExitCode == 0) {
      // A program that says all went well while files failed.
      if (iFailedFiles > 0) KDN_RETURN_ERROR(KDNMessageUtil::ClientFileTransceiverUnknownProblem());
      KDN_RETURN_OK;
    }

    const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage(kFileDataPrompts, kFileDataBoxTitle, NULL, 0,
                                                                 kFileDataBoxTitle);
    const FileDataExitCode* pExitCode = &kFileDataUnknownExitCode;
    for (const FileDataExitCode& Known : kFileDataExitCodes)
      if (Known.iExitCode == iExitCode) pExitCode = &Known;
    if (pExitCode->pcBoxTextKey) {
      // The box only tells the user; however it ends, the upload failed
      // with its error.
      const CATUnicodeString usText =
          CATMsgCatalog::BuildMessage(kFileDataPrompts, pExitCode->pcBoxTextKey, NULL, 0, pExitCode->pcBoxTextKey);
      hr = KDNPromptUtil::ConfirmBoxOK(usTitle, usText);
      KDN_CHECK_HR_TRACE_FORGET(hr, "KDNPromptUtil::ConfirmBoxOK");
    }
    CATError* pError = pExitCode->pMakeError();
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  });
}

HRESULT KDNECommunicationServicesOnComm::CheckFileDataAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckFileDataAnswer");
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);
  HRESULT hr = KDNXmlUtil::CheckResponseFunction(spIDOMDocumentOnResponse, "updatePdmFileData");
  KDN_CHECK_HR(hr, "KDNXmlUtil::CheckResponseFunction");

  CATUnicodeString usStatus;
  hr = KDNXmlUtil::GetTransactionStatusFromPdm(spIDOMDocumentOnResponse, &usStatus);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetTransactionStatusFromPdm");
  if (usStatus != "" && usStatus != "SUCCEEDED") {
    KDN_TRACE("transaction status '", usStatus, "'");
    KDN_RETURN_ERROR(KDNMessageUtil::FileDataNotUpdated(usStatus));
  }
  CATListValKDNPdmMessage PdmMessages;
  hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocumentOnResponse, &PdmMessages);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetMessagesFromPdm");
  for (int i = 1; i <= PdmMessages.Size(); i++)
    if (PdmMessages[i].MessageType() == "ERROR") {
      KDN_TRACE("the answer reports an error: '", PdmMessages[i].Message(), "'");
      KDN_RETURN_ERROR(KDNMessageUtil::FileDataUpdateReportsErrors());
    }
  KDN_RETURN_OK;
}

