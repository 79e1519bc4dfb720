// The manager's queries on the current transaction, for the dialogs that
// the transaction opens and for the run itself.

#include <vector>

#include "CATIEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

// The auxiliary-file marks of products as the load registry held them
// before the rebuild of a state marked them for its time: each product's
// mark and part type, or that nothing was stored.
struct KDNSyncPartMgrSavedAuxMark {
  CATIProduct_var spIProduct;
  // While this stays FALSE, the restore removes the product's entry instead of writing one back,
  // so the other two values matter only when it is TRUE.
  unsigned char bStored = FALSE;
  unsigned char bIsAuxFile = FALSE;
  CATUnicodeString usAdditionalPdmPartType;
};

// Reads the registry twice. The first call passes no part type and decides alone whether a mark is
// stored; the second fetches the part type as well. A product whose mark can be read but whose
// part type cannot is therefore still saved as stored, with an empty part type.
KDNSyncPartMgrSavedAuxMark KDNSyncPartMgrReadAuxMark(const CATIProduct_var& spIProduct) {
  KDNSyncPartMgrSavedAuxMark Saved;
  Saved.spIProduct = spIProduct;
  HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &Saved.bIsAuxFile, NULL, FALSE);
  if (FAILED(hr)) {
    // A failed read is an expected answer here, taken to mean that nothing is stored, so the error
    // is dropped and not passed on.
    KDNErrorUtil::ForgetError(hr);
    return Saved;
  }
  Saved.bStored = TRUE;
  hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &Saved.bIsAuxFile, &Saved.usAdditionalPdmPartType, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    Saved.usAdditionalPdmPartType = "";
  }
  return Saved;
}

// Puts every saved mark back (the registry's own flags and part types stay
// what they were before the rebuild); failures are traced only.
void KDNSyncPartMgrRestoreAuxMarks(const std::vector<KDNSyncPartMgrSavedAuxMark>& SavedMarks) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrRestoreAuxMarks");
  for (const KDNSyncPartMgrSavedAuxMark& Saved : SavedMarks) {
    // Writing FALSE for a product that had no entry would leave an entry behind where there was
    // none, hence the separate unset call. Neither branch stops the loop, so a failure on one
    // product does not keep the others from being restored.
    if (Saved.bStored) {
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.SetPsnReferenceIsAuxFile(Saved.spIProduct, Saved.bIsAuxFile,
                                                                   Saved.usAdditionalPdmPartType, FALSE),
                         "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    } else {
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(Saved.spIProduct),
                         "g_KDNLoadManager.UnsetPsnReferenceIsAuxFile");
    }
  }
}

// Marks the direct reference children of the state's main product as
// auxiliary files when the registry marks that product as one, saving what
// the registry held for each child first.
HRESULT KDNSyncPartMgrMarkMainChildrenAsAuxFiles(KDNSynchronizePartState* pSynchronizePartState,
                                                 std::vector<KDNSyncPartMgrSavedAuxMark>* pSavedMarks) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrMarkMainChildrenAsAuxFiles");
  KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pSavedMarks != NULL);
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
  KDN_CHECK_HR(pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync),
               "pSynchronizePartState->GetMainPsnNodeForSyncPtr");
  // Without a main node, or without a product on it, there is nothing to mark. That counts as
  // success, so the caller goes on to rebuild the state.
  if (!pMainPsnNodeForSync) KDN_RETURN_OK;
  const CATIProduct_var spIProductOnMainPsnNode = pMainPsnNodeForSync->GetPsnNode();
  if (!spIProductOnMainPsnNode) KDN_RETURN_OK;
  unsigned char bMainIsAuxFile = FALSE;
  HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnMainPsnNode, &bMainIsAuxFile, NULL, FALSE);
  KDNErrorUtil::ForgetError(hr);
  // A main product with no stored mark is treated like one marked FALSE: the children stay as they
  // are, and pSavedMarks stays empty, which makes the later restore do nothing.
  if (FAILED(hr) || !bMainIsAuxFile) KDN_RETURN_OK;

  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  CATListValCATBaseUnknown_var DirectReferenceChildNodes;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetDirectReferenceChildNodes(&DirectReferenceChildNodes, KDN_BOM_TYPE_ALL,
                                                                     NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNodeOnMainPsnNode->GetDirectReferenceChildNodes");
  // CATIA lists count from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= DirectReferenceChildNodes.Size(); i++) {
    const CATIProduct_var spIProductOnMainChild(DirectReferenceChildNodes[i]);
    KDN_CHECK_VAR(spIProductOnMainChild);
    // The old mark has to be saved before the next call overwrites it; read afterwards, it would
    // just be the TRUE set here. Saving child by child also means that, if a later child ends the
    // method with an error, the list already covers the children marked so far.
    pSavedMarks->push_back(KDNSyncPartMgrReadAuxMark(spIProductOnMainChild));
    hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnMainChild, TRUE, "", FALSE);
    // A mark that cannot be set is traced only, and the remaining children are still handled.
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  }
  KDN_RETURN_OK;
}

// Whether a PDM node of the node's CATIA file exists already.
HRESULT KDNSyncPartMgrCatiaFilePdmNodeExists(const KDNCatiaNodeForSync& CatiaNodeForSync, CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrCatiaFilePdmNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  // A product without the link counts as having no PDM node of its file.
  const KDNILinkToKdn_var spILinkToKdn(CatiaNodeForSync.GetPsnNode());
  if (!spILinkToKdn) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNodeOnFile;
  // The PDM node itself is not handed on; callers get only the yes or no in *pbExists.
  KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(pbExists, &spIPdmNodeOnFile, FALSE),
               "spILinkToKdn->CatiaFilePdmNodeExists");
  KDN_RETURN_OK;
}

// Empties *pNodesWithoutDialogInfo (when given) and fills it with the
// nodes of the state's list that lack dialog information, in order; a null
// entry is the assertion failure of that text.
HRESULT KDNSyncPartMgrNodesWithoutDialogInfo(const CATListPtrKDNCatiaNodeForSync* pStateNodes,
                                             CATListPtrKDNCatiaNodeForSync* pNodesWithoutDialogInfo,
                                             const char* pcNullNodeAssertion) {
  KDN_DEBUG_SCOPE("KDNSyncPartMgrNodesWithoutDialogInfo");
  // A null output list means the caller does not want this kind of node. The state's list is then
  // not looked at, so a null entry in it goes unreported.
  if (!pNodesWithoutDialogInfo) KDN_RETURN_OK;
  pNodesWithoutDialogInfo->RemoveAll();
  // A null pStateNodes is treated as an empty list. As the output was emptied just before, the
  // caller then gets an empty list and not leftovers from an earlier call.
  for (int i = 1; pStateNodes && i <= pStateNodes->Size(); i++) {
    KDNCatiaNodeForSync* pNode = (*pStateNodes)[i];
    // The assertion text comes in as a parameter because one helper serves several lists; the text
    // tells which list held the null entry, while file and line are those of this helper.
    if (!pNode) return KDNErrorUtil::AssertionFailedReturn(pcNullNodeAssertion, __FILE__, __LINE__);
    // The pointers are appended as they are, so the output refers to the state's own nodes and not
    // to copies.
    if (!pNode->DialogInformationIsSet(NULL)) pNodesWithoutDialogInfo->Append(pNode);
  }
  KDN_RETURN_OK;
}

}  // namespace

// Gives the state that belongs to the current group and rebuilds it on the first request after the
// group index has moved. If the index goes from 2 to 3, the next call takes entry 3, rebuilds it
// and remembers 3; further calls for group 3 return the same pointer without a rebuild. The other
// queries here get their state through this method, so any of them can trigger the rebuild.
// usCaller is used for the trace only.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentSynchronizePartStatePtr(
    KDNSynchronizePartState** ppCurrentSynchronizePartState, CATBoolean bReport, const CATUnicodeString& usCaller) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(ppCurrentSynchronizePartState != NULL);
  if (m_CurrentBomPsnNodeGroupIndex != m_CurrentSynchronizePartStateIndex) {
    // Valid group indexes run from 1 to the size of the list: with three states, 0 and 4 are
    // refused and 3 is accepted. The check comes before any member is changed, so a refused call
    // leaves the remembered state as it was.
    if (m_CurrentBomPsnNodeGroupIndex < 1 || m_SynchronizePartStateList.Size() < m_CurrentBomPsnNodeGroupIndex) {
      KDN_TRACE("no state for group ", m_CurrentBomPsnNodeGroupIndex, " of ", m_SynchronizePartStateList.Size(),
                " (caller '", usCaller, "', report ", static_cast<int>(bReport), ")");
      KDN_RETURN_FAIL;
    }
    m_pCurrentSynchronizePartState = m_SynchronizePartStateList[m_CurrentBomPsnNodeGroupIndex];
    KDN_CHECK_ASSERT(m_pCurrentSynchronizePartState != NULL);
    m_CurrentSynchronizePartStateIndex = m_CurrentBomPsnNodeGroupIndex;
    KDN_TRACE("rebuilding the state of group ", m_CurrentSynchronizePartStateIndex, " for '", usCaller, "'");

    // The children of an auxiliary main product count as auxiliary files
    // while the state is rebuilt; afterwards the registry holds again what
    // it held before, whatever the rebuild returned.
    std::vector<KDNSyncPartMgrSavedAuxMark> SavedMarks;
    // The result is kept in hr and not checked at once, because an early return would skip the
    // restore below and leave the children marked in the registry.
    HRESULT hr = S_OK;
    if (KDNPdmSessionUtil::AllowBomInNonBomStructure())
      hr = KDNSyncPartMgrMarkMainChildrenAsAuxFiles(m_pCurrentSynchronizePartState, &SavedMarks);
    // If the marking failed, the rebuild is skipped, but the restore still runs for the children
    // already saved.
    if (SUCCEEDED(hr)) hr = m_pCurrentSynchronizePartState->RebuildStructure();
    // Must run before the failure check, since that check leaves the method.
    KDNSyncPartMgrRestoreAuxMarks(SavedMarks);
    if (FAILED(hr)) {
      // Every later caller meets the failure too, until a rebuild succeeds.
      m_CurrentSynchronizePartStateIndex = 0;
      KDN_CHECK_HR(hr, "m_pCurrentSynchronizePartState->RebuildStructure");
    }
  }
  *ppCurrentSynchronizePartState = m_pCurrentSynchronizePartState;
  KDN_CHECK_ASSERT(*ppCurrentSynchronizePartState != NULL);
  KDN_RETURN_OK;
}

// Two cases: once all transactions have succeeded, only the remembered state is looked at and an
// unreadable status counts as not waiting. While the run is still going, the current state is
// fetched first, which may rebuild it, and any failure is returned to the caller.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::IsWaitingForUser(CATBoolean* pbWaitingForUser) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::IsWaitingForUser");
  KDN_CHECK_ASSERT(pbWaitingForUser != NULL);
  KDNTransactionStatus TransactionStatus = KDN_TRANSACTION_STATUS_INVALID;
  if (m_bAllTransactionsSuccessful) {
    // A finished run waits for nobody, unless the state it stopped at (taken
    // already, so nothing is rebuilt) still waits for a dialog.
    *pbWaitingForUser = FALSE;
    // The order of the tests matters: the pointer is checked before it is used, and the two
    // indexes must agree so that the status of a state from another group is not reported as the
    // current one.
    if (m_pCurrentSynchronizePartState && m_CurrentSynchronizePartStateIndex == m_CurrentBomPsnNodeGroupIndex &&
        SUCCEEDED(m_pCurrentSynchronizePartState->GetTransactionStatus(&TransactionStatus)) &&
        TransactionStatus == KDN_TRANSACTION_STATUS_WAITING_FOR_USER)
      *pbWaitingForUser = TRUE;
    KDN_RETURN_OK;
  }
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, ""),
               "GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetTransactionStatus(&TransactionStatus),
               "pCurrentSynchronizePartState->GetTransactionStatus");
  *pbWaitingForUser = TransactionStatus == KDN_TRANSACTION_STATUS_WAITING_FOR_USER ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Fetching the state may rebuild it first; if that fails, the attributes do not reach it and the
// caller gets the error.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetDialogFromUserAttributes(
    const CATListValCATUnicodeString& AttrNames, const CATListValCATUnicodeString& AttrValues) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::SetDialogFromUserAttributes");
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, "SetDialogFromUserAttributes"),
               "GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_HR(pCurrentSynchronizePartState->SetDialogFromUserAttributes(AttrNames, AttrValues),
               "pCurrentSynchronizePartState->SetDialogFromUserAttributes");
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CancelCurrentTransaction() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CancelCurrentTransaction");
  // Cleared before anything can fail, so the manager no longer counts a dialog as open even if the
  // cancelling below returns an error.
  m_bUserDialogOpened = FALSE;
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, "CancelCurrentTransaction"),
               "GetCurrentSynchronizePartStatePtr");
  // The state is cancelled before the update contexts are told. If it refuses, the method ends
  // here and neither context is touched.
  KDN_CHECK_HR(pCurrentSynchronizePartState->CancelTransaction(), "pCurrentSynchronizePartState->CancelTransaction");
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  m_spIPdmUpdCtx->IsCanceled(TRUE);
  // This second context is optional and skipped when it is not set, whereas a missing
  // m_spIPdmUpdCtx is an error.
  if (!!m_spIPdmUpdCtxOnDestructingContext) m_spIPdmUpdCtxOnDestructingContext->IsCanceled(TRUE);
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ShowCreateDialogAgain() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ShowCreateDialogAgain");
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, "ShowCreateDialogAgain"),
               "GetCurrentSynchronizePartStatePtr");
  // With this status, IsWaitingForUser answers TRUE for the state again. The status and the two
  // flags change only after the state has been obtained, so a failed lookup leaves them all as
  // they were.
  pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  m_bCallUpdateCommandAfterProcessing = TRUE;
  m_bUserDialogOpened = TRUE;
  KDN_RETURN_OK;
}

// Returns a plain yes or no, so the caller cannot see an error: when no current state can be
// obtained, the answer is the session's setting; otherwise the state's own setting decides, even
// where it differs from the session's.
CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::CurrentSynchronizePartStateUsesBomPartStructure() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CurrentSynchronizePartStateUsesBomPartStructure");
  const CATBoolean bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE;
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  const HRESULT hr = GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE,
                                                       "CurrentSynchronizePartStateUsesBomPartStructure");
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return bUseBomPartStructure;
  }
  return pCurrentSynchronizePartState->UseBomPartStructure() ? TRUE : FALSE;
}

// Success means that *pspIEditorOnDrawing is set. A failed lookup, a missing main node and a main
// node without a drawing all give the same plain failure, so callers cannot tell them apart.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetDrawingDocument(CATIEditor_var* pspIEditorOnDrawing) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetDrawingDocument");
  KDN_CHECK_ASSERT(pspIEditorOnDrawing != NULL);
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
  // Null is passed for the four auxiliary lists because only the main node is needed; those lists
  // are then not fetched.
  const HRESULT hr = GetCurrentCatiaNodeForSyncPtrs(&pMainPsnNodeForSync, NULL, NULL, NULL, NULL, TRUE);
  if (FAILED(hr) || !pMainPsnNodeForSync) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  *pspIEditorOnDrawing = pMainPsnNodeForSync->GetDrwDoc();
  if (!*pspIEditorOnDrawing) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// Hands out the main node and the auxiliary lists of the current state. Each output pointer may be
// null, and its part is then skipped. The state is fetched even if all of them are null, so the
// rebuild of a new group still takes place.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrs(
    KDNMainPsnNodeForSync** ppMainPsnNodeForSync, CATListPtrKDNCatiaNodeForSync** ppAuxPsnNodesForSync,
    CATListPtrKDNCatiaNodeForSync** ppAuxDrwNodesForSync, CATListPtrKDNCatiaNodeForSync** ppAuxCatalogNodesForSync,
    CATListPtrKDNCatiaNodeForSync** ppAuxCATProcessNodesForSync, CATBoolean bReport) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrs");
  KDNSynchronizePartState* pCurrentSynchronizePartState = NULL;
  const HRESULT hr =
      GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, bReport, "GetCurrentCatiaNodeForSyncPtrs");
  if (FAILED(hr)) {
    // With bReport set, the failure is reported and leaves the method here; the two lines below
    // are reached only without it, where the error is dropped and a plain failure returned.
    if (bReport) KDN_CHECK_HR(hr, "GetCurrentSynchronizePartStatePtr");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  // From here on bReport no longer plays a part: a failing getter is reported in either case, and
  // outputs filled before it keep their values.
  if (ppMainPsnNodeForSync)
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(ppMainPsnNodeForSync),
                 "pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr");
  if (ppAuxPsnNodesForSync)
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs(ppAuxPsnNodesForSync),
                 "pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
  if (ppAuxDrwNodesForSync)
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetAuxDrwNodesForSyncPtrs(ppAuxDrwNodesForSync),
                 "pCurrentSynchronizePartState->GetAuxDrwNodesForSyncPtrs");
  if (ppAuxCatalogNodesForSync)
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetAuxCatalogNodesForSyncPtrs(ppAuxCatalogNodesForSync),
                 "pCurrentSynchronizePartState->GetAuxCatalogNodesForSyncPtrs");
  if (ppAuxCATProcessNodesForSync)
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetAuxCATProcessNodesForSyncPtrs(ppAuxCATProcessNodesForSync),
                 "pCurrentSynchronizePartState->GetAuxCATProcessNodesForSyncPtrs");
  KDN_RETURN_OK;
}

// Narrows the state's nodes down to those the user has not yet given dialog information for. The
// caller's lists are emptied and refilled on each successful call, so nothing from an earlier call
// is left in them.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(
    KDNCatiaNodeForSync** ppMainPsnNodeForSync, CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync,
    CATListPtrKDNCatiaNodeForSync* pAuxDrwNodesForSync, CATListPtrKDNCatiaNodeForSync* pAuxCatalogNodesForSync,
    CATListPtrKDNCatiaNodeForSync* pAuxCATProcessNodesForSync) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo");
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
  CATListPtrKDNCatiaNodeForSync *pStateAuxPsnNodes = NULL, *pStateAuxDrwNodes = NULL,
                                *pStateAuxCatalogNodes = NULL, *pStateAuxCATProcessNodes = NULL;
  KDN_CHECK_HR(GetCurrentCatiaNodeForSyncPtrs(&pMainPsnNodeForSync, &pStateAuxPsnNodes, &pStateAuxDrwNodes,
                                              &pStateAuxCatalogNodes, &pStateAuxCATProcessNodes, TRUE),
               "GetCurrentCatiaNodeForSyncPtrs");
  if (ppMainPsnNodeForSync) {
    *ppMainPsnNodeForSync = NULL;
    // A null result therefore has two meanings: the state has no main node, or its main node
    // already has its dialog information.
    if (pMainPsnNodeForSync && !pMainPsnNodeForSync->DialogInformationIsSet(NULL))
      *ppMainPsnNodeForSync = pMainPsnNodeForSync;
  }
  KDN_CHECK_HR(
      KDNSyncPartMgrNodesWithoutDialogInfo(pStateAuxPsnNodes, pAuxPsnNodesForSync, "pAuxPsnNodeForSync != NULL"),
      "KDNSyncPartMgrNodesWithoutDialogInfo");
  KDN_CHECK_HR(
      KDNSyncPartMgrNodesWithoutDialogInfo(pStateAuxDrwNodes, pAuxDrwNodesForSync, "pAuxDrwNodeForSync != NULL"),
      "KDNSyncPartMgrNodesWithoutDialogInfo");
  KDN_CHECK_HR(KDNSyncPartMgrNodesWithoutDialogInfo(pStateAuxCatalogNodes, pAuxCatalogNodesForSync,
                                                    "pAuxCatalogNodeForSync != NULL"),
               "KDNSyncPartMgrNodesWithoutDialogInfo");
  KDN_CHECK_HR(KDNSyncPartMgrNodesWithoutDialogInfo(pStateAuxCATProcessNodes, pAuxCATProcessNodesForSync,
                                                    "pAuxCATProcessNodeForSync != NULL"),
               "KDNSyncPartMgrNodesWithoutDialogInfo");
  KDN_RETURN_OK;
}

// Picks the nodes that still need a dialog. On success *pbExist is TRUE exactly when the collected
// list is not empty. Example: with bIgnoreCATProducts set, a main CATProduct is dropped; of two
// auxiliary CATParts that are no standard parts, one already has a PDM node of its file and is
// skipped, the other is appended. The list then has one entry and *pbExist is TRUE.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(
    CATBoolean* pbExist, CATListPtrKDNCatiaNodeForSync* pCatiaNodesForSync, CATBoolean bIgnoreCATProducts,
    CATBoolean bKeepStandardParts) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
  KDN_CHECK_ASSERT(pbExist);
  *pbExist = FALSE;
  if (pCatiaNodesForSync) pCatiaNodesForSync->RemoveAll();
  // Asked once and used for the main node and the auxiliary nodes alike: for an administrator of
  // standard parts, such parts are not filtered out.
  const unsigned char bUserIsStandardPartAdmin = KDNPdmSessionUtil::UserIsStandardPartAdmin();

  KDNCatiaNodeForSync* pMainPsnNodeForSync = NULL;
  CATListPtrKDNCatiaNodeForSync AuxPsnNodesForSync, AuxDrwNodesForSync, AuxCatalogNodesForSync,
      AuxCATProcessNodesForSync;
  KDN_CHECK_HR(GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(&pMainPsnNodeForSync, &AuxPsnNodesForSync,
                                                               &AuxDrwNodesForSync, &AuxCatalogNodesForSync,
                                                               &AuxCATProcessNodesForSync),
               "GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo");
  CATListPtrKDNCatiaNodeForSync AllCurrentCatiaNodesForSync;

  if (pMainPsnNodeForSync) {
    *pbExist = TRUE;
    if (bIgnoreCATProducts) {
      CATUnicodeString usCatiaFileType;
      KDN_CHECK_HR(pMainPsnNodeForSync->GetCatiaFileType(&usCatiaFileType), "pMainPsnNodeForSync->GetCatiaFileType");
      // Only the answer is reset; the checks below still run for the ignored product.
      if (usCatiaFileType == "CATProduct") *pbExist = FALSE;
    }
    const CATIProduct_var spIProductOnMain = pMainPsnNodeForSync->GetPsnNode();
    // Standard parts are left out unless the caller keeps them or the user administers them. A
    // node without a product cannot be checked and is not filtered here.
    if (!bKeepStandardParts && !bUserIsStandardPartAdmin && !!spIProductOnMain) {
      unsigned char bStandardPart = FALSE;
      const HRESULT hr = KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(spIProductOnMain, &bStandardPart);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
        // If the attribute cannot be read, the node counts as an ordinary part and stays a
        // candidate; the query itself goes on.
        bStandardPart = FALSE;
      }
      if (bStandardPart) {
        *pbExist = FALSE;
        const KDNIPsnNode_var spIPsnNode(spIProductOnMain);
        KDN_CHECK_VAR(spIPsnNode);
        CATUnicodeString usPsnNodeType;
        KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
        // This query can open a message of its own: a main product that is a standard part and a
        // CATProduct is announced to the user, on every call that reaches this point, even when
        // bIgnoreCATProducts had already ruled it out. Auxiliary standard parts are skipped
        // without a message.
        if (usPsnNodeType == "CATProduct") {
          CATError* pMessage = KDNMessageUtil::CATProductsNotAllowedAsStandardParts(spIProductOnMain);
          (void)KDNPromptUtil::PromptKdnMessage(pMessage, KDN_PROMPT_STYLE_INFORMATION, "");
          // The message is released only after the prompt has used it; the pointer may be null.
          if (pMessage) pMessage->Release();
        }
      }
    }
    CATBoolean bFileExists = FALSE;
    KDN_CHECK_HR(KDNSyncPartMgrCatiaFilePdmNodeExists(*pMainPsnNodeForSync, &bFileExists),
                 "KDNSyncPartMgrCatiaFilePdmNodeExists");
    // A file already known to the PDM system needs no create dialog, so this overrides whatever
    // the checks above decided.
    if (bFileExists) *pbExist = FALSE;
    // The main node goes in first, which makes it the one that
    // GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo returns when it qualifies.
    if (*pbExist) AllCurrentCatiaNodesForSync.Append(pMainPsnNodeForSync);
  }

  if (AuxPsnNodesForSync.Size() > 0) {
    // When CATProducts count and standard parts are kept, the auxiliary nodes are taken over
    // unfiltered: neither instances to be deleted nor files that exist in the PDM system are
    // sorted out on this path.
    if (!bIgnoreCATProducts && bKeepStandardParts) {
      *pbExist = TRUE;
      for (int i = 1; i <= AuxPsnNodesForSync.Size(); i++) AllCurrentCatiaNodesForSync.Append(AuxPsnNodesForSync[i]);
    } else {
      *pbExist = FALSE;
      for (int i = 1; i <= AuxPsnNodesForSync.Size(); i++) {
        KDNCatiaNodeForSync* pCurrentAuxCatiaNodeForSync = AuxPsnNodesForSync[i];
        KDN_CHECK_ASSERT(pCurrentAuxCatiaNodeForSync != NULL);
        const CATIProduct_var spIProductOnAux = pCurrentAuxCatiaNodeForSync->GetPsnNode();
        // An instance that is to be deleted, without product or drawing.
        if (!spIProductOnAux && !pCurrentAuxCatiaNodeForSync->GetDrwDoc()) {
          unsigned char bHasInstance = FALSE, bInstanceToBeDeleted = FALSE;
          KDN_CHECK_HR(pCurrentAuxCatiaNodeForSync->HasInstanceInformation(&bHasInstance),
                       "pCurrentAuxCatiaNodeForSync->HasInstanceInformation");
          // The deletion flag is asked for only when the node has instance information; a node
          // without it goes on to the remaining checks.
          if (bHasInstance) {
            KDN_CHECK_HR(pCurrentAuxCatiaNodeForSync->IsInstanceToBeDeleted(&bInstanceToBeDeleted),
                         "pCurrentAuxCatiaNodeForSync->IsInstanceToBeDeleted");
            if (bInstanceToBeDeleted) continue;
          }
        }
        if (bIgnoreCATProducts) {
          CATUnicodeString usCatiaFileType;
          KDN_CHECK_HR(pCurrentAuxCatiaNodeForSync->GetCatiaFileType(&usCatiaFileType),
                       "pCurrentAuxCatiaNodeForSync->GetCatiaFileType");
          if (usCatiaFileType == "CATProduct") continue;
        }
        // The same standard part rule as for the main node, including that a failed check counts
        // as no standard part.
        if (!bUserIsStandardPartAdmin && !bKeepStandardParts && !!spIProductOnAux) {
          unsigned char bStandardPart = FALSE;
          const HRESULT hr = KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(spIProductOnAux, &bStandardPart);
          if (FAILED(hr)) {
            KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
            bStandardPart = FALSE;
          }
          if (bStandardPart) continue;
        }
        CATBoolean bFileExists = FALSE;
        KDN_CHECK_HR(KDNSyncPartMgrCatiaFilePdmNodeExists(*pCurrentAuxCatiaNodeForSync, &bFileExists),
                     "KDNSyncPartMgrCatiaFilePdmNodeExists");
        if (bFileExists) continue;
        *pbExist = TRUE;
        AllCurrentCatiaNodesForSync.Append(pCurrentAuxCatiaNodeForSync);
      }
    }
  }

  // Drawings and catalogs are always offered; process documents never.
  if (AuxDrwNodesForSync.Size() > 0) {
    *pbExist = TRUE;
    for (int i = 1; i <= AuxDrwNodesForSync.Size(); i++) AllCurrentCatiaNodesForSync.Append(AuxDrwNodesForSync[i]);
  }
  if (AuxCatalogNodesForSync.Size() > 0) {
    *pbExist = TRUE;
    for (int i = 1; i <= AuxCatalogNodesForSync.Size(); i++)
      AllCurrentCatiaNodesForSync.Append(AuxCatalogNodesForSync[i]);
  }

  // The auxiliary loop starts by setting *pbExist to FALSE, even if the main node was already
  // accepted. With an accepted main node and all auxiliary nodes skipped, the list has size 1 and
  // this line brings the answer back to TRUE.
  if (AllCurrentCatiaNodesForSync.Size() > 0) *pbExist = TRUE;
  // The caller's list was emptied at the start and is filled only here, so after an error on the
  // way it is empty and not half filled.
  if (pCatiaNodesForSync) *pCatiaNodesForSync = AllCurrentCatiaNodesForSync;
  KDN_RETURN_OK;
}

// Returns the first node still in need of a dialog, in the order main node, auxiliary products,
// drawings, catalogs. Calling it again after that node has got its dialog information gives the
// next one.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(
    KDNCatiaNodeForSync** ppCatiaNodeForSync, CATBoolean bIgnoreCATProducts, CATBoolean bKeepStandardParts) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo");
  KDN_CHECK_ASSERT(ppCatiaNodeForSync != NULL);
  CATBoolean bExist = FALSE;
  CATListPtrKDNCatiaNodeForSync AllCurrentCatiaNodesForSync;
  KDN_CHECK_HR(CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(&bExist, &AllCurrentCatiaNodesForSync,
                                                                 bIgnoreCATProducts, bKeepStandardParts),
               "CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
  // Having no node left is also returned as a failure, so a failed result does not by itself mean
  // that something went wrong. *ppCatiaNodeForSync is not written in that case.
  if (!bExist) KDN_RETURN_FAIL;
  KDN_CHECK_ASSERT(AllCurrentCatiaNodesForSync.Size() > 0);
  *ppCatiaNodeForSync = AllCurrentCatiaNodesForSync[1];
  KDN_CHECK_ASSERT((*ppCatiaNodeForSync) != NULL);
  KDN_RETURN_OK;
}
