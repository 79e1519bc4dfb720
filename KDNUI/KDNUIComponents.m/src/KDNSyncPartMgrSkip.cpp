// Whether a group is left out of the run: the user may not edit its part or
// its file.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

// The PDM node of the record when it refers to an existing one, else null
// (raises a failed look-up).
KDNIPdmNode_var KDNSyncPartMgrSkipPdmNodeOf(const KDNPdmNodeForSync* pPdmNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrSkipPdmNodeOf");
  KDNIPdmNode_var spIPdmNode;
  if (!pPdmNodeForSync || !pPdmNodeForSync->PdmNodeExists()) return spIPdmNode;
  KDN_CHECK_HR_THROW(pPdmNodeForSync->GetPdmNode(&spIPdmNode), "pPdmNodeForSync->GetPdmNode");
  return spIPdmNode;
}

// The edit right of the PDM node (raises a failed read); preset true.
unsigned char KDNSyncPartMgrSkipIsEditAllowed(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrSkipIsEditAllowed");
  unsigned char bIsEditAllowed = TRUE;
  KDN_CHECK_HR_THROW(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bIsEditAllowed, TRUE),
                     "KDNInfoUtil::PdmObjectIsEditAllowed");
  return bIsEditAllowed;
}

// Whether the main product's direct child instances differ from those saved
// (false when the state has no main product); raises a failed comparison.
unsigned char KDNSyncPartMgrSkipChildInstancesChanged(KDNSynchronizePartState* pSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrSkipChildInstancesChanged");
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
  const HRESULT hr = pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
  if (FAILED(hr) || !pMainPsnNodeForSync) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(pMainPsnNodeForSync->GetPsnNode());
  if (!spIPsnNodeOnMainPsnNode) return FALSE;
  CATListValCATUnicodeString AdditionalPsnNodes, MissingPsnNodes;
  KDN_CHECK_HR_THROW(spIPsnNodeOnMainPsnNode->CheckCurrentChildInstanceInfoLists(&AdditionalPsnNodes,
                                                                                 &MissingPsnNodes, TRUE, NULL),
                     "spIPsnNodeOnMainPsnNode->CheckCurrentChildInstanceInfoLists");
  KDN_TRACE(AdditionalPsnNodes.Size(), " additional and ", MissingPsnNodes.Size(), " missing child instances");
  return AdditionalPsnNodes.Size() > 0 || MissingPsnNodes.Size() > 0 ? TRUE : FALSE;
}

}  // namespace

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckSkipProcessingSynchronizePartState(
    KDNSynchronizePartState* pSynchronizePartState, CATBoolean* pbSkipProcessing) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CheckSkipProcessingSynchronizePartState");
  KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pbSkipProcessing != NULL);
  *pbSkipProcessing = FALSE;
  // A failure while the rights are read is no reason to skip: the state is
  // then sent, and the server decides.
  CATTry {
    KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
    KDN_CHECK_HR_THROW(pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync),
                       "pSynchronizePartState->GetMainPsnNodeForSyncPtr");
    KDN_CHECK_ASSERT_THROW(pMainPsnNodeForSync != NULL);
    KDNPdmNodeForSync *pPartObjPdmNodeForSync = NULL, *pFileObjPdmNodeForSync = NULL;
    KDN_CHECK_HR_THROW(pMainPsnNodeForSync->GetPdmNodesForSync(&pPartObjPdmNodeForSync, &pFileObjPdmNodeForSync),
                       "pMainPsnNodeForSync->GetPdmNodesForSync");
    const KDNIPdmNode_var spIPdmNodeOnPart = KDNSyncPartMgrSkipPdmNodeOf(pPartObjPdmNodeForSync);
    const KDNIPdmNode_var spIPdmNodeOnFile = KDNSyncPartMgrSkipPdmNodeOf(pFileObjPdmNodeForSync);

    const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
    unsigned char bIsEditAllowed = TRUE;
    if (bUseBomPartStructure && KDNPdmSessionUtil::UseNonBom3DCadDocs() && KDNPdmSessionUtil::ExpandNonBomCadInBom()) {
      if (!!spIPdmNodeOnFile) {
        bIsEditAllowed = KDNSyncPartMgrSkipIsEditAllowed(spIPdmNodeOnFile);
        // A part that may not be edited blocks the synchronisation only when
        // the product's child instances changed since they were saved.
        if (bIsEditAllowed && !!spIPdmNodeOnPart && !KDNSyncPartMgrSkipIsEditAllowed(spIPdmNodeOnPart) &&
            KDNSyncPartMgrSkipChildInstancesChanged(pSynchronizePartState))
          bIsEditAllowed = FALSE;
      } else if (!!spIPdmNodeOnPart) {
        bIsEditAllowed = KDNSyncPartMgrSkipIsEditAllowed(spIPdmNodeOnPart);
      }
    } else {
      const KDNIPdmNode_var spIPdmNodeOnRelevantObject = bUseBomPartStructure ? spIPdmNodeOnPart : spIPdmNodeOnFile;
      if (!!spIPdmNodeOnRelevantObject) bIsEditAllowed = KDNSyncPartMgrSkipIsEditAllowed(spIPdmNodeOnRelevantObject);
    }
    if (!bIsEditAllowed) {
      KDN_TRACE("skipped: the user may not edit the PDM objects of '", pSynchronizePartState->GetPartNumber(), "'");
      *pbSkipProcessing = TRUE;
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("not skipped after an error: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    *pbSkipProcessing = FALSE;
  }
  CATEndTry;
  KDN_RETURN_OK;
}
