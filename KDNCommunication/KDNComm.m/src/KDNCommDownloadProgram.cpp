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

// Whether the exchange-folder files of the program stay for inspection:
// file-client debugging, or the debugging switched on at login at a trace
// level other than 2.
bool DownloadKeepsFiles() {
  if (KDNGlobVarsUtil::FileClientDebug()) return true;
  CATBoolean bDebug = FALSE;
  int iLevel = 0;
  const HRESULT hr = KDNGlobVarsUtil::GetDebugFlagStatus(&bDebug, &iLevel);
  return SUCCEEDED(hr) && bDebug && iLevel != 2;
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
  const bool bLogFiles = KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usSetting) && usSetting == "true";
  if (bLogFiles) KDN_TRACE("files to download:");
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
    if (bLogFiles) KDN_TRACE("'", FilePathList[i], "'");
  }

  // ---- the parameter list, in its fixed order ----
  CATUnicodeString usCustomLoginTokenUrl, usOauthClientId, usOauthRedirectUri;
  hr = GetExternalSoapCallArguments(NULL, NULL, NULL, NULL, NULL, NULL, NULL, &usCustomLoginTokenUrl, &usOauthClientId,
                                    &usOauthRedirectUri);
  KDN_CHECK_HR(hr, "GetExternalSoapCallArguments");
  CATUnicodeString usParameterList = "CatiaDummyAttr1=DummyVal1";
  if (usCustomLoginTokenUrl.GetLengthInChar() > 0)
    usParameterList += CATUnicodeString("|CustomLoginTokenUrl=") + usCustomLoginTokenUrl;
  else
    usParameterList += "|CatiaDummyAttr2=DummyVal2";
  if (usOauthClientId.GetLengthInChar() > 0) usParameterList += CATUnicodeString("|OAuthClientId=") + usOauthClientId;
  if (usOauthRedirectUri.GetLengthInChar() > 0)
    usParameterList += CATUnicodeString("|OAuthRedirectUri=") + usOauthRedirectUri;
  const CATBoolean bAsync = KDNSchemaUtil::AsyncPdmRequest(kDownloadVerb) ? TRUE : FALSE;

  // ---- the exchange-folder files ----
  // The list file is the folder's one: not while an upload may still read it.
  hr = CheckTransferListIsFree(usExchangeFolder);
  KDN_CHECK_HR(hr, "CheckTransferListIsFree");
  CATUnicodeString usListPath, usResultPath;
  hr = KDNCommFilePath(usExchangeFolder, kDownloadListFileName, &usListPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  hr = KDNCommFilePath(usExchangeFolder, kDownloadResultFileName, &usResultPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  // No result of an earlier run may be read as the result of this one.
  hr = KDNCommRemoveFile(usResultPath);
  KDN_CHECK_HR(hr, "KDNCommRemoveFile");

  // ---- the run ----
  unsigned long ExitCode = 0;
  CATBoolean bRanToEndFlag = FALSE;
  hr = RunFileClient(kDownloadVerb, usExchangeFolder, usList, bAsync, "-", usParameterList, &ExitCode, &bRanToEndFlag);
  KDN_CHECK_HR(hr, "RunFileClient");
  // Whether the program ran to its end: only then can its result file be its
  // own.
  const bool bRanToEnd = bRanToEndFlag == TRUE;

  const bool bKeepFiles = DownloadKeepsFiles();
  if (!bKeepFiles) {
    hr = KDNCommRemoveFile(usListPath);
    KDN_CHECK_HR(hr, "KDNCommRemoveFile");
  }

  // ---- the results ----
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
      if (Result.GetResult() != "NOK" && Result.GetResult() != "SKIPPED") continue;
      KDN_TRACE("download problem: '", Result.GetFileObjectKey(), "', '", Result.GetFileName(), "', '",
                Result.GetResult(), "', '", Result.GetMessage(), "'");
      // The program's message as an error line, the file as not downloaded;
      // a batch run has no session object to keep the file: its name goes
      // to the error list.
      hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(Result.GetMessage());
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
      KDNIGlobal_var spIGlobal;
      hr = KDNCommGetSessionObject(&spIGlobal);
      KDN_CHECK_HR(hr, "KDNCommGetSessionObject");
      if (!spIGlobal) {
        CATListValCATUnicodeString FileNames;
        FileNames.Append(Result.GetFileName());
        hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileDownloadError(FileNames), TRUE);
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        continue;
      }
      hr = spIGlobal->AddCouldNotDownloadFileInfo(Result.GetFileName(), CATUnicodeString());
      KDN_CHECK_HR(hr, "KDNIGlobal::AddCouldNotDownloadFileInfo");
    }
  } else if (bRanToEnd && ExitCode == 0) {
    // Nobody reads the results, but a program that says it succeeded has
    // written them.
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
  if (!bKeepFiles) {
    hr = KDNCommRemoveFile(usResultPath);
    KDN_CHECK_HR(hr, "KDNCommRemoveFile");
  }

  // ---- the exit code ----
  if (ExitCode == 0) KDN_RETURN_OK;
  const DownloadExitCode* pMeaning = &kDownloadUnknownExitCode;
  for (const DownloadExitCode& Entry : kDownloadExitCodes)
    if (Entry.Code == ExitCode) pMeaning = &Entry;
  KDN_TRACE("the file-transfer program ended with the exit code ", ExitCode, " (", iEntries, " files)");
  const CATUnicodeString usTitle =
      CATMsgCatalog::BuildMessage(kDownloadPrompts, kDownloadBoxTitle, NULL, 0, kDownloadBoxTitle);
  const CATUnicodeString usText =
      CATMsgCatalog::BuildMessage(kDownloadPrompts, pMeaning->pcBoxTextKey, NULL, 0, pMeaning->pcBoxTextKey);
  hr = KDNPromptUtil::ConfirmBoxOK(usTitle, usText);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmBoxOK");
  CATError* pError = pMeaning->MakeError();
  KDN_CHECK_ASSERT(pError != NULL);
  KDN_RETURN_ERROR(pError);
}
