// The run of the file-transfer program for a download: the list file, the
// command line, the start, the result file and the exit code.

#include <string>
#include <vector>

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "CATProcess.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kDownloadListFileName = "FilesToTransfer.txt";
const char* const kDownloadResultFileName = "downloadResult.xml";
const char* const kDownloadVerb = "download";
// The argument that stands for a secret in the trace.
const char* const kDownloadMask = "---";
// The catalogue of the boxes and the title of every box of the program.
const char* const kDownloadPrompts = "KDNUserPrompts";
const char* const kDownloadBoxTitle = "ClientFileTransceiverProblemTitle";
// The exit code a program that never ran to its end counts as: "unknown".
const unsigned long kDownloadNotRun = 22;
// Exit codes above this, up to this plus the highest signal number, mean that
// a signal ended the program (the process layer's convention).
const unsigned long kDownloadSignalBase = 128;
const unsigned long kDownloadHighestSignal = 64;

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

// A field of the list file: nothing in it may end the field or the line.
HRESULT DownloadCheckListField(const CATUnicodeString& usField) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckListField");
  for (const char* pcSeparator : {"|", "\n", "\r"}) {
    if (usField.SearchSubString(pcSeparator) >= 0) {
      KDN_TRACE("refused in the list of files: '", usField, "'");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(usField, pcSeparator));
    }
  }
  KDN_RETURN_OK;
}

// A required session attribute.
HRESULT DownloadSessionAttribute(const char* pcName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SessionAttribute");
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(pcName, pusValue, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

CATUnicodeString DownloadDecimal(long iValue) {
  CATUnicodeString usText;
  usText.BuildFromNum(iValue);
  return usText;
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
  CATUnicodeString usList;
  HRESULT hr = S_OK;
  for (int i = 1; i <= iEntries; i++) {
    for (const CATUnicodeString* pusField :
         {&FilePdmKeyList[i], &FileInfoList[i], &FilePathList[i], &ItemPropertyList[i]}) {
      hr = DownloadCheckListField(*pusField);
      KDN_CHECK_HR(hr, "DownloadCheckListField");
    }
    if (bLogFiles) KDN_TRACE("'", FilePathList[i], "'");
    usList += FilePdmKeyList[i];
    usList += "|";
    usList += FileInfoList[i];
    usList += "|";
    usList += FilePathList[i];
    usList += "|||";
    usList += ItemPropertyList[i];
    usList += "\n";
  }

  // ---- what the command line needs, all of it before anything is written ----
  CATUnicodeString usCallPath;
  hr = KDNSchemaUtil::GetFileClientCallPath(&usCallPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFileClientCallPath");
  KDN_CHECK_ASSERT(usCallPath.GetLengthInChar() > 0);
  CATUnicodeString usTargetUrl, usUser, usPassword, usLoginAttributeXml, usDebugFlag, usCustomLoginTokenUrl,
      usOauthClientId, usOauthRedirectUri;
  hr = GetExternalSoapCallArguments(&usTargetUrl, &usUser, &usPassword, &usLoginAttributeXml, NULL, &usDebugFlag, NULL,
                                    &usCustomLoginTokenUrl, &usOauthClientId, &usOauthRedirectUri);
  KDN_CHECK_HR(hr, "GetExternalSoapCallArguments");
  CATUnicodeString usFileBaseClass, usDesignTableType, usDesignTableFileRelType, usThumbnailTypes;
  hr = KDNPdmSessionUtil::GetCatiaFileBaseClass(&usFileBaseClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileBaseClass");
  hr = DownloadSessionAttribute("CATDesignTableType", &usDesignTableType);
  KDN_CHECK_HR(hr, "DownloadSessionAttribute");
  hr = DownloadSessionAttribute("CATDesignTableFileRelType", &usDesignTableFileRelType);
  KDN_CHECK_HR(hr, "DownloadSessionAttribute");
  hr = DownloadSessionAttribute("CreateThumbnailsFromTypes", &usThumbnailTypes);
  KDN_CHECK_HR(hr, "DownloadSessionAttribute");
  CATUnicodeString usCatiaLevel;
  KDNGlobVarsUtil::GetCatiaInformation(&usCatiaLevel);
  // An unknown level reaches the program as two double quotes.
  if (usCatiaLevel.GetLengthInChar() == 0) usCatiaLevel = "\"\"";
  const CATBoolean bAsync = KDNSchemaUtil::AsyncPdmRequest(kDownloadVerb) ? TRUE : FALSE;

  CATUnicodeString usParameterList = "CatiaDummyAttr1=DummyVal1";
  if (usCustomLoginTokenUrl.GetLengthInChar() > 0)
    usParameterList += CATUnicodeString("|CustomLoginTokenUrl=") + usCustomLoginTokenUrl;
  else
    usParameterList += "|CatiaDummyAttr2=DummyVal2";
  if (usOauthClientId.GetLengthInChar() > 0) usParameterList += CATUnicodeString("|OAuthClientId=") + usOauthClientId;
  if (usOauthRedirectUri.GetLengthInChar() > 0)
    usParameterList += CATUnicodeString("|OAuthRedirectUri=") + usOauthRedirectUri;

  // ---- the exchange-folder files ----
  CATUnicodeString usListPath, usResultPath;
  hr = KDNCommFilePath(usExchangeFolder, kDownloadListFileName, &usListPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  hr = KDNCommFilePath(usExchangeFolder, kDownloadResultFileName, &usResultPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  // No result of an earlier run may be read as the result of this one.
  hr = KDNCommRemoveFile(usResultPath);
  KDN_CHECK_HR(hr, "KDNCommRemoveFile");
  hr = KDNFileUtil::WriteStringToFile(usList, usListPath, 1);
  KDN_CHECK_HR(hr, "KDNFileUtil::WriteStringToFile");

  // ---- the command line; the trace copy hides the password and the login data ----
  std::vector<std::string> Arguments = {
      usCallPath.ConvertToStdString(),
      kDownloadVerb,
      usExchangeFolder.ConvertToStdString(),
      kDownloadListFileName,
      usUser.ConvertToStdString(),
      usPassword.ConvertToStdString(),
      usLoginAttributeXml.ConvertToStdString(),
      usTargetUrl.ConvertToStdString(),
      usDebugFlag.ConvertToStdString(),
      usFileBaseClass.ConvertToStdString(),
      (usDesignTableType + "|" + usDesignTableFileRelType).ConvertToStdString(),
      usThumbnailTypes.ConvertToStdString(),
      usCatiaLevel.ConvertToStdString(),
      "CATIA",
      bAsync ? "true" : "false",
      DownloadDecimal(KDNPdmSessionUtil::MaxNumberOfNodesPerRequest()).ConvertToStdString(),
      "-",
      usParameterList.ConvertToStdString()};
  std::string CommandLine;
  hr = CATProcess::JoinCommandLine(Arguments, CommandLine);
  KDN_CHECK_HR(hr, "CATProcess::JoinCommandLine");
  Arguments[5] = kDownloadMask;
  Arguments[6] = kDownloadMask;
  std::string TraceCommandLine;
  hr = CATProcess::JoinCommandLine(Arguments, TraceCommandLine);
  KDN_CHECK_HR(hr, "CATProcess::JoinCommandLine");
  Arguments.clear();
  usPassword = CATUnicodeString();
  usLoginAttributeXml = CATUnicodeString();

  // ---- the run ----
  unsigned long ExitCode = kDownloadNotRun;
  const unsigned char bNewConsole = m_DebugTraceLevel >= 3 ? 1 : 0;
  const HRESULT hrCall =
      KDNSystemUtil::SystemCall(CATUnicodeString(CommandLine.c_str()), &ExitCode, bAsync ? 1 : 0, kDownloadVerb,
                                bNewConsole, CATUnicodeString(TraceCommandLine.c_str()));
  CommandLine.assign(CommandLine.size(), ' ');
  // Whether the program ran to its end: it started, ended in time, and no
  // signal ended it. Only then can its result file be its own.
  bool bRanToEnd = true;
  if (FAILED(hrCall)) {
    CATError* pCallError = CATError::CATGetLastError(hrCall);
    KDN_TRACE("KDNSystemUtil::SystemCall ('download') failed with exit code '", ExitCode, "'", pCallError ? ": " : "",
              pCallError ? pCallError->GetNLSMessage() : CATUnicodeString());
    if (pCallError) {
      pCallError->Release();
      bRanToEnd = false;
    }
  }
  if (bRanToEnd && ExitCode > kDownloadSignalBase && ExitCode <= kDownloadSignalBase + kDownloadHighestSignal) {
    KDN_TRACE("the file-transfer program was ended by the signal ", ExitCode - kDownloadSignalBase);
    bRanToEnd = false;
  }
  if (!bRanToEnd) ExitCode = kDownloadNotRun;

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
      KDN_CHECK_HR(hrRead, "KDNXmlUtil::ReadCftResponse");
    }
    for (int i = iBefore + 1; i <= pResultMessages->Size(); i++) {
      const KDNCftResultMessage& Result = (*pResultMessages)[i];
      if (Result.GetResult() != "NOK" && Result.GetResult() != "SKIPPED") continue;
      KDN_TRACE("download problem: '", Result.GetFileObjectKey(), "', '", Result.GetFileName(), "', '",
                Result.GetResult(), "', '", Result.GetMessage(), "'");
      KDNIGlobal_var spIGlobal;
      hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
      KDN_CHECK_VAR(spIGlobal);
      hr = spIGlobal->AddErrorToInfoListDialog(Result.GetMessage());
      KDN_CHECK_HR(hr, "KDNIGlobal::AddErrorToInfoListDialog");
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
      KDN_RETURN_ERROR(KDNMessageUtil::FileDoesNotExist(usResultPath));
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
