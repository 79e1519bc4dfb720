#ifndef CATGetEnvValue_h
#define CATGetEnvValue_h
// Reading environment variables.
//
//   char* value = nullptr;
//   if (CATGetEnvValue("KDN_DEBUG", &value) == CATLibSuccess) { ...; free(value); }
//
// A defined variable gives CATLibSuccess and a copy of its value allocated with
// malloc, which the caller frees with free(); a variable defined with an empty
// value gives CATLibSuccess and an empty copy. An undefined variable, a null or
// empty name and a name holding '=' give CATLibError and *oValue null. Tests
// set and unset variables with setenv and unsetenv.

#include "CATLibStatus.h"

CATLibStatus CATGetEnvValue(const char* iName, char** oValue);

#endif
