// The dialog the server asked for: chosen for the request, handed the
// synchronisation data, built with the forms found, filled in advance from
// PDM objects already known (the part of a relate-to-part action, the BOM
// part, the sources of a duplicate), shown; the state then waits for the
// user. An auxiliary CATIA file still without dialog information gets the
// auxiliary-node dialog first, one file per call. A request that ends
// without a dialog shown fails the transaction with a message: nobody would
// ever answer it.

#include "CATDlgUtility.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCatiaFileClass.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPartMgrDialogInfo.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Handed to the dialogs as the name of their opener; the create-class-attributes dialog gets "
// (1)" added for the register kind and " (2)" for the create kind.
const char* const s_OpenDlgCaller = "KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState";

// The transaction fails: no dialog waits for the user.
HRESULT OpenDlgNoDialog(const KDNSynchronizePartState* pState) {
  // Returns an error itself, so callers can return its result directly. They do so before the
  // state is set to waiting for the user.
  KDN_ERROR_TRACE_LINE("no dialog opened for '", pState->GetPartNumber(), "'");
  KDN_RETURN_ERROR(KDNMessageUtil::SyncDialogNotOpened(pState->GetPartNumber()));
}

}  // namespace

// Settles which dialog object goes on after Build. The caller's pointer is updated in place and
// may be another object afterwards, or null, so the caller has to test it and must not keep an
// older copy.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::TakeDialogOfBuild(
    KDNSyncToPdmAttrsDialog** ppDialog, KDNSyncToPdmAttrsDialog* pNewDialogCreatedAtBuild,
    const KDNIPdmNode_var& spIPdmNodeOnPartForNewDialog) {
  KDN_CHECK_ASSERT(ppDialog != NULL && *ppDialog != NULL);
  // A reference to the caller's pointer: the assignments below change the caller's variable.
  KDNSyncToPdmAttrsDialog*& pDialog = *ppDialog;
  if (!!spIPdmNodeOnPartForNewDialog)
    KDN_CHECK_HR(pDialog->TakeCorrespondingPartOfBuild(spIPdmNodeOnPartForNewDialog, &pDialog),
                 "pSyncToPdmAttrsDialog->TakeCorrespondingPartOfBuild");
  // Comes after the part was handed over, because that call has to be made on the dialog that was
  // built. If both outputs are set, the dialog created at build is the one that remains.
  if (pNewDialogCreatedAtBuild) pDialog = pNewDialogCreatedAtBuild;
  KDN_RETURN_OK;
}

// Runs after the source node's values and the forms are in pDialogInfo. It picks one of three
// dialogs, hands over the node and the synchronisation data, builds, fills and shows it. Several
// steps may replace the dialog object, so pSyncToPdmAttrsDialog is reassigned from their results
// and tested again before it is shown. The status changes to waiting for the user only once a
// dialog exists; each other way out returns an error.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::OpenSyncDialog(KDNSynchronizePartState* pCurrentSynchronizePartState,
                                                                const CATUnicodeString& usClassNeedingCreateDialog,
                                                                KDNSyncPartMgrDialogInfo* pDialogInfo) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::OpenSyncDialog");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pDialogInfo != NULL);
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // The main node of the current state (the manager's current main node).
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = pDialogInfo->pMainPsnNodeForSync;
  KDN_CHECK_ASSERT(pMainPsnNodeForSync != NULL);

  // ---- the choice ----
  bool bPending = pDialogInfo->bPendingAuxDialog;
  // With the setting on, SetDialogAttributesOfCatiaNode skipped this test and left the flag false,
  // so it is made now.
  if (usClassNeedingCreateDialog == "" && pDialogInfo->bDisableCreateAuxFileFix)
    KDN_CHECK_HR(IsAuxDialogPending(pMainPsnNodeForSync, usClassNeedingCreateDialog, &bPending), "IsAuxDialogPending");
  if (usClassNeedingCreateDialog == "" && bPending) {
    // The register dialog of the first auxiliary file without an answer.
    CATBoolean bExist = FALSE;
    CATListPtrKDNCatiaNodeForSync NodesWithoutDialogInfo;
    KDN_CHECK_HR(CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(&bExist, &NodesWithoutDialogInfo, TRUE, FALSE),
                 "CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
    // The pending test looks only at the main node, so the list can still come back empty; that
    // ends as a failed assertion, not as a fall back to the main node's dialog.
    if (!bExist) return KDNErrorUtil::AssertionFailedReturn("pSyncToPdmAttrsDialog != NULL", __FILE__, __LINE__);
    KDN_CHECK_ASSERT(NodesWithoutDialogInfo.Size() > 0);
    // Only the first entry is taken. With three files open, this call serves one and returns; the
    // others need later calls.
    KDNCatiaNodeForSync* pAuxNode = NodesWithoutDialogInfo[1];
    KDN_CHECK_ASSERT(pAuxNode != NULL);
    KDNSyncToPdmAttrsDialog* pAuxDialog = nullptr;
    KDN_CHECK_HR(KDNAuxNodeCreateDialog::OpenForNode(KDNISynchronizePartManager_var(this), m_spIPdmUpdCtx, pAuxNode,
                                                     pDialogInfo, s_OpenDlgCaller, FALSE, &pAuxDialog),
                 "KDNAuxNodeCreateDialog::OpenForNode");
    // A build that failed has ended the dialog and told the user why.
    if (!pAuxDialog) return OpenDlgNoDialog(pCurrentSynchronizePartState);
    // Set only after OpenForNode delivered a dialog, since a state that waits without one could
    // not be answered. The normal path at the end sets the same status and the same two flags.
    pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    m_bCallUpdateCommandAfterProcessing = TRUE;
    m_bUserDialogOpened = TRUE;
    KDN_RETURN_OK;
  }
  // The dialog's node is the current state's main node, as the manager
  // hands it out.
  const bool bRegister = usClassNeedingCreateDialog == "";
  // Cleared so that a failed fetch can be noticed: in the create case the error is only traced,
  // and the old pointer would pass the null test that follows it.
  pMainPsnNodeForSync = nullptr;
  if (bRegister) {
    CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = nullptr;
    CATListPtrKDNCatiaNodeForSync* pAuxDrwNodesForSync = nullptr;
    // For a register dialog the nodes are fetched before a dialog object exists, so a failure can
    // return at once with nothing to destroy.
    KDN_CHECK_HR(GetCurrentCatiaNodeForSyncPtrs(&pMainPsnNodeForSync, &pAuxPsnNodesForSync, &pAuxDrwNodesForSync,
                                                NULL, NULL, TRUE),
                 "GetCurrentCatiaNodeForSyncPtrs");
    KDN_CHECK_ASSERT(pMainPsnNodeForSync != NULL);
    KDN_CHECK_ASSERT(pAuxPsnNodesForSync != NULL);
    KDN_CHECK_ASSERT(pAuxDrwNodesForSync != NULL);
    KDN_CHECK_HR(pMainPsnNodeForSync->Print(), "pMainPsnNodeForSync->Print");
  }
  // A drawing registers through the auxiliary-node dialog, otherwise the
  // create-class-attributes dialog of the register or create kind.
  KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog = nullptr;
  // bRegister has to be tested first: in the create case the main node is still null here and must
  // not be dereferenced.
  const bool bDrawing = bRegister && !!pMainPsnNodeForSync->GetDrwDoc();
  if (bDrawing) {
    pSyncToPdmAttrsDialog = new KDNAuxNodeCreateDialog(m_spIPdmUpdCtx);
  } else {
    // Both attributes are in the update context before the constructor below receives that
    // context. The drawing branch does not set them.
    KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "Init"),
                              "m_spIPdmUpdCtx->SetUpdInfoAttr");
    KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "false"),
                              "m_spIPdmUpdCtx->SetUpdInfoAttr");
    // For the register kind the class name passed here is empty; that emptiness is what bRegister
    // was derived from.
    pSyncToPdmAttrsDialog = new KDNCreateClassAttrsDialog(
        usClassNeedingCreateDialog,
        bRegister ? KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE : KDNCreateClassAttrsDialog::CREATE_OBJECT,
        CATUnicodeString(s_OpenDlgCaller) + (bRegister ? " (1)" : " (2)"), m_spIPdmUpdCtx);
  }
  KDN_CHECK_ASSERT(pSyncToPdmAttrsDialog != NULL);
  if (!bRegister) {
    // In the create case the node is fetched only after the dialog was constructed, so the failure
    // path below has to dispose of the dialog as well.
    KDN_CHECK_HR_TRACE_FORGET(GetCurrentCatiaNodeForSyncPtrs(&pMainPsnNodeForSync, NULL, NULL, NULL, NULL, TRUE),
                              "GetCurrentCatiaNodeForSyncPtrs");
    if (!pMainPsnNodeForSync) {
      // The dialog is asked to destroy itself later instead of being deleted here; the failure
      // path after Prepare does the same.
      pSyncToPdmAttrsDialog->RequestDelayedDestruction();
      return KDNErrorUtil::AssertionFailedReturn("pMainPsnNodeForSync != NULL", __FILE__, __LINE__);
    }
  }
  // The forms of a server answer live as long as the dialog.
  if (pDialogInfo->bRetrievedFromServer)
    pSyncToPdmAttrsDialog->KeepServerSchemaForms(pDialogInfo->PrimaryServerForm.release(),
                                                 pDialogInfo->SecondaryServerForm.release());

  // Every failure from here on ends the dialog unshown.
  const auto Prepare = [&]() -> HRESULT {
    // A drawing was printed with the current nodes already.
    if (!bDrawing) KDN_CHECK_HR_TRACE_FORGET(pMainPsnNodeForSync->Print(), "pMainPsnNodeForSync->Print");
    // The main node is handed over first, then the synchronisation data; both are in place before
    // Build runs.
    KDN_CHECK_HR(pSyncToPdmAttrsDialog->SetCatiaNodeForSyncPtr(s_OpenDlgCaller, pMainPsnNodeForSync),
                 "pSyncToPdmAttrsDialog->SetCatiaNodeForSyncPtr");

    // ---- preparation ----
    KDN_CHECK_HR(pSyncToPdmAttrsDialog->SetSynchronizeInformation(KDNISynchronizePartManager_var(this), NULL_var),
                 "pSyncToPdmAttrsDialog->SetSynchronizeInformation");
    // Build can report a replacement dialog and a part for it through these two outputs; they stay
    // null when it has neither.
    KDNSyncToPdmAttrsDialog* pNewDialogCreatedAtBuild = nullptr;
    KDNIPdmNode_var spIPdmNodeOnPartForNewDialog;
    // A failed Build is only traced. Whether a usable dialog is left is decided by the pointer and
    // by IsBeingDestroyed after Prepare.
    KDN_CHECK_HR_TRACE_FORGET(
        pSyncToPdmAttrsDialog->Build(pDialogInfo->pPrimarySchemaForm, pDialogInfo->bRetrievedFromServer,
                                     pDialogInfo->spPrimaryDlgAttrValues, pDialogInfo->spPrimaryCtrlAttrValues,
                                     &pNewDialogCreatedAtBuild, &spIPdmNodeOnPartForNewDialog,
                                     pDialogInfo->pSecondarySchemaForm, pDialogInfo->spSecondaryDlgAttrValues,
                                     pDialogInfo->spSecondaryCtrlAttrValues),
        "pSyncToPdmAttrsDialog->Build");
    // Must come directly after Build: from here on the variable names the dialog that remains, and
    // the filling steps below work on that one.
    KDN_CHECK_HR(TakeDialogOfBuild(&pSyncToPdmAttrsDialog, pNewDialogCreatedAtBuild, spIPdmNodeOnPartForNewDialog),
                 "TakeDialogOfBuild");
    // These values go to the main node, not to the dialog, so they are applied before the test for
    // a missing dialog.
    if (!!pDialogInfo->spPrimaryCtrlAttrValues) {
      const HRESULT hrCtrl =
          KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(pDialogInfo->spPrimaryCtrlAttrValues, pMainPsnNodeForSync);
      KDN_CHECK_HR_TRACE_FORGET(hrCtrl, "KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog");
    }
    // Success is returned on purpose: the caller then finds the null pointer and reports through
    // OpenDlgNoDialog, which gives the user a message.
    if (!pSyncToPdmAttrsDialog) KDN_RETURN_OK;

    // ---- advance filling ----
    KDNPdmNodeForSync* pPartObjPdmNodeForSync = nullptr;
    KDN_CHECK_HR(pMainPsnNodeForSync->GetPdmNodesForSync(&pPartObjPdmNodeForSync, nullptr),
                 "pMainPsnNodeForSync->GetPdmNodesForSync");
    KDN_CHECK_ASSERT(pPartObjPdmNodeForSync != NULL);
    // A part already in PDM is kept; the part of a relate-to-part action is used only where none
    // is set yet.
    if (!pPartObjPdmNodeForSync->PdmNodeExists()) {
      // The part chosen in a relate-to-part action.
      CATBoolean bRelateToPart = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart, &spIPdmObjNodeOnPart),
                   "KDNGlobVarsUtil::GetRelateToPartInformation");
      if (bRelateToPart && !!spIPdmObjNodeOnPart) {
        const KDNIPdmNode_var spIPdmNodeOnPart(spIPdmObjNodeOnPart);
        KDN_CHECK_VAR(spIPdmNodeOnPart);
        // From here on PdmNodeExists can be true for this node, so the test right below may take
        // the BOM branch for a part assigned just now.
        KDN_CHECK_HR(pPartObjPdmNodeForSync->SetToExistingPdmNode(spIPdmNodeOnPart),
                     "pPartObjPdmNodeForSync->SetToExistingPdmNode");
      }
    }
    if (pPartObjPdmNodeForSync->PdmNodeExists() && KDNPdmSessionUtil::UseBomPartStructure() &&
        !KDNUserInterfaceUtil::DoDynamicUpdate("")) {
      // The BOM part in PDM fills the dialog.
      KDNIPdmNode_var spIPdmNodeOnPart;
      KDN_CHECK_HR(pPartObjPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPart), "pPartObjPdmNodeForSync->GetPdmNode");
      KDN_CHECK_HR_TRACE_FORGET(pMainPsnNodeForSync->Print(), "pMainPsnNodeForSync->Print");
      // The call returns the dialog to go on with, so its result must replace the pointer.
      // Returning right after it means that the sources of a duplicate are not looked at in this
      // case.
      pSyncToPdmAttrsDialog = pSyncToPdmAttrsDialog->UpdateFromPdmNodeAtSync(spIPdmNodeOnPart, NULL_var);
      KDN_RETURN_OK;
    }
    // The sources of a duplicate.
    CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
    // A failure counts as "no duplicate": the three outputs are cleared together, so a half-filled
    // set cannot steer the choice below.
    const HRESULT hrDup = m_spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTargetPart,
                                                                  nullptr, nullptr);
    if (FAILED(hrDup)) {
      KDN_CHECK_HR_TRACE_FORGET(hrDup, "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
      spSourcePart = spSourceFile = spTargetPart = NULL_var;
    }
    const KDNIPdmNode_var spIPdmNodeOnSourcePartObj(spSourcePart), spIPdmNodeOnTargetPartObj(spTargetPart);
    KDNIPdmNode_var spIPdmNodeOnSourceFileObj(spSourceFile);
    // The server's values win over those of the duplicated file.
    if (!!pDialogInfo->spPrimaryDlgAttrValues) spIPdmNodeOnSourceFileObj = NULL_var;
    // Ends the filling when there is no source file, which includes the case just above where the
    // server's values made it null.
    if (!spIPdmNodeOnSourceFileObj) KDN_RETURN_OK;
    // An existing target part goes before the source part, which is considered only without a
    // target.
    if (!!spIPdmNodeOnTargetPartObj) {
      pSyncToPdmAttrsDialog =
          pSyncToPdmAttrsDialog->UpdateFromPdmNodeAtSync(spIPdmNodeOnTargetPartObj, spIPdmNodeOnSourceFileObj);
    } else if (!!spIPdmNodeOnSourcePartObj) {
      // Without the BOM structure, equal keys of source part and source file need no extra step.
      // With different keys, the dialog is first switched to creating a new part of the source
      // part's class.
      if (!KDNPdmSessionUtil::UseBomPartStructure()) {
        CATBoolean bKeysAreEqual = FALSE;
        KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnSourcePartObj, spIPdmNodeOnSourceFileObj,
                                                   &bKeysAreEqual),
                     "KDNPdmGraphUtil::KeysAreEqual");
        if (!bKeysAreEqual) {
          CATUnicodeString usSourcePartClass;
          KDN_CHECK_HR(spIPdmNodeOnSourcePartObj->GetClassName(&usSourcePartClass),
                       "spIPdmNodeOnSourcePartObj->GetClassName");
          // This switch may return another dialog or null, hence the reassignment and the test
          // before the next use.
          pSyncToPdmAttrsDialog = pSyncToPdmAttrsDialog->SetCreateNewPartOfType(usSourcePartClass);
          if (!pSyncToPdmAttrsDialog) KDN_RETURN_OK;
        }
      }
      // Dialog values saved earlier for this file are not overwritten with those of the source.
      CATBoolean bSaved = FALSE;
      KDN_CHECK_HR_TRACE_FORGET(pSyncToPdmAttrsDialog->SavedDlgAttrInfoForFileIdStringExists(&bSaved),
                                "pSyncToPdmAttrsDialog->SavedDlgAttrInfoForFileIdStringExists");
      if (!bSaved)
        KDN_CHECK_HR_TRACE_FORGET(
            pSyncToPdmAttrsDialog->UpdateFromPdmNodes(spIPdmNodeOnSourceFileObj, spIPdmNodeOnSourcePartObj),
            "pSyncToPdmAttrsDialog->UpdateFromPdmNodes");
    } else {
      // A duplicated drawing alone fills the register form.
      CATBoolean bIsCatiaFileNode = FALSE;
      // Starts as invalid, so a failed query, which is only traced, does not pass for a drawing.
      // Files of other classes leave the form as Build made it.
      KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
      KDN_CHECK_HR_TRACE_FORGET(KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(spIPdmNodeOnSourceFileObj),
                                                                 &bIsCatiaFileNode, nullptr, &CatiaFileClass),
                                "KDNPdmGraphUtil::IsCatiaFileNode");
      if (bIsCatiaFileNode && CatiaFileClass == KDN_CATIAFILECLASS_CATDRAWING)
        KDN_CHECK_HR_TRACE_FORGET(pSyncToPdmAttrsDialog->UpdateFromPdmNodes(spIPdmNodeOnSourceFileObj, NULL_var),
                                  "pSyncToPdmAttrsDialog->UpdateFromPdmNodes");
    }
    KDN_RETURN_OK;
  };
  // The lambda works on the variables by reference, so a dialog replaced inside it is the one
  // tested, destroyed or shown below.
  const HRESULT hrPrepare = Prepare();
  if (FAILED(hrPrepare)) {
    // The dialog may be gone or already on its way out when a step fails; the test avoids a null
    // call and a second request for its destruction.
    if (pSyncToPdmAttrsDialog && !pSyncToPdmAttrsDialog->IsBeingDestroyed())
      pSyncToPdmAttrsDialog->RequestDelayedDestruction();
    return hrPrepare;
  }
  // Reached when Prepare succeeded but left no dialog that can be shown, for instance after a
  // Build that ended its own dialog.
  if (!pSyncToPdmAttrsDialog || pSyncToPdmAttrsDialog->IsBeingDestroyed()) return OpenDlgNoDialog(pCurrentSynchronizePartState);

  // ---- show and wait ----
  pSyncToPdmAttrsDialog->SetVisibility(CATDlgShow);
  // Status and flags follow the show call, so none of the failure returns above leaves the state
  // waiting for an answer.
  pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  m_bCallUpdateCommandAfterProcessing = TRUE;
  m_bUserDialogOpened = TRUE;
  KDN_RETURN_OK;
}
