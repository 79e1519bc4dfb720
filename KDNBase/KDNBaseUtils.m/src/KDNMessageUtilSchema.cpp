// Factories of the user messages of the schema model.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNUserMessageFactory::MakeMessage;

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

CATError* KDNMessageUtil::MultiLevelExpandParallelRequestsError(int iParallelRequests) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::MultiLevelExpandParallelRequestsError");
  CATUnicodeString usValue;
  usValue.BuildFromNum(iParallelRequests);
  return MakeMessage<KDNError>("KDNMessageUtil::MultiLevelExpandParallelRequestsError",
                               "KDNMessageUtil.MultiLevelExpandParallelRequests_1421", &usValue, 1);
}
