#ifndef CATGetFilePathFromOfficialVariable_h
#define CATGetFilePathFromOfficialVariable_h
// Finding a file along the folder list of an environment variable, such as
// "CATDLLPath" (programs and libraries) or "CATReffilesPath" (reference
// files).
//
//   char acPath[4096] = {0};
//   if (CATGetFilePathFromOfficialVariable("CATDLLPath", "KdnArasSoapClient.exe", acPath, sizeof acPath) == 0)
//     ... acPath holds the full path ...
//
// The variable holds folders separated by ':'; empty entries are skipped.
// The folders are searched in their order; the first one that holds a
// regular file (or a link to one) of that name gives the result: the folder,
// a '/' unless the folder ends with one, and the name. The name may lie in
// a sub-folder: single path components joined by '/' ("icons/normal/x.bmp").
//
// Result 0 when found. -1 when not found and for every fault: an undefined or
// empty variable, a name with a component that is not a single path
// component (CATPathUtil.h: not empty, not "." or "..", no control
// character; so no leading, doubled or trailing '/'), a
// null argument, or a full path that does not fit into iFilePathSize bytes
// with its terminating zero. On -1 the buffer holds an empty text (when it
// has room for one); nothing is written beyond iFilePathSize bytes.

int CATGetFilePathFromOfficialVariable(const char* iOfficialVariable, const char* iFileName, char* oFilePath,
                                       int iFilePathSize);

#endif
