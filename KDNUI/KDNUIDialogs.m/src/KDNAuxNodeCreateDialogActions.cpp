// The attribute dialog of an auxiliary CATIA file of a part being
// synchronised: OK (the answer written to the nodes of the file and the run
// handed back to the manager), the related part, and the successor built
// from a server answer.

#include "CATDlgCombo.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNAuxNodeCreateDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                              const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                              unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::PerformAction");
  KDN_CHECK_ASSERT(pbKeepDialog != NULL);
  KDN_CHECK_VAR(m_spISynchronizePartManager);

  // Refused input keeps the dialog with what was typed: the user has been
  // told, so the refusal carries no error of its own.
  KDNFormValues Checked;
  CATUnicodeString usMissingAttrName;
  unsigned char bRequiredAttrsFilled = TRUE, bPassedAllChecks = TRUE;
  KDN_CHECK_HR(CheckAttributes(m_pFormAttrListCont, &Checked.Names, &Checked.Values, &usMissingAttrName,
                               &bRequiredAttrsFilled, &bPassedAllChecks),
               "CheckAttributes");
  if (!bRequiredAttrsFilled) {
    KDNDialogUtil::PromptRequiredAttributeNotSet(usMissingAttrName);
    CATError::CATCleanLastError();
    KDN_RETURN_FAIL;
  }
  if (!bPassedAllChecks) KDN_RETURN_FAIL;
  if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() && !KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate()) {
    unsigned char bPartNumberValid = TRUE;
    KDN_CHECK_HR(CheckForValidPartNumber(AttrNamesList, AttrValuesList, &bPartNumberValid, 1),
                 "CheckForValidPartNumber");
    if (!bPartNumberValid) {
      *pbKeepDialog = FALSE;
      KDN_RETURN_FAIL;
    }
  }

  CATBoolean bRemainingNodesExist = FALSE;
  KDN_CHECK_HR(CopyDialogInformation(m_pCatiaNodeForSync, &bRemainingNodesExist), "CopyDialogInformation");
  // The answer is in CATIA before the run goes on: the run reads the
  // document's properties and saves it.
  WriteAcceptedValuesIntoCatia();

  // The run may release the manager's other holders; this handle keeps it
  // until the continuation returns.
  const KDNISynchronizePartManager_var spISynchronizePartManager = m_spISynchronizePartManager;
  if (bRemainingNodesExist) {
    // The next file of the transaction gets its dialog.
    KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ShowCreateDialogAgain(),
                              "m_spISynchronizePartManager->ShowCreateDialogAgain");
    KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ContinueProcessing(FALSE),
                              "m_spISynchronizePartManager->ContinueProcessing");
  } else {
    KDNSynchronizePartState* pState = nullptr;
    KDN_CHECK_HR(spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE, ""),
                 "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_ASSERT(pState != NULL);
    pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    const HRESULT hrContinue = spISynchronizePartManager->ContinueProcessing(FALSE);
    if (FAILED(hrContinue)) {
      // The run is asked again rather than left waiting for this dialog.
      KDN_CHECK_HR_TRACE_FORGET(hrContinue, "m_spISynchronizePartManager->ContinueProcessing");
      KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ShowCreateDialogAgain(),
                                "m_spISynchronizePartManager->ShowCreateDialogAgain");
      KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ContinueProcessing(FALSE),
                                "m_spISynchronizePartManager->ContinueProcessing");
    }
  }
  ReqDelDestrWrapper();
  *pbKeepDialog = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::RelatedPdmPartNodeExists(unsigned char* pbRelatedPdmPartNodeExists) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::RelatedPdmPartNodeExists");
  KDN_CHECK_ASSERT(pbRelatedPdmPartNodeExists != NULL);
  *pbRelatedPdmPartNodeExists = FALSE;
  if (!m_pCatiaNodeForSync) KDN_RETURN_OK;
  const auto Lookup = [&]() -> HRESULT {
    KDNPdmNodeForSync* pPartPdmNodeForSync = nullptr;
    KDN_CHECK_HR(m_pCatiaNodeForSync->GetPdmNodesForSync(&pPartPdmNodeForSync, nullptr, nullptr),
                 "m_pCatiaNodeForSync->GetPdmNodesForSync");
    if (pPartPdmNodeForSync && pPartPdmNodeForSync->PdmNodeExists()) {
      KDNIPdmNode_var spIPdmNodeOnPart;
      KDN_CHECK_HR(pPartPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPart), "pPartPdmNodeForSync->GetPdmNode");
      if (!!spIPdmNodeOnPart) {
        *pbRelatedPdmPartNodeExists = TRUE;
        KDN_RETURN_OK;
      }
    }
    // The target part of a running duplicate counts as well.
    KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
    KDN_CHECK_VAR(spIPdmUpdCtx);
    CATBaseUnknown_var spTargetPart;
    KDN_CHECK_HR(spIPdmUpdCtx->GetPdmNodesForDuplicate(nullptr, nullptr, &spTargetPart, nullptr, nullptr),
                 "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spTargetPart) *pbRelatedPdmPartNodeExists = TRUE;
    KDN_RETURN_OK;
  };
  const HRESULT hr = Lookup();
  if (FAILED(hr)) {
    KDN_TRACE("caught error");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::SelectCorrespondingPartCallback(CATDlgCombo* pDlgCombo) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::SelectCorrespondingPartCallback");
  KDN_CHECK_ASSERT(pDlgCombo != NULL);
  KDNDialogUtil::LogDlgComboIfCorrespondingPart(pDlgCombo, "KDNAuxNodeCreateDialog::SelectCorrespondingPartCallback");
  unsigned char bApplies = TRUE;
  KDN_CHECK_HR_TRACE_FORGET(CorrespondingPartChoiceApplies(&bApplies), "CorrespondingPartChoiceApplies");
  // The part the file belongs to is fixed already: the selection changes
  // nothing.
  if (bApplies)
    KDN_CHECK_HR(KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCallback(pDlgCombo),
                 "KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCallback");
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::CorrespondingPartChoiceApplies(unsigned char* pbApplies) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::CorrespondingPartChoiceApplies");
  KDN_CHECK_ASSERT(pbApplies != NULL);
  unsigned char bRelatedPartExists = FALSE;
  KDN_CHECK_HR_TRACE_FORGET(RelatedPdmPartNodeExists(&bRelatedPartExists), "RelatedPdmPartNodeExists");
  CATUnicodeString usContext;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_HR_TRACE_FORGET(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usContext),
                            "KDNUserInterfaceUtil::GetDialogInfoContext");
  *pbApplies = !bRelatedPartExists || KDNUserInterfaceUtil::DoDynamicUpdate(usContext) ? TRUE : FALSE;
  KDN_TRACE("the corresponding-part choice ", *pbApplies ? "applies" : "has no effect: the file's part is fixed");
  KDN_RETURN_OK;
}

KDNAttrsBaseDialog* KDNAuxNodeCreateDialog::UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                                                   KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                                                   KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                                                   KDNSchemaElementBase* pSecondarySchemaForm,
                                                                   KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                                                   KDNINodeAttributes_var& spSecondaryCtrlAttrVals) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::UpdateFromServerMethod");
  KDNAuxNodeCreateDialog* pNewAuxNodeCreateDialog = nullptr;
  bool bBuilt = false;
  CATTry {
    pNewAuxNodeCreateDialog = new KDNAuxNodeCreateDialog(GetPdmUpdateContextIntf());
    KDN_CHECK_ASSERT_THROW(pNewAuxNodeCreateDialog != NULL);
    if (m_bInUpdateAfterQuery) pNewAuxNodeCreateDialog->m_bInUpdateAfterQuery = true;

    // The synchronisation data go with the successor, and the form saved for
    // the node; the schema's rule for the file type was applied once already.
    KDN_CHECK_HR_THROW(PassSyncDataToNewDialog(pNewAuxNodeCreateDialog), "PassSyncDataToNewDialog");
    pNewAuxNodeCreateDialog->m_bInitialCorrespondingPartSelection = m_bInitialCorrespondingPartSelection;

    KDNSchemaForm* pSchemaForm = dynamic_cast<KDNSchemaForm*>(pPrimarySchemaForm);
    KDNSchemaForm* pSchemaForm2 = dynamic_cast<KDNSchemaForm*>(pSecondarySchemaForm);
    KDN_CHECK_HR_THROW(pNewAuxNodeCreateDialog->Build(pSchemaForm, TRUE, spPrimaryDlgAttrVals, spPrimaryCtrlAttrVals,
                                                      nullptr, nullptr, pSchemaForm2, spSecondaryDlgAttrVals,
                                                      spSecondaryCtrlAttrVals),
                       "pNewAuxNodeCreateDialog->Build");
    if (m_bInUpdateAfterQuery) pNewAuxNodeCreateDialog->m_bInUpdateAfterQuery = false;
    pNewAuxNodeCreateDialog->SetVisibility(CATDlgShow);
    // The successor stands for the node from now on.
    ReqDelDestrWrapper();
    bBuilt = true;
  }
  CATCatch(CATError, pError) {
    // Nothing is shown; the caller keeps this dialog and tells the user.
    KDN_TRACE("caught error '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  CATCatchOthers {
    KDN_TRACE("caught error");
    CATError::CATCleanLastError();
  }
  CATEndTry;
  if (bBuilt) return pNewAuxNodeCreateDialog;
  if (pNewAuxNodeCreateDialog && !pNewAuxNodeCreateDialog->IsBeingDestroyed())
    pNewAuxNodeCreateDialog->RequestDelayedDestruction();
  return nullptr;
}
