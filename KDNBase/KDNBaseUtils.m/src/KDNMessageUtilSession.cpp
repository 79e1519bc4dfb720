// Factories of the user messages of the PDM session.

#include "KDNMessageUtil.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNWarning.h"

namespace {

const char* const kUserMessages = "KDNUserMessages";

// A new message of class T keyed iKey with the given parameters; null when it
// could not be made.
template <class T>
CATError* MakeMessage(const char* iFactory, const char* iKey, const CATUnicodeString* iParameters, int iCount) {
  T* pMessage = NULL;
  CATTry {
    pMessage = new T(iKey, kUserMessages);
    KDN_CHECK_ASSERT_THROW(pMessage != NULL);
    if (iCount == 1) pMessage->SetNLSParameters(1, iParameters[0]);
    if (iCount == 2) pMessage->SetNLSParameters(2, iParameters[0], iParameters[1]);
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
