// The file-transfer program, for downloads and uploads alike: the lines of
// its list file, the one list file a folder has, the command line, the start
// and what the end of the program tells.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNCommProgramCall.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

namespace {

const char* const kTransferListFileName = "FilesToTransfer.txt";
// The marker of an asynchronous request: written before the start by the
// asynchronous request manager, removed by the program once its result files
// are complete.
const char* const kTransferMarkerName = "AsyncPdmRequestRunning";
// The exit code of a program that never ran to its end: "unknown".
const unsigned long kTransferNotRun = 22;

CATUnicodeString TransferDecimal(long iValue) {
  CATUnicodeString usText;
  usText.BuildFromNum(iValue);
  return usText;
}

// What tells one file of the path from another that later takes its name:
// device, inode, modification and change times. Empty when there is none.
CATUnicodeString TransferFileIdentity(const CATUnicodeString& usPath) {
  struct stat Info;
  if (::lstat(usPath.ConvertToChar(), &Info) != 0) return CATUnicodeString();
  const std::string Identity = std::to_string(Info.st_dev) + ":" + std::to_string(Info.st_ino) + ":" +
                               std::to_string(Info.st_mtim.tv_sec) + "." + std::to_string(Info.st_mtim.tv_nsec) + ":" +
                               std::to_string(Info.st_ctim.tv_sec) + "." + std::to_string(Info.st_ctim.tv_nsec);
  return CATUnicodeString(Identity.c_str());
}

// A session attribute the command line needs.
HRESULT TransferSessionAttribute(const char* pcName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::TransferSessionAttribute");
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(pcName, pusValue, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::AppendTransferListLine(const CATUnicodeString* const* ppFields, int iFields,
                                                                CATUnicodeString* pusList) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AppendTransferListLine");
  KDN_CHECK_ASSERT(ppFields != NULL);
  KDN_CHECK_ASSERT(pusList != NULL);
  // Every field is checked before the line is added: a refused field leaves
  // the list as it was.
  for (int i = 0; i < iFields; i++) {
    KDN_CHECK_ASSERT(ppFields[i] != NULL);
    const CATUnicodeString& usField = *ppFields[i];
    const std::u16string& Units = usField.GetUnits();
    if (Units.find_first_of(u"|\n\r") == std::u16string::npos) continue;
    // The separator named is the first of "|", line feed, carriage return
    // that the field holds.
    const char* pcSeparator = Units.find(u'|') != std::u16string::npos    ? "|"
                              : Units.find(u'\n') != std::u16string::npos ? "\n"
                                                                          : "\r";
    KDN_TRACE("refused in the list of files: '", usField, "'");
    KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(usField, pcSeparator));
  }
  for (int i = 0; i < iFields; i++) {
    if (i > 0) *pusList += "|";
    *pusList += *ppFields[i];
  }
  *pusList += "\n";
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::CheckTransferListIsFree(const CATUnicodeString& usFolder) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckTransferListIsFree");
  if (m_usAsyncTransferMarkerPath.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATUnicodeString usMarkerPath;
  HRESULT hr = KDNCommFilePath(usFolder, kTransferMarkerName, &usMarkerPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  if (usMarkerPath != m_usAsyncTransferMarkerPath) KDN_RETURN_OK;
  if (TransferFileIdentity(usMarkerPath) == m_usAsyncTransferMarkerIdentity) {
    KDN_TRACE("the program of an asynchronous upload may still read the list of files in '", usFolder, "'");
    KDN_RETURN_ERROR(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_ERROR));
  }
  // That program is done: its marker is gone, or a later request wrote its
  // own.
  m_usAsyncTransferMarkerPath = CATUnicodeString();
  m_usAsyncTransferMarkerIdentity = CATUnicodeString();
  KDN_RETURN_OK;
}

void KDNECommunicationServicesOnComm::RemoveMarkerOfFailedAsyncStart() {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RemoveMarkerOfFailedAsyncStart");
  CATUnicodeString usMarkerPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(kTransferMarkerName, &usMarkerPath);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::CreateExMapFilePath");
    return;
  }
  if (usMarkerPath == m_usAsyncTransferMarkerPath &&
      TransferFileIdentity(usMarkerPath) == m_usAsyncTransferMarkerIdentity) {
    KDN_TRACE("the marker belongs to a transfer still running: kept");
    return;
  }
  hr = KDNCommRemoveFile(usMarkerPath);
  KDN_CHECK_HR_TRACE(hr, "KDNCommRemoveFile");
}

HRESULT KDNECommunicationServicesOnComm::RunFileClient(const char* pcVerb, const CATUnicodeString& usFolder,
                                                       const CATUnicodeString& usList, CATBoolean bAsync,
                                                       const CATUnicodeString& usArgument15,
                                                       const FileClientParameterListMaker& MakeParameterList,
                                                       unsigned long* pExitCode, CATBoolean* pbRanToEnd) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RunFileClient");
  KDN_CHECK_ASSERT(pcVerb != NULL);
  KDN_CHECK_ASSERT(pExitCode != NULL);
  KDN_CHECK_ASSERT(pbRanToEnd != NULL);
  KDN_CHECK_ASSERT(usFolder.GetLengthInChar() > 0);
  *pExitCode = kTransferNotRun;
  *pbRanToEnd = FALSE;

  // ---- what the command line needs, all of it before anything is written ----
  CATUnicodeString usUser, usPassword, usLoginAttributeXml;
  HRESULT hr = GetExternalSoapCallArguments(NULL, &usUser, &usPassword, &usLoginAttributeXml, NULL, NULL, NULL, NULL,
                                            NULL, NULL);
  KDN_CHECK_HR(hr, "GetExternalSoapCallArguments");
  CATUnicodeString usCommandLineFromEnv;
  hr = KDNSchemaUtil::GetFileClientCallPath(&usCommandLineFromEnv);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFileClientCallPath");
  KDN_CHECK_ASSERT(usCommandLineFromEnv.GetLengthInChar() > 0);
  CATUnicodeString usTargetUrl, usDebugFlag, usCustomLoginTokenUrl, usOauthClientId, usOauthRedirectUri;
  hr = GetExternalSoapCallArguments(&usTargetUrl, NULL, NULL, NULL, NULL, &usDebugFlag, NULL, &usCustomLoginTokenUrl,
                                    &usOauthClientId, &usOauthRedirectUri);
  KDN_CHECK_HR(hr, "GetExternalSoapCallArguments");
  CATUnicodeString usFileBaseClass, usDesignTableType, usDesignTableFileRelType, usThumbnailTypes;
  hr = KDNPdmSessionUtil::GetCatiaFileBaseClass(&usFileBaseClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileBaseClass");
  hr = TransferSessionAttribute("CreateThumbnailsFromTypes", &usThumbnailTypes);
  KDN_CHECK_HR(hr, "TransferSessionAttribute");
  hr = TransferSessionAttribute("CATDesignTableType", &usDesignTableType);
  KDN_CHECK_HR(hr, "TransferSessionAttribute");
  hr = TransferSessionAttribute("CATDesignTableFileRelType", &usDesignTableFileRelType);
  KDN_CHECK_HR(hr, "TransferSessionAttribute");
  CATUnicodeString usCatiaLevel;
  KDNGlobVarsUtil::GetCatiaInformation(&usCatiaLevel);
  // An unknown level reaches the program as two double quotes.
  if (usCatiaLevel.GetLengthInChar() == 0) usCatiaLevel = "\"\"";
  CATUnicodeString usParameterList;
  hr = MakeParameterList(usCustomLoginTokenUrl, usOauthClientId, usOauthRedirectUri, &usParameterList);
  KDN_CHECK_HR(hr, "MakeParameterList");
  CATUnicodeString usListPath, usMarkerPath;
  hr = KDNCommFilePath(usFolder, kTransferListFileName, &usListPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  hr = KDNCommFilePath(usFolder, kTransferMarkerName, &usMarkerPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");

  // ---- the command line; the trace copy hides the password and the login data ----
  std::vector<std::string> Arguments = {
      usCommandLineFromEnv.ConvertToStdString(),
      pcVerb,
      usFolder.ConvertToStdString(),
      kTransferListFileName,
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
      TransferDecimal(KDNPdmSessionUtil::MaxNumberOfNodesPerRequest()).ConvertToStdString(),
      usArgument15.ConvertToStdString(),
      usParameterList.ConvertToStdString()};
  std::string CommandLine, TraceCommandLine;
  hr = KDNCommJoinCommandLine(Arguments, 5, 6, &CommandLine, &TraceCommandLine);
  KDN_CHECK_HR(hr, "KDNCommJoinCommandLine");
  // The secrets live in the command line only as long as needed.
  Arguments.clear();
  usPassword = CATUnicodeString();
  usLoginAttributeXml = CATUnicodeString();

  // ---- the list of files ----
  hr = KDNFileUtil::WriteStringToFile(usList, usListPath, 1);
  KDN_CHECK_HR(hr, "KDNFileUtil::WriteStringToFile");

  // ---- the run ----
  unsigned long ExitCode = kTransferNotRun;
  const unsigned char bNewConsole = m_DebugTraceLevel >= 3 ? 1 : 0;
  const HRESULT hrCall = KDNSystemUtil::SystemCall(CATUnicodeString(CommandLine.c_str()), &ExitCode, bAsync ? 1 : 0,
                                                   pcVerb, bNewConsole, CATUnicodeString(TraceCommandLine.c_str()));
  CommandLine.assign(CommandLine.size(), ' ');

  // An asynchronous start that failed with an error (the program could not
  // be started) has nothing running that could be waited for: the start's
  // error is the run's failure.
  if (FAILED(hrCall) && bAsync) {
    CATError* pStartError = CATError::CATGetLastError(hrCall);
    if (pStartError) {
      KDN_TRACE("the asynchronous '", pcVerb, "' did not start: ", pStartError->GetNLSMessage());
      KDN_RETURN_ERROR(pStartError);
    }
  }
  if (SUCCEEDED(hrCall) && bAsync) {
    // Running (or already ended well). While its marker stays, the program
    // may still read the list file: no other transfer may replace it.
    m_usAsyncTransferMarkerIdentity = TransferFileIdentity(usMarkerPath);
    m_usAsyncTransferMarkerPath =
        m_usAsyncTransferMarkerIdentity.GetLengthInChar() > 0 ? usMarkerPath : CATUnicodeString();
    if (m_usAsyncTransferMarkerPath.GetLengthInChar() == 0) KDN_TRACE("no marker beside the running '", pcVerb, "'");
    *pExitCode = 0;
    KDN_RETURN_OK;
  }
  if (SUCCEEDED(hrCall)) {
    *pExitCode = ExitCode;
    *pbRanToEnd = TRUE;
    KDN_RETURN_OK;
  }

  // Whether the program ran to its end: it started, ended in time, and no
  // signal ended it. Only then is what it left its result.
  bool bRanToEnd = true;
  CATError* pCallError = CATError::CATGetLastError(hrCall);
  KDN_TRACE("KDNSystemUtil::SystemCall ('", pcVerb, "') failed with exit code '", ExitCode, "'", pCallError ? ": " : "",
            pCallError ? pCallError->GetNLSMessage() : CATUnicodeString());
  if (pCallError) {
    pCallError->Release();
    bRanToEnd = false;
  }
  if (bRanToEnd && KDNCommSignalOfExitCode(ExitCode) != 0) {
    KDN_TRACE("the file-transfer program was ended by the signal ", KDNCommSignalOfExitCode(ExitCode));
    bRanToEnd = false;
  }
  *pExitCode = bRanToEnd ? ExitCode : kTransferNotRun;
  *pbRanToEnd = bRanToEnd ? TRUE : FALSE;
  KDN_RETURN_OK;
}
