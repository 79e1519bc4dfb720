#ifndef KDNCommFiles_h
#define KDNCommFiles_h
// The files the communication component exchanges with the external
// programs in the exchange folder: their names and the few file operations
// the component makes itself.
//
// Names are made here only; each is checked to be a single path component
// before it is joined to a folder.

#include <string>

#include "CATUnicodeString.h"
#include "IUnknown.h"

// "KdnRequest.xml" for a single request (iPart 0), "KdnRequest_<i>.xml" for
// part i of a parallel request.
CATUnicodeString KDNCommRequestFileName(int iPart);
// "KDN<action>Request.xml", "KDN<action>Request_<i>.xml": the debug copies.
CATUnicodeString KDNCommDebugRequestFileName(const CATUnicodeString& usAction, int iPart);
// "KDN<action>Response.xml", "KDN<action>Response_<i>.xml".
CATUnicodeString KDNCommResponseFileName(const CATUnicodeString& usAction, int iPart);

// The folder joined with the name, which must be a single path component
// (assertion error otherwise).
HRESULT KDNCommFilePath(const CATUnicodeString& usFolder, const CATUnicodeString& usFileName,
                        CATUnicodeString* pusPath);

// Removes the file; a file that is not there is no failure. A file that
// stays fails with KDNMessageUtil::NoFileAccessError for the path.
HRESULT KDNCommRemoveFile(const CATUnicodeString& usPath);

#endif
