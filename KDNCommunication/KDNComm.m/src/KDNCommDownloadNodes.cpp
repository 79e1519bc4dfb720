// What the downloads read of the PDM file nodes: file-client data and CATIA
// file names; the session's documents and the released-file cache as far as
// this platform has them.

#include "KDNCommDownloadNodes.h"

#include "CATDocument.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

const char* const KDNCommFileObjectIdEntry = "KdnFileObjectId";
const char* const KDNCommExternalFileObjectIdEntry = "KdnExternalFileObjectId";
const char* const KDNCommSpecificCadFilesEntry = "KdnSpecificCadFiles";

HRESULT KDNCommFileClientData(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCadItemPdmKey,
                              CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusPath,
                              const CATUnicodeString* pusFolder, CATUnicodeString* pusFileName,
                              CATUnicodeString* pusCreateNewVersion, CATUnicodeString* pusNewVersion) {
  KDN_DEBUG_SCOPE("KDNCommFileClientData");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusCadItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusFileItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusPath != NULL);
  CATUnicodeString usCadItemPdmKey, usFileItemPdmKey, usPath, usFileName, usCreateNewVersion, usNewVersion;
  const HRESULT hr = KDNFileUtil::GetFileClientData(
      spIPdmNode, &usCadItemPdmKey, &usFileItemPdmKey, &usPath, pusCreateNewVersion ? &usCreateNewVersion : NULL,
      pusCreateNewVersion && pusNewVersion ? &usNewVersion : NULL, pusFolder, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileClientData");
  // A node without a file name gives no path: the program would be told to
  // write to nowhere; nor does a name of the system's own files.
  const HRESULT hrName = KDNFileUtil::CheckNameFromOutside(usFileName);
  if (FAILED(hrName)) return hrName;
  *pusCadItemPdmKey = usCadItemPdmKey;
  *pusFileItemPdmKey = usFileItemPdmKey;
  *pusPath = usPath;
  if (pusFileName) *pusFileName = usFileName;
  if (pusCreateNewVersion) *pusCreateNewVersion = usCreateNewVersion;
  if (pusCreateNewVersion && pusNewVersion) *pusNewVersion = usNewVersion;
  KDN_RETURN_OK;
}

bool KDNCommDocumentIsOpen(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNCommDocumentIsOpen");
  CATDocument* pDocument = NULL;
  const HRESULT hr = KDNDocUtil::GetDocumentPtrInSession(usPath, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no document open for '", usPath, "'");
    return false;
  }
  return true;
}

HRESULT KDNCommAdaptToReleasedCache(CATListValCATUnicodeString& FilePdmKeyList,
                                    CATListValCATUnicodeString& FileInfoList, CATListValCATUnicodeString& FilePathList,
                                    CATListValCATUnicodeString& ItemPropertyList,
                                    const CATUnicodeString* pusExchangeFolder) {
  KDN_DEBUG_SCOPE("KDNCommAdaptToReleasedCache");
  KDN_CHECK_ASSERT(FilePdmKeyList.Size() == FileInfoList.Size());
  KDN_CHECK_ASSERT(FileInfoList.Size() == FilePathList.Size());
  KDN_CHECK_ASSERT(FileInfoList.Size() == ItemPropertyList.Size());
  const HRESULT hr = KDNFileUtil::AdaptFileClientDataToKdnCache(FilePdmKeyList, FileInfoList, FilePathList,
                                                                ItemPropertyList, pusExchangeFolder);
  KDN_CHECK_HR(hr, "KDNFileUtil::AdaptFileClientDataToKdnCache");
  KDN_RETURN_OK;
}
