#ifndef KDNFileUtilExMapLocal_h
#define KDNFileUtilExMapLocal_h
// What the exchange-folder services of KDNFileUtil share among their sources
// (KDNFileUtilExMap.cpp, KDNFileUtilCleanUp.cpp, KDNFileUtilTimeStamps.cpp,
// KDNFileUtilClientData.cpp, KDNFileUtilOriginals.cpp).

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

// The exchange folder and, when asked, its size threshold in megabytes
// (KDNSchemaUtil::GetExMapPath, whose failure is handed on). A folder path
// holding "|" is refused with an assertion error: the file lists written for
// the client programs ("FilesToTransfer.txt", download requests) separate
// their fields with "|", so such a path could not be written into them.
HRESULT KDNExMapFolder(CATUnicodeString* pusExMapPath, long long* pSizeThreshold = NULL);

// The assertion error 'CATIsSinglePathComponent("<name>")' for a name that is
// no single path component, filed as the last error and returned.
HRESULT KDNExMapRefusedName(const CATUnicodeString& usName, const char* pcFile, int iLine);

// The folder, the separator and the name (the separator is not doubled).
CATUnicodeString KDNExMapJoin(const CATUnicodeString& usFolder, const CATUnicodeString& usName);

// Refuses a name that is no single path component (returns from the calling
// function).
#define KDN_EXMAP_CHECK_NAME(name)                                                              \
  do {                                                                                          \
    if (!CATIsSinglePathComponent(name)) return KDNExMapRefusedName((name), __FILE__, __LINE__); \
  } while (0)

#endif
