// The file-transfer program for a download: the entries of the list file,
// the result file and the exit code (the run itself is the one every
// transfer shares, KDNCommUploadTransfer.cpp).

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNCommSessionObject.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kDownloadListFileName = "FilesToTransfer.txt";
const char* const kDownloadResultFileName = "downloadResult.xml";
const char* const kDownloadVerb = "download";
// The catalogue of the boxes and the title of every box of the program.
const char* const kDownloadPrompts = "KDNUserPrompts";
const char* const kDownloadBoxTitle = "ClientFileTransceiverProblemTitle";

// The exit codes the program reports and what each means to the user.
struct DownloadExitCode {
  unsigned long Code;
  const char* pcBoxTextKey;
  CATError* (*MakeError)();
};
const DownloadExitCode kDownloadExitCodes[] = {
    {1, "ClientFileTransceiverCallFailedMessage", &KDNMessageUtil::ClientFileTransceiverCallFailed},
    {2, "ClientFileTransceiverLoginProblemMessage", &KDNMessageUtil::ClientFileTransceiverLoginProblem},
    {3, "ClientFileTransceiverLogoutProblemMessage", &KDNMessageUtil::ClientFileTransceiverLogoutProblem},
    {4, "ClientFileTransceiverDownloadProblemMessage", &KDNMessageUtil::ClientFileTransceiverDownloadProblem},
    {7, "ClientFileTransceiverInitProblemMessage", &KDNMessageUtil::ClientFileTransceiverInitProblem},
    {11, "ClientFileTransceiverJavaPathNotFoundProblemMessage",
     &KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem},
    {12, "ClientFileTransceiverCftJarPathNotFoundProblemMessage",
     &KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem},
};
const DownloadExitCode kDownloadUnknownExitCode = {0, "ClientFileTransceiverUnknownProblemMessage",
                                                   &KDNMessageUtil::ClientFileTransceiverUnknownProblem};
// Exit code 4 says that some files could not be downloaded: when every file
// of the list is there all the same, the box says that instead, and the
// download succeeds.
const unsigned long kDownloadSomeFilesMissing = 4;
const char* const kDownloadNoneMissingBoxTextKey = "ClientFileTransceiverDownloadProblemNoneMissingMessage";

// A file of the download that did not come, for the information list: as a
// file that could not be downloaded; a batch run has no session object to
// keep the file, so its name goes to the error list.
HRESULT ReportFileNotDownloaded(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("ReportFileNotDownloaded");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNCommGetSessionObject(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNCommGetSessionObject");
  if (!spIGlobal) {
    CATListValCATUnicodeString FileNames;
    FileNames.Append(usFileName);
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileDownloadError(FileNames), TRUE);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  }
  hr = spIGlobal->AddCouldNotDownloadFileInfo(usFileName, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNIGlobal::AddCouldNotDownloadFileInfo");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::RunFileClientDownload(const CATListValCATUnicodeString& FilePdmKeyList,
                                                               const CATListValCATUnicodeString& FileInfoList,
                                                               const CATListValCATUnicodeString& FilePathList,
                                                               const CATListValCATUnicodeString& ItemPropertyList,
                                                               CATListValKDNCftResultMessage* pResultMessages,
                                                               const CATUnicodeString& usExchangeFolder) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RunFileClientDownload");
  const int iEntries = FilePdmKeyList.Size();
  KDN_CHECK_ASSERT(FileInfoList.Size() == iEntries && FilePathList.Size() == iEntries &&
                   ItemPropertyList.Size() == iEntries);
  KDN_CHECK_ASSERT(usExchangeFolder.GetLengthInChar() > 0);

  // ---- the list of files ----
  CATUnicodeString usSetting;
  // The files to download, for the trace and for the method profiler's log.
  const bool bLogFiles = KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usSetting) &&
                         usSetting == "true" &&
                         (KDNDebugUtil::IsTraceOn() || KDNDebugUtil::GetDebugTraceLevel() == -1);
  auto LogFileLine = [&](const auto&... Parts) {
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ", Parts...);
  };
  if (bLogFiles) LogFileLine("files to download:");
  // Six fields: key, file item, path, two empty ones, item property.
  CATUnicodeString usList;
  HRESULT hr = S_OK;
  const CATUnicodeString usEmpty;
  // Whatever road an entry came by, the program never writes a file under
  // the name of one of the system's own files (nor outside its folder).
  for (int i = 1; i <= iEntries; i++) {
    CATUnicodeString usTargetName;
    hr = KDNFileUtil::GetFileNameFromPathString(FilePathList[i], &usTargetName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    hr = KDNFileUtil::CheckNameFromOutside(usTargetName);
    if (FAILED(hr)) return hr;
  }
  for (int i = 1; i <= iEntries; i++) {
    const CATUnicodeString* Fields[] = {&FilePdmKeyList[i], &FileInfoList[i], &FilePathList[i],
                                        &usEmpty,           &usEmpty,         &ItemPropertyList[i]};
    hr = AppendTransferListLine(Fields, 6, &usList);
    KDN_CHECK_HR(hr, "AppendTransferListLine");
    if (bLogFiles) LogFileLine("'", FilePathList[i], "'");
  }

  // ---- the parameter list, in its fixed order, from the values the command
  // line's arguments bring ----
  const auto MakeParameterList = [](const CATUnicodeString& usCustomLoginTokenUrl,
                                    const CATUnicodeString& usOauthClientId, const CATUnicodeString& usOauthRedirectUri,
                                    CATUnicodeString* pusParameterList) -> HRESULT {
    CATUnicodeString usParameterList = "CatiaDummyAttr1=DummyVal1";
    if (usCustomLoginTokenUrl.GetLengthInChar() > 0)
      usParameterList += CATUnicodeString("|CustomLoginTokenUrl=") + usCustomLoginTokenUrl;
    else
      usParameterList += "|CatiaDummyAttr2=DummyVal2";
    if (usOauthClientId.GetLengthInChar() > 0)
      usParameterList += CATUnicodeString("|OAuthClientId=") + usOauthClientId;
    if (usOauthRedirectUri.GetLengthInChar() > 0)
      usParameterList += CATUnicodeString("|OAuthRedirectUri=") + usOauthRedirectUri;
    *pusParameterList = usParameterList;
    return S_OK;
  };
  const CATBoolean bAsync = KDNSchemaUtil::AsyncPdmRequest(kDownloadVerb) ? TRUE : FALSE;

  // ---- the exchange-folder files ----
  // The list file is the folder's one: not while an upload may still read it.
  hr = CheckTransferListIsFree(usExchangeFolder);
  KDN_CHECK_HR(hr, "CheckTransferListIsFree");
  CATUnicodeString usResultPath;
  hr = KDNCommFilePath(usExchangeFolder, kDownloadResultFileName, &usResultPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  // No result of an earlier run may be read as the result of this one.
  hr = KDNCommRemoveFile(usResultPath);
  KDN_CHECK_HR(hr, "KDNCommRemoveFile");

  // ---- the run ----
  unsigned long ExitCode = 0;
  CATBoolean bRanToEndFlag = FALSE;
  hr = RunFileClient(kDownloadVerb, usExchangeFolder, usList, bAsync, "-", MakeParameterList, &ExitCode,
                     &bRanToEndFlag);
  KDN_CHECK_HR(hr, "RunFileClient");
  // Whether the program ran to its end: only then can its result file be its
  // own.
  const bool bRanToEnd = bRanToEndFlag == TRUE;

  // The program's files stay while the file client is debugged; otherwise
  // the exchange folder's deletion keeps them while debug tracing asks so.
  const bool bFileClientDebug = KDNGlobVarsUtil::FileClientDebug();
  if (!bFileClientDebug) {
    hr = KDNFileUtil::DeleteFileInExmapIfDebugIsOff(kDownloadListFileName, &usExchangeFolder);
    KDN_CHECK_HR(hr, "KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
  }

  // ---- the results ----
  // The files the user is told did not come, and those with a result
  // other than "OK" (a caller judges a result it knows of), by their names.
  CATListValCATUnicodeString FailedFiles, NotOkFiles;
  if (bRanToEnd && pResultMessages) {
    const int iBefore = pResultMessages->Size();
    const HRESULT hrRead =
        KDNXmlUtil::ReadCftResponse(kDownloadResultFileName, pResultMessages, NULL, &usExchangeFolder);
    if (FAILED(hrRead)) {
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::ClientFileTransceiverDownloadProblem(), TRUE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // The user reads the plain sentence; why the results could not be read
      // (a missing or broken result file) is for the trace.
      KDN_CHECK_HR_TRACE(hrRead, "KDNXmlUtil::ReadCftResponse");
      KDNErrorUtil::ForgetError(hrRead);
      KDN_RETURN_ERROR(KDNMessageUtil::ClientFileTransceiverDownloadProblem());
    }
    for (int i = iBefore + 1; i <= pResultMessages->Size(); i++) {
      const KDNCftResultMessage& Result = (*pResultMessages)[i];
      if (Result.GetResult() != "OK") NotOkFiles.Append(Result.GetFileName());
      if (Result.GetResult() != "NOK" && Result.GetResult() != "SKIPPED") continue;
      KDN_TRACE("download problem: '", Result.GetFileObjectKey(), "', '", Result.GetFileName(), "', '",
                Result.GetResult(), "', '", Result.GetMessage(), "'");
      // The program's message as an error line, the file as not downloaded.
      hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(Result.GetMessage());
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
      hr = ReportFileNotDownloaded(Result.GetFileName());
      KDN_CHECK_HR(hr, "ReportFileNotDownloaded");
      FailedFiles.Append(Result.GetFileName());
    }
  } else if (bRanToEnd && ExitCode == 0) {
    // Nobody reads the results, but a program that says it succeeded has
    // written them: without them the files cannot be taken as there.
    unsigned char bExists = 0;
    hr = KDNFileUtil::FileExists(usResultPath, &bExists);
    KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
    if (!bExists) {
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::ClientFileTransceiverDownloadProblem(), TRUE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDN_TRACE("no result file ", usResultPath);
      KDN_RETURN_ERROR(KDNMessageUtil::ClientFileTransceiverDownloadProblem());
    }
  }
  if (!bFileClientDebug) {
    hr = KDNFileUtil::DeleteFileInExmapIfDebugIsOff(kDownloadResultFileName, &usExchangeFolder);
    KDN_CHECK_HR(hr, "KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
  }

  // ---- the exit code ----
  if (ExitCode == 0) KDN_RETURN_OK;
  const DownloadExitCode* pMeaning = &kDownloadUnknownExitCode;
  for (const DownloadExitCode& Entry : kDownloadExitCodes)
    if (Entry.Code == ExitCode) pMeaning = &Entry;
  KDN_TRACE("the file-transfer program ended with the exit code ", ExitCode, " (", iEntries, " files)");
  const CATUnicodeString usTitle =
      CATMsgCatalog::BuildMessage(kDownloadPrompts, kDownloadBoxTitle, NULL, 0, kDownloadBoxTitle);
  const char* pcBoxTextKey = pMeaning->pcBoxTextKey;
  bool bNoneMissing = false;
  if (ExitCode == kDownloadSomeFilesMissing && bRanToEnd) {
    // Which files are missing is what the box points to: those the results
    // named, and every file of the list that is not there although no
    // result said it did not come.
    for (int i = 1; i <= iEntries; i++) {
      unsigned char bExists = 0;
      hr = KDNFileUtil::FileExists(FilePathList[i], &bExists);
      KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
      if (bExists) continue;
      CATUnicodeString usFileName;
      hr = KDNFileUtil::GetFileNameFromPathString(FilePathList[i], &usFileName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
      if (FailedFiles.Locate(usFileName) > 0 || NotOkFiles.Locate(usFileName) > 0) continue;
      KDN_TRACE("'", FilePathList[i], "' is not there after the download");
      hr = ReportFileNotDownloaded(usFileName);
      KDN_CHECK_HR(hr, "ReportFileNotDownloaded");
      FailedFiles.Append(usFileName);
    }
    bNoneMissing = FailedFiles.Size() == 0;
    if (bNoneMissing) pcBoxTextKey = kDownloadNoneMissingBoxTextKey;
  }
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage(kDownloadPrompts, pcBoxTextKey, NULL, 0, pcBoxTextKey);
  hr = KDNPromptUtil::ConfirmBoxOK(usTitle, usText);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmBoxOK");
  if (bNoneMissing) KDN_RETURN_OK;
  CATError* pError = pMeaning->MakeError();
  KDN_CHECK_ASSERT(pError != NULL);
  KDN_RETURN_ERROR(pError);
}
