// Information about the session's objects: the CATIA file name recorded on a
// PDM file node, the external CAD file name, the PDM file-object information
// string, the naming for a download and the specific CAD files of a CAD item.

#include <filesystem>
#include <system_error>
#include <utility>

#include "CATDocument.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The CATIA name of a document of another authoring tool. S_FALSE: no name
// could be given (no external name configured or present).
HRESULT InfoFileNameOfExternalDocument(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusFileName,
                                       unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaFileNameFromPdm");
  unsigned char bHasFile = TRUE;
  HRESULT hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bHasFile = TRUE;
  }
  if (bHasFile) {
    hr = KDNInfoUtil::GetExternalFileNameFromPdm(spIPdmNode, pusFileName, bReportMissing, FALSE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetExternalFileNameFromPdm");
    return hr;
  }
  CATUnicodeString usPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
  *pusFileName = usPartNumber + ".CATProduct";
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// The PDM object as the user is told of it: its class and its PDM key (its
// description is no choice here: it is made of its file name).
CATUnicodeString InfoNodeName(const KDNIPdmNode_var& spIPdmNode) {
  CATUnicodeString usClass;
  const HRESULT hr = spIPdmNode->GetClassName(&usClass);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usClass.GetLengthInChar() == 0) return spIPdmNode->GetPdmKey();
  return usClass + " " + spIPdmNode->GetPdmKey();
}

}  // namespace

HRESULT KDNInfoUtil::GetCatiaFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCatiaFileName,
                                             unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusCatiaFileName != NULL);

  if (KDNSchemaUtil::CheckForCadOwner() && spIPdmNode->BelongsToExternalAuthoringTool()) {
    const HRESULT hr = InfoFileNameOfExternalDocument(spIPdmNode, pusCatiaFileName, bReportMissing);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    // Without a name the call fails: a caller's earlier name must never pass
    // for this node's. The user reads what is lacking: the session setting
    // that names the external file's attribute, or that attribute on the
    // object.
    if (hr == S_FALSE) {
      KDN_TRACE("no external CAD file name on '", spIPdmNode->GetPdmKey(), "'");
      const CATUnicodeString usAttrName = KDNPdmSessionUtil::GetExternalCadFormatAttr();
      if (usAttrName.GetLengthInChar() == 0)
        KDN_RETURN_ERROR(KDNMessageUtil::SessionSettingMissing("ExternalCadFormatAttr"));
      KDN_RETURN_ERROR(KDNMessageUtil::AttributeNotDefinedError(InfoNodeName(spIPdmNode), usAttrName));
    }
    KDN_RETURN_OK;
  }

  // A missing entry fails this call, whatever the report flag: the flag only
  // decides whether the reader traces it. The user reads which object lacks
  // which entry; any other failure of the read is an internal error.
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usFileNameAttr, pusCatiaFileName, bReportMissing, NULL, TRUE);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) KDN_RETURN_ERROR(KDNMessageUtil::AttributeNotDefinedError(InfoNodeName(spIPdmNode), usFileNameAttr));
    pError->Release();
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetExternalFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusFileName,
                                                unsigned char /*bReportMissing*/, unsigned char bSkipProbe) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetExternalFileNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  const CATUnicodeString usAttrName = KDNPdmSessionUtil::GetExternalCadFormatAttr();
  if (usAttrName.GetLengthInChar() == 0) return S_FALSE;
  CATUnicodeString usExternalName;
  HRESULT hr = spIPdmNode->GetStringAttributeValue(usAttrName, &usExternalName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return S_FALSE;
  }
  *pusFileName = usExternalName;

  CATUnicodeString usBaseName = usExternalName, usItemNumber;
  hr = KDNFileUtil::GetFileNameWithoutExtension(usExternalName, &usBaseName);
  KDNErrorUtil::ForgetError(hr);
  hr = spIPdmNode->GetStringAttributeValue("item_number", &usItemNumber);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usItemNumber = "";
  }
  const CATUnicodeString Candidates[4] = {usBaseName + ".CATPart", usBaseName + ".CATProduct",
                                          usItemNumber + ".CATPart", usItemNumber + ".CATProduct"};
  CATUnicodeString Paths[4];
  for (int i = 0; i < 4; i++) {
    hr = KDNFileUtil::CreateExMapFilePath(Candidates[i], &Paths[i]);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  }
  if (bSkipProbe) KDN_RETURN_OK;
  for (int i = 0; i < 4; i++) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(Paths[i].ConvertToChar(), error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) continue;
    *pusFileName = Candidates[i];
    break;
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetPdmFileObjInfo(const CATUnicodeString& usFileName, CATUnicodeString* pusPdmFileObjInfo) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pusPdmFileObjInfo != NULL);
  CATUnicodeString usBaseName, usExtension, usPdmClass;
  HRESULT hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usBaseName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  hr = KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileExtensionFromFileName");
  hr = KDNPdmSessionUtil::CatDocTypeCatToPdm(usExtension, &usPdmClass, FALSE);
  if (FAILED(hr) || usPdmClass.GetLengthInChar() == 0) KDN_ERROR_TRACE_LINE("No PDM Class for ", usFileName);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  *pusPdmFileObjInfo = usBaseName + "/" + usPdmClass;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetPdmFileObjInfo(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPdmFileObjInfo,
                                       CATUnicodeString* pusPdmObjName) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPdmFileObjInfo");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usInfo;
  static const CATUnicodeString usFileObjInfo("KdnPdmFileObjInfo");
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(usFileObjInfo, &usInfo, TRUE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  if (pusPdmFileObjInfo) *pusPdmFileObjInfo = usInfo;
  if (pusPdmObjName) {
    // The class is a schema name and holds no "/"; an object name may.
    const int iSlash = usInfo.SearchSubString("/", 0, CATUnicodeString::CATSearchModeBackward);
    KDN_CHECK_ASSERT(iSlash >= 0);
    *pusPdmObjName = usInfo.SubString(0, iSlash);
    KDN_TRACE_LINE("KDNInfoUtil::GetPdmFileObjInfo -> *pusPdmObjName:[", *pusPdmObjName, "]");
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetPdmFileObjInfo(CATDocument* pDocument, CATUnicodeString* pusPdmFileObjInfo) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pusPdmFileObjInfo != NULL);
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  hr = GetPdmFileObjInfo(usFileName, pusPdmFileObjInfo);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetPartNumberAndFileNameInfo(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                  CATUnicodeString* pusPartNumber, CATUnicodeString* pusFileName,
                                                  CATUnicodeString* pusVersion, unsigned char* pbIsPrevGen) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPartNumberAndFileNameInfo");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  CATUnicodeString usPrevPartNumber, usPrevFileName, usPrevVersion;
  HRESULT hr = GetPrevGenInfo(spIPdmObjNode, &usPrevPartNumber, &usPrevFileName, &usPrevVersion);
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE("'", usPrevPartNumber, "' / '", usPrevFileName, "' / '", usPrevVersion, "'");
  if (usPrevPartNumber.GetLengthInChar() > 0 && usPrevFileName.GetLengthInChar() > 0) {
    *pusPartNumber = usPrevPartNumber;
    *pusFileName = usPrevFileName;
    if (pusVersion) *pusVersion = usPrevVersion;
    if (pbIsPrevGen) *pbIsPrevGen = TRUE;
    KDN_RETURN_OK;
  }
  hr = GetCatiaPartNumberFromPdm(spIPdmObjNode, pusPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  hr = GetCatiaFileNameFromPdm(spIPdmNode, pusFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  if (pusVersion) {
    hr = GetKdnVersion(spIPdmNode, pusVersion);
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetKdnVersion");
    KDNErrorUtil::ForgetError(hr);
  }
  if (pbIsPrevGen) *pbIsPrevGen = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::CatiaPartNumberHasChanged(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbHasChanged,
                                               CATUnicodeString* pusOrigPartNumber, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CatiaPartNumberHasChanged");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbHasChanged != NULL);
  *pbHasChanged = FALSE;
  CATUnicodeString usOrig;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("OrigCatiaPartNumber", &usOrig, FALSE, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usOrig.GetLengthInChar() == 0) KDN_RETURN_OK;
  *pbHasChanged = TRUE;
  if (pusOrigPartNumber) *pusOrigPartNumber = usOrig;
  if (pusPartNumber) {
    hr = GetCatiaPartNumberFromPdm(spIPdmNode, pusPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetSpecificCadFilesHt(const KDNIPdmObjNode_var& spIPdmObjNode,
                                           CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetSpecificCadFilesHt");
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pSpecificCadFilesHt != NULL);
  CATUnicodeString usValue;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnSpecificCadFiles", &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) KDN_RETURN_FAIL;
  if (usValue.GetLengthInChar() == 0) KDN_RETURN_OK;
  hr = NvInfoStringToHashtable(usValue, "||", "|", pSpecificCadFilesHt);
  KDN_CHECK_HR(hr, "KDNInfoUtil::NvInfoStringToHashtable");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetSpecificCadFileInfosHt(const KDNIPdmObjNode_var& spIPdmObjNode,
                                               CATHashTabKDNHashTableNvSetValue* pSpecificCadFilesInfoHt) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetSpecificCadFileInfosHt");
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pSpecificCadFilesInfoHt != NULL);
  CATUnicodeString usValue;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnSpecificCadFileInfos", &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) KDN_RETURN_FAIL;
  if (usValue.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATListValCATUnicodeString Entries;
  hr = KDNStringUtil::ConvertStringToList(usValue, "|||", &Entries);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  CATHashTabKDNHashTableStringValue Attributes(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  for (int i = 1; SUCCEEDED(hr) && i <= Entries.Size(); i++) {
    CATListValCATUnicodeString Parts;
    hr = KDNStringUtil::ConvertStringToList(Entries[i], "||", &Parts);
    if (FAILED(hr)) {
      hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNStringUtil::ConvertStringToList", __FILE__, __LINE__);
      break;
    }
    if (Parts.Size() != 2) {
      hr = KDNErrorUtil::AssertionFailedReturn("FileNameAndInfos.Size() == 2", __FILE__, __LINE__);
      break;
    }
    hr = NvInfoStringToHashtable(Parts[2], "|", "=", &Attributes);
    if (FAILED(hr)) {
      hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNInfoUtil::NvInfoStringToHashtable", __FILE__, __LINE__);
      break;
    }
    hr = KDNHtUtil::SetValue(Parts[1], Attributes, pSpecificCadFilesInfoHt);
    if (FAILED(hr)) hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNHtUtil::SetValue", __FILE__, __LINE__);
  }
  KDNHashTableUtil::RemoveAll(&Attributes, TRUE);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetSpecificCadFileInfos(const KDNIPdmObjNode_var& spIPdmObjNode,
                                             CATListValCATUnicodeString* pFileNames,
                                             CATListValCATUnicodeString* pCorrespondingTimeStamps,
                                             unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetSpecificCadFileInfos");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pFileNames != NULL);
  KDN_CHECK_ASSERT(pCorrespondingTimeStamps != NULL);
  pFileNames->RemoveAll();
  pCorrespondingTimeStamps->RemoveAll();
  CATHashTabKDNHashTableNvSetValue Infos(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 100);
  HRESULT hr = GetSpecificCadFileInfosHt(spIPdmObjNode, &Infos);
  if (FAILED(hr) || Infos.Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDNHashTableUtil::RemoveAll(&Infos, TRUE);
    KDN_RETURN_FAIL;
  }
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE_LINE("KDNInfoUtil::GetSpecificCadFileInfos -> '", KDNTraceUtil::GetNodeString(spIPdmObjNode),
                   "' -> CAD file infos:");
    KDNTraceUtil::PrintHashTable(Infos, "");
  }
  hr = S_OK;
  int iPosition = 0;
  while (KDNHashTableNvSetValue* pInfo = Infos.Next(iPosition)) {
    CATUnicodeString usTimeStamp;
    hr = pInfo->GetValue("ts", &usTimeStamp);
    if (FAILED(hr)) {
      hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNHashTableNvSetValue::GetValue", __FILE__, __LINE__);
      break;
    }
    if (usTimeStamp.GetLengthInChar() == 0) {
      hr = KDNErrorUtil::AssertionFailedReturn("usTimeStamp != \"\"", __FILE__, __LINE__);
      break;
    }
    pFileNames->Append(pInfo->GetKey());
    pCorrespondingTimeStamps->Append(usTimeStamp);
  }
  KDNHashTableUtil::RemoveAll(&Infos, TRUE);
  if (FAILED(hr)) return hr;
  KDN_CHECK_ASSERT(pFileNames->Size() == pCorrespondingTimeStamps->Size());
  KDN_RETURN_OK;
}
