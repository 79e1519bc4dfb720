// The update of the current state before its next request: the upload of a
// file the server asked for, or the dialog the server asked for.

#include "CATDlgUtility.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessageUtil.h"
#include "KDNSyncPartMgrDialogInfo.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"

namespace {

// The product node of the state whose product has that CATIA part number
// (null when there is none).
KDNCatiaNodeForSync* UpdStateNodeOfPart(KDNSynchronizePartState* pState, const CATUnicodeString& usPartNumber) {
  CATIProduct_var spIProduct;
  const HRESULT hrProduct = pState->GetPsnNodeHavingCatiaPartNumber(usPartNumber, &spIProduct, nullptr);
  if (FAILED(hrProduct) || !spIProduct) {
    KDNErrorUtil::ForgetError(hrProduct);
    return nullptr;
  }
  KDNMainPsnNodeForSync* pMainNode = nullptr;
  if (SUCCEEDED(pState->GetMainPsnNodeForSyncPtr(&pMainNode)) && pMainNode &&
      pMainNode->GetPsnNode() == spIProduct)
    return pMainNode;
  CATListPtrKDNCatiaNodeForSync* pAuxNodes = nullptr;
  if (FAILED(pState->GetAuxPsnNodesForSyncPtrs(&pAuxNodes)) || !pAuxNodes) return nullptr;
  for (int i = 1; i <= pAuxNodes->Size(); i++)
    if ((*pAuxNodes)[i] && (*pAuxNodes)[i]->GetPsnNode() == spIProduct) return (*pAuxNodes)[i];
  return nullptr;
}

}  // namespace

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState(
    KDNSynchronizePartState* pCurrentSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  KDN_CHECK_VAR(m_spIPdmUpdCtx);

  // The server's dynamic-dialog method learns that an update asks.
  CATUnicodeString usDynDlgServerContext;
  const HRESULT hrGet = m_spIPdmUpdCtx->GetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, &usDynDlgServerContext);
  if (FAILED(hrGet)) {
    KDNErrorUtil::ForgetError(hrGet);
    usDynDlgServerContext = "";
  }
  if (usDynDlgServerContext == "")
    KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_PDM_UPDATE),
                              "m_spIPdmUpdCtx->SetAttr");

  CATBoolean bDialogToUser = FALSE;
  CATUnicodeString usClassNeedingCreateDialog;
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetDialogToUserInfo(&bDialogToUser, &usClassNeedingCreateDialog,
                                                                 nullptr, nullptr),
               "pCurrentSynchronizePartState->GetDialogToUserInfo");
  unsigned char bFileToUpload = FALSE;
  CATUnicodeString usPsnNodePartNumber;
  KDN_CHECK_HR(pCurrentSynchronizePartState->PsnNodeFileNeedsToBeUploaded(&bFileToUpload, &usPsnNodePartNumber,
                                                                          nullptr),
               "pCurrentSynchronizePartState->PsnNodeFileNeedsToBeUploaded");

  if (bDialogToUser && bFileToUpload) {
    CATListValCATUnicodeString AttrNames, AttrValues;
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetDialogFromUserAttributes(&AttrNames, &AttrValues),
                 "pCurrentSynchronizePartState->GetDialogFromUserAttributes");
    if (AttrNames.Size() > 0) {
      // The user answered the create dialog: the file goes up with the
      // answer. A failed upload keeps the answer for another try.
      const HRESULT hrUpload = UploadFile(usPsnNodePartNumber, pCurrentSynchronizePartState, AttrNames, AttrValues);
      if (FAILED(hrUpload)) return hrUpload;
      m_bRequestedFileUploaded = TRUE;
      pCurrentSynchronizePartState->ClearDialogFromUserAttributes();
      pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
      KDN_RETURN_OK;
    }
    // Not answered yet: the create dialog of the class the server names.
    KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "Init"),
                              "m_spIPdmUpdCtx->SetUpdInfoAttr");
    KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "false"),
                              "m_spIPdmUpdCtx->SetUpdInfoAttr");
    KDNCreateClassAttrsDialog* pCreateClassAttrsDialog = new KDNCreateClassAttrsDialog(
        usClassNeedingCreateDialog, KDNCreateClassAttrsDialog::CREATE_OBJECT,
        "KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState (3)", m_spIPdmUpdCtx);
    KDN_CHECK_ASSERT(pCreateClassAttrsDialog != NULL);
    // The dialog works on the node of the file to upload.
    if (KDNCatiaNodeForSync* pNodeToUpload = UpdStateNodeOfPart(pCurrentSynchronizePartState, usPsnNodePartNumber))
      KDN_CHECK_HR_TRACE_FORGET(
          pCreateClassAttrsDialog->SetCatiaNodeForSyncPtr(
              "KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState", pNodeToUpload),
          "pCreateClassAttrsDialog->SetCatiaNodeForSyncPtr");
    const HRESULT hrSync = pCreateClassAttrsDialog->SetSynchronizeInformation(KDNISynchronizePartManager_var(this),
                                                                              NULL_var);
    if (FAILED(hrSync)) {
      pCreateClassAttrsDialog->RequestDelayedDestruction();
      return KDNErrorUtil::HResultFailedReturn(hrSync, "pCreateClassAttrsDialog->SetSynchronizeInformation", __FILE__,
                                               __LINE__);
    }
    // A corresponding-part choice at the build may end the dialog: the one
    // that replaces it is the one shown.
    KDNSyncToPdmAttrsDialog* pNewDialogCreatedAtBuild = nullptr;
    KDNIPdmNode_var spIPdmNodeOnPartForNewDialog;
    // The build's result is not examined: a dialog that it ended (it told
    // the user why) is not shown below; a part chosen by a query earlier
    // gets its own dialog.
    KDN_CHECK_HR_TRACE_FORGET(
        pCreateClassAttrsDialog->Build(nullptr, FALSE, NULL_var, NULL_var, &pNewDialogCreatedAtBuild,
                                       &spIPdmNodeOnPartForNewDialog, nullptr, NULL_var, NULL_var),
        "pCreateClassAttrsDialog->Build");
    KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog = pCreateClassAttrsDialog;
    const HRESULT hrTake =
        TakeDialogOfBuild(&pSyncToPdmAttrsDialog, pNewDialogCreatedAtBuild, spIPdmNodeOnPartForNewDialog);
    if (FAILED(hrTake)) {
      if (pSyncToPdmAttrsDialog && !pSyncToPdmAttrsDialog->IsBeingDestroyed())
        pSyncToPdmAttrsDialog->RequestDelayedDestruction();
      return KDNErrorUtil::HResultFailedReturn(hrTake, "TakeDialogOfBuild", __FILE__, __LINE__);
    }
    if (!pSyncToPdmAttrsDialog || pSyncToPdmAttrsDialog->IsBeingDestroyed()) {
      KDN_ERROR_TRACE_LINE("no dialog opened for '", pCurrentSynchronizePartState->GetPartNumber(), "'");
      KDN_RETURN_ERROR(KDNMessageUtil::SyncDialogNotOpened(pCurrentSynchronizePartState->GetPartNumber()));
    }
    pSyncToPdmAttrsDialog->SetVisibility(CATDlgShow);
    pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    m_bCallUpdateCommandAfterProcessing = TRUE;
    m_bRequestedFileUploaded = FALSE;
    KDN_RETURN_OK;
  }

  if (bDialogToUser) {
    KDNSyncPartMgrDialogInfo DialogInfo;
    KDN_CHECK_HR(SetDialogAttributesOfCatiaNode(pCurrentSynchronizePartState, usClassNeedingCreateDialog, &DialogInfo),
                 "SetDialogAttributesOfCatiaNode");
    KDN_CHECK_HR(GetSyncDialogDefinitions(&DialogInfo), "GetSyncDialogDefinitions");
    const HRESULT hrOpen = OpenSyncDialog(pCurrentSynchronizePartState, usClassNeedingCreateDialog, &DialogInfo);
    if (FAILED(hrOpen)) return hrOpen;
    KDN_RETURN_OK;
  }

  if (bFileToUpload) {
    m_bUserDialogOpened = FALSE;
    const CATListValCATUnicodeString NoAttrs;
    KDN_CHECK_HR(UploadFile(usPsnNodePartNumber, pCurrentSynchronizePartState, NoAttrs, NoAttrs), "UploadFile");
    KDN_RETURN_OK;
  }
  return KDNErrorUtil::AssertionFailedReturn("FALSE", __FILE__, __LINE__);
}
