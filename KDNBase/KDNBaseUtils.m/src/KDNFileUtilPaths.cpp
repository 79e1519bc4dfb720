// Comparing paths, copying, moving and renaming files, read-only file types,
// environment references in configured paths, and names joined to folders.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "CATPathUtil.h"
#include "KDNBookkeepingNames.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNFileUtilPathsInternal.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The command-line limit of the system's program starts, in bytes.
const int kFuPathSysCallLimit = 8092;
// Rounds of environment references ResolvePath expands before it gives up (a
// value that refers back to itself would expand without end).
const int kFuPathResolveRounds = 32;

// Whether both paths name one existing file (the same device and inode,
// links followed): a copy or move of a file onto itself.
bool FuPathIsSameFile(const std::string& iPath1, const std::string& iPath2) {
  struct stat Status1, Status2;
  if (::stat(iPath1.c_str(), &Status1) != 0 || ::stat(iPath2.c_str(), &Status2) != 0) return false;
  return Status1.st_dev == Status2.st_dev && Status1.st_ino == Status2.st_ino;
}

// Writes all bytes; false on any short or failed write.
bool FuPathWriteAll(int fd, const char* pBytes, size_t iLength) {
  while (iLength > 0) {
    const ssize_t n = ::write(fd, pBytes, iLength);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    pBytes += n;
    iLength -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the regular file iSource onto iTarget through a temporary file in
// the target's folder that is synced and renamed over the target, so that
// the target is either untouched or the complete copy. The copy keeps the
// source's permission bits and modification time. 0 or an errno value; on
// failure the temporary file is removed.
int FuPathCopyThroughTemporary(const std::string& iSource, const std::string& iTarget) {
  const int fdIn = ::open(iSource.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fdIn < 0) return errno;
  struct stat Status;
  if (::fstat(fdIn, &Status) != 0) {
    const int iError = errno;
    ::close(fdIn);
    return iError;
  }
  if (!S_ISREG(Status.st_mode)) {
    ::close(fdIn);
    return EINVAL;
  }
  const size_t iSlash = iTarget.rfind(CATPathSeparator);
  const std::string Folder = iSlash == std::string::npos ? std::string(".") : iTarget.substr(0, iSlash + 1);
  std::string Name = iSlash == std::string::npos ? iTarget : iTarget.substr(iSlash + 1);
  if (Name.size() > 200) Name.resize(200);
  std::string Temporary = Folder + (Folder == "." ? CATPathSeparatorString : "") + "." + Name + ".copying.XXXXXX";
  std::vector<char> Template(Temporary.begin(), Temporary.end());
  Template.push_back('\0');
  const int fdOut = ::mkostemp(Template.data(), O_CLOEXEC);
  if (fdOut < 0) {
    const int iError = errno;
    ::close(fdIn);
    return iError;
  }
  Temporary = Template.data();
  int iError = 0;
  std::vector<char> Buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fdIn, Buffer.data(), Buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      iError = errno;
      break;
    }
    if (n == 0) break;
    if (!FuPathWriteAll(fdOut, Buffer.data(), static_cast<size_t>(n))) {
      iError = errno ? errno : EIO;
      break;
    }
  }
  ::close(fdIn);
  if (iError == 0 && ::fchmod(fdOut, Status.st_mode & 07777) != 0) iError = errno;
  if (iError == 0) {
    const struct timespec Times[2] = {Status.st_atim, Status.st_mtim};
    if (::futimens(fdOut, Times) != 0) iError = errno;
  }
  if (iError == 0 && ::fsync(fdOut) != 0) iError = errno;
  if (::close(fdOut) != 0 && iError == 0) iError = errno;
  if (iError == 0 && ::rename(Temporary.c_str(), iTarget.c_str()) != 0) iError = errno;
  if (iError != 0) ::unlink(Temporary.c_str());
  return iError;
}

}  // namespace

std::string KDNFileUtilPathsInternal::AbsolutePath(const std::string& iPath) {
  if (iPath.empty()) return std::string();
  std::string Whole = iPath;
  if (Whole[0] != CATPathSeparator) {
    std::vector<char> Buffer(PATH_MAX + 1, '\0');
    if (!::getcwd(Buffer.data(), Buffer.size())) return std::string();
    Whole = std::string(Buffer.data()) + CATPathSeparatorString + Whole;
  }
  std::vector<std::string> Parts;
  size_t Start = 0;
  while (Start <= Whole.size()) {
    size_t End = Whole.find(CATPathSeparator, Start);
    if (End == std::string::npos) End = Whole.size();
    const std::string Part = Whole.substr(Start, End - Start);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    Start = End + 1;
  }
  std::string Result;
  for (const std::string& Part : Parts) Result += CATPathSeparatorString + Part;
  return Result.empty() ? std::string(CATPathSeparatorString) : Result;
}

HRESULT KDNFileUtil::MakeComponentPath(const CATUnicodeString& usDirectory, const CATUnicodeString& usName,
                                       CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::MakeComponentPath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  if (!CATIsSinglePathComponent(usName)) return KDNExMapRefusedName(usName, __FILE__, __LINE__);
  KDN_CHECK_HR(MakePath(usDirectory, usName, pusPath), "KDNFileUtil::MakePath");
  KDN_RETURN_OK;
}

bool KDNFileUtil::IsNameFromOutsideAccepted(const CATUnicodeString& usName) {
  return CATIsSinglePathComponent(usName) && !KDNBookkeepingNames::IsBookkeepingName(usName.ConvertToStdString());
}

HRESULT KDNFileUtil::CheckNameFromOutside(const CATUnicodeString& usName, const char* pcFile, int iLine) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CheckNameFromOutside");
  const char* pcRule = nullptr;
  if (!CATIsSinglePathComponent(usName))
    pcRule = "CATIsSinglePathComponent(\"";
  else if (KDNBookkeepingNames::IsBookkeepingName(usName.ConvertToStdString()))
    pcRule = "!KDNBookkeepingNames::IsBookkeepingName(\"";
  if (!pcRule) return S_OK;
  KDN_TRACE("refused file name '", usName, "'");
  const std::string Condition = pcRule + usName.ConvertToStdString() + "\")";
  return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), pcFile ? pcFile : __FILE__, iLine);
}

HRESULT KDNFileUtil::CheckNameFromPdm(const CATUnicodeString& usName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CheckNameFromPdm");
  if (IsNameFromOutsideAccepted(usName)) return S_OK;
  KDN_TRACE("'", usName, "' from PDM refused as a file name");
  KDN_RETURN_ERROR(KDNMessageUtil::FileNameFromPdmNotAllowed(usName));
}

HRESULT KDNFileUtil::CompareDirPath(const CATUnicodeString& usPath1, const CATUnicodeString& usPath2,
                                    unsigned char* pbEqual) {
  if (pbEqual == NULL) return E_FAIL;
  *pbEqual = DirPathsEqual(usPath1.GetUnits(), usPath2.GetUnits()) ? 1 : 0;
  return S_OK;
}

bool KDNFileUtil::DirPathsEqual(std::u16string_view Path1, std::u16string_view Path2) {
  // One closing separator dropped from each is one added to each that lacks
  // it. File names are case-sensitive here: only identical texts are equal.
  const char16_t Separator = static_cast<char16_t>(CATPathSeparatorString[0]);
  if (!Path1.empty() && Path1.back() == Separator) Path1.remove_suffix(1);
  if (!Path2.empty() && Path2.back() == Separator) Path2.remove_suffix(1);
  return Path1 == Path2;
}

HRESULT KDNFileUtil::CompareFullPath(const CATUnicodeString& usPath1, const CATUnicodeString& usPath2,
                                     unsigned char* pbEqual) {
  if (pbEqual == NULL) return E_FAIL;
  *pbEqual = usPath1 == usPath2 ? 1 : 0;
  return S_OK;
}

HRESULT KDNFileUtil::CopyFileW(const CATUnicodeString& usSource, const CATUnicodeString& usTarget) {
  const KDNFileUtil::ExMapChange NoteChange(usTarget);
  KDN_DEBUG_SCOPE("KDNFileUtil::CopyFile");
  const std::string Source = KDNFileUtilPathsInternal::AbsolutePath(usSource.ConvertToStdString());
  if (Source.empty()) return E_INVALIDARG;
  const CATUnicodeString usRealSource(Source.c_str());
  const std::string TargetAsPassed = usTarget.ConvertToStdString();
  const std::string Target = KDNFileUtilPathsInternal::AbsolutePath(TargetAsPassed);
  unsigned char bEqual = 0;
  CompareFullPath(usRealSource, usTarget, &bEqual);
  // A file copied onto itself (under any spelling of its path) would be
  // emptied: there is nothing to copy.
  if (bEqual || (!Target.empty() && FuPathIsSameFile(Source, Target))) return S_OK;

  unsigned char bSourceExists = 0;
  HRESULT hr = FileExists(usRealSource, &bSourceExists);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::FileExists");
  if (FAILED(hr)) bSourceExists = 0;
  if (!bSourceExists) {
    KDN_TRACE_LINE("KDN: file ", usRealSource, " does not exist");
    return E_FAIL;
  }
  unsigned char bTargetExists = 0;
  hr = FileExists(CATUnicodeString(Target.c_str()), &bTargetExists);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::FileExists");
  if (SUCCEEDED(hr) && bTargetExists)
    KDN_TRACE_LINE("KDNFileUtil::CopyFile -> target file '", CATUnicodeString(Target.c_str()), "' already exists !");

  const int iError = FuPathCopyThroughTemporary(Source, TargetAsPassed);
  if (iError != 0) {
    KDN_TRACE_LINE("KDNFileUtil::CopyFile -> '", usRealSource, "' -> '", usTarget, "' -> copy failed !");
    return E_FAIL;
  }
  KDN_TRACE_LINE("KDNFileUtil::CopyFile -> '", usRealSource, "' -> '", usTarget, "' -> copy succeeded");
  return S_OK;
}

HRESULT KDNFileUtil::MoveFileW(const CATUnicodeString& usSource, const CATUnicodeString& usTarget) {
  const KDNFileUtil::ExMapChange NoteChange(usSource, &usTarget);
  KDN_DEBUG_SCOPE("KDNFileUtil::MoveFile");
  unsigned char bEqual = 0;
  CompareFullPath(usSource, usTarget, &bEqual);
  if (bEqual) return S_OK;
  const std::string Source = usSource.ConvertToStdString();
  const std::string Target = usTarget.ConvertToStdString();
  // One rename replaces the target, so the old target is never gone before
  // the new file is in place.
  int iError = Source.empty() || Target.empty() ? ENOENT : 0;
  if (iError == 0 && ::rename(Source.c_str(), Target.c_str()) != 0) iError = errno;
  if (iError == EXDEV) {
    // Another file system: a complete copy is renamed into place first, and
    // only then the source goes away.
    iError = FuPathCopyThroughTemporary(Source, Target);
    if (iError == 0 && ::unlink(Source.c_str()) != 0) iError = errno;
  }
  if (iError != 0) {
    KDN_TRACE_LINE("KDNFileUtil::MoveFile -> Could not rename file from ", usSource, " to ", usTarget,
                   " Error Code: ", iError);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KDNFileUtil::RenameFileNoReplace(const CATUnicodeString& usSource, const CATUnicodeString& usTarget) {
  const KDNFileUtil::ExMapChange NoteChange(usSource, &usTarget);
  KDN_DEBUG_SCOPE("KDNFileUtil::RenameFileNoReplace");
  const std::string Source = usSource.ConvertToStdString();
  const std::string Target = usTarget.ConvertToStdString();
  if (Source.empty() || Target.empty()) return E_FAIL;
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, Source.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE) == 0) return S_OK;
  if (errno != EINVAL && errno != ENOSYS) return E_FAIL;
#endif
  // A file system without the no-replace rename: a new link cannot take an
  // existing name either.
  struct stat Status;
  if (::lstat(Target.c_str(), &Status) == 0) return E_FAIL;
  if (::link(Source.c_str(), Target.c_str()) == 0) {
    if (::unlink(Source.c_str()) != 0) {
      ::unlink(Target.c_str());
      return E_FAIL;
    }
    return S_OK;
  }
  if (errno == EEXIST) return E_FAIL;
  // No links there either (or the source is a folder): the target was
  // checked above.
  if (::lstat(Target.c_str(), &Status) == 0) return E_FAIL;
  return ::rename(Source.c_str(), Target.c_str()) == 0 ? S_OK : E_FAIL;
}

HRESULT KDNFileUtil::IsReadOnlyFile(const CATUnicodeString& usFileName, unsigned char* pbIsReadOnly) {
  KDN_DEBUG_SCOPE("KDNFileUtil::IsReadOnlyFile");
  KDN_CHECK_ASSERT(pbIsReadOnly != NULL);
  CATUnicodeString usExtension;
  HRESULT hr = GetFileExtensionFromFileName(usFileName, &usExtension);
  if (FAILED(hr)) {
    KDN_TRACE("<", usFileName, "> !");
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileExtensionFromFileName");
  }
  if (usExtension != "CATShape" &&
      (usExtension == "cgr" || usExtension == "model" || usExtension == usGENERICSHAPE_1 ||
       usExtension == usGENERICSHAPE_2 || usExtension == usGENERICSHAPE_3 || usExtension == usGENERICSHAPE_4 ||
       usExtension == usGENERICSHAPE_5)) {
    *pbIsReadOnly = 1;
    KDN_RETURN_OK;
  }
  *pbIsReadOnly = 0;
  hr = KDNPdmSessionUtil::IsDefinedAsDerivedFile(usExtension, pbIsReadOnly);
  KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::IsDefinedAsDerivedFile");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::ResolvePath(CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ResolvePath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  KDN_TRACE("IN: ", *pusPath);
  for (int iRound = 0;; ++iRound) {
    const int DollarPos = pusPath->SearchSubString("$");
    if (DollarPos < 0) break;
    // A value that brings its own reference back would expand for ever.
    KDN_CHECK_ASSERT(iRound < kFuPathResolveRounds);
    const int OpenPos = pusPath->SearchSubString("{");
    KDN_CHECK_ASSERT(OpenPos == DollarPos + 1);
    const int ClosePos = pusPath->SearchSubString("}");
    if ((ClosePos == -1) || (OpenPos >= ClosePos))
      return KDNErrorUtil::AssertionFailedReturn("(ClosePos == -1) || (OpenPos >= ClosePos)", __FILE__, __LINE__);
    const CATUnicodeString usName = pusPath->SubString(OpenPos + 1, ClosePos - OpenPos - 1);
    CATUnicodeString usValue;
    HRESULT hr = KDNEnvVarUtil::GetEnvVarValue(usName, &usValue);
    if (FAILED(hr)) return hr;
    const int iLength = pusPath->GetLengthInChar();
    *pusPath = pusPath->SubString(0, DollarPos) + usValue + pusPath->SubString(ClosePos + 1, iLength - ClosePos - 1);
  }
  KDN_TRACE("OUT: ", *pusPath);
  KDN_RETURN_OK;
}

int KDNFileUtil::GetSysCallLimit() {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetSysCallLimit");
  KDN_TRACE("Maximum Command Line : ", kFuPathSysCallLimit, " Byte");
  return kFuPathSysCallLimit;
}
