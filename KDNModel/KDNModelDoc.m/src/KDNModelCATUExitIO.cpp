// The file-open user exit: completes registered placeholder files.

#include "KDNModelCATUExitIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "CATUnicodeString.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNMethodAction.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSchemaUtil.h"

CATImplementClass(KDNModelCATUExitIO, DataExtension, CATBaseUnknown, CATUExitIO);
CATImplementBOA(CATIUExitIO, KDNModelCATUExitIO);

namespace {

// Sets the file's access and modification times (seconds since 1970); the
// result is only traced.
void UExitSetTimes(const std::string& iPath, long long iAccess, long long iModification) {
  struct timespec Times[2] = {};
  Times[0].tv_sec = static_cast<time_t>(iAccess);
  Times[1].tv_sec = static_cast<time_t>(iModification);
  if (utimensat(AT_FDCWD, iPath.c_str(), Times, 0) != 0)
    KDN_TRACE_LINE("KDNModelCATUExitIO::OnOpen -> the times of '", CATUnicodeString(iPath.c_str()),
                   "' could not be set");
}

}  // namespace

KDNModelCATUExitIO::KDNModelCATUExitIO() {}
KDNModelCATUExitIO::~KDNModelCATUExitIO() {}

HRESULT KDNModelCATUExitIO::OnOpen(CATUnicodeString* iFileName, int, int* oFlag, int* oError) {
  KDN_DEBUG_SCOPE("KDNModelCATUExitIO::OnOpen");
  if (oFlag) *oFlag = 0;
  if (oError) *oError = 0;
  // The method's action is read for every file, so a changed action holds
  // from the next file on.
  static const CATUnicodeString usMethodName("KDNModelCATUExitIO::OnOpen");
  if (KDNSchemaUtil::GetActionForMethod(usMethodName) == KDN_METHOD_ACTION_DO_NOT_EXECUTE) return S_OK;
  if (KDNSchemaUtil::AdditionalLogsForMethod(usMethodName))
    KDN_TRACE("KDNModelCATUExitIO::OnOpen -> file '", iFileName ? *iFileName : CATUnicodeString("<null>"), "'");
  if (!iFileName || !g_PlaceholderFileManager) return S_OK;

  CATUnicodeString usDownloadInfo;
  long long LastAccess = 0, LastModification = 0;
  if (!g_PlaceholderFileManager->IsPlaceholderFile(*iFileName, &usDownloadInfo, NULL, &LastAccess, &LastModification))
    return S_OK;

  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  if (FAILED(hr) || !spICommunicationServices) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNModelCATUExitIO::OnOpen -> no communication component, the file is opened as it is");
    return S_OK;
  }
  const std::string Path = iFileName->ConvertToStdString();
  errno = 0;
  hr = spICommunicationServices->DownloadSingleFile(usDownloadInfo, NULL);
  const int iErrno = errno;
  spICommunicationServices = NULL_var;
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // What a failed transfer may have written is no real file: the
    // placeholder is empty again and stays registered.
    struct stat Status {};
    if (lstat(Path.c_str(), &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size > 0) {
      if (truncate(Path.c_str(), 0) != 0)
        KDN_TRACE_LINE("KDNModelCATUExitIO::OnOpen -> the partial file '", *iFileName, "' could not be emptied");
      UExitSetTimes(Path, LastAccess, LastModification);
    }
    if (oError)
      *oError = iErrno != 0 ? iErrno : EIO;
    else
      KDN_TRACE_LINE("KDNModelCATUExitIO::OnOpen -> oError == NULL !");
    return E_FAIL;
  }
  UExitSetTimes(Path, LastAccess, LastModification);
  return S_OK;
}

HRESULT KDNModelCATUExitIO::OnSave(CATUnicodeString*, int, int*, int*) { return E_NOTIMPL; }
HRESULT KDNModelCATUExitIO::OnClose(CATUnicodeString*, int, int*, int*) { return S_OK; }
