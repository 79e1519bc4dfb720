// The start of a synchronisation run: the BOM node groups and states of the
// structure, their order, and the first group that needs a PDM update.
//
// Every retrieval starts from empty lists: a retrieval that failed (or was
// refused for BOM roots) leaves nothing behind that a second one would add
// to, so no part is ever listed, and sent, twice.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Whether the schema setting "UpdateLinkedFiles" exists with the value "true".
bool SyncStartUpdateLinkedFiles() {
  // A missing setting counts as off, and so does a value in other letters: "true" turns the update
  // of linked files on, "True" or "1" does not.
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists("UpdateLinkedFiles", &usValue, TRUE) && usValue == "true";
}

// The product nodes in the session that the drawing's document links to.
// The grouping takes every linked product, loading new CATParts; the walk
// only asks whether the drawing links to a product shown in a window and
// loads nothing.
enum SyncStartLinkedUse { SYNC_START_LINKED_FOR_GROUPING, SYNC_START_LINKED_FOR_WALK };

// The two uses differ in two of the five flags passed on: the second is TRUE for the walk, the
// fourth is TRUE for the grouping. The editor is dereferenced at once, so callers test it for null
// first. The list is filled for the caller, who reads its size or converts its entries.
HRESULT SyncStartLinkedPsnNodes(const CATIEditor_var& spIEditorOnDrawing,
                                CATListValCATBaseUnknown_var* pLinkedPsnNodes, SyncStartLinkedUse Use) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentWindowBomNodeGroupInfo");
  CATFrmEditor* pFrmEditor = spIEditorOnDrawing->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  const bool bForWalk = Use == SYNC_START_LINKED_FOR_WALK;
  KDN_CHECK_HR(KDNDocUtil::GetLinkedPsnNodesInSession(pFrmEditor->GetDocument(), pLinkedPsnNodes, FALSE,
                                                      bForWalk ? TRUE : FALSE, FALSE, bForWalk ? FALSE : TRUE, FALSE),
               "KDNDocUtil::GetLinkedPsnNodesInSession");
  KDN_RETURN_OK;
}

// Deletes the states of the list (null entries skipped) and empties it.
void SyncStartDeleteStates(CATListPtrKDNSynchronizePartState& States) {
  // The lists count from 1. Emptying a pointer list does not free what it points to, so the states
  // are deleted first, and the emptying then keeps the dangling pointers from being used or
  // deleted again.
  for (int i = 1; i <= States.Size(); i++) delete States[i];
  States.RemoveAll();
}

}  // namespace

// Finds the first group that needs an update and starts the progress task there. A failed
// InitProcessing is returned to the caller. A failure of ContinueProcessing is only traced and its
// error dropped, so the result is success even when the task failed.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::StartProcessing() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::StartProcessing");
  // The preset matters: with no groups at all, InitProcessing returns success without writing this
  // flag, and FALSE then ends the start here.
  CATBoolean bContinueProcessing = FALSE;
  KDN_CHECK_HR(InitProcessing(&bContinueProcessing), "InitProcessing");
  if (!bContinueProcessing) {
    KDN_TRACE("no group needs a PDM update: the progress task is not started");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE(ContinueProcessing(FALSE), "ContinueProcessing");
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

// Prepares the run in three steps: retrieve the groups and states unless that was done, reorder
// them where the mode asks for it, then walk from group 1 to the first one that needs an update.
// The walk leaves its position in m_CurrentBomPsnNodeGroupIndex, from which the task later goes
// on.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::InitProcessing(CATBoolean* pbContinueProcessing) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::InitProcessing");
  // The flag is set as the last act of a complete retrieval, so a retrieval that failed is
  // repeated by the next call, while a complete one is used again.
  if (!m_bBomPsnNodeGroupInfoRetrieved)
    KDN_CHECK_HR(GetCurrentWindowBomNodeGroupInfo(), "GetCurrentWindowBomNodeGroupInfo");

  if (KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
    // The lists are printed before and after the reordering so that a trace shows its effect. A
    // failure in these three steps does not stop the run; the error is cleared so that it is not
    // taken for one of a later step.
    KDN_CHECK_HR_TRACE(PrintSyncObjectLists(), "PrintSyncObjectLists");
    KDN_CHECK_HR_TRACE(ReorderListsIfNecessary(), "ReorderListsIfNecessary");
    KDN_CHECK_HR_TRACE(PrintSyncObjectLists(), "PrintSyncObjectLists");
    CATError::CATCleanLastError();
  }

  const int iSize = m_BomPsnNodeGroups.Size();
  // An empty structure counts as a successful run. The output flag and the current index are left
  // as they were, so the caller has to preset the flag.
  if (iSize == 0) {
    KDN_TRACE("no BOM node groups: nothing to synchronise");
    m_bAllTransactionsSuccessful = TRUE;
    KDN_RETURN_OK;
  }

  const bool bNonBomMode = !KDNPdmSessionUtil::UseBomPartStructure();
  bool bFound = false;
  // The member itself is the loop counter because the look-up of the current state is given no
  // index. With groups 1 and 2 up to date and group 3 in need, the loop breaks with the index at
  // 3, and the task begins with group 3.
  for (m_CurrentBomPsnNodeGroupIndex = 1; m_CurrentBomPsnNodeGroupIndex <= iSize; m_CurrentBomPsnNodeGroupIndex++) {
    KDNSynchronizePartState* pCurrentSynchronizePartState = nullptr;
    unsigned char bNeedsPdmUpdate = FALSE;
    KDN_CHECK_HR(CurrentGroupNeedsPdmUpdate(&pCurrentSynchronizePartState, &bNeedsPdmUpdate),
                 "CurrentGroupNeedsPdmUpdate");

    if (bNonBomMode) {
      // A drawing that links to no product in the session: its group is
      // finished here. Only the group: the run as a whole is not done, and
      // its result must not say so while later groups still wait.
      KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
      // A state without a main node is tolerated here: the drawing stays null, the test for linked
      // products is passed over, and the need found above stands.
      const HRESULT hrMain = pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
      KDNErrorUtil::ForgetError(hrMain);
      CATIEditor_var spIEditorOnDrawing;
      if (SUCCEEDED(hrMain) && pMainPsnNodeForSync) spIEditorOnDrawing = pMainPsnNodeForSync->GetDrwDoc();
      if (!!spIEditorOnDrawing && SyncStartUpdateLinkedFiles()) {
        CATListValCATBaseUnknown_var LinkedPsnNodes;
        KDN_CHECK_HR(SyncStartLinkedPsnNodes(spIEditorOnDrawing, &LinkedPsnNodes, SYNC_START_LINKED_FOR_WALK),
                     "SyncStartLinkedPsnNodes");
        // This overrules a need reported above. The succeeded status has a second effect: the
        // task's walk takes a group with that status as finished and does not process it again.
        if (LinkedPsnNodes.Size() == 0) {
          KDN_TRACE("the drawing of group ", m_CurrentBomPsnNodeGroupIndex,
                    " links to no product in the session: the group is finished");
          pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
          bNeedsPdmUpdate = FALSE;
        }
      }
    }

    KDN_TRACE("group ", m_CurrentBomPsnNodeGroupIndex, bNeedsPdmUpdate ? " needs" : " does not need", " a PDM update");
    // The break comes before the recording below, so a group is recorded as needing no update only
    // when the walk passes over it.
    if (bNeedsPdmUpdate) {
      bFound = true;
      break;
    }
    RecordGroupWithoutPdmUpdate(pCurrentSynchronizePartState);
  }
  // The run as a whole is called successful only when the walk passed every group without a hit.
  // With a hit the flag is left alone, and the task sets it after the last group.
  if (!bFound) m_bAllTransactionsSuccessful = TRUE;
  if (pbContinueProcessing) *pbContinueProcessing = bFound ? TRUE : FALSE;
  // Without a hit the loop ends one past the last group. For 4 groups the index is then 5 and is
  // set back to 4, so that it still names an existing group. The output flag, not the index, tells
  // the caller that nothing is left to do.
  if (m_CurrentBomPsnNodeGroupIndex > iSize) m_CurrentBomPsnNodeGroupIndex = iSize;
  KDN_RETURN_OK;
}

// Used by the first walk in InitProcessing and by the task when it advances. The caller must have
// set m_CurrentBomPsnNodeGroupIndex to the group in question. The returned state stays with the
// manager's list and must not be deleted by the caller.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CurrentGroupNeedsPdmUpdate(
    KDNSynchronizePartState** ppCurrentSynchronizePartState, unsigned char* pbNeedsPdmUpdate) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CurrentGroupNeedsPdmUpdate");
  KDN_CHECK_ASSERT(ppCurrentSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(ppCurrentSynchronizePartState, TRUE, CATUnicodeString()),
               "GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(*ppCurrentSynchronizePartState != NULL);
  CATListValCATUnicodeString NecessaryPdmActions;
  // The need test runs here without asking whether a PDM object must be created, and with FALSE as
  // its last argument. ProcessCurrentGroup repeats the test with both before it sends anything, so
  // the answer here decides where to stop, not what is sent.
  KDN_CHECK_HR(
      (*ppCurrentSynchronizePartState)->NeedsPdmUpdate(TRUE, pbNeedsPdmUpdate, &NecessaryPdmActions, NULL, FALSE),
      "pCurrentSynchronizePartState->NeedsPdmUpdate");
  for (int i = 1; i <= NecessaryPdmActions.Size(); i++) KDN_TRACE("necessary PDM action: ", NecessaryPdmActions[i]);
  KDN_RETURN_OK;
}

// Fills m_BomPsnNodeGroups and m_SynchronizePartStateList side by side: entry i of one belongs to
// entry i of the other, and equal sizes are checked after each grouping. The source is the root
// product, else a catalog or process document, else a document such as a drawing, together with
// the products it links to. Any early return leaves the retrieved flag unset by this call.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentWindowBomNodeGroupInfo() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentWindowBomNodeGroupInfo");
  // A new retrieval: what an earlier one left is dropped first.
  m_pCurrentSynchronizePartState = nullptr;
  m_CurrentSynchronizePartStateIndex = 0;
  // The current state pointer was cleared above because it may point to one of the states deleted
  // here. The change counter goes up whenever the lists are altered, so a count remembered earlier
  // no longer matches.
  SyncStartDeleteStates(m_SynchronizePartStateList);
  m_ulStateListChanges++;
  m_BomPsnNodeGroups.RemoveAll();

  CATIEditor_var spIEditorOnDocument;
  unsigned char bIsCatalog = FALSE, bIsProcess = FALSE;
  // With a root product already known, the document is not asked: the editor stays null and both
  // document flags stay FALSE, which is enough since the product branch below uses none of them. A
  // root found here is kept in the member for later retrievals.
  if (!m_spIProductOnRootNode)
    KDN_CHECK_HR(KDNDocUtil::GetCurrentDocumentInformation(&m_spIProductOnRootNode, &spIEditorOnDocument, &bIsCatalog,
                                                           &bIsProcess),
                 "KDNDocUtil::GetCurrentDocumentInformation");

  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  // One table serves all product groupings of this retrieval, so what one linked product enters is
  // there when the next is grouped. The emptier is declared after the table and therefore
  // destroyed before it, on early returns too, while the table still exists.
  CATHashTabKDNHashTableStringValue LinkedFilesPartNumbers(KDNHashTableStringValue::Hash,
                                                           KDNHashTableStringValue::Compare,
                                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // The table's values end with the retrieval.
  const KDNHashTableEmptier Cleaner(LinkedFilesPartNumbers);

  const unsigned char bGlobalUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  unsigned char bBrokenLinkFound = FALSE;

  if (!!m_spIProductOnRootNode) {
    // This has to come before the BOM type is read and the structure is grouped, so that neither
    // works from information cached by an earlier run.
    KDN_CHECK_HR(KDNPsnTreeUtil::InvalidateCacheInformation(&m_spIProductOnRootNode, TRUE,
                                                            "KDNBomPsnNodeGroup::GetSynchronizePartState"),
                 "KDNPsnTreeUtil::InvalidateCacheInformation");
    // The root may depart from the session's mode, so two values are kept. In BOM mode with a root
    // that is not of BOM type, this one becomes FALSE, the session's stays TRUE, and the grouping
    // gets both and a list to fill with the non-BOM nodes. Outside BOM mode that list pointer
    // stays null and the check after the grouping is left out.
    unsigned char bUseBomPartStructure = bGlobalUseBomPartStructure;
    CATListValCATBaseUnknown_var NonBomRootStructure;
    CATListValCATBaseUnknown_var* pNonBomRootStructure = nullptr;
    if (bUseBomPartStructure) {
      KDNIPsnNode_var spIPsnNodeOnRoot(m_spIProductOnRootNode);
      KDN_CHECK_VAR(spIPsnNodeOnRoot);
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      KDN_CHECK_HR(spIPsnNodeOnRoot->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                   "spIPsnNodeOnRoot->GetPdmBomInfo");
      if (BomType != KDN_BOM_TYPE_BOM) {
        bUseBomPartStructure = FALSE;
        pNonBomRootStructure = &NonBomRootStructure;
      }
    }
    KDN_CHECK_HR(GetBomPsnNodeGroupInformation(m_spIPdmUpdCtx, m_spIProductOnRootNode, &m_BomPsnNodeGroups,
                                               &m_SynchronizePartStateList, &LinkedFilesPartNumbers, &bBrokenLinkFound,
                                               m_bProcessChildNodes, bUseBomPartStructure, m_bDuplicateStructureContext,
                                               TRUE, pNonBomRootStructure, TRUE, bGlobalUseBomPartStructure, TRUE),
                 "::GetBomPsnNodeGroupInformation");
    KDN_CHECK_ASSERT(m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size());
    // The member is only ever raised here, so a grouping without broken links does not wipe out
    // what an earlier one found.
    if (bBrokenLinkFound) m_bBrokenLinksFound = TRUE;

    if (pNonBomRootStructure) {
      // A non-BOM root in BOM mode must not hold parts that PDM keeps as BOM
      // roots.
      CATListValCATBaseUnknown_var PdmNodesToCheck;
      // The grouping has filled this list. Nodes without PDM counterparts are passed over, since
      // they have no file object whose attachments could be looked up.
      for (int i = 1; i <= NonBomRootStructure.Size(); i++) {
        KDNILinkToKdn_var spILinkToKdn(NonBomRootStructure[i]);
        KDN_CHECK_VAR(spILinkToKdn);
        CATBoolean bExist = FALSE;
        KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
        KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
        KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPartObj,
                                                              &spIPdmObjNodeOnFileObj),
                     "spILinkToKdn->CorrespondingPdmNodesExist");
        // The check looks for BOM parts the CATIA file objects are attached to.
        if (bExist) PdmNodesToCheck.Append(CATBaseUnknown_var(spIPdmObjNodeOnFileObj));
      }
      NonBomRootStructure.RemoveAll();
      unsigned char bBomRootNodesExist = FALSE;
      CATError* pUserMessage = nullptr;
      // The result is held in a variable instead of being checked at once, because the call may
      // hand back a message that has to be released or passed on along each path below.
      const HRESULT hrCheck =
          KDNUserInterfaceUtil::CheckForBomRootNodes(PdmNodesToCheck, &bBomRootNodesExist, &pUserMessage);
      // A check that fails counts as "no BOM roots found": the failure is traced and the
      // synchronisation goes on.
      if (FAILED(hrCheck)) {
        KDN_CHECK_HR_TRACE(hrCheck, "KDNUserInterfaceUtil::CheckForBomRootNodes");
        CATError::CATCleanLastError();
        bBomRootNodesExist = FALSE;
      }
      // The refusal: the current state is marked as failed, the user is told if the update dialog
      // exists, and the retrieval ends with an error. The lists already filled stay in place, but
      // the retrieved flag is not set, so the next retrieval clears them first.
      if (bBomRootNodesExist) {
        KDNSynchronizePartState* pCurrentSynchronizePartState = nullptr;
        const HRESULT hrState =
            GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, CATUnicodeString());
        if (FAILED(hrState)) {
          // The check on the next line returns at once, so the message has to be released before
          // it.
          if (pUserMessage) pUserMessage->Release();
          KDN_CHECK_HR(hrState, "GetCurrentSynchronizePartStatePtr");
        }
        if (pCurrentSynchronizePartState)
          pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_FAILED);
        KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
        const HRESULT hrDialog = KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
        // A missing dialog is no error of its own. The message is then not prompted here, but
        // still reaches the caller as the returned error.
        KDNErrorUtil::ForgetError(hrDialog);
        if (SUCCEEDED(hrDialog) && pUpdateParamsDialog) {
          if (pUserMessage) {
            KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pUserMessage), "KDNPromptUtil::PromptKdnMessage");
          }
          pUpdateParamsDialog->RequestDelayedDestruction();
        }
        KDN_TRACE("BOM root nodes in the non-BOM structure: the structure is not synchronised");
        // With a message, the return passes it on as the error, so it is not released here. The
        // release further down serves the case in which no BOM roots were found.
        if (!pUserMessage) KDN_RETURN_FAIL;
        KDN_RETURN_ERROR(pUserMessage);
      }
      if (pUserMessage) pUserMessage->Release();
    }
  } else if (bIsCatalog || bIsProcess) {
    // This form takes the document's editor in place of a product and uses neither the table of
    // linked part numbers nor the broken-link flag.
    KDN_CHECK_HR(GetBomPsnNodeGroupInformation(m_spIPdmUpdCtx, spIEditorOnDocument, &m_BomPsnNodeGroups,
                                               &m_SynchronizePartStateList),
                 "::GetBomPsnNodeGroupInformation");
    KDN_CHECK_ASSERT(m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size());
  } else {
    KDN_CHECK_VAR(spIEditorOnDocument);
    // The linked products are grouped before the document itself, all into the same two lists. The
    // setting is read once, because it also decides below whether the 2D CATProduct is taken.
    const bool bUpdateLinkedFiles = SyncStartUpdateLinkedFiles();
    if (bUpdateLinkedFiles) {
      CATListValCATBaseUnknown_var LinkedPsnNodes;
      KDN_CHECK_HR(SyncStartLinkedPsnNodes(spIEditorOnDocument, &LinkedPsnNodes, SYNC_START_LINKED_FOR_GROUPING),
                   "SyncStartLinkedPsnNodes");
      // A linked node that is not a product, or one whose grouping fails, ends the whole
      // retrieval, in contrast to the 2D CATProduct below.
      for (int i = 1; i <= LinkedPsnNodes.Size(); i++) {
        CATIProduct_var spIProductOnLinked(LinkedPsnNodes[i]);
        KDN_CHECK_VAR(spIProductOnLinked);
        KDN_CHECK_HR(AppendProductGroups(spIProductOnLinked, &LinkedFilesPartNumbers), "AppendProductGroups");
      }
    }
    KDN_CHECK_HR(GetBomPsnNodeGroupInformation(m_spIPdmUpdCtx, spIEditorOnDocument, &m_BomPsnNodeGroups,
                                               &m_SynchronizePartStateList),
                 "::GetBomPsnNodeGroupInformation");
    KDN_CHECK_ASSERT(m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size());
    if (!bUpdateLinkedFiles && KDNPdmSessionUtil::Use2DCatProduct()) {
      CATIProduct_var spIProductOn2DCatProduct;
      // Having no 2D CATProduct is a normal case: the error is forgotten and the document's own
      // groups are all there is.
      const HRESULT hr2D = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct);
      KDNErrorUtil::ForgetError(hr2D);
      if (SUCCEEDED(hr2D) && !!spIProductOn2DCatProduct) {
        // The product is marked before it is grouped, so that the mark is in place while the
        // grouping runs. The FALSE passed to AppendProductGroups makes a failed grouping a matter
        // for the trace only.
        KDN_CHECK_HR(g_KDNLoadManager.SetIs2DCatProduct(spIProductOn2DCatProduct, TRUE),
                     "g_KDNLoadManager.SetIs2DCatProduct");
        KDN_CHECK_HR(AppendProductGroups(spIProductOn2DCatProduct, &LinkedFilesPartNumbers, FALSE),
                     "AppendProductGroups");
      }
    }
  }
  m_ulStateListChanges++;
  // Set last on purpose: every failure above returns before this line, and InitProcessing then
  // retrieves again instead of working on half-filled lists.
  m_bBomPsnNodeGroupInfoRetrieved = TRUE;
  KDN_RETURN_OK;
}

// Groups one more product into local lists and moves the result to the members only when groups
// and states pair up, so a failed or uneven grouping leaves the members as they were. Unlike the
// root's grouping, it asks for child nodes whatever m_bProcessChildNodes says, and for no BOM
// structure.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::AppendProductGroups(
    const CATIProduct_var& spIProduct, CATHashTabKDNHashTableStringValue* pLinkedFilesPartNumbers,
    CATBoolean bResultChecked) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::AppendProductGroups");
  CATListValKDNBomPsnNodeGroup Groups;
  CATListPtrKDNSynchronizePartState States;
  unsigned char bBrokenLinkFound = FALSE;
  const HRESULT hr = GetBomPsnNodeGroupInformation(m_spIPdmUpdCtx, spIProduct, &Groups, &States,
                                                   pLinkedFilesPartNumbers, &bBrokenLinkFound, TRUE, FALSE, FALSE, TRUE,
                                                   NULL, TRUE, KDNPdmSessionUtil::UseBomPartStructure(), TRUE);
  if (FAILED(hr)) {
    // With the result checked, the states made so far are deleted before the return, since the
    // local list would drop the pointers without freeing them. Otherwise the failure is traced and
    // forgotten, and whatever the two lists hold goes through the same size test as a good result.
    if (bResultChecked) {
      SyncStartDeleteStates(States);
      KDN_CHECK_HR(hr, "::GetBomPsnNodeGroupInformation");
    }
    KDN_CHECK_HR_TRACE_FORGET(hr, "::GetBomPsnNodeGroupInformation");
  }
  if (bBrokenLinkFound) m_bBrokenLinksFound = TRUE;
  // With 3 groups and 2 states, for example, nobody can tell which group lacks its state, so none
  // is taken over. The result is still success, and the other products are grouped as usual.
  if (States.Size() != Groups.Size()) {
    KDN_ERROR_TRACE_LINE("the grouping of a linked product gave ", Groups.Size(), " groups and ", States.Size(),
                         " states: its groups are left out");
    SyncStartDeleteStates(States);
    KDN_RETURN_OK;
  }
  // From here on the member list owns the states, and SyncStartDeleteStates frees them at the next
  // retrieval. The local list goes out of scope without deleting them.
  for (int i = 1; i <= Groups.Size(); i++) {
    m_BomPsnNodeGroups.Append(Groups[i]);
    m_SynchronizePartStateList.Append(States[i]);
  }
  m_ulStateListChanges++;
  KDN_RETURN_OK;
}

// Exchanges neighbours with the same part number in a single pass. Two such groups X1, X2 become
// X2, X1. With three, the step at 2 gives X2, X1, X3 and the step at 3 gives X2, X3, X1, so the
// first moves to the end.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ReorderListsIfNecessary() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ReorderListsIfNecessary");
  const int iSize = m_BomPsnNodeGroups.Size();
  if (iSize != m_SynchronizePartStateList.Size()) {
    KDN_TRACE("groups ", iSize, " and states ", m_SynchronizePartStateList.Size(), " differ: nothing reordered");
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= iSize; i++) {
    KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
    KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
    const CATUnicodeString usCurrentPartNumber = m_BomPsnNodeGroups[i].GetMainNodePartNumber();
    // A group is moved only when its own part number agrees with that of its state; the same is
    // asked of the neighbour below. A pair that disagrees is left where it is.
    if (usCurrentPartNumber != pSynchronizePartState->GetPartNumber()) continue;
    // The first entry has no predecessor, and two groups without a part number would otherwise
    // pass for the same part.
    if (i == 1 || usCurrentPartNumber.GetLengthInChar() == 0) continue;
    KDNSynchronizePartState* pPreviousSynchronizePartState = m_SynchronizePartStateList[i - 1];
    KDN_CHECK_ASSERT(pPreviousSynchronizePartState != NULL);
    const CATUnicodeString usPreviousPartNumber = m_BomPsnNodeGroups[i - 1].GetMainNodePartNumber();
    if (usPreviousPartNumber != pPreviousSynchronizePartState->GetPartNumber()) continue;
    if (usPreviousPartNumber == usCurrentPartNumber) KDN_CHECK_HR(Swap(i), "Swap");
  }
  KDN_RETURN_OK;
}

// Exchanges entry iIndex with the one before it, in both lists, so that group and state stay
// paired. Valid indexes run from 2 to the size of the lists. All checks come before the first
// write, so a refused call changes nothing.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::Swap(int iIndex) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::Swap");
  KDN_CHECK_ASSERT(iIndex > 1);
  KDN_CHECK_ASSERT(m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size());
  KDN_CHECK_ASSERT(iIndex <= m_BomPsnNodeGroups.Size());
  // The group is saved as a copy because its place is overwritten next; for the state the pointer
  // is enough, and its ownership stays with the list.
  const KDNBomPsnNodeGroup SavedGroup = m_BomPsnNodeGroups[iIndex - 1];
  KDNSynchronizePartState* pSavedSynchronizePartState = m_SynchronizePartStateList[iIndex - 1];
  KDN_CHECK_ASSERT(pSavedSynchronizePartState != NULL);
  m_BomPsnNodeGroups[iIndex - 1] = m_BomPsnNodeGroups[iIndex];
  m_SynchronizePartStateList[iIndex - 1] = m_SynchronizePartStateList[iIndex];
  m_BomPsnNodeGroups[iIndex] = SavedGroup;
  m_SynchronizePartStateList[iIndex] = pSavedSynchronizePartState;
  m_ulStateListChanges++;
  KDN_RETURN_OK;
}
