// Derived files of saved documents: copies in other file formats written
// into the exchange folder beside the document, for the update to upload
// with an item property of their own.

#include "CATDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNUpdateUtil.h"

HRESULT KDNUpdateUtil::SaveDerivedFilesInExMap(CATDocument* pCatDocSource, const CATUnicodeString& usDocType,
                                               CATListValCATUnicodeString& DerivedFileDefinitions,
                                               CATListValCATUnicodeString* pDerivedFileNames,
                                               CATListValCATUnicodeString* pDerivedFilePaths,
                                               CATListValCATUnicodeString* pDerivedFileItemProperties) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveDerivedFilesInExMap");
  KDN_CHECK_ASSERT(pCatDocSource != NULL);
  CATUnicodeString usFileName, usBaseName;
  HRESULT hr = KDNFileUtil::GetFileName(pCatDocSource, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usBaseName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  if (pDerivedFileNames == NULL || pDerivedFilePaths == NULL || pDerivedFileItemProperties == NULL) KDN_RETURN_OK;
  pDerivedFileNames->RemoveAll();
  pDerivedFilePaths->RemoveAll();
  pDerivedFileItemProperties->RemoveAll();

  for (int i = 1; i <= DerivedFileDefinitions.Size(); i++) {
    CATListValCATUnicodeString Fields;
    hr = KDNStringUtil::ConvertStringToList(DerivedFileDefinitions[i], "|", &Fields);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    if (Fields.Size() < 3 || Fields[1] != usDocType || Fields[2].GetLengthInChar() == 0 ||
        Fields[3].GetLengthInChar() == 0)
      continue;
    const CATUnicodeString& usFormat = Fields[2];
    // The format comes from the session: with the document's base name it
    // must name one file of the exchange folder.
    const CATUnicodeString usDerivedFileName = usBaseName + "." + usFormat;
    hr = KDNFileUtil::CheckNameFromOutside(usDerivedFileName);
    if (FAILED(hr)) return hr;
    CATUnicodeString usDerivedFilePath;
    hr = KDNFileUtil::CreateExMapFilePath(usDerivedFileName, &usDerivedFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    // A file an earlier update left under that name is never uploaded as if
    // this save had written it: it goes first, and only a file written here
    // is listed.
    KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmap(usDerivedFileName), "KDNFileUtil::DeleteFileInExmap");
    hr = KDNDocUtil::SaveCatDocInExMapAs(pCatDocSource, CATUnicodeString(), usFormat, CATUnicodeString(), NULL, FALSE,
                                         NULL, NULL, CATUnicodeString());
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("derived file '", usDerivedFileName, "' could not be written");
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::CreationOfDerived2DFileFailedWarning(usFileName, usFormat), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }
    pDerivedFileNames->Append(usDerivedFileName);
    pDerivedFilePaths->Append(usDerivedFilePath);
    pDerivedFileItemProperties->Append(Fields[3]);
  }
  KDN_CHECK_ASSERT(pDerivedFileNames->Size() == pDerivedFilePaths->Size());
  KDN_CHECK_ASSERT(pDerivedFileNames->Size() == pDerivedFileItemProperties->Size());
  KDN_RETURN_OK;
}
