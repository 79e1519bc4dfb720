// Outside BOM mode, with "RollbackCadOnError": the new and changed files of a
// transaction uploaded at once, and the transaction undone when that fails.
//
// What counts as new or changed is measured against the file records as
// they were before the transaction's first request (kept by the
// transaction), so that a pass without a request, or one after a dialog,
// neither uploads a file of the transaction again nor leaves the objects of
// its earlier passes out of the roll-back. A roll-back runs every one of its
// steps; the upload failure is reported first, then every step that failed.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CATMsgCatalog.h"
#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "KDNCftResultMessage.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

const char* const RbkContext = "KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction";

// The lists of one pass: what was uploaded, and what a roll-back undoes.
struct RbkFiles {
  CATListValCATBaseUnknown_var ChangedProducts;
  CATListValCATBaseUnknown_var ExistingFileNodes;
  CATListValCATBaseUnknown_var NewFileNodes;
  CATListValCATBaseUnknown_var ProductsToUnrelate;
  CATListValCATBaseUnknown_var ProductsToRestore;
  // The eight upload lists, one entry per file.
  CATListValCATUnicodeString CadItemKeys, FileItemKeys, ExMapFilePaths, CreateNewVersions, NewVersions,
      PlacesToSaveNativeFile, CatiaPartNumbers, Parameters;
  // The PDM keys of the files in the upload lists.
  CATListValCATUnicodeString UploadedKeys;
  bool bMainFileChanged = false;
};

bool RbkQualifies(const KDNPdmNodeForSync* pRecord) {
  const KDNPdmStatus Status = pRecord->GetPdmStatus();
  return Status == KDN_PDM_STATUS_NEW_IN_TRANSACTION || Status == KDN_PDM_STATUS_EXISTING;
}

std::string RbkKey(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// The CATIA part number attribute of the PDM node (the one the session
// names); a failed read is raised.
CATUnicodeString RbkCatiaPartNumberAttr(const CATBaseUnknown_var& spNode) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  KDNIPdmNode_var spIPdmNode = spNode;
  KDN_CHECK_VAR_THROW(spIPdmNode);
  CATUnicodeString usValue;
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usValue, FALSE, TRUE);
  KDN_CHECK_HR_THROW(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  return usValue;
}

// One file of the collection before the immediate upload: the document of
// the product saved into the exchange folder and, unless PDM reconnected the file, its entry in the
// upload lists. Failures to find the document are returned for the main
// node; everything else is raised.
HRESULT RbkPrepareFile(const CATIProduct_var& spIProduct, const KDNIPdmNode_var& spIPdmNodeOnFile, bool bMainNode,
                       RbkFiles* pFiles) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  CATUnicodeString usCadItemKey, usFileItemKey, usExMapFilePath, usCreateNewVersion, usNewVersion;
  HRESULT hr = KDNFileUtil::GetFileClientData(spIPdmNodeOnFile, &usCadItemKey, &usFileItemKey, &usExMapFilePath,
                                              &usCreateNewVersion, &usNewVersion);
  KDN_CHECK_HR_THROW(hr, "KDNFileUtil::GetFileClientData");
  CATUnicodeString usCatiaPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usCatiaPartNumber, FALSE, TRUE);
  KDN_CHECK_HR_THROW(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  CATDocument* pDocument = nullptr;
  hr = KDNDocUtil::RvqGetDocForProduct(spIProduct, spIProduct->GetPartNumber(), &pDocument);
  if (bMainNode) {
    KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
    KDN_CHECK_ASSERT(pDocument != NULL);
  } else {
    KDN_CHECK_HR_THROW(hr, "KDNDocUtil::RvqGetDocForProduct");
    KDN_CHECK_ASSERT_THROW(pDocument != NULL);
  }
  // The save takes the file name; the document goes into the exchange
  // folder.
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usExMapFilePath, &usFileName);
  KDN_CHECK_HR_THROW(hr, "KDNFileUtil::GetFileNameFromPathString");
  CATIProduct_var spIProductForSave = spIProduct;
  hr = KDNDocUtil::SaveCatDocInExMapAs(pDocument, usFileName, CATUnicodeString(), CATUnicodeString(), nullptr, FALSE,
                                       bMainNode ? nullptr : &spIProductForSave, nullptr, CATUnicodeString());
  KDN_CHECK_HR_THROW(hr, "KDNDocUtil::SaveCatDocInExMapAs");

  KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnFile;
  KDN_CHECK_VAR_THROW(spIPdmObjNode);
  CATBoolean bReconnected = FALSE, bExists = FALSE;
  hr = spIPdmNodeOnFile->GetKdnInfoAttr("KdnReconnected", &bReconnected, FALSE, &bExists);
  KDN_CHECK_HR_TRACE(hr, "spIPdmNodeOnFile->GetKdnInfoAttr");
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && bExists && bReconnected) {
    KDN_TRACE("reconnected, not uploaded: '", usCatiaPartNumber, "'");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNode = spIProduct;
  const bool bMultishape = !!spIPsnNode && spIPsnNode->IsMultishapeNode(CATUnicodeString());
  pFiles->CadItemKeys.Append(usCadItemKey);
  pFiles->FileItemKeys.Append(usFileItemKey);
  pFiles->ExMapFilePaths.Append(usExMapFilePath);
  pFiles->CreateNewVersions.Append(usCreateNewVersion);
  pFiles->NewVersions.Append(usNewVersion);
  pFiles->PlacesToSaveNativeFile.Append(bMultishape ? KDNPdmSessionUtil::GetCadFilesRelation()
                                                    : KDNPdmSessionUtil::GetNativeFileAttribute());
  pFiles->CatiaPartNumbers.Append(usCatiaPartNumber);
  pFiles->Parameters.Append(CATUnicodeString());
  pFiles->UploadedKeys.Append(spIPdmNodeOnFile->GetPdmKey());
  KDN_RETURN_OK;
}

// The session's PDM graph updated with a response; the read nodes appended
// to the lists given.
HRESULT RbkUpdateGraph(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                       CATListValCATBaseUnknown_var* pReadObjectNodes = nullptr,
                       CATListValCATBaseUnknown_var* pReadRelationNodes = nullptr) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pReadObjectNodes, pReadRelationNodes, "function",
                                      FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  hr = spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_RETURN_OK;
}

// What the roll-back needs of the transaction's file data before its first
// request, indexed once.
struct RbkBefore {
  const CATUnicodeString& usMainFileKey;
  const KDNIPdmNode_var& spMainFileNode;
  const CATListValCATUnicodeString& AuxFileKeys;
  const CATListValCATBaseUnknown_var& AuxFileNodes;
  // CATIA part number -> the first auxiliary file node before of it.
  std::map<std::string, CATBaseUnknown_var> AuxNodeByPartNumber;
};

// The files just uploaded are what PDM now holds: their times in the
// exchange folder are recorded as those of downloaded files, so that the
// update that follows the synchronisation does not take them for changed
// and send them a second time. The recorded PDM dates stay as they are. The
// upload has succeeded: a file that cannot be recorded is only traced.
void RbkRecordUploadedFiles(const RbkFiles& Files) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  for (int i = 1; i <= Files.ExMapFilePaths.Size(); i++) {
    CATUnicodeString usFileName;
    HRESULT hr = KDNFileUtil::GetFileNameFromPathString(Files.ExMapFilePaths[i], &usFileName);
    if (SUCCEEDED(hr)) hr = KDNGlobVarsUtil::SetDownloadedFileInformation(usFileName, CATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetDownloadedFileInformation");
    KDNErrorUtil::ForgetError(hr);
  }
  const HRESULT hr = KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile("KDNDownloadedFiles.xml");
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile");
  KDNErrorUtil::ForgetError(hr);
}

// The roll-back, first: the structure relations of the products deleted.
HRESULT RbkUnrelate(const KDNICommunicationServices_var& spComm, const RbkFiles& Files) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  if (Files.ProductsToUnrelate.Size() == 0) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var Relations;
  for (int i = 1; i <= Files.ProductsToUnrelate.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode;
    const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(CATIProduct_var(Files.ProductsToUnrelate[i]),
                                                                  &spIPdmRelNode);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIPdmRelNode) Relations.Append(CATBaseUnknown_var(spIPdmRelNode));
  }
  // The request goes also when the registry knows none of the relations.
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR(spComm->Delete(Relations, &spResponse), "spICommunicationServicesOnComm->Delete");
  KDN_CHECK_HR(RbkUpdateGraph(spResponse), "RbkUpdateGraph");
  KDN_RETURN_OK;
}

// The roll-back, second: the sub-component relations of the products restored
// to the files they had before.
HRESULT RbkRestore(const KDNICommunicationServices_var& spComm, const RbkFiles& Files, const RbkBefore& Before) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  for (int i = 1; i <= Files.ProductsToRestore.Size(); i++) {
    const CATIProduct_var spIProduct = Files.ProductsToRestore[i];
    if (!spIProduct) continue;
    KDNIPdmRelNode_var spIPdmRelNode;
    HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(spIProduct, &spIPdmRelNode);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIPdmRelNode) continue;
    const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
    const auto Found = Before.AuxNodeByPartNumber.find(RbkKey(usPartNumber));
    if (Found == Before.AuxNodeByPartNumber.end()) continue;
    KDNIPdmNode_var spIPdmNodeBefore = Found->second;
    KDN_CHECK_VAR(spIPdmNodeBefore);
    CATUnicodeString usHasVersion;
    CATBoolean bExists = FALSE;
    hr = spIPdmNodeBefore->GetKdnInfoAttr("KdnHasVersion", &usHasVersion, FALSE, &bExists, TRUE);
    KDN_CHECK_HR(hr, "spIPdmNodeBefore->GetKdnInfoAttr");
    CATIDOMDocument_var spResponse;
    hr = spComm->UpdateSubCmpRels(CATBaseUnknown_var(Before.spMainFileNode), &spResponse, usPartNumber, usHasVersion);
    KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UpdateSubCmpRels");
    CATListValCATBaseUnknown_var ObjectNodes, RelationNodes;
    KDN_CHECK_HR(RbkUpdateGraph(spResponse, &ObjectNodes, &RelationNodes), "RbkUpdateGraph");
    for (int j = 1; j <= ObjectNodes.Size(); j++) {
      KDNIPdmObjNode_var spIPdmObjNode = ObjectNodes[j];
      KDN_CHECK_VAR(spIPdmObjNode);
      CATBoolean bIsCatiaFileNode = FALSE;
      hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
      KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
      if (!bIsCatiaFileNode) continue;
      CATUnicodeString usCatiaPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usCatiaPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      hr = g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spIPdmObjNode), nullptr, usCatiaPartNumber,
                                                KDNIPdmNode_var(), nullptr);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
    }
  }
  KDN_RETURN_OK;
}

// The roll-back, third: the newest files of the existing file objects deleted,
// the previous ones checked out and registered again, and the main file's
// structure relations registered for the main product's children.
HRESULT RbkRestoreExisting(const KDNICommunicationServices_var& spComm, const RbkFiles& Files,
                           const RbkBefore& Before, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                           const CATIProduct_var& spIProductOnMain) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  if (Files.ExistingFileNodes.Size() == 0) KDN_RETURN_OK;
  HRESULT hr = S_OK;
  CATUnicodeString usMainPartNumber;
  if (!!Before.spMainFileNode) {
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(Before.spMainFileNode, &usMainPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }
  CATListValCATUnicodeString PreviousFileKeys;
  for (int i = 1; i <= Files.ExistingFileNodes.Size(); i++) {
    const CATUnicodeString usPartNumber = RbkCatiaPartNumberAttr(Files.ExistingFileNodes[i]);
    KDNIPdmNode_var spIPdmNodeBefore;
    const auto Found = Before.AuxNodeByPartNumber.find(RbkKey(usPartNumber));
    if (Found != Before.AuxNodeByPartNumber.end())
      spIPdmNodeBefore = Found->second;
    else if (!!Before.spMainFileNode &&
             RbkCatiaPartNumberAttr(CATBaseUnknown_var(Before.spMainFileNode)) == usPartNumber)
      spIPdmNodeBefore = Before.spMainFileNode;
    if (!!spIPdmNodeBefore) PreviousFileKeys.Append(spIPdmNodeBefore->GetPdmKey());
  }
  CATIDOMDocument_var spResponse;
  hr = spComm->DeleteNewestFileOfBusinessObject(Files.ExistingFileNodes, &spResponse);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->DeleteNewestFileOfBusinessObject");
  KDN_CHECK_HR(RbkUpdateGraph(spResponse), "RbkUpdateGraph");

  if (PreviousFileKeys.Size() > 0) {
    // CATIA part number -> the first changed product of it.
    std::map<std::string, CATIProduct_var> ProductByPartNumber;
    for (int i = 1; i <= Files.ChangedProducts.Size(); i++) {
      const CATIProduct_var spIProduct = Files.ChangedProducts[i];
      if (!!spIProduct) ProductByPartNumber.emplace(RbkKey(spIProduct->GetPartNumber()), spIProduct);
    }
    CATListValCATBaseUnknown_var RepNodes;
    hr = KDNCommUtil::QueryForFilePdmObjects(PreviousFileKeys, &RepNodes, "id");
    KDN_CHECK_HR(hr, "KDNCommUtil::QueryForFilePdmObjects");
    CATListValCATBaseUnknown_var FileNodes;
    for (int i = 1; i <= RepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNode = RepNodes[i];
      KDN_CHECK_VAR(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, nullptr);
      KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
      KDN_CHECK_VAR(spIPdmNode);
      CATUnicodeString usCatiaPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usCatiaPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      const auto Product = ProductByPartNumber.find(RbkKey(usCatiaPartNumber));
      CATIProduct_var spIProduct;
      if (Product != ProductByPartNumber.end()) spIProduct = Product->second;
      hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, !!spIProduct ? &spIProduct : nullptr, usCatiaPartNumber,
                                                KDNIPdmNode_var(), nullptr);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
      FileNodes.Append(CATBaseUnknown_var(spIPdmNode));
    }
    CATIDOMDocument_var spCheckOutResponse;
    hr = spComm->CheckOut(FileNodes, &spCheckOutResponse, CATUnicodeString());
    KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->CheckOut");
    KDN_CHECK_HR(RbkUpdateGraph(spCheckOutResponse), "RbkUpdateGraph");
  }

  KDNIPdmNode_var spIPdmNodeOnMainFile;
  hr = g_KDNLoadManager.GetPdmFileForPartNumber(spIPdmUpdCtx, usMainPartNumber, &spIPdmNodeOnMainFile,
                                                LINK_INFO_DEFAULT);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !spIPdmNodeOnMainFile) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var MainRepNodes;
  KDN_CHECK_HR(spIPdmNodeOnMainFile->GetRepNodes(&MainRepNodes, KDNIRepNodeCont_var()), "GetRepNodes");
  if (MainRepNodes.Size() == 0) KDN_RETURN_OK;
  CATUnicodeString usRelationName, usRelationshipName;
  hr = KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&usRelationName, &usRelationshipName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetDefaultFileToFileRelationInfo");
  CATListValCATBaseUnknown_var RelationRepNodes, ObjectRepNodes;
  hr = KDNExpandUtil::ExpandRelationOnNode(KDNIRepNode_var(MainRepNodes[1]), usRelationName, usRelationshipName,
                                           usLEFT_TO_RIGHT, FALSE, CATUnicodeString(), CATUnicodeString(),
                                           CATUnicodeString(), nullptr, &RelationRepNodes, &ObjectRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");
  if (RelationRepNodes.Size() == 0 || !spIProductOnMain) KDN_RETURN_OK;
  // Instance name -> the position of the last child of the main product
  // that reports it (one of its two names).
  std::vector<CATIProduct_var> Children;
  std::map<std::string, size_t> LastChildByInstanceName;
  if (CATListValCATBaseUnknown_var* pChildren = spIProductOnMain->GetAllChildren()) {
    for (int i = 1; i <= pChildren->Size(); i++) Children.push_back(CATIProduct_var((*pChildren)[i]));
    delete pChildren;
  }
  for (size_t i = 0; i < Children.size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild = Children[i];
    if (!spIPsnNodeOnChild) continue;
    CATUnicodeString usFirstName, usSecondName;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usFirstName, &usSecondName, nullptr, nullptr),
                 "spIPsnNodeOnChild->GetInstanceName");
    LastChildByInstanceName[RbkKey(usFirstName)] = i;
    LastChildByInstanceName[RbkKey(usSecondName)] = i;
  }
  for (int i = 1; i <= RelationRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode = RelationRepNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, FALSE, nullptr), "spIRepNode->GetPdmNode");
    KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
    KDN_CHECK_VAR(spIPdmRelNode);
    CATUnicodeString usParentPartNumber;
    CATListValCATUnicodeString InstanceNames;
    hr = KDNPdmGraphUtil::GetInstanceAttributes(spIPdmRelNode, &usParentPartNumber, &InstanceNames);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetInstanceAttributes");
    // The last child, in the order of the children, with one of the names.
    bool bFound = false;
    size_t iLast = 0;
    for (int j = 1; j <= InstanceNames.Size(); j++) {
      const auto Child = LastChildByInstanceName.find(RbkKey(InstanceNames[j]));
      if (Child == LastChildByInstanceName.end()) continue;
      if (!bFound || Child->second > iLast) iLast = Child->second;
      bFound = true;
    }
    if (!bFound) continue;
    const CATIProduct_var& spIProductOnChild = Children[iLast];
    hr = g_KDNLoadManager.AddStructurePdmRelation(spIPdmRelNode, spIProductOnChild);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddStructurePdmRelation");
  }
  KDN_RETURN_OK;
}

// The roll-back, last: the new file objects deleted.
HRESULT RbkDeleteNew(const KDNICommunicationServices_var& spComm, const RbkFiles& Files) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  if (Files.NewFileNodes.Size() == 0) KDN_RETURN_OK;
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR(spComm->Delete(Files.NewFileNodes, &spResponse), "spICommunicationServicesOnComm->Delete");
  KDN_CHECK_HR(RbkUpdateGraph(spResponse), "RbkUpdateGraph");
  // The files are gone from the server: the load registry no longer holds
  // them as made in this update.
  for (int i = 1; i <= Files.NewFileNodes.Size(); i++) {
    const HRESULT hr = g_KDNLoadManager.SetNewInUpdate(KDNIPdmNode_var(Files.NewFileNodes[i]), FALSE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.SetNewInUpdate");
  }
  KDN_RETURN_OK;
}

// A failed roll-back step: its message for the information list.
void RbkCollectFailure(HRESULT hr, CATListValCATUnicodeString* pFailures) {
  if (SUCCEEDED(hr)) return;
  CATError* pError = CATError::CATGetLastError(hr);
  pFailures->Append(pError ? KDNErrorUtil::UserText(pError) : CATUnicodeString("E_FAIL"));
  if (pError) pError->Release();
}

}  // namespace

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError(
    KDNSynchronizePartState* pCurrentSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  KDNSynchronizePartState* pAskedState = nullptr;
  HRESULT hr = GetCurrentSynchronizePartStatePtr(&pAskedState, TRUE, RbkContext);
  KDN_CHECK_HR_TRACE(hr, "GetCurrentSynchronizePartStatePtr");
  KDNErrorUtil::ForgetError(hr);

  // ---- collecting the files ----
  RbkFiles Files;
  std::set<std::string> AuxFileKeysBefore, UploadedFileKeys;
  for (int i = 1; i <= m_AuxFileKeysBefore.Size(); i++) AuxFileKeysBefore.insert(RbkKey(m_AuxFileKeysBefore[i]));
  for (int i = 1; i <= m_UploadedFileKeys.Size(); i++) UploadedFileKeys.insert(RbkKey(m_UploadedFileKeys[i]));
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
  hr = pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
  KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr");
  KDN_CHECK_ASSERT_THROW(pMainPsnNodeForSync != NULL);
  const CATIProduct_var spIProductOnMain = pMainPsnNodeForSync->GetPsnNode();
  KDNPdmNodeForSync* pCorrespondingMainFilePdmNodeForSync = nullptr;
  hr = pMainPsnNodeForSync->GetPdmNodesForSync(nullptr, &pCorrespondingMainFilePdmNodeForSync);
  KDN_CHECK_HR_THROW(hr, "pMainPsnNodeForSync->GetPdmNodesForSync");
  KDN_CHECK_ASSERT_THROW(pCorrespondingMainFilePdmNodeForSync != NULL);
  CATUnicodeString usMainFileKey;
  KDNErrorUtil::ForgetError(pCorrespondingMainFilePdmNodeForSync->GetPdmNodeKey(&usMainFileKey));
  if (RbkQualifies(pCorrespondingMainFilePdmNodeForSync) && usMainFileKey != m_usMainFileKeyBefore) {
    Files.bMainFileChanged = true;
    if (!!spIProductOnMain) Files.ChangedProducts.Append(CATBaseUnknown_var(spIProductOnMain));
    if (!!KDNIPsnNode_var(spIProductOnMain)) {
      KDNIPdmNode_var spIPdmNodeOnFile;
      hr = pCorrespondingMainFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnFile);
      KDN_CHECK_HR_THROW(hr, "pCorrespondingMainFilePdmNodeForSync->GetPdmNode");
      KDN_CHECK_VAR_THROW(spIPdmNodeOnFile);
      if (UploadedFileKeys.count(RbkKey(spIPdmNodeOnFile->GetPdmKey())) == 0) {
        hr = RbkPrepareFile(spIProductOnMain, spIPdmNodeOnFile, true, &Files);
        KDN_CHECK_HR(hr, "RbkPrepareFile");
      }
      (pCorrespondingMainFilePdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_NEW_IN_TRANSACTION
           ? Files.NewFileNodes
           : Files.ExistingFileNodes)
          .Append(CATBaseUnknown_var(spIPdmNodeOnFile));
    }
  }

  CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = nullptr;
  hr = pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs(&pAuxPsnNodesForSync);
  KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
  KDN_CHECK_ASSERT_THROW(pAuxPsnNodesForSync != NULL);
  for (int i = 1; i <= pAuxPsnNodesForSync->Size(); i++) {
    KDNCatiaNodeForSync* spAuxNodeForFync = (*pAuxPsnNodesForSync)[i];
    KDN_CHECK_ASSERT_THROW(spAuxNodeForFync != NULL);
    KDNPdmNodeForSync* pAuxFilePdmNodeForSync = nullptr;
    hr = spAuxNodeForFync->GetPdmNodesForSync(nullptr, &pAuxFilePdmNodeForSync, nullptr);
    KDN_CHECK_HR_THROW(hr, "spAuxNodeForFync->GetPdmNodesForSync");
    KDN_CHECK_ASSERT_THROW(pAuxFilePdmNodeForSync != NULL);
    if (!RbkQualifies(pAuxFilePdmNodeForSync)) continue;
    const CATIProduct_var spIProductOnAux = spAuxNodeForFync->GetPsnNode();
    if (!!spIProductOnAux) Files.ChangedProducts.Append(CATBaseUnknown_var(spIProductOnAux));
    CATUnicodeString usAuxFileKey;
    KDNErrorUtil::ForgetError(pAuxFilePdmNodeForSync->GetPdmNodeKey(&usAuxFileKey));
    if (AuxFileKeysBefore.count(RbkKey(usAuxFileKey)) != 0 || !KDNIPsnNode_var(spIProductOnAux)) continue;
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = pAuxFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnFile);
    KDN_CHECK_HR_THROW(hr, "pAuxFilePdmNodeForSync->GetPdmNode");
    KDN_CHECK_VAR_THROW(spIPdmNodeOnFile);
    if (UploadedFileKeys.count(RbkKey(spIPdmNodeOnFile->GetPdmKey())) == 0) {
      hr = RbkPrepareFile(spIProductOnAux, spIPdmNodeOnFile, false, &Files);
      KDN_CHECK_HR_THROW(hr, "RbkPrepareFile");
    }
    if (pAuxFilePdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_NEW_IN_TRANSACTION) {
      Files.NewFileNodes.Append(CATBaseUnknown_var(spIPdmNodeOnFile));
      Files.ProductsToUnrelate.Append(CATBaseUnknown_var(spIProductOnAux));
    } else {
      Files.ExistingFileNodes.Append(CATBaseUnknown_var(spIPdmNodeOnFile));
      (Files.bMainFileChanged ? Files.ProductsToUnrelate : Files.ProductsToRestore)
          .Append(CATBaseUnknown_var(spIProductOnAux));
    }
  }

  // ---- upload ----
  if (Files.CadItemKeys.Size() == 0) KDN_RETURN_OK;
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR_THROW(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR_THROW(spICommunicationServicesOnComm);
  CATUnicodeString usFilesToDeleteOnServer;
  CATListValKDNCftResultMessage ResultMessages;
  const HRESULT hrUpload = spICommunicationServicesOnComm->UploadWithClientFileTransceiver(
      Files.CadItemKeys, Files.FileItemKeys, Files.ExMapFilePaths, Files.CreateNewVersions, Files.NewVersions,
      Files.PlacesToSaveNativeFile, Files.CatiaPartNumbers, Files.Parameters, &usFilesToDeleteOnServer,
      &ResultMessages);
  bool bUploadFailed = FAILED(hrUpload);
  CATListValCATUnicodeString Failures;
  RbkCollectFailure(hrUpload, &Failures);
  for (int i = 1; i <= ResultMessages.Size(); i++) {
    if (ResultMessages[i].GetResult() == "OK") continue;
    bUploadFailed = true;
    // A file the file-transfer program left out (the upload's reader does
    // not list it as failed): the reason it names, as the update tells it.
    if (ResultMessages[i].GetResult() == "SKIPPED") {
      const CATUnicodeString usFileName = ResultMessages[i].GetFileName();
      Failures.Append(CATMsgCatalog::BuildMessage(
          "KDNUpdatePdmMgr", ResultMessages[i].GetMessage(), &usFileName, 1,
          CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProcessUploadResult.FileUploadSkipped", &usFileName, 1)));
    }
  }
  if (KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
    KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
    for (int i = 1; i <= ResultMessages.Size(); i++) {
      const KDNCftResultMessage& Result = ResultMessages[i];
      hr = m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult(Result.GetFileObjectKey(), Result.GetFileName(),
                                                                    Result.GetResult(), Result.GetMessage());
      KDN_CHECK_HR_THROW(hr, "m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult");
    }
  }
  if (!bUploadFailed) {
    for (int i = 1; i <= Files.UploadedKeys.Size(); i++) m_UploadedFileKeys.Append(Files.UploadedKeys[i]);
    RbkRecordUploadedFiles(Files);
    KDN_RETURN_OK;
  }

  // ---- roll-back: every step, whatever an earlier one gave ----
  RbkBefore Before{m_usMainFileKeyBefore, m_spMainFileNodeBefore, m_AuxFileKeysBefore, m_AuxFileNodesBefore, {}};
  for (int i = 1; i <= m_AuxFileNodesBefore.Size(); i++) {
    CATUnicodeString usPartNumber;
    CATTry { usPartNumber = RbkCatiaPartNumberAttr(m_AuxFileNodesBefore[i]); }
    CATCatch(CATError, pError) {
      Failures.Append(KDNErrorUtil::UserText(pError));
      pError->Release();
      continue;
    }
    CATEndTry;
    Before.AuxNodeByPartNumber.emplace(RbkKey(usPartNumber), m_AuxFileNodesBefore[i]);
  }
  const auto RunStep = [&Failures](const auto& Step) {
    CATTry { RbkCollectFailure(Step(), &Failures); }
    CATCatch(CATError, pError) {
      Failures.Append(KDNErrorUtil::UserText(pError));
      pError->Release();
    }
    CATEndTry;
  };
  const KDNICommunicationServices_var& spComm = spICommunicationServicesOnComm;
  RunStep([&] { return RbkUnrelate(spComm, Files); });
  RunStep([&] { return RbkRestore(spComm, Files, Before); });
  RunStep([&] { return RbkRestoreExisting(spComm, Files, Before, m_spIPdmUpdCtx, spIProductOnMain); });
  RunStep([&] { return RbkDeleteNew(spComm, Files); });

  // The upload failure first, then every step of the roll-back that failed.
  hr = KDNGlobVarsUtil::AddErrorToInfoListDialog("Failed to Upload File - Rollback");
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  for (int i = 1; i <= Failures.Size(); i++) {
    hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(Failures[i]);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  }
  CATError::CATCleanLastError();
  CATThrow(KDNMessageUtil::FailedToUploadNewFile());
}
