// The PDM session: derived files, 2D CATProducts, structure archive attribute
// names and the server's default template files.

#include "KDNPdmSessionUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

// ---- derived files ------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetDerivedFileFormat(CATUnicodeString* pusDerivedFileFormat) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDerivedFileFormat");
  KDN_CHECK_ASSERT(pusDerivedFileFormat != NULL);
  if (FAILED(GetPdmSessionStringAttributeInternal("DerivedFiles", pusDerivedFileFormat, 0))) {
    KDN_TRACE("session attribute 'DerivedFiles' is not set");
    *pusDerivedFileFormat = "";
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetDerivedFileInfo(CATListValCATUnicodeString* pCatiaFileTypes,
                                              CATListValCATUnicodeString* pCorrespondingDerivedFileTypes,
                                              CATListValCATUnicodeString* pCorrespondingPdmAttrNames) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDerivedFileInfo");
  KDN_CHECK_ASSERT(pCatiaFileTypes != NULL);
  KDN_CHECK_ASSERT(pCorrespondingDerivedFileTypes != NULL);
  KDN_CHECK_ASSERT(pCorrespondingPdmAttrNames != NULL);
  pCatiaFileTypes->RemoveAll();
  pCorrespondingDerivedFileTypes->RemoveAll();
  pCorrespondingPdmAttrNames->RemoveAll();

  CATUnicodeString usFormat;
  HRESULT hr = GetDerivedFileFormat(&usFormat);
  KDN_CHECK_HR(hr, "GetDerivedFileFormat");
  if (usFormat.GetLengthInChar() == 0) KDN_RETURN_OK;

  CATListValCATUnicodeString Entries;
  hr = KDNStringUtil::ConvertStringToList(usFormat, ",", &Entries);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString SingleDerivedFileFormatEntry;
    hr = KDNStringUtil::ConvertStringToList(Entries[i], "|",
                                              &SingleDerivedFileFormatEntry);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    KDN_CHECK_ASSERT(SingleDerivedFileFormatEntry.Size() == 3);
    pCatiaFileTypes->Append(SingleDerivedFileFormatEntry[1]);
    pCorrespondingDerivedFileTypes->Append(SingleDerivedFileFormatEntry[2]);
    pCorrespondingPdmAttrNames->Append(SingleDerivedFileFormatEntry[3]);
  }
  KDN_CHECK_ASSERT(pCatiaFileTypes->Size() == pCorrespondingDerivedFileTypes->Size());
  KDN_CHECK_ASSERT(pCorrespondingDerivedFileTypes->Size() == pCorrespondingPdmAttrNames->Size());
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::IsDefinedAsDerivedFile(const CATUnicodeString& usFileType, unsigned char* pbIsDerivedFile) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::IsDefinedAsDerivedFile");
  KDN_CHECK_ASSERT(usFileType.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbIsDerivedFile != NULL);
  *pbIsDerivedFile = FALSE;
  KDNHashTableValue* pValue = NULL;
  KDNHashTableUtil::Find(usFileType, DerivedFileTypeTable(), &pValue, 0);
  KDNHashTableStringValue* pStringValue = dynamic_cast<KDNHashTableStringValue*>(pValue);
  if (pStringValue) {
    *pbIsDerivedFile = TRUE;
    KDN_TRACE("'", usFileType, "' is a derived file type, PDM attribute '", pStringValue->GetValue(), "'");
  }
  KDN_RETURN_OK;
}

// ---- 2D CATProducts -----------------------------------------------------------

unsigned char KDNPdmSessionUtil::Use2DCatProduct(CATUnicodeString* pus2DCatPrdAttribute) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::Use2DCatProduct");
  // The session's settings are read on every call.
  CATUnicodeString usSwitch;
  if (FAILED(GetPdmSessionStringAttributeInternal("Use2DCatProduct", &usSwitch, 0))) return FALSE;
  if (!UseBomPartStructure() || usSwitch != "true") return FALSE;
  if (!pus2DCatPrdAttribute) return TRUE;

  const HRESULT hr = GetPdmSessionStringAttributeInternal("2DCatPrdAttribute", pus2DCatPrdAttribute, 1);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetPdmSessionStringAttributeInternal(2DCatPrdAttribute)");
    return FALSE;
  }
  return pus2DCatPrdAttribute->GetLengthInChar() > 0 ? TRUE : FALSE;
}

HRESULT KDNPdmSessionUtil::Get2DCatProductPdmAttrNames(CATUnicodeString* pusInst2DProdRelIdAttr,
                                                       CATUnicodeString* pusCadInstTrafoAttr,
                                                       CATUnicodeString* pusBomInstTrafoAttr) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::Get2DCatProductPdmAttrNames");
  struct Output {
    CATUnicodeString* pusValue;
    const char* pcAttr;
  };
  const Output Outputs[3] = {{pusInst2DProdRelIdAttr, "Inst2DProdRelIdAttr"},
                             {pusCadInstTrafoAttr, "CadInstTrafoAttr"},
                             {pusBomInstTrafoAttr, "BomInstTrafoAttr"}};
  for (const Output& output : Outputs) {
    if (!output.pusValue) continue;
    if (FAILED(GetPdmSessionStringAttributeInternal(output.pcAttr, output.pusValue, 0)))
      KDN_TRACE("session attribute '", output.pcAttr, "' is not set");
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNPdmSessionUtil::GetArchiveContentFileNameAttr() { return "ArchiveContentFileName"; }

CATUnicodeString KDNPdmSessionUtil::GetArchiveRootPartNumberAttr() { return "ArchiveRootPartNumber"; }

// ---- default template files -----------------------------------------------------

namespace {

enum SessionTemplateKind { kSessionTemplateCatPart = 0, kSessionTemplateCatProduct = 1, kSessionTemplateCatDrawing = 2 };

const char* const kTemplateAttrs[3] = {"DefaultCatPrtTemplate", "DefaultCatPrdTemplate", "DefaultCatDrwTemplate"};

}  // namespace

HRESULT KDNPdmSessionUtil::GetDefaultTemplateInfo(int iKind, CATUnicodeString* pusFilePdmKey,
                                                  CATUnicodeString* pusFileInfo, CATUnicodeString* pusExMapFilePath) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDefaultTemplateInfo");
  KDN_CHECK_ASSERT(iKind >= kSessionTemplateCatPart && iKind <= kSessionTemplateCatDrawing);
  KDN_CHECK_ASSERT(pusFilePdmKey != NULL);
  KDN_CHECK_ASSERT(pusFileInfo != NULL);
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);

  CATUnicodeString usTemplateInfo;
  HRESULT hr = GetPdmSessionStringAttribute(kTemplateAttrs[iKind], &usTemplateInfo, 0);
  KDN_CHECK_HR(hr, "GetPdmSessionStringAttribute");

  CATListValCATUnicodeString TemplateInfoValues;
  hr = KDNStringUtil::ConvertStringToList(usTemplateInfo, "|", &TemplateInfoValues);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(TemplateInfoValues.Size() == 3);
  *pusFilePdmKey = TemplateInfoValues[2];
  *pusFileInfo = TemplateInfoValues[3];

  CATUnicodeString usLoadFrom;
  CATUnicodeString TemplateFileNames[3];
  hr = KDNSchemaUtil::GetTemplateFileInformation(&usLoadFrom, &TemplateFileNames[kSessionTemplateCatPart],
                                                 &TemplateFileNames[kSessionTemplateCatProduct], &TemplateFileNames[kSessionTemplateCatDrawing]);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetTemplateFileInformation");
  const CATUnicodeString& usTemplateFileName = TemplateFileNames[iKind];

  hr = KDNFileUtil::CreateExMapFilePath(usTemplateFileName, pusExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");

  if (*pusFilePdmKey == "-") {
    KDN_TRACE("the PDM server has no template for '", usTemplateFileName, "'");
    CATError* pMessage = KDNMessageUtil::NoPdmTemplateFileFound(usTemplateFileName);
    // The information list takes over the message.
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, 1);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetDefaultCatPartTemplateInfo(CATUnicodeString* pusFilePdmKey, CATUnicodeString* pusFileInfo,
                                                         CATUnicodeString* pusExMapFilePath) {
  return GetDefaultTemplateInfo(kSessionTemplateCatPart, pusFilePdmKey, pusFileInfo, pusExMapFilePath);
}

HRESULT KDNPdmSessionUtil::GetDefaultCatProductTemplateInfo(CATUnicodeString* pusFilePdmKey,
                                                            CATUnicodeString* pusFileInfo,
                                                            CATUnicodeString* pusExMapFilePath) {
  return GetDefaultTemplateInfo(kSessionTemplateCatProduct, pusFilePdmKey, pusFileInfo, pusExMapFilePath);
}

HRESULT KDNPdmSessionUtil::GetDefaultCatDrawingTemplateInfo(CATUnicodeString* pusFilePdmKey,
                                                            CATUnicodeString* pusFileInfo,
                                                            CATUnicodeString* pusExMapFilePath) {
  return GetDefaultTemplateInfo(kSessionTemplateCatDrawing, pusFilePdmKey, pusFileInfo, pusExMapFilePath);
}

HRESULT KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(CATListValCATUnicodeString* pFilePdmKeyList,
                                                                     CATListValCATUnicodeString* pFileInfoList,
                                                                     CATListValCATUnicodeString* pExMapFilePathList,
                                                                     CATUnicodeString* pusCatPartTemplatePath,
                                                                     CATUnicodeString* pusCatProductTemplatePath,
                                                                     CATUnicodeString* pusCatDrawingTemplatePath) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation");
  KDN_CHECK_ASSERT(pFilePdmKeyList != NULL);
  KDN_CHECK_ASSERT(pFileInfoList != NULL);
  KDN_CHECK_ASSERT(pExMapFilePathList != NULL);

  typedef HRESULT (*TemplateInfoFunction)(CATUnicodeString*, CATUnicodeString*, CATUnicodeString*);
  struct Kind {
    TemplateInfoFunction pFunction;
    CATUnicodeString* pusPath;
    const char* pcName;
  };
  const Kind Kinds[3] = {
      {GetDefaultCatPartTemplateInfo, pusCatPartTemplatePath, "GetDefaultCatPartTemplateInfo"},
      {GetDefaultCatProductTemplateInfo, pusCatProductTemplatePath, "GetDefaultCatProductTemplateInfo"},
      {GetDefaultCatDrawingTemplateInfo, pusCatDrawingTemplatePath, "GetDefaultCatDrawingTemplateInfo"}};
  for (const Kind& kind : Kinds) {
    CATUnicodeString usFilePdmKey;
    CATUnicodeString usFileInfo;
    CATUnicodeString usExMapFilePath;
    if (FAILED(kind.pFunction(&usFilePdmKey, &usFileInfo, &usExMapFilePath))) {
      KDN_TRACE(kind.pcName, " not successful");
      continue;
    }
    pFilePdmKeyList->Append(usFilePdmKey);
    pFileInfoList->Append(usFileInfo);
    pExMapFilePathList->Append(usExMapFilePath);
    if (kind.pusPath) *kind.pusPath = usExMapFilePath;
  }
  KDN_RETURN_OK;
}
