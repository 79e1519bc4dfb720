// The attribute dialog of a new PDM item during a part synchronisation: its
// build from the synchronisation's forms and the answer handed back.

#include "CATError.h"
#include "KDNAttributeValuesContainer.h"
#include "CATIProduct.h"
#include "KDNTransactionStatus.h"
#include "KDNDialogElementContainer.h"
#include "KDNSpecialAttrType.h"
#include "KDNMessageUtil.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "CATFrmWindow.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNLoadManager.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"
#include "CATDlgCombo.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNUserInterfaceUtil.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"

HRESULT KDNCreateClassAttrsDialog::CheckPartNumberAgainstParents(KDNSynchronizePartState* pState) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CheckPartNumberAgainstParents");
  KDN_CHECK_ASSERT(pState != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // The parents of the product whose file the server asked for: the
  // nearest one that counts and the direct one.
  unsigned char bNeedsToBeUploaded = FALSE;
  CATUnicodeString usUploadPartNumber;
  CATIProduct_var spIProductOnUpload;
  const HRESULT hrUpload = pState->PsnNodeFileNeedsToBeUploaded(&bNeedsToBeUploaded, &usUploadPartNumber,
                                                                &spIProductOnUpload);
  KDNErrorUtil::ForgetError(hrUpload);
  if (FAILED(hrUpload) || !spIProductOnUpload) KDN_RETURN_OK;
  KDNIPsnNode_var spIPsnNode(spIProductOnUpload);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATUnicodeString ParentPartNumbers;
  for (CATBoolean bConsiderNodeBehavior : {TRUE, FALSE}) {
    CATIProduct_var spIProductOnFather;
    const HRESULT hrFather = spIPsnNode->GetFatherProduct(&spIProductOnFather, bConsiderNodeBehavior, FALSE);
    KDNErrorUtil::ForgetError(hrFather);
    // An empty part number names no parent: an empty field is not refused.
    if (SUCCEEDED(hrFather) && !!spIProductOnFather && spIProductOnFather->GetPartNumber() != "")
      ParentPartNumbers.Append(spIProductOnFather->GetPartNumber());
  }
  if (ParentPartNumbers.Size() == 0) KDN_RETURN_OK;
  CATListPtrKDNDialogElementContainer Fields;
  const HRESULT hrFields =
      m_pFormAttrListCont->GetSpecialDialogElements(KDN_SPECIALATTR_PARTNUMBER, TRUE, &Fields, CATUnicodeString(), FALSE);
  if (FAILED(hrFields)) {
    KDNErrorUtil::ForgetError(hrFields);
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= Fields.Size(); i++) {
    KDNDialogElementContainer* pField = Fields[i];
    if (!pField || ParentPartNumbers.Locate(pField->GetValue()) <= 0) continue;
    KDN_RETURN_ERROR(KDNMessageUtil::AttributeValueEqualToParentPartNumberError(pField->GetName(), pField->GetValue()));
  }
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::PerformSyncAnswer(const CATListValCATUnicodeString& AttrNamesList,
                                                     const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                     unsigned char* pOriginalContinueProcessingFailed) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformSyncAnswer");
  m_bHandedOverToAuxiliaryDialog = FALSE;
  // Without the current state the answer has nowhere to go: raised.
  KDNSynchronizePartState* pState = nullptr;
  KDN_CHECK_HR_THROW(m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(
                         &pState, TRUE, "KDNCreateClassAttrsDialog::PerformCreate"),
                     "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(pState != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont);
  KDN_CHECK_HR(CheckPartNumberAgainstParents(pState), "CheckPartNumberAgainstParents");
  if (m_CreationType == REGISTER_CATIA_FILE) {
    // The forms as dialog XML (each value escaped once) on the nodes; the
    // next request carries them.
    KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE, ""),
                 "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_HR(WriteDialogXmlStringsToSynchronizePartState(), "WriteDialogXmlStringsToSynchronizePartState");
    // Outside the BOM part structure the part's auxiliary files without an
    // answer are asked for first: the next one's dialog takes over.
    if (!KDNPdmSessionUtil::UseBomPartStructure() ||
        (KDNPdmSessionUtil::UseNonBom3DCadDocs() && !pState->UseBomPartStructure())) {
      unsigned char bAuxiliaryDialogOpened = FALSE;
      KDN_CHECK_HR(OpenNextAuxiliaryNodeDialog(&bAuxiliaryDialogOpened), "OpenNextAuxiliaryNodeDialog");
      if (bAuxiliaryDialogOpened) KDN_RETURN_OK;
    }
    // The state takes the entered part number in place of a temporary one.
    const CATUnicodeString usStatePartNumber = pState->GetPartNumber();
    const CATUnicodeString usNewCatiaPartNumber = KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE);
    KDN_TRACE("usNewCatiaPartNumber:'", usNewCatiaPartNumber, "'");
    if (usStatePartNumber == usNewCatiaPartNumber || usStatePartNumber.SearchSubString("Drawing") == 0) {
      const int iAttrNo = AttrNamesList.Locate(KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue());
      if (iAttrNo > 0) {
        KDN_CHECK_ASSERT(iAttrNo <= AttrValuesList.Size());
        KDNAttributeValuesContainer* pAttrValCont = AttrValuesList[iAttrNo];
        KDN_CHECK_ASSERT(pAttrValCont != NULL);
        CATUnicodeString usEnteredPartNumber;
        pAttrValCont->GetAttributeValue(&usEnteredPartNumber);
        pState->SetPartNumber(usEnteredPartNumber);
      }
    }
    pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  } else {
    // The values as the user reads them: the request escapes them.
    CATListValCATUnicodeString AttrNames, AttrValues;
    KDN_CHECK_HR(m_pFormAttrListCont->GetDialogAttributeValues(&AttrNames, &AttrValues),
                 "m_pFormAttrListCont->GetDialogAttributeValues");
    KDN_CHECK_HR(m_spISynchronizePartManager->SetDialogFromUserAttributes(AttrNames, AttrValues),
                 "m_spISynchronizePartManager->SetDialogFromUserAttributes");
  }
  return ContinueSynchronization(pOriginalContinueProcessingFailed);
}

HRESULT KDNCreateClassAttrsDialog::ContinueSynchronization(unsigned char* pOriginalContinueProcessingFailed) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::ContinueSynchronization");
  KDN_CHECK_ASSERT(pOriginalContinueProcessingFailed != NULL);
  *pOriginalContinueProcessingFailed = FALSE;
  // Whether the window in front shows a drawing, as the user pressed OK.
  unsigned char bIsCatDrawingWindow = FALSE;
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  if (SUCCEEDED(hrWindow) && pFrmWindow)
    KDN_CHECK_HR_TRACE_FORGET(KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bIsCatDrawingWindow),
                              "KDNInfoUtil::IsCatDrwWindow");
  else
    KDNErrorUtil::ForgetError(hrWindow);
  // An update that duplicates a part runs the post-update actions; the
  // continuation may run the whole remaining update.
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
    KDN_CHECK_HR(spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTargetPart, nullptr, nullptr),
                 "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spSourcePart && !!spSourceFile)
      KDN_CHECK_HR(KDNGlobVarsUtil::SetPerformPostUpdateActions(TRUE), "KDNGlobVarsUtil::SetPerformPostUpdateActions");
  }
  // The run may release the manager's other holders.
  const KDNISynchronizePartManager_var spISynchronizePartManager = m_spISynchronizePartManager;
  // The answer is in CATIA before the run goes on: the run reads the
  // documents' properties and saves them. The drawing the answer registers
  // is uploaded with it: it counts as modified (no other document is
  // touched, and a refused answer has left it as it was).
  if (CATDocument* pDrawing = GetDialogDrawingDocument()) {
    unsigned char bModified = FALSE;
    KDN_CHECK_HR_TRACE_FORGET(KDNDocUtil::DocumentIsModifiedInSession(pDrawing, &bModified),
                              "KDNDocUtil::DocumentIsModifiedInSession");
    KDN_TRACE("drawing is modified ? -> '", static_cast<int>(bModified), "'");
    if (!bModified) KDNDocUtil::SetDirty(TRUE, pDrawing);
  }
  WriteAcceptedValuesIntoCatia();
  // The run reports a failed continuation itself (its messages, the update
  // dialog): told that the caller does, it would drop them, and on the
  // road of another part's failure below nothing would tell the user why.
  const HRESULT hrContinue = ResumeSynchronization();
  // A failed continuation of the drawing in front or of the part the run
  // works on is this dialog's to report; any other part gets its dialog
  // again.
  unsigned char bIsCurrentlyProcessedPartNumber = FALSE;
  KDN_CHECK_HR_TRACE_FORGET(CheckIsCurrentlyProcessedPartNumber(&bIsCurrentlyProcessedPartNumber),
                            "'CheckIsCurrentlyProcessedPartNumber' not successful !");
  const bool bSimpleErrorHandling = bIsCatDrawingWindow || bIsCurrentlyProcessedPartNumber;
  KDN_TRACE("bIsCatDrawingWindow:", static_cast<int>(bIsCatDrawingWindow), ", bIsCurrentlyProcessedPartNumber:",
            static_cast<int>(bIsCurrentlyProcessedPartNumber), " -> bSimpleErrorHandling:",
            bSimpleErrorHandling ? 1 : 0);
  if (bSimpleErrorHandling) {
    KDN_TRACE("simple error handling");
    KDN_CHECK_HR(hrContinue, "m_spISynchronizePartManager->ContinueProcessing");
    KDN_RETURN_OK;
  }
  KDN_TRACE("non-simple error handling");
  if (SUCCEEDED(hrContinue)) KDN_RETURN_OK;
  *pOriginalContinueProcessingFailed = TRUE;
  if (KDNPdmSessionUtil::UseBomPartStructure())
    KDN_CHECK_HR(hrContinue, "m_spISynchronizePartManager->ContinueProcessing");
  KDN_TRACE("m_spISynchronizePartManager->ContinueProcessing not successful, trying again with dialogs");
  KDNErrorUtil::ForgetError(hrContinue);
  // The duplicate's step counts as failed; without update context there is
  // no duplicate.
  if (!!spIPdmUpdCtx) KDN_CHECK_HR(DoDuplicateStuff(FALSE), "DoDuplicateStuff");
  ReqDelDestrWrapper();
  if (!spISynchronizePartManager) KDN_RETURN_OK;
  KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ShowCreateDialogAgain(),
                            "m_spISynchronizePartManager->ShowCreateDialogAgain");
  KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->ContinueProcessing(FALSE),
                            "m_spISynchronizePartManager->ContinueProcessing");
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::WriteDialogXmlStringsToSynchronizePartState() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::WriteDialogXmlStringsToSynchronizePartState");
  if (!m_spISynchronizePartManager) {
    KDN_TRACE("KDNCreateClassAttrsDialog::WriteDialogXmlStringsToSynchronizePartState "
              "-> m_spISynchronizePartManager == NULL_var");
    KDN_RETURN_OK;
  }
  CATUnicodeString usFormXml, usPartFormXml;
  KDN_CHECK_HR(ToXml(&usFormXml, &usPartFormXml), "ToXml");
  const bool bBomCase = KDNPdmSessionUtil::UseBomPartStructure() &&
                        (!KDNPdmSessionUtil::UseNonBom3DCadDocs() ||
                         m_spISynchronizePartManager->CurrentSynchronizePartStateUsesBomPartStructure());
  if (bBomCase) {
    // The first auxiliary node takes the dialog's own form, the main (part)
    // node the part form; without auxiliary node the main node takes both,
    // the part form first.
    KDNMainPsnNodeForSync* pCurrentMainPsnNodeForSync = nullptr;
    CATListPtrKDNCatiaNodeForSync *pAuxPsnNodes = nullptr, *pAuxDrwNodes = nullptr, *pAuxCatalogNodes = nullptr,
                                  *pAuxCATProcessNodes = nullptr;
    KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrs(&pCurrentMainPsnNodeForSync, &pAuxPsnNodes,
                                                                            &pAuxDrwNodes, &pAuxCatalogNodes,
                                                                            &pAuxCATProcessNodes, TRUE),
                 "m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrs");
    if (pCurrentMainPsnNodeForSync)
      KDN_CHECK_HR(pCurrentMainPsnNodeForSync->Print(), "pCurrentMainPsnNodeForSync->Print");
    const auto Size = [](const CATListPtrKDNCatiaNodeForSync* pList) { return pList ? pList->Size() : 0; };
    KDN_TRACE("aux psn nodes:", Size(pAuxPsnNodes), ", aux drw nodes:", Size(pAuxDrwNodes),
              ", aux catalog nodes:", Size(pAuxCatalogNodes), ", aux CATProcess nodes:", Size(pAuxCATProcessNodes));
    if (KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
      KDN_TRACE("removing non-BOM PSN nodes for sync (not drawing nodes), "
                "they will be dealt with in a later 'SynchronizePart' call");
      pAuxPsnNodes = nullptr;
    }
    bool bAuxNodeReceived = false;
    for (CATListPtrKDNCatiaNodeForSync* pList : {pAuxPsnNodes, pAuxDrwNodes, pAuxCatalogNodes, pAuxCATProcessNodes}) {
      if (Size(pList) == 0) continue;
      if (KDNCatiaNodeForSync* pAuxNode = (*pList)[1]) {
        pAuxNode->SetDialogXmlString(usFormXml);
        bAuxNodeReceived = true;
      }
      break;
    }
    if (pCurrentMainPsnNodeForSync) {
      if (bAuxNodeReceived)
        pCurrentMainPsnNodeForSync->SetDialogXmlString(usPartFormXml);
      else
        pCurrentMainPsnNodeForSync->SetDialogXmlStrings(usPartFormXml, usFormXml);
    }
    KDN_RETURN_OK;
  }
  // The node without answer takes the dialog's own form first, the part
  // form second; the like nodes of the part take the same.
  const auto SetStrings = [&](KDNCatiaNodeForSync* pNode) {
    if (usPartFormXml == "")
      pNode->SetDialogXmlString(usFormXml);
    else
      pNode->SetDialogXmlStrings(usFormXml, usPartFormXml);
  };
  KDNCatiaNodeForSync* pCurrentCatiaNodeForSync = nullptr;
  const HRESULT hrNode =
      m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pCurrentCatiaNodeForSync, FALSE, FALSE);
  KDNErrorUtil::ForgetError(hrNode);
  if (SUCCEEDED(hrNode) && pCurrentCatiaNodeForSync) {
    SetStrings(pCurrentCatiaNodeForSync);
    CATBoolean bRemainingNodesExist = FALSE;
    KDN_CHECK_HR(CopyDialogInformation(pCurrentCatiaNodeForSync, &bRemainingNodesExist), "CopyDialogInformation");
    KDN_TRACE("bRemainingNodesExist:'", static_cast<int>(bRemainingNodesExist), "'");
    KDN_RETURN_OK;
  }
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  const HRESULT hrOwn =
      GetCatiaNodeForSyncPtr("KDNCreateClassAttrsDialog::WriteDialogXmlStringsToSynchronizePartState", &pCatiaNodeForSync);
  KDNErrorUtil::ForgetError(hrOwn);
  if (FAILED(hrOwn) || !pCatiaNodeForSync) {
    KDN_TRACE("'GetCatiaNodeForSyncPtr' not successful!");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(pCatiaNodeForSync->Print(), "pCatiaNodeForSync->Print");
  SetStrings(pCatiaNodeForSync);
  KDN_RETURN_OK;
}
