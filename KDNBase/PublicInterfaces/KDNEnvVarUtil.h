#ifndef KDNEnvVarUtil_h
#define KDNEnvVarUtil_h
// Reading environment variables.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNEnvVarUtil {
 public:
  // The variable's value. An empty name gives "" and success without reading
  // the environment. An undefined variable gives "" and a failure whose error
  // is the warning "KDNMessageUtil.EnvVarNotDefined_1013" naming the variable.
  static HRESULT GetEnvVarValue(const CATUnicodeString& iName, CATUnicodeString* oValue);
  // The same, but an undefined variable gives "" and success, with no warning.
  static HRESULT GetOptionalEnvVarValue(const CATUnicodeString& iName, CATUnicodeString* oValue);
  // Whether the variable is defined and equals iExpected exactly; an undefined
  // variable is traced and gives false.
  static unsigned char EnvVarIsSetTo(const CATUnicodeString& iName, const CATUnicodeString& iExpected);
};

#endif
