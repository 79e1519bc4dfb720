// Derived files of saved documents: copies in other file formats written
// into the exchange folder beside the document, for the update to upload
// with an item property of their own; and the CGM and PDF files of a
// drawing, one per sheet or one for all.

#include <string>

#include "CATDocument.h"
#include "CATIAlias.h"
#include "CATIDftDocumentServices.h"
#include "CATIDrawing.h"
#include "CATISheet.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATISpecObject_var.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNStringUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNSettingsUtil.h"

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

// ---- CGM and PDF files of a drawing ----

namespace {

// Whether CATIA's publishing settings put all sheets into one file.
bool KDNUpdUtilSheetsInOneFile() {
  CATSettingRepository* pRepository = KDNSettingsUtil::GetRepository("Publish");
  short sValue = 0;
  return pRepository && pRepository->IsPresent("SaveInOneFile", "short") > 0 &&
         pRepository->ReadSetting("SaveInOneFile", &sValue) == 1 && sValue == 1;
}

// The sheet's alias with every "." made "_", as CATIA names a sheet's PDF
// file.
CATUnicodeString KDNUpdUtilPdfSheetName(const CATUnicodeString& usAlias) {
  std::string Name = usAlias.ConvertToStdString();
  for (char& c : Name)
    if (c == '.') c = '_';
  return CATUnicodeString(Name.c_str());
}

// One derived file of a drawing: checked as one file name of the exchange
// folder and its path made; a file an earlier update left under that name is
// removed, so that only what this call writes can be found there.
HRESULT KDNUpdUtilPrepareDerivedFile(const CATUnicodeString& usName, CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveDerived2DFilesInExMap");
  const HRESULT hr = KDNFileUtil::CheckNameFromOutside(usName);
  if (FAILED(hr)) return hr;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usName, pusPath), "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmap(usName), "KDNFileUtil::DeleteFileInExmap");
  KDN_RETURN_OK;
}

// The drawing converted into the format with the suffix; a failure becomes
// the warning in the information list. True when the conversion succeeded.
bool KDNUpdUtilConvertDrawing(CATDocument* pDrwDoc, const CATUnicodeString& usFileName,
                              const CATUnicodeString& usFormat, const CATUnicodeString& usSuffix) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveDerived2DFilesInExMap");
  const HRESULT hr = KDNDocUtil::SaveCatDocInExMapAs(pDrwDoc, CATUnicodeString(), usFormat, usSuffix, NULL, FALSE,
                                                     NULL, NULL, CATUnicodeString());
  if (SUCCEEDED(hr)) return true;
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE("the ", usFormat, " file of '", usFileName, "' with suffix '", usSuffix, "' could not be written");
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                         KDNMessageUtil::CreationOfDerived2DFileFailedWarning(usFileName, usFormat), TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  return false;
}

}  // namespace

HRESULT KDNUpdateUtil::SaveDerived2DFilesInExMap(CATDocument* pDrwDoc, const CATUnicodeString& usNamePart,
                                                 CATListValCATUnicodeString* pDerivedCgmFileNames,
                                                 CATListValCATUnicodeString* pDerivedCgmFilePaths,
                                                 CATListValCATUnicodeString* pDerivedPdfFileNames,
                                                 CATListValCATUnicodeString* pDerivedPdfFilePaths) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveDerived2DFilesInExMap");
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  const bool bCgm = pDerivedCgmFileNames != NULL;
  const bool bPdf = pDerivedPdfFileNames != NULL;
  if (bCgm) KDN_CHECK_ASSERT(pDerivedCgmFilePaths != NULL);
  if (bPdf) KDN_CHECK_ASSERT(pDerivedPdfFilePaths != NULL);
  if (bCgm) {
    pDerivedCgmFileNames->RemoveAll();
    pDerivedCgmFilePaths->RemoveAll();
  }
  if (bPdf) {
    pDerivedPdfFileNames->RemoveAll();
    pDerivedPdfFilePaths->RemoveAll();
  }

  CATIDftDocumentServices_var spIDftDocumentServices(pDrwDoc);
  KDN_CHECK_VAR(spIDftDocumentServices);
  CATIDrawing* pIDrawing = NULL;
  KDN_CHECK_HR(spIDftDocumentServices->GetDrawing(IID_CATIDrawing, reinterpret_cast<void**>(&pIDrawing)),
               "spIDftDocumentServices->GetDrawing");
  CATIDrawing_var spIDrawing(pIDrawing);
  if (pIDrawing) pIDrawing->Release();
  KDN_CHECK_VAR(spIDrawing);
  CATListValCATISpecObject_var Sheets;
  KDN_CHECK_HR(spIDrawing->GetSheetList(Sheets), "spIDrawing->GetSheetList");
  CATUnicodeString usFileName, usBaseName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(pDrwDoc, &usFileName), "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usBaseName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  const CATUnicodeString Formats[2] = {"cgm", "pdf"};
  const bool Wanted[2] = {bCgm, bPdf};
  CATListValCATUnicodeString* const NameLists[2] = {pDerivedCgmFileNames, pDerivedPdfFileNames};
  CATListValCATUnicodeString* const PathLists[2] = {pDerivedCgmFilePaths, pDerivedPdfFilePaths};

  if (Sheets.Size() == 1 || KDNUpdUtilSheetsInOneFile()) {
    const CATUnicodeString usSuffix = usNamePart.GetLengthInChar() > 0 ? "-" + usNamePart : CATUnicodeString();
    for (int f = 0; f < 2; f++) {
      if (!Wanted[f]) continue;
      const CATUnicodeString usName = usBaseName + usSuffix + "." + Formats[f];
      CATUnicodeString usPath;
      const HRESULT hr = KDNUpdUtilPrepareDerivedFile(usName, &usPath);
      if (FAILED(hr)) return hr;
      if (!KDNUpdUtilConvertDrawing(pDrwDoc, usFileName, Formats[f], usSuffix)) continue;
      NameLists[f]->Append(usName);
      PathLists[f]->Append(usPath);
    }
  } else {
    // Every sheet's files are checked before anything is written: the sheets'
    // names become parts of file names.
    CATListValCATUnicodeString PdfNamesOfCatia;
    for (int i = 1; i <= Sheets.Size(); i++) {
      KDN_CHECK_VAR(Sheets[i]);
      CATISheet_var spISheet(Sheets[i]);
      KDN_CHECK_VAR(spISheet);
      CATIAlias_var spIAlias(Sheets[i]);
      KDN_CHECK_VAR(spIAlias);
      const CATUnicodeString usAlias = spIAlias->GetAlias();
      KDN_CHECK_ASSERT(usAlias.GetLengthInChar() > 0);
      PdfNamesOfCatia.Append(usBaseName + "_" + KDNUpdUtilPdfSheetName(usAlias) + ".pdf");
      if (!bPdf) continue;
      const HRESULT hr = KDNFileUtil::CheckNameFromOutside(PdfNamesOfCatia[i]);
      if (FAILED(hr)) return hr;
    }
    bool bPromptShown = false;
    for (int i = 1; i <= Sheets.Size(); i++) {
      KDN_CHECK_HR(spIDrawing->SetCurrentSheet(CATISheet_var(Sheets[i])), "spIDrawing->SetCurrentSheet");
      CATUnicodeString usNumber;
      usNumber.BuildFromNum(i);
      const CATUnicodeString usSheetSuffix = "-" + usNamePart + "-" + usNumber;
      if (bCgm) {
        const CATUnicodeString usName = usBaseName + usSheetSuffix + ".cgm";
        CATUnicodeString usPath;
        const HRESULT hr = KDNUpdUtilPrepareDerivedFile(usName, &usPath);
        if (FAILED(hr)) return hr;
        if (KDNUpdUtilConvertDrawing(pDrwDoc, usFileName, "cgm", usSheetSuffix)) {
          pDerivedCgmFileNames->Append(usName);
          pDerivedCgmFilePaths->Append(usPath);
        }
      }
      if (bPdf && i == 1) {
        // One conversion writes a file per sheet under CATIA's names; each
        // becomes the sheet's file of the update.
        CATListValCATUnicodeString PdfNames, PdfPaths;
        for (int j = 1; j <= Sheets.Size(); j++) {
          CATUnicodeString usNumberJ, usCatiaPath, usPath;
          usNumberJ.BuildFromNum(j);
          PdfNames.Append(usBaseName + "-" + usNamePart + "-" + usNumberJ + ".pdf");
          HRESULT hr = KDNUpdUtilPrepareDerivedFile(PdfNamesOfCatia[j], &usCatiaPath);
          if (FAILED(hr)) return hr;
          hr = KDNUpdUtilPrepareDerivedFile(PdfNames[j], &usPath);
          if (FAILED(hr)) return hr;
          PdfPaths.Append(usPath);
        }
        if (KDNUpdUtilConvertDrawing(pDrwDoc, usFileName, "pdf", CATUnicodeString())) {
          for (int j = 1; j <= Sheets.Size(); j++) {
            KDN_CHECK_HR(KDNFileUtil::RenameFileInExMap(PdfNamesOfCatia[j], PdfNames[j], TRUE),
                         "KDNFileUtil::RenameFileInExMap");
            pDerivedPdfFileNames->Append(PdfNames[j]);
            pDerivedPdfFilePaths->Append(PdfPaths[j]);
          }
        }
      }
      if (bPdf && !bPromptShown) {
        bPromptShown = true;
        (void)KDNPromptUtil::PromptMessage("MultipleSheetCheckInInfo", KDN_PROMPT_STYLE_INFORMATION,
                                           CATUnicodeString(), CATUnicodeString(), CATUnicodeString());
      }
    }
  }
  if (bCgm) KDN_CHECK_ASSERT(pDerivedCgmFileNames->Size() == pDerivedCgmFilePaths->Size());
  if (bPdf) KDN_CHECK_ASSERT(pDerivedPdfFileNames->Size() == pDerivedPdfFilePaths->Size());
  KDN_RETURN_OK;
}
