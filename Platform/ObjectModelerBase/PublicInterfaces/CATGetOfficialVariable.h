#ifndef CATGetOfficialVariable_h
#define CATGetOfficialVariable_h
// The value of an official variable of the installation, such as
// "CATStartupPath" (the folders of the start-up documents, separated by ':').

#include "CATLibStatus.h"
#include "CATUnicodeString.h"

// CATLibSuccess and the value (read from the environment variable of that
// name); CATLibError and an empty value when it is not defined.
CATLibStatus CATGetOfficialVariable(const char* iName, CATUnicodeString& oValue);

#endif
