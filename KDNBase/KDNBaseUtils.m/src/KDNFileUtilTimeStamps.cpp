// Time stamps: the PDM server's UTC text, the client's seconds since 1970,
// the modification time of files and the stamping of downloaded files.
//
// Where the platform's file times need it (Windows), writing a PDM time to a
// file adds one hour, and reading a file's time subtracts one, when the
// present and that time lie in different daylight-saving periods of the local
// time zone. Both directions use the same rule, so a file stamped here reads
// back as exactly the client time stamp of its PDM time while the present
// stays in one period; that is the value the downloaded-files record keeps
// and compares. Here the file system keeps true UTC seconds: the correction
// is off, so that a change of the daylight-saving period never makes every
// file of the other period look changed since its download.

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "CATDocument.h"
#include "CATTime.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINode.h"
#include "KDNSchemaUtil.h"

namespace {

long long TsSystemNow() { return static_cast<long long>(CATTime::GetCurrentLocalTime().Gettime_t()); }

long long (*s_pTsNow)() = &TsSystemNow;

#ifdef _WIN32
const bool kTsDstCorrectionByDefault = true;
#else
const bool kTsDstCorrectionByDefault = false;
#endif
bool s_bTsDstCorrection = kTsDstCorrectionByDefault;

// The daylight-saving flag of the moment in the local zone (-1 unknown).
int TsIsDst(long long iSeconds) {
  const time_t Seconds = static_cast<time_t>(iSeconds);
  struct tm Local;
  std::memset(&Local, 0, sizeof(Local));
  if (!::localtime_r(&Seconds, &Local)) return -1;
  return Local.tm_isdst > 0 ? 1 : (Local.tm_isdst == 0 ? 0 : -1);
}

}  // namespace

void KDNFileUtil::SetDstClock(long long (*iNow)()) { s_pTsNow = iNow ? iNow : &TsSystemNow; }

void KDNFileUtil::SetDstCorrection(int iOn) { s_bTsDstCorrection = iOn < 0 ? kTsDstCorrectionByDefault : iOn != 0; }

HRESULT KDNFileUtil::ConvertPdmTimestampToCATTime(const CATUnicodeString& usTimeStampPdm, CATTime& oTime) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ConvertPdmTimestampToCATTime");
  KDN_CHECK_ASSERT(usTimeStampPdm != "");
  const int iLength = usTimeStampPdm.GetLengthInChar();
  if (iLength != 19 && iLength != 23) {
    KDN_TRACE_LINE("KDNFileUtil::ConvertPdmTimestampToCATTime -> illegal DateTime format !");
    KDN_RETURN_FAIL;
  }
  // "%Y-%m-%dT%H:%M:%S": the separators are not looked at; a field that is
  // no number stays 0 and the date is then refused.
  int iYear = 0, iMonth = 0, iDay = 0, iHour = 0, iMinute = 0, iSecond = 0;
  usTimeStampPdm.SubString(0, 4).ConvertToNum(&iYear, "%d");
  usTimeStampPdm.SubString(5, 2).ConvertToNum(&iMonth, "%d");
  usTimeStampPdm.SubString(8, 2).ConvertToNum(&iDay, "%d");
  usTimeStampPdm.SubString(11, 2).ConvertToNum(&iHour, "%d");
  usTimeStampPdm.SubString(14, 2).ConvertToNum(&iMinute, "%d");
  usTimeStampPdm.SubString(17, 2).ConvertToNum(&iSecond, "%d");
  if (oTime.SetDateTime(iYear, iMonth, iDay, iHour, iMinute, iSecond, CATTimeUTC) != 1) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::ConvertTimestampPdmToClient(const CATUnicodeString& usPdmTimeStamp, long long* pClientTimeStamp,
                                                 CATUnicodeString* pusClientTimeStamp) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ConvertTimestampPdmToClient");
  KDN_CHECK_ASSERT(usPdmTimeStamp != "");
  CATTime Time;
  KDN_CHECK_HR(ConvertPdmTimestampToCATTime(usPdmTimeStamp, Time), "KDNFileUtil::ConvertPdmTimestampToCATTime");
  const long long Seconds = static_cast<long long>(Time.Gettime_t());
  if (pClientTimeStamp) *pClientTimeStamp = Seconds;
  if (pusClientTimeStamp) {
    const int iResult = pusClientTimeStamp->BuildFromNum(Seconds, "%lld");
    if (iResult <= 0) {
      KDN_TRACE_LINE("KDNFileUtil::ConvertTimestampPdmToClient -> pusClientTimeStamp->BuildFromNum: ", iResult, " !");
      KDN_RETURN_FAIL;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::AdaptTimestampToDstShift(long long& ioTime, const int& iHourShift) {
  KDN_DEBUG_SCOPE("KDNFileUtil::AdaptTimestampToDstShift");
  if (!s_bTsDstCorrection) KDN_RETURN_OK;
  const int iNowIsDst = TsIsDst(s_pTsNow());
  const int iTimeIsDst = TsIsDst(ioTime);
  if (iNowIsDst == 1 && iTimeIsDst == 0)
    ioTime += static_cast<long long>(iHourShift) * 3600;
  else if (iNowIsDst == 0 && iTimeIsDst == 1)
    ioTime -= static_cast<long long>(iHourShift) * 3600;
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetModTimestampFromFile(const CATUnicodeString& usExternalLocation, long long* pModificationTime) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetModTimestampFromFile");
  KDN_CHECK_ASSERT(usExternalLocation != "");
  KDN_CHECK_ASSERT(pModificationTime != NULL);
  struct stat Status;
  if (::stat(usExternalLocation.ConvertToChar(), &Status) != 0) {
    KDN_TRACE("cannot read '", usExternalLocation, "'");
    *pModificationTime = 0;
    KDN_RETURN_FAIL;
  }
  *pModificationTime = ModTimestampFromStatus(Status);
  KDN_RETURN_OK;
}

long long KDNFileUtil::ModTimestampFromStatus(const struct stat& Status) {
  long long ModificationTime = static_cast<long long>(Status.st_mtime);
  AdaptTimestampToDstShift(ModificationTime, -1);
  return ModificationTime;
}

HRESULT KDNFileUtil::GetLastModificationFromFile(const CATUnicodeString& usFilePath,
                                                 CATUnicodeString* pusLastModDate) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLastModificationFromFile");
  KDN_CHECK_ASSERT(pusLastModDate != NULL);
  long long ModificationTime = 0;
  KDN_CHECK_HR(GetModTimestampFromFile(usFilePath, &ModificationTime), "GetModTimestampFromFile");
  CATUnicodeString usText;
  if (usText.BuildFromNum(ModificationTime, "%lld") < 1) {
    *pusLastModDate = "";
    KDN_RETURN_FAIL;
  }
  *pusLastModDate = usText;
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetLastModificationFromFile(const CATUnicodeString& usFilePath, CATTime* pLastModDate) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLastModificationFromFile");
  KDN_CHECK_ASSERT(pLastModDate != NULL);
  long long ModificationTime = 0;
  KDN_CHECK_HR(GetModTimestampFromFile(usFilePath, &ModificationTime), "GetModTimestampFromFile");
  *pLastModDate = CATTime(static_cast<int64_t>(ModificationTime));
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetLastModificationFromDocument(const CATDocument* pDocument, CATUnicodeString* pusLastModDate) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLastModificationFromDocument");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pusLastModDate != NULL);
  // Reading the storage name changes nothing in the document.
  const CATUnicodeString usStorageName = const_cast<CATDocument*>(pDocument)->StorageName();
  KDN_CHECK_HR(GetLastModificationFromFile(usStorageName, pusLastModDate), "KDNFileUtil::GetLastModificationFromFile");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetLastModificationFromCatiaFileKdnNode(const KDNINode_var& spCatiaFileNode,
                                                             CATUnicodeString* pusLastModDate) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLastModificationFromCatiaFileKdnNode");
  KDN_CHECK_ASSERT(pusLastModDate != NULL);
  CATUnicodeString usFullPath;
  KDN_CHECK_HR(GetCatiaFileExMapPath(spCatiaFileNode, &usFullPath), "KDNFileUtil::GetCatiaFileExMapPath");
  KDN_CHECK_ASSERT(usFullPath != "");
  KDN_CHECK_HR(GetLastModificationFromFile(usFullPath, pusLastModDate), "KDNFileUtil::GetLastModificationFromFile");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::SetTimestampOnFile(const CATUnicodeString& usFile, const CATUnicodeString& usPdmTimeStamp) {
  CATUnicodeString usPath;
  return SetTimestampOnFile(usFile, usPdmTimeStamp, &usPath);
}

HRESULT KDNFileUtil::SetTimestampOnFile(const CATUnicodeString& usFile, const CATUnicodeString& usPdmTimeStamp,
                                        CATUnicodeString* pusExMapPath) {
  const KDNFileUtil::ExMapChange NoteChange(usFile);
  KDN_DEBUG_SCOPE("KDNFileUtil::SetTimestampOnFile");
  KDN_CHECK_ASSERT(pusExMapPath != NULL);
  KDN_TRACE("[", usFile, "], [", usPdmTimeStamp, "]");
  // Only the file of that name in the exchange folder is stamped.
  *pusExMapPath = CATUnicodeString();
  KDN_CHECK_HR(CreateExMapFilePath(usFile, pusExMapPath), "CreateExMapFilePath");
  const CATUnicodeString& usPath = *pusExMapPath;

  if (KDNSchemaUtil::AsyncPdmRequest("")) {
    // The file-transfer program may leave downloads read-only; the owner may
    // write them again. A link is left alone (its target may lie anywhere).
    int iResult = -1;
    struct stat Status;
    if (::lstat(usPath.ConvertToChar(), &Status) == 0 && S_ISREG(Status.st_mode))
      iResult = ::chmod(usPath.ConvertToChar(), (Status.st_mode & 07777) | S_IWUSR);
    KDN_TRACE("set '", usPath, "' back to read-write (result:", iResult, ")");
  }

  long long PdmTime = 0;
  KDN_CHECK_HR(ConvertTimestampPdmToClient(usPdmTimeStamp, &PdmTime, NULL), "ConvertTimestampPdmToClient");
  KDN_CHECK_HR(AdaptTimestampToDstShift(PdmTime, 1), "KDNFileUtil::AdaptTimestampToDstShift");

  struct timespec Times[2];
  Times[0].tv_sec = static_cast<time_t>(TsSystemNow());
  Times[0].tv_nsec = 0;
  Times[1].tv_sec = static_cast<time_t>(PdmTime);
  Times[1].tv_nsec = 0;
  // A link in the exchange folder is not followed: its target may lie
  // outside the folder.
  if (::utimensat(AT_FDCWD, usPath.ConvertToChar(), Times, AT_SYMLINK_NOFOLLOW) != 0) {
    KDN_ERROR_TRACE_LINE("CATFSetTimes failed ('", usFile, "'/'", usPdmTimeStamp, "')");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
