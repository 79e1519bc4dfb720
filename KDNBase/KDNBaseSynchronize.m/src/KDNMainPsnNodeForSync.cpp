// The main node of a synchronised part: its four builders, its records and
// the comparison of its child structure with the one recorded at load.

#include "KDNMainPsnNodeForSync.h"

#include "CATDocument.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncNodeRecords.h"

#include <utility>

KDNMainPsnNodeForSync::KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure)
    : KDNCatiaNodeForSync(KDNSyncNodeRecords::PartRecordTag(), KDNSyncNodeRecords::FileRecordTag(), spIPdmUpdCtx,
                          bUseBomPartStructure),
      m_hrConstruction(S_OK) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::KDNMainPsnNodeForSync");
  if (!UseBomPartStructure()) return;
  // A failure stays with the node (the build reports it) instead of
  // escaping the state's construction.
  const HRESULT hr = SetCorrespondingPartPdmClassNameToDefault();
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "SetCorrespondingPartPdmClassNameToDefault");
    KDNErrorUtil::ForgetError(hr);
    m_hrConstruction = hr;
  }
}

KDNMainPsnNodeForSync::~KDNMainPsnNodeForSync() = default;

HRESULT KDNMainPsnNodeForSync::GetConstructionResult() const { return m_hrConstruction; }

HRESULT KDNMainPsnNodeForSync::BuildFromMainPsnNode(const CATIProduct_var& spIProductOnMainPsnNode,
                                                    const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::BuildFromMainPsnNode");
  ForgetDesignTableChanges();
  KDN_CHECK_VAR(spIProductOnMainPsnNode);
  m_spIProduct = spIProductOnMainPsnNode;
  KDN_CHECK_HR(BuildPartPdmNodeFromSyncFromPsnNode(), "BuildPartPdmNodeFromSyncFromPsnNode");

  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  CATBoolean bFileNodeExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnFile, FALSE),
               "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");

  const KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");

  unsigned char bBomFile = FALSE;
  if (usPsnNodeType == usCATPART) {
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
    bBomFile = BomType == KDN_BOM_TYPE_BOM ? TRUE : FALSE;
  }
  CATUnicodeString usFilePdmClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usPsnNodeType, &usFilePdmClass, bBomFile),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");

  CATBoolean bIsRelated = FALSE;
  if (bFileNodeExists)
    KDN_CHECK_HR(m_FilePdmNodeForSync.PdmNodeKeyIsInList(spIPdmNodeOnFile, RelatedCatiaFilePdmNodeKeys, &bIsRelated),
                 "m_FilePdmNodeForSync.PdmNodeKeyIsInList");
  KDNSyncNodeRecords::SetCatiaFileRecord(m_FilePdmNodeForSync, bFileNodeExists, bIsRelated, spIPdmNodeOnFile,
                                         usFilePdmClass);
  KDN_RETURN_OK;
}

namespace {

// The file record of a document held by its editor: the class of its CATIA
// type (a failure is returned), the node from the load registry (not found:
// the document is not in PDM).
HRESULT KDNSetDocumentFileRecord(const char* pBuilderName, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                 const CATIEditor_var& spIEditor, const CATUnicodeString& usCatiaDocType,
                                 KDNPdmNodeForSync& FileRecord) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::SetDocumentFileRecord");
  CATUnicodeString usFilePdmClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usCatiaDocType, &usFilePdmClass, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  KDNIPdmNode_var spIPdmNodeOnFile;
  const HRESULT hr = g_KDNLoadManager.GetFileFromEditorItf(spIPdmUpdCtx, spIEditor, &spIPdmNodeOnFile);
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE(pBuilderName, " -> ", usCatiaDocType, " does not exist in PDM");
    KDNSyncNodeRecords::Set(FileRecord, KDN_PDM_STATUS_NOT_IN_PDM, usFilePdmClass, "", NULL_var);
    KDN_RETURN_OK;
  }
  KDN_TRACE(pBuilderName, " -> ", usCatiaDocType, " exists in PDM");
  KDNSyncNodeRecords::Set(FileRecord, KDN_PDM_STATUS_EXISTING, usFilePdmClass, "", spIPdmNodeOnFile);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNMainPsnNodeForSync::BuildFromCatDrwNode(const CATIEditor_var& spIEditorOnCatDrw) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::BuildFromCatDrwNode");
  ForgetDesignTableChanges();
  m_spIEditorOnDrw = spIEditorOnCatDrw;

  KDNIPdmNode_var spIPdmNodeOnPart;
  const HRESULT hrPart = g_KDNLoadManager.GetPartFromEditorItf(m_spIPdmUpdCtx, spIEditorOnCatDrw, &spIPdmNodeOnPart);
  if (FAILED(hrPart) || !spIPdmNodeOnPart) {
    KDNErrorUtil::ForgetError(hrPart);
    CATUnicodeString usPartClass;
    const HRESULT hr =
        KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_DEFAULTPDMPARTCLASS, &usPartClass, TRUE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPartClass = "-";
    }
    KDNSyncNodeRecords::Set(m_PartPdmNodeForSync, KDN_PDM_STATUS_NOT_IN_PDM, usPartClass, "", NULL_var);
  } else {
    CATUnicodeString usPartClass;
    KDN_CHECK_HR(spIPdmNodeOnPart->GetClassName(&usPartClass), "spIPdmNodeOnPart->GetClassName");
    KDNSyncNodeRecords::Set(m_PartPdmNodeForSync, KDN_PDM_STATUS_EXISTING, usPartClass, "", spIPdmNodeOnPart);
  }

  KDN_CHECK_HR(KDNSetDocumentFileRecord("KDNMainPsnNodeForSync::BuildFromCatDrwNode", m_spIPdmUpdCtx,
                                        spIEditorOnCatDrw, usCATDRAWING, m_FilePdmNodeForSync),
               "KDNSetDocumentFileRecord");
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::BuildFromCatalogNode(const CATIEditor_var& spIEditorOnCatalog) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::BuildFromCatalogNode");
  ForgetDesignTableChanges();
  m_spIEditorOnCatalog = spIEditorOnCatalog;
  KDN_CHECK_HR(KDNSetDocumentFileRecord("KDNMainPsnNodeForSync::BuildFromCatalogNode", m_spIPdmUpdCtx,
                                        spIEditorOnCatalog, usCATALOG, m_FilePdmNodeForSync),
               "KDNSetDocumentFileRecord");
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::BuildFromCATProcessNode(const CATIEditor_var& spIEditorOnCATProcess) {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::BuildFromCATProcessNode");
  ForgetDesignTableChanges();
  m_spIEditorOnCATProcess = spIEditorOnCATProcess;
  KDN_CHECK_HR(KDNSetDocumentFileRecord("KDNMainPsnNodeForSync::BuildFromCATProcessNode", m_spIPdmUpdCtx,
                                        spIEditorOnCATProcess, usCATPROCESS, m_FilePdmNodeForSync),
               "KDNSetDocumentFileRecord");
  KDN_RETURN_OK;
}

HRESULT KDNMainPsnNodeForSync::GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync,
                                                  KDNPdmNodeForSync** ppFilePdmNodeForSync) {
  if (ppPartPdmNodeForSync) *ppPartPdmNodeForSync = &m_PartPdmNodeForSync;
  if (ppFilePdmNodeForSync) *ppFilePdmNodeForSync = &m_FilePdmNodeForSync;
  return S_OK;
}

namespace {

// What the kept comparison of child instances depends on besides the
// product: the registry's records and the products' structure, whose every
// change is a change of the registry or marks a session document modified.
unsigned long KDNChildComparisonStateCount() {
  return KDNLoadManager::ChangeCount() + CATDocument::SessionChangeCount();
}

}  // namespace

void KDNMainPsnNodeForSync::KeepChildStructureComparison(const KDNIPsnNode_var& spIPsnNode, unsigned char bBom,
                                                         const CATListValCATUnicodeString& AddedInstances,
                                                         const CATListValCATUnicodeString& RemovedInstances) {
  ChildStructureComparison& Kept = m_KeptChildComparison;
  Kept.bKept = !!spIPsnNode;
  Kept.spProduct = spIPsnNode;
  Kept.bBom = bBom ? TRUE : FALSE;
  Kept.ulStateCount = KDNChildComparisonStateCount();
  Kept.ulDocumentStateCount = KDNLoadManager::DocumentStateCount();
  Kept.bTaken = false;
  Kept.AddedInstances = AddedInstances;
  Kept.RemovedInstances = RemovedInstances;
}

bool KDNMainPsnNodeForSync::TakeChildStructureComparison(const KDNIPsnNode_var& spIPsnNode, unsigned char bBom,
                                                         CATListValCATUnicodeString* pAddedInstances,
                                                         CATListValCATUnicodeString* pRemovedInstances) const {
  ChildStructureComparison& Kept = m_KeptChildComparison;
  if (!Kept.bKept) return false;
  // The check right after the processing takes it while the registry and
  // the documents are as they were; a later check only while nothing at all
  // changed since it was made (no registry record, PDM node, document or
  // exchange-folder file: a mark written between the checks drops it).
  const bool bNothingChanged = Kept.ulDocumentStateCount == KDNLoadManager::DocumentStateCount();
  const bool bSame = (Kept.bTaken ? bNothingChanged : Kept.ulStateCount == KDNChildComparisonStateCount()) &&
                     (bBom ? TRUE : FALSE) == Kept.bBom && !!spIPsnNode && Kept.spProduct == spIPsnNode;
  if (bSame) {
    *pAddedInstances = Kept.AddedInstances;
    *pRemovedInstances = Kept.RemovedInstances;
  }
  if (bSame && bNothingChanged)
    Kept.bTaken = true;
  else
    Kept = ChildStructureComparison();
  return bSame;
}

HRESULT KDNMainPsnNodeForSync::CheckForChildStructureChanges(const KDNIPsnNode_var& spIPsnNode,
                                                             const unsigned char& bUseBomPartStructure,
                                                             unsigned char* pbStructureChangesExist,
                                                             CATListValCATUnicodeString* pActions) const {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::CheckForChildStructureChanges");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pbStructureChangesExist != NULL);
  CATListValCATUnicodeString AddedInstances, RemovedInstances;
  if (!TakeChildStructureComparison(spIPsnNode, bUseBomPartStructure, &AddedInstances, &RemovedInstances))
    KDN_CHECK_HR(
        spIPsnNode->CheckCurrentChildInstanceInfoLists(&AddedInstances, &RemovedInstances, bUseBomPartStructure, NULL),
        "spIPsnNode->CheckCurrentChildInstanceInfoLists");
  if (AddedInstances.Size() > 0 || RemovedInstances.Size() > 0) *pbStructureChangesExist = TRUE;
  if (pActions) {
    const char* const pAdded = bUseBomPartStructure ? "AddSubPartPdmRelation" : "AddSubStructurePdmRelation";
    const char* const pRemoved = bUseBomPartStructure ? "RemoveSubPartPdmRelation" : "RemoveSubStructurePdmRelation";
    for (int i = 1; i <= AddedInstances.Size(); i++)
      pActions->Append(CATUnicodeString(pAdded) + " (" + AddedInstances[i] + ")");
    for (int i = 1; i <= RemovedInstances.Size(); i++)
      pActions->Append(CATUnicodeString(pRemoved) + " (" + RemovedInstances[i] + ")");
  }
  KDN_RETURN_OK;
}
