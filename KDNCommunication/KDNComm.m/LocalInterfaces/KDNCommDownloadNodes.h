#ifndef KDNCommDownloadNodes_h
#define KDNCommDownloadNodes_h
// What the downloads read of the PDM file nodes they are given: the file
// client's data of a node (CAD item key, file item key, target path), the
// CATIA file name, the CAD-owner test, whether a document is open in the
// session, and the adaptation of a download to the released-file cache. The
// specific CAD files of a CAD item are read by KDNInfoUtil::GetSpecificCadFilesHt.
//
// The file-client data and the released-file cache are the file services
// (KDNFileUtil::GetFileClientData, AdaptFileClientDataToKdnCache); the others
// read the nodes through their interfaces only (KDNIPdmNode and
// KDNINodeAttributes). Whether a document is open is asked of the session
// (KDNDocUtil::GetDocumentPtrInSession): a file whose document is open is
// kept back.
//
// Every name read from a node and joined to a folder must be a single path
// component (CATIsSinglePathComponent); any other name fails with the
// assertion error before it is used.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;
class KDNIPdmObjNode_var;

// The KdnInfo entries the downloads read.
extern const char* const KDNCommFileObjectIdEntry;          // "KdnFileObjectId"
extern const char* const KDNCommExternalFileObjectIdEntry;  // "KdnExternalFileObjectId"
extern const char* const KDNCommSpecificCadFilesEntry;      // "KdnSpecificCadFiles"

// The file client's data of a CATIA-file node (KDNFileUtil::GetFileClientData):
// *pusCadItemPdmKey: the node's PDM key; *pusFileItemPdmKey: its KdnInfo
// entry "KdnFileObjectId" ("KdnExternalFileObjectId" for a file of an
// external authoring tool while the schema checks the CAD owner), "-" when it
// cannot be read; *pusPath: the CATIA file name (the external name for such a
// file) in *pusFolder, else in the exchange folder; *pusFileName (optional):
// the name; *pusCreateNewVersion and *pusNewVersion (optional): the
// node's create-new-version value and whether the upload makes a new
// version, as KDNFileUtil::GetFileClientData gives them. The name must be a single path component, an empty one included
// (assertion error otherwise, outputs untouched). A null node: no-interface
// error; null required outputs: assertion errors.
HRESULT KDNCommFileClientData(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCadItemPdmKey,
                              CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusPath,
                              const CATUnicodeString* pusFolder, CATUnicodeString* pusFileName,
                              CATUnicodeString* pusCreateNewVersion = NULL, CATUnicodeString* pusNewVersion = NULL);

// Whether the document of the path is open in the CATIA session.
bool KDNCommDocumentIsOpen(const CATUnicodeString& usPath);

// Adapts the four download lists to the released-file cache, kept parallel
// (KDNFileUtil::AdaptFileClientDataToKdnCache, with the caller's folder).
HRESULT KDNCommAdaptToReleasedCache(CATListValCATUnicodeString& FilePdmKeyList,
                                    CATListValCATUnicodeString& FileInfoList, CATListValCATUnicodeString& FilePathList,
                                    CATListValCATUnicodeString& ItemPropertyList,
                                    const CATUnicodeString* pusExchangeFolder);

#endif
