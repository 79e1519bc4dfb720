#ifndef CATGetLoginName_h
#define CATGetLoginName_h
// The operating system's name of the user this process runs as.
//
//   char name[1024];
//   if (CATGetLoginName(name, 1023) == CATLibSuccess) { ... }
//
// The name is the user database's entry for the effective user id (getpwuid_r
// of geteuid), so it cannot be forged through environment variables such as
// USER or LOGNAME. oName receives the name, zero-terminated, in at most iSize
// bytes (terminator included). The call fails (CATLibError) when oName is null,
// iSize is less than 1, the user has no entry in the user database or its name
// is empty, or the name and its terminator do not fit into iSize bytes; oName
// then holds the empty text when iSize allows it.

#include "CATLibStatus.h"

CATLibStatus CATGetLoginName(char* oName, int iSize);

#endif
