// Change detection of a part: whether it needs a PDM update, with the list
// of necessary PDM actions.

#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSynchronizePartState.h"

namespace {

// Asks every node of the list in its order; a node's flags set the part's.
HRESULT KDNPartChangesAskNodes(const CATListPtrKDNCatiaNodeForSync& Nodes, CATListValCATUnicodeString* pActions,
                               KDNSynchronizePartState* pSynchronizePartState, unsigned char* pbNeedsPdmUpdate,
                               unsigned char* pbCreatePdmObjectNeeded) {
  // The flags are only ever set here, never cleared, so the caller must initialise them and can
  // collect several lists in the same pair. The loop does not stop at the first node in need,
  // because later nodes may still add actions or require a new PDM object.
  for (int IdxNode = 1; IdxNode <= Nodes.Size(); IdxNode++) {
    const KDNCatiaNodeForSync* pNode = Nodes[IdxNode];
    if (!pNode) continue;
    unsigned char bNodeNeedsPdmUpdate = FALSE;
    unsigned char bNodeCreatePdmObjectNeeded = FALSE;
    KDN_CHECK_HR(
        pNode->NeedsPdmUpdate(&bNodeNeedsPdmUpdate, pActions, &bNodeCreatePdmObjectNeeded, pSynchronizePartState),
        "pNode->NeedsPdmUpdate");
    if (bNodeNeedsPdmUpdate) *pbNeedsPdmUpdate = TRUE;
    if (bNodeCreatePdmObjectNeeded && pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = TRUE;
  }
  KDN_RETURN_OK;
}

}  // namespace

// Combines the answers of the session check, the main node and the auxiliary nodes into one flag.
// pActions and pbCreatePdmObjectNeeded may be null, as BuildStructure does with the former;
// actions are appended, so a list that already has entries keeps them.
HRESULT KDNSynchronizePartState::NeedsPdmUpdate(unsigned char bIncludeNonBomActions, unsigned char* pbNeedsPdmUpdate,
                                                CATListValCATUnicodeString* pActions,
                                                unsigned char* pbCreatePdmObjectNeeded,
                                                unsigned char bIncludeNonPsnNodes) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::NeedsPdmUpdate");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;

  // Read once for the states of one walk.
  if (KDNSyncWalkAnswers::SessionSwitch(KDNSyncWalkAnswers::kFlexibleItemInfoSwitch,
                                        &KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn)) {
    unsigned char bSyncIsNecessary = FALSE;
    const HRESULT hrFlex = FlexItemInfoCheckIfSyncIsNecessary(&bSyncIsNecessary);
    // Only traced: its error is not left for a later failure to take.
    KDN_CHECK_HR_TRACE_FORGET(hrFlex, "FlexItemInfoCheckIfSyncIsNecessary");
    // A failed check counts as "not necessary" and the nodes are still asked. A positive one sets
    // the flag already here, ahead of the main node's answer.
    if (SUCCEEDED(hrFlex) && bSyncIsNecessary) {
      if (pActions) pActions->Append("PdmUpdBecauseCustomItemInfoMethodIsSet");
      *pbNeedsPdmUpdate = TRUE;
    }
  }
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;

  // The main node answers into a flag of its own. Written straight into *pbNeedsPdmUpdate, a FALSE
  // from it would wipe out a TRUE from the check above.
  unsigned char bMainNeedsPdmUpdate = FALSE;
  unsigned char bIgnoredAtUpdate = FALSE;
  CATUnicodeString usPostProcFileId;
  CATUnicodeString usPostProcFileName;
  KDN_CHECK_HR(
      m_MainPsnNodeForSync.NeedsPdmUpdate(bIncludeNonBomActions, &bMainNeedsPdmUpdate, pActions, &bIgnoredAtUpdate,
                                          pbCreatePdmObjectNeeded, &usPostProcFileId, &usPostProcFileName),
      "m_MainPsnNodeForSync.NeedsPdmUpdate");
  // The last full answer stands (only it looks at the file's child
  // relations): the file is recorded for the post-processing only when the
  // transaction that follows succeeds.
  if (bIncludeNonBomActions) {
    m_usPostProcFileId = usPostProcFileId;
    m_usPostProcFileName = usPostProcFileName;
  }
  // For an ignored part neither the main node's own need nor the auxiliary nodes count. What the
  // check above has set remains, so the result can still be TRUE.
  if (bIgnoredAtUpdate) KDN_RETURN_OK;
  if (bMainNeedsPdmUpdate) *pbNeedsPdmUpdate = TRUE;
  // Without the non-BOM actions the main node alone decides, and bIncludeNonPsnNodes then has no
  // effect.
  if (!bIncludeNonBomActions) KDN_RETURN_OK;

  KDN_CHECK_HR(KDNPartChangesAskNodes(m_AuxPsnNodesForSync, pActions, this, pbNeedsPdmUpdate, pbCreatePdmObjectNeeded),
               "KDNPartChangesAskNodes");
  // The drawings, catalogs and processes are gathered in a temporary list of borrowed pointers and
  // asked in that order. They are asked without the part state, which the product nodes above do
  // receive.
  if (bIncludeNonPsnNodes) {
    CATListPtrKDNCatiaNodeForSync NonPsnCatiaNodesForSync;
    KDN_CHECK_HR(AppendNonPsnCatiaNodesForSyncPtrsToList(&NonPsnCatiaNodesForSync),
                 "AppendNonPsnCatiaNodesForSyncPtrsToList");
    KDN_CHECK_HR(
        KDNPartChangesAskNodes(NonPsnCatiaNodesForSync, pActions, NULL, pbNeedsPdmUpdate, pbCreatePdmObjectNeeded),
        "KDNPartChangesAskNodes");
  }
  KDN_RETURN_OK;
}

// Looks for the first product node modified in the session, starting with the main node, and stops
// there since one is enough. Drawings, catalogs and processes are not looked at.
HRESULT KDNSynchronizePartState::FlexItemInfoCheckIfSyncIsNecessary(unsigned char* pbSyncIsNecessary) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::FlexItemInfoCheckIfSyncIsNecessary");
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  *pbSyncIsNecessary = FALSE;
  unsigned char bModified = FALSE;
  KDN_CHECK_HR(m_MainPsnNodeForSync.IsModifiedInKdnSession(&bModified), "m_MainPsnNodeForSync.IsModifiedInKdnSession");
  if (bModified) {
    *pbSyncIsNecessary = TRUE;
    KDN_RETURN_OK;
  }
  // Reached only with bModified still FALSE, so without any auxiliary node the answer stays FALSE.
  for (int IdxAux = 1; IdxAux <= m_AuxPsnNodesForSync.Size(); IdxAux++) {
    const KDNCatiaNodeForSync* pAuxNode = m_AuxPsnNodesForSync[IdxAux];
    if (!pAuxNode) continue;
    KDN_CHECK_HR(pAuxNode->IsModifiedInKdnSession(&bModified), "pAuxNode->IsModifiedInKdnSession");
    if (bModified) {
      *pbSyncIsNecessary = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}
