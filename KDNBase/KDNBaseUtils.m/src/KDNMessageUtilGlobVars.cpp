// Factories of the user messages: files of the exchange folder.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNUserMessageFactory.h"

namespace {

// A new error of the catalogue "KDNUserMessages" with the path as /p1; null
// when it cannot be made.
CATError* NewPathError(const char* iKey, const char* iFactory, const CATUnicodeString& iFilePath) {
  return KDNUserMessageFactory::MakeMessage<KDNError>(iFactory, iKey, &iFilePath, 1);
}

}  // namespace

CATError* KDNMessageUtil::NoFileAccessError(const CATUnicodeString& iFilePath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::NoFileAccessError");
  return NewPathError("KDNMessageUtil.NoFileAccess_1055", "KDNMessageUtil::NoFileAccessError", iFilePath);
}

CATError* KDNMessageUtil::FileNotFoundError(const CATUnicodeString& iFilePath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileNotFoundError");
  return NewPathError("KDNMessageUtil.FileNotFound_1176", "KDNMessageUtil::FileNotFoundError", iFilePath);
}
