// Factories of the user messages of the PDM session.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNUserMessageFactory::MakeMessage;

CATError* KDNMessageUtil::VersionMismatchError(const CATUnicodeString& iServerVersion,
                                               const CATUnicodeString& iClientVersion) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::VersionMismatchError");
  const CATUnicodeString Parameters[2] = {iServerVersion, iClientVersion};
  return MakeMessage<KDNError>("KDNMessageUtil::VersionMismatchError", "KDNMessageUtil.VersionMismatch_1153",
                               Parameters, 2);
}

CATError* KDNMessageUtil::DatamodelMismatchError(const CATUnicodeString& iServerValue,
                                                 const CATUnicodeString& iSchemaValue) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::DatamodelMismatchError");
  const CATUnicodeString Parameters[2] = {iServerValue, iSchemaValue};
  return MakeMessage<KDNError>("KDNMessageUtil::DatamodelMismatchError", "KDNMessageUtil.DatamodelMismatch_1294",
                               Parameters, 2);
}

CATError* KDNMessageUtil::CustomEnvValueNotDefined(const CATUnicodeString& iEnvVarName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::CustomEnvValueNotDefined");
  return MakeMessage<KDNWarning>("KDNMessageUtil::CustomEnvValueNotDefined",
                                 "KDNMessageUtil.CustomEnvValueNotDefined_1172", &iEnvVarName, 1);
}

CATError* KDNMessageUtil::NoPdmTemplateFileFound(const CATUnicodeString& iTemplateFileName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::NoPdmTemplateFileFound");
  return MakeMessage<KDNError>("KDNMessageUtil::NoPdmTemplateFileFound", "KDNMessageUtil.NoPdmTemplateFileFound_1155",
                               &iTemplateFileName, 1);
}
