// Names and small file operations of the exchange folder's request and
// response files.

#include "KDNCommFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"

namespace {

// "<stem>" for part 0, else "<stem>_<i>"; then ".xml".
CATUnicodeString CommFileNameOfPart(const CATUnicodeString& usStem, int iPart) {
  CATUnicodeString usName = usStem;
  if (iPart > 0) {
    CATUnicodeString usNumber;
    usNumber.BuildFromNum(iPart);
    usName += "_";
    usName += usNumber;
  }
  usName += ".xml";
  return usName;
}

}  // namespace

CATUnicodeString KDNCommRequestFileName(int iPart) { return CommFileNameOfPart("KdnRequest", iPart); }

CATUnicodeString KDNCommDebugRequestFileName(const CATUnicodeString& usAction, int iPart) {
  return CommFileNameOfPart(CATUnicodeString("KDN") + usAction + "Request", iPart);
}

CATUnicodeString KDNCommResponseFileName(const CATUnicodeString& usAction, int iPart) {
  return CommFileNameOfPart(CATUnicodeString("KDN") + usAction + "Response", iPart);
}

HRESULT KDNCommFilePath(const CATUnicodeString& usFolder, const CATUnicodeString& usFileName,
                        CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNCommFilePath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  KDN_CHECK_ASSERT(CATIsSinglePathComponent(usFileName));
  HRESULT hr = KDNFileUtil::MakePath(usFolder, usFileName, pusPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");
  KDN_RETURN_OK;
}

HRESULT KDNCommRemoveFile(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNCommRemoveFile");
  KDN_CHECK_ASSERT(usPath.GetLengthInChar() > 0);
  if (::unlink(usPath.ConvertToChar()) == 0 || errno == ENOENT) KDN_RETURN_OK;
  const int iError = errno;
  KDN_TRACE("cannot remove '", usPath, "': ", std::strerror(iError));
  KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usPath));
}

