// The result objects of a duplicate-structure run, and the upload of a file
// the server asked for.

#include <memory>
#include <new>
#include <vector>

#include "CATIProduct.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmStatus.h"
#include "KDNSynchronizePartState.h"
#include "KDNUpdateUtil.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ProcessSyncResultObjectNodes(
    const CATListValCATBaseUnknown_var& ResultObjectNodes, KDNSynchronizePartState* pCurrentSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ProcessSyncResultObjectNodes");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  if (!m_spIPdmUpdCtx) KDN_RETURN_OK;
  CATBaseUnknown_var spSourcePartPdmNode, spSourceFilePdmNode;
  KDN_CHECK_HR(m_spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePartPdmNode, &spSourceFilePdmNode, NULL, NULL, NULL),
               "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
  if (!spSourcePartPdmNode || !spSourceFilePdmNode || ResultObjectNodes.Size() == 0) {
    KDN_TRACE("no duplicate-structure process or no result objects: nothing to do");
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= ResultObjectNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(ResultObjectNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATBoolean bIsPartNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(KDNIPdmObjNode_var(spIPdmNode), &bIsPartNode),
                 "KDNPdmGraphUtil::IsPartNode");
    if (!bIsPartNode) continue;
    KDN_CHECK_HR(m_spIPdmUpdCtx->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(spIPdmNode)),
                 "m_spIPdmUpdCtx->SetTargetPartPdmNodeForDuplicate");
    KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->AddToPartsInDuplicateProcess(spIPdmNode, TRUE),
                       "m_spIPdmUpdCtx->AddToPartsInDuplicateProcess");
    KDN_CHECK_HR_TRACE(pCurrentSynchronizePartState->LoadDirectChildNodes(),
                       "pCurrentSynchronizePartState->LoadDirectChildNodes");
    CATError::CATCleanLastError();
  }
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UploadFile(const CATUnicodeString& usPsnNodePartNumber,
                                                            KDNSynchronizePartState* pCurrentSynchronizePartState,
                                                            const CATListValCATUnicodeString& AttrNames,
                                                            const CATListValCATUnicodeString& AttrValues) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UploadFile");
  KDN_CHECK_ASSERT(usPsnNodePartNumber != "");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  CATIProduct_var spIProductOnPsnNode;
  KDNPdmNodeForSync* pCorrespondingFilePdmNodeForSync = nullptr;
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetPsnNodeHavingCatiaPartNumber(usPsnNodePartNumber, &spIProductOnPsnNode,
                                                                             &pCorrespondingFilePdmNodeForSync),
               "pCurrentSynchronizePartState->GetPsnNodeHavingCatiaPartNumber");
  KDN_CHECK_ASSERT(pCorrespondingFilePdmNodeForSync != NULL);

  // One single-value container per answer; they live for this call only.
  std::vector<std::unique_ptr<KDNAttributeValuesContainer>> Containers;
  CATListPtrKDNAttributeValuesContainer AttributeValuesContainers;
  for (int i = 1; i <= AttrValues.Size(); i++) {
    KDNAttributeValuesContainer* pAttributeValuesContainer = new (std::nothrow) KDNAttributeValuesContainer();
    KDN_CHECK_ASSERT(pAttributeValuesContainer != NULL);
    Containers.emplace_back(pAttributeValuesContainer);
    pAttributeValuesContainer->SetIsSingleAttributeValue(TRUE, FALSE);
    KDN_CHECK_HR(pAttributeValuesContainer->SetAttributeValue(AttrValues[i]),
                 "pAttributeValuesContainer->SetAttributeValue");
    AttributeValuesContainers.Append(pAttributeValuesContainer);
  }

  // The registration reports a failed create-item request through the flag
  // that otherwise follows the attribute dialogs: the work on the transaction
  // reads a failed upload from m_bUserDialogOpened.
  CATBoolean* const pbRegistrationFailed = &m_bUserDialogOpened;
  KDNIPdmObjNode_var spIPdmObjNodeOnCatiaFileNode;
  KDN_CHECK_HR(KDNUpdateUtil::RegisterNewPsnNode(spIProductOnPsnNode, AttrNames, AttributeValuesContainers,
                                                 &spIPdmObjNodeOnCatiaFileNode, pbRegistrationFailed, m_spIPdmUpdCtx,
                                                 m_spIPdmUpdCtxOnDestructingContext),
               "KDNUpdateUtil::RegisterNewPsnNode");
  KDNIPdmNode_var spIPdmNodeOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_HR(pCorrespondingFilePdmNodeForSync->SetStatus(KDN_PDM_STATUS_NEW_IN_TRANSACTION, CATUnicodeString(),
                                                           CATUnicodeString(), spIPdmNodeOnCatiaFileNode),
               "pCorrespondingFilePdmNodeForSync->SetStatus");
  KDN_RETURN_OK;
}
