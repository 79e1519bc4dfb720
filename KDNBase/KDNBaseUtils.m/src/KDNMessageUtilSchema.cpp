// Factories of the user messages of the schema model.

#include "KDNMessageUtil.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNWarning.h"

namespace {

const char* const kUserMessages = "KDNUserMessages";

// A new message of class T keyed iKey with iCount (0 or 1) parameters; null
// when it could not be made.
template <class T>
CATError* MakeMessage(const char* iFactory, const char* iKey, const CATUnicodeString* iParameter, int iCount) {
  T* pMessage = NULL;
  CATTry {
    pMessage = new T(iKey, kUserMessages);
    KDN_CHECK_ASSERT_THROW(pMessage != NULL);
    if (iCount == 1) pMessage->SetNLSParameters(1, *iParameter);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(iFactory, " FAILED");
    if (pError) pError->Release();
    if (pMessage) pMessage->Release();
    return NULL;
  }
  CATEndTry;
  return pMessage;
}

}  // namespace

CATError* KDNMessageUtil::XmlElementMissingError(const CATUnicodeString& iName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::XmlElementMissingError");
  return MakeMessage<KDNError>("KDNMessageUtil::XmlElementMissingError", "KDNMessageUtil.XmlElementMissing_1006",
                               &iName, 1);
}

CATError* KDNMessageUtil::FileDoesNotExist(const CATUnicodeString& iFilePath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileDoesNotExist");
  return MakeMessage<KDNError>("KDNMessageUtil::FileDoesNotExist", "KDNMessageUtil.FileDoesNotExist_1150",
                               &iFilePath, 1);
}

CATError* KDNMessageUtil::SchemaInitError(const CATUnicodeString& iText) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SchemaInitError");
  return MakeMessage<KDNError>("KDNMessageUtil::SchemaInitError", "KDNMessageUtil.SchemaInitError_1129", &iText, 1);
}

CATError* KDNMessageUtil::ExMapDirDoesNotExistWarning(const CATUnicodeString& iDirPath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ExMapDirDoesNotExistWarning");
  return MakeMessage<KDNWarning>("KDNMessageUtil::ExMapDirDoesNotExistWarning",
                                 "KDNMessageUtil.ExMapDirDoesNotExist_1015", &iDirPath, 1);
}

CATError* KDNMessageUtil::ExMapDirPathEndsWithSeparator(const CATUnicodeString& iDirPath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ExMapDirPathEndsWithSeparator");
  return MakeMessage<KDNWarning>("KDNMessageUtil::ExMapDirPathEndsWithSeparator",
                                 "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036", &iDirPath, 1);
}

CATError* KDNMessageUtil::NoStandardPartDirectorySetError() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::NoStandardPartDirectorySetError");
  return MakeMessage<KDNError>("KDNMessageUtil::NoStandardPartDirectorySetError",
                               "KDNMessageUtil.NoStandardPartDirectorySet_1180", NULL, 0);
}

CATError* KDNMessageUtil::ColorStringNotSupportedError(const CATUnicodeString& iColor) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ColorStringNotSupportedError");
  return MakeMessage<KDNError>("KDNMessageUtil::ColorStringNotSupportedError",
                               "KDNMessageUtil.ColorStringNotSupportedError_1226", &iColor, 1);
}
