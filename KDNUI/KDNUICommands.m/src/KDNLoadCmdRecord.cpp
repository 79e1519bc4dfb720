// The download record of a load and the documents converted on import.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATILinkableObject.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmd.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// Whether the node's file was made by another authoring tool than CATIA.
bool AuthoredOutsideCatia(const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDNINodeAttributes_var spINodeAttributes = spIPdmObjNode;
  CATUnicodeString usTool;
  if (!spINodeAttributes || FAILED(spINodeAttributes->GetStringAttributeValue("authoring_tool", &usTool, FALSE, FALSE))) {
    CATError::CATCleanLastError();
    return false;
  }
  return usTool.GetLengthInChar() > 0 && usTool != "CATIA";
}

// Whether the string table holds a non-empty value for the name.
bool HasSpecialEntry(const CATHashTabKDNHashTableStringValue& Table, const CATUnicodeString& usName) {
  KDNHashTableValue* pValue = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usName, &Table, &pValue, FALSE)) || !pValue) {
    CATError::CATCleanLastError();
    return false;
  }
  const KDNHashTableStringValue* pString = dynamic_cast<const KDNHashTableStringValue*>(pValue);
  return pString && pString->GetValue().GetLengthInChar() > 0;
}

}  // namespace

HRESULT KDNLoadCmd::WriteDownloadResult(const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::WriteDownloadResult");
  if (m_bAddTempMode || m_SuccessfullyDownloadedFiles.Size() == 0) KDN_RETURN_OK;
  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
  const unsigned char bCheckForCadOwner = KDNSchemaUtil::CheckForCadOwner();
  for (int i = 1; i <= m_SuccessfullyDownloadedFiles.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNodeOnDownloadFileObj = m_SuccessfullyDownloadedFiles[i];
    KDN_CHECK_VAR(spIPdmObjNodeOnDownloadFileObj);
    const KDNIPdmNode_var spIPdmNode(spIPdmObjNodeOnDownloadFileObj);
    CATUnicodeString usPdmDate, usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate),
                 "KDNInfoUtil::GetLastModificationDateFromPdm");
    const bool bExternal = bCheckForCadOwner && AuthoredOutsideCatia(spIPdmObjNodeOnDownloadFileObj);
    if (bExternal)
      KDN_CHECK_HR(KDNInfoUtil::GetExternalFileNameFromPdm(spIPdmNode, &usFileName, TRUE, FALSE),
                   "KDNInfoUtil::GetExternalFileNameFromPdm");
    else
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
    if (!HasSpecialEntry(SpecificCadFilesHt, usFileName)) {
      CATUnicodeString usStampedPath;
      KDN_CHECK_HR(KDNFileUtil::SetTimestampOnFile(usFileName, usPdmDate, &usStampedPath),
                   "KDNFileUtil::SetTimestampOnFile");
      // The CATIA file's name and date as the file node tells them (for a
      // file authored elsewhere not the name stamped above).
      CATUnicodeString usCatiaFileName, usDateInPdm;
      KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnDownloadFileObj, &usCatiaFileName,
                                                                nullptr, &usDateInPdm, nullptr, nullptr, FALSE,
                                                                nullptr),
                   "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
      KDN_TRACE("native file '", usCatiaFileName, "' ", usDateInPdm);
      // The file stamped is the one recorded unless its CATIA name differs.
      if (bExternal)
        KDN_CHECK_HR(KDNGlobVarsUtil::SetDownloadedFileInformation(usCatiaFileName, usDateInPdm),
                     "KDNGlobVarsUtil::SetDownloadedFileInformation");
      else
        KDN_CHECK_HR(KDNGlobVarsUtil::SetDownloadedFileInformation(usCatiaFileName, usDateInPdm, usStampedPath),
                     "KDNGlobVarsUtil::SetDownloadedFileInformation");
    }
    if (!bUseMultishape) continue;
    CATListValCATUnicodeString CadFiles, TimeStamps;
    const HRESULT hr = KDNInfoUtil::GetSpecificCadFileInfos(spIPdmObjNodeOnDownloadFileObj, &CadFiles, &TimeStamps,
                                                            FALSE);
    if (FAILED(hr) || CadFiles.Size() == 0) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    for (int j = 1; j <= CadFiles.Size() && j <= TimeStamps.Size(); j++) {
      KDN_TRACE("CADFiles (", j, "/", CadFiles.Size(), ") ", CadFiles[j], " ", TimeStamps[j]);
      // A file the user kept as it was changed here was not downloaded: it
      // keeps its own time stamp and stays changed for the next load.
      if (!!m_spILoadCtx) {
        CATBaseUnknown_var spKept;
        const HRESULT hrKept = m_spILoadCtx->GetAttr("DoNotDownloadAndOverwrite", CadFiles[j], &spKept);
        KDNErrorUtil::ForgetError(hrKept);
        if (SUCCEEDED(hrKept)) continue;
      }
      KDN_CHECK_HR(KDNFileUtil::SetTimestampOnFile(CadFiles[j], TimeStamps[j]), "KDNFileUtil::SetTimestampOnFile");
      KDN_CHECK_HR(KDNGlobVarsUtil::SetDownloadedFileInformation(CadFiles[j], TimeStamps[j]),
                   "KDNGlobVarsUtil::SetDownloadedFileInformation");
    }
  }
  KDN_CHECK_HR(KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("KDNDownloadedFiles.xml"),
               "KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile");
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::SaveConvertedExternalFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SaveConvertedExternalFiles");
  if (!KDNSchemaUtil::CheckForCadOwner()) KDN_RETURN_OK;
  for (int i = 1; i <= CatiaFileObjects.Size() && KDNPdmSessionUtil::GetImportExternalCadFormat() == "stp"; i++) {
    KDNIPdmObjNode_var spIPdmObjNode = CatiaFileObjects[i];
    KDN_CHECK_VAR(spIPdmObjNode);
    if (!AuthoredOutsideCatia(spIPdmObjNode)) continue;
    KDNINodeAttributes_var spINodeAttributes = spIPdmObjNode;
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usExternalName, usCandidate;
    if (FAILED(spINodeAttributes->GetStringAttributeValue(KDNPdmSessionUtil::GetExternalCadFormatAttr(),
                                                          &usExternalName, FALSE, FALSE))) {
      CATError::CATCleanLastError();
      continue;
    }
    KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usExternalName, &usCandidate),
                 "KDNFileUtil::GetFileNameWithoutExtension");
    CATIProduct_var spIProduct;
    HRESULT hr = KDNDocUtil::GetPsnDocumentInSession(usCandidate, &spIProduct);
    KDNErrorUtil::ForgetError(hr);
    if (!spIProduct) {
      KDN_CHECK_HR(spINodeAttributes->GetStringAttributeValue("item_number", &usCandidate, FALSE, FALSE),
                   "spINodeAttributes->GetStringAttributeValue");
      hr = KDNDocUtil::GetPsnDocumentInSession(usCandidate, &spIProduct);
      KDNErrorUtil::ForgetError(hr);
    }
    if (!spIProduct) {
      CATUnicodeString usRelationType;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelationType),
                   "KDNPdmSessionUtil::GetPdmRelationType");
      CATListValCATBaseUnknown_var Relations, Parts;
      KDN_CHECK_HR(spIPdmObjNode->GetLeftNodes(usRelationType, &Relations, &Parts, ALL_NODES, TRUE,
                                               CATListValCATUnicodeString(), FALSE),
                   "spIPdmObjNode->GetLeftNodes");
      if (Parts.Size() == 0) continue;
      KDNINodeAttributes_var spINodeAttributesOnPart = Parts[1];
      KDN_CHECK_VAR(spINodeAttributesOnPart);
      KDN_CHECK_HR(spINodeAttributesOnPart->GetStringAttributeValue("item_number", &usCandidate, FALSE, FALSE),
                   "spINodeAttributesOnPart->GetStringAttributeValue");
      KDN_CHECK_HR(KDNDocUtil::GetPsnDocumentInSession(usCandidate, &spIProduct), "KDNDocUtil::GetPsnDocumentInSession");
      if (!spIProduct) continue;
    }
    CATILinkableObject_var spILinkableObject = spIProduct;
    if (!spILinkableObject) continue;
    CATDocument* pDoc = spILinkableObject->GetDocument();
    KDN_CHECK_ASSERT(pDoc);
    CATUnicodeString usTargetPath;
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(pDoc->DisplayName(), &usTargetPath), "KDNFileUtil::CreateExMapFilePath");
    KDN_CHECK_HR(CATDocumentServices::SaveAs(*pDoc, usTargetPath, CATUnicodeString(), TRUE), "CATDocumentServices::SaveAs");
    KDNFileUtil::KeepExMapFilePrivate(usTargetPath);
  }
  KDN_RETURN_OK;
}
