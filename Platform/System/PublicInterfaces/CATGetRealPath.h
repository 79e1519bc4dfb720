#ifndef CATGetRealPath_h
#define CATGetRealPath_h
// The real path of a file: absolute, with "." and ".." resolved and symbolic
// links followed as far as the path exists. Returns 1 and the path; 0 and
// the path as given when it is empty or cannot be resolved.

#include "CATUnicodeString.h"

int CATGetRealPath(const CATUnicodeString& iPath, CATUnicodeString& oRealPath);

#endif
