// Reading environment variables.

#include "KDNEnvVarUtil.h"

#include <cstdlib>

#include "CATGetEnvValue.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"

namespace {

// 1: defined (value set), 0: not defined.
int ReadVariable(const CATUnicodeString& iName, CATUnicodeString* oValue) {
  char* value = nullptr;
  if (CATGetEnvValue(iName.ConvertToChar(), &value) != CATLibSuccess || !value) return 0;
  oValue->BuildFromChar(value);
  std::free(value);
  return 1;
}

}  // namespace

HRESULT KDNEnvVarUtil::GetEnvVarValue(const CATUnicodeString& iName, CATUnicodeString* oValue) {
  KDN_DEBUG_SCOPE("KDNEnvVarUtil::GetEnvVarValue");
  KDN_CHECK_ASSERT(oValue != NULL);
  *oValue = "";
  if (iName.IsNull()) KDN_RETURN_OK;
  if (!ReadVariable(iName, oValue)) KDN_RETURN_ERROR(KDNMessageUtil::EnvVarNotDefinedWarning(iName));
  KDN_RETURN_OK;
}

HRESULT KDNEnvVarUtil::GetOptionalEnvVarValue(const CATUnicodeString& iName, CATUnicodeString* oValue) {
  KDN_DEBUG_SCOPE("KDNEnvVarUtil::GetOptionalEnvVarValue");
  KDN_CHECK_ASSERT(oValue != NULL);
  *oValue = "";
  if (iName.IsNull()) KDN_RETURN_OK;
  ReadVariable(iName, oValue);
  KDN_RETURN_OK;
}

unsigned char KDNEnvVarUtil::EnvVarIsSetTo(const CATUnicodeString& iName, const CATUnicodeString& iExpected) {
  KDN_DEBUG_SCOPE("KDNEnvVarUtil::EnvVarIsSetTo");
  CATUnicodeString usValue;
  HRESULT hr = GetEnvVarValue(iName, &usValue);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNEnvVarUtil::EnvVarIsSetTo -> env var '", iName, "' is not defined.");
    return 0;
  }
  return usValue == iExpected ? 1 : 0;
}
