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
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"
#include "KDNUserInterfaceUtil.h"

namespace {

const char* const s_AuxPassCaller = "KDNAuxNodeCreateDialog::UpdateFromServerMethod";

void AuxActReport(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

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
    CATError* pWarning = KDNMessageUtil::RequiredAttributeNotSetWarning(usMissingAttrName);
    KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pWarning), "KDNPromptUtil::PromptKdnMessage");
    if (pWarning) pWarning->Release();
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

  unsigned char bRemainingNodesExist = FALSE;
  KDN_CHECK_HR(CopyDialogInformationToLikeNodes(&bRemainingNodesExist), "CopyDialogInformation");

  // The run may release the manager's other holders; this handle keeps it
  // until the continuation returns.
  const KDNISynchronizePartManager_var spISynchronizePartManager = m_spISynchronizePartManager;
  if (bRemainingNodesExist) {
    // The next file of the transaction gets its dialog.
    AuxActReport(spISynchronizePartManager->ShowCreateDialogAgain(), "m_spISynchronizePartManager->ShowCreateDialogAgain");
    AuxActReport(spISynchronizePartManager->ContinueProcessing(FALSE), "m_spISynchronizePartManager->ContinueProcessing");
  } else {
    KDNSynchronizePartState* pState = nullptr;
    KDN_CHECK_HR(spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE, ""),
                 "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_ASSERT(pState != NULL);
    pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    const HRESULT hrContinue = spISynchronizePartManager->ContinueProcessing(FALSE);
    if (FAILED(hrContinue)) {
      // The run is asked again rather than left waiting for this dialog.
      AuxActReport(hrContinue, "m_spISynchronizePartManager->ContinueProcessing");
      AuxActReport(spISynchronizePartManager->ShowCreateDialogAgain(),
                   "m_spISynchronizePartManager->ShowCreateDialogAgain");
      AuxActReport(spISynchronizePartManager->ContinueProcessing(FALSE),
                   "m_spISynchronizePartManager->ContinueProcessing");
    }
  }
  ReqDelDestrWrapper();
  *pbKeepDialog = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::CopyDialogInformationToLikeNodes(unsigned char* pbRemainingNodesExist) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::CopyDialogInformationToLikeNodes");
  KDN_CHECK_ASSERT(pbRemainingNodesExist != NULL);
  KDN_CHECK_ASSERT(m_pCatiaNodeForSync != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  *pbRemainingNodesExist = FALSE;
  // Each value escaped once by the form's writer.
  CATUnicodeString usDialogXml, usPartDialogXml;
  KDN_CHECK_HR(m_pFormAttrListCont->ToXml(&usDialogXml, m_usObjectClassName, usFORMNAME_REGISTER, FALSE, "", nullptr),
               "m_pFormAttrListCont->ToXml");
  if (m_pFormAttrListContPart)
    KDN_CHECK_HR(m_pFormAttrListContPart->ToXml(&usPartDialogXml, m_usObjectClassNamePart, usFORMNAME_CREATE, FALSE,
                                                "", nullptr),
                 "m_pFormAttrListContPart->ToXml");

  CATBoolean bExist = FALSE;
  CATListPtrKDNCatiaNodeForSync NodesWithoutDialogInfo;
  KDN_CHECK_HR(m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(
                   &bExist, &NodesWithoutDialogInfo, TRUE, FALSE),
               "m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
  CATUnicodeString usIdentifyingValue;
  KDN_CHECK_HR(m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&usIdentifyingValue),
               "m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");
  for (int i = 1; i <= NodesWithoutDialogInfo.Size(); i++) {
    KDNCatiaNodeForSync* pCurrentCatiaNodeForSync = NodesWithoutDialogInfo[i];
    KDN_CHECK_ASSERT(pCurrentCatiaNodeForSync != NULL);
    CATUnicodeString usValue;
    const HRESULT hrValue = pCurrentCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&usValue);
    if (FAILED(hrValue)) {
      AuxActReport(hrValue, "pCurrentCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");
      continue;
    }
    if (usValue == usIdentifyingValue) pCurrentCatiaNodeForSync->SetDialogXmlStrings(usDialogXml, usPartDialogXml);
    else *pbRemainingNodesExist = TRUE;
  }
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

HRESULT KDNAuxNodeCreateDialog::CorrespondingPartChoiceApplies(unsigned char* pbApplies) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::CorrespondingPartChoiceApplies");
  KDN_CHECK_ASSERT(pbApplies != NULL);
  unsigned char bRelatedPartExists = FALSE;
  AuxActReport(RelatedPdmPartNodeExists(&bRelatedPartExists), "RelatedPdmPartNodeExists");
  CATUnicodeString usContext;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  AuxActReport(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usContext),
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

    // The synchronisation data go with the successor.
    AuxActReport(pNewAuxNodeCreateDialog->SetCatiaNodeForSyncPtr(s_AuxPassCaller, m_pCatiaNodeForSync),
                 "pNewAuxNodeCreateDialog->SetCatiaNodeForSyncPtr");
    KDN_CHECK_HR_THROW(pNewAuxNodeCreateDialog->SetSynchronizeInformation(m_spISynchronizePartManager, NULL_var),
                       "PassSyncDataToNewDialog");
    KDNSchemaForm* pSavedSchemaForm = nullptr;
    const HRESULT hrSaved = GetSavedSchemaFormPtr(&pSavedSchemaForm);
    if (SUCCEEDED(hrSaved) && pSavedSchemaForm)
      AuxActReport(pNewAuxNodeCreateDialog->SaveSchemaFormPtr(pSavedSchemaForm),
                   "pNewAuxNodeCreateDialog->SaveSchemaFormPtr");
    else KDNErrorUtil::ForgetError(hrSaved);
    pNewAuxNodeCreateDialog->SetCorrespondingPartSelectedIndex(s_AuxPassCaller,
                                                               GetCorrespondingPartSelectedIndex(s_AuxPassCaller));
    if (pNewAuxNodeCreateDialog->m_usInternalClassName == "")
      pNewAuxNodeCreateDialog->m_usInternalClassName = m_usInternalClassName;
    pNewAuxNodeCreateDialog->m_bInitialCorrespondingPartSelection = m_bInitialCorrespondingPartSelection;

    KDNSchemaForm* pSchemaForm = dynamic_cast<KDNSchemaForm*>(pPrimarySchemaForm);
    KDNSchemaForm* pSchemaForm2 = dynamic_cast<KDNSchemaForm*>(pSecondarySchemaForm);
    KDN_CHECK_HR_THROW(pNewAuxNodeCreateDialog->Build(pSchemaForm, TRUE, spPrimaryDlgAttrVals, spPrimaryCtrlAttrVals,
                                                      nullptr, nullptr, pSchemaForm2, spSecondaryDlgAttrVals,
                                                      spSecondaryCtrlAttrVals),
                       "pNewAuxNodeCreateDialog->Build");
    if (m_bInUpdateAfterQuery) pNewAuxNodeCreateDialog->m_bInUpdateAfterQuery = false;
    pNewAuxNodeCreateDialog->SetVisibility(CATDlgShow);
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
