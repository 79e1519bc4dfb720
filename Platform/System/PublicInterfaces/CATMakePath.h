#ifndef CATMakePath_h
#define CATMakePath_h
// Joining a folder and a name into one path.
//
//   char acPath[CATMaxPathLength + 1];
//   if (CATMakePath(pcFolder, pcName, acPath) != CATLibSuccess) ... too long ...
//
// The path is the folder, the path separator (CATPathUtil.h) unless the
// folder ends with it already, and the name; an empty folder gives the name
// alone. Nothing else is looked at: the name is joined as it is given (a
// caller that takes names from outside checks them first with
// CATIsSinglePathComponent). oPath must hold CATMaxPathLength bytes and the
// terminating zero. CATMakePath fails (CATLibError) for a null argument and
// for a path longer than CATMaxPathLength bytes; oPath, when given, is then
// the empty text.

#include "CATLibStatus.h"

inline constexpr int CATMaxPathLength = 1023;

CATLibStatus CATMakePath(const char* iDirectory, const char* iName, char* oPath);

#endif
