// The attribute dialog of a part synchronisation: the part choices that
// replace it (a new part of a class, no part), the node's part record and
// "includePart" kept in line, and a field change sent to the server with
// its loop guard and the server's action of the chosen corresponding part.

#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNInformation.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNSynchronizePartState.h"
#include "KDNWarning.h"

namespace {

// An update-information attribute, empty when it cannot be read.
CATUnicodeString SyncActUpdInfo(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usName) {
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr(usName, &usValue);
  // A read that fails and an attribute that is empty look the same to callers.
  // CheckCurrentActionFromServer takes both as "no new action", and the callback takes both as
  // "not switched off".
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetUpdInfoAttr");
    return CATUnicodeString();
  }
  return usValue;
}

}  // namespace

// Returns the dialog that stands for the node after the choice: the replacement, or this dialog
// when none took its place. A caller has to go on with the returned pointer.
KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType(const CATUnicodeString& usPartClass) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType");
  KDNSyncToPdmAttrsDialog* pStanding = ReplaceForPartChoice(usPartClass, false);
  // The member is set just when another dialog took over. If this dialog stays, the member keeps
  // what it held, so it does not come to point at its own owner.
  if (pStanding != this) m_pCreateNewPartDialog = pStanding;
  return pStanding;
}

KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::SetNoCorrespondingPart() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetNoCorrespondingPart");
  KDNSyncToPdmAttrsDialog* pStanding = ReplaceForPartChoice(CATUnicodeString(), true);
  if (pStanding != this) m_pNewSyncToPdmAttrsDialog = pStanding;
  return pStanding;
}

// The common path of both part choices. It hands MakeReplacement two callbacks: Prepare brings the
// part records and the new dialog's synchronisation data in line with the choice, and the second
// one builds the forms from what the server gave this dialog. With bNoPart the class passed in is
// empty, which also becomes the class written to the part record.
KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::ReplaceForPartChoice(const CATUnicodeString& usPartClass,
                                                                       bool bNoPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::ReplaceForPartChoice");
  const CATUnicodeString usCaller = bNoPart ? "KDNSyncToPdmAttrsDialog::SetNoCorrespondingPart"
                                            : "KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType";
  const auto Prepare = [&](KDNCreateClassAttrsDialog* pNewDialog) {
    pNewDialog->m_usInternalClassName2 = usPartClass;
    // The old part is dropped through this dialog, which knows the node, and not through the new
    // one. The call also fails when there is no synchronisation manager at all, so a failure is
    // traced and forgotten and the choice goes on.
    const HRESULT hrRemove = RemoveExistingPartInformation(usPartClass, &m_spISynchronizePartManager);
    if (FAILED(hrRemove)) {
      KDN_TRACE("could not remove existing part information !");
      KDNErrorUtil::ForgetError(hrRemove);
    }
    // This step throws where its neighbours trace and go on: a dialog without its synchronisation
    // information cannot stand in for this one, and the callback returns nothing through which a
    // failure could be reported.
    KDN_CHECK_HR_THROW(pNewDialog->SetSynchronizeInformation(m_spISynchronizePartManager, NULL_var),
                       "pNewDialog->SetSynchronizeInformation");
    // For a new part the node's part record must carry the chosen class too.
    // RemoveExistingPartInformation changes a record just when its PDM node exists, so a record
    // that was already without one gets its class here.
    if (!bNoPart && !!m_spISynchronizePartManager) {
      KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
      const HRESULT hrNode = GetNodeToWorkOn(&pCatiaNodeForSync);
      KDN_CHECK_HR_TRACE_FORGET(hrNode, "GetNodeToWorkOn");
      if (SUCCEEDED(hrNode) && pCatiaNodeForSync)
        KDN_CHECK_HR_TRACE_FORGET(pCatiaNodeForSync->UpdatePartPdmNodeClass(usPartClass),
                                  "pCatiaNodeForSync->UpdatePartPdmNodeClass");
    }
  };
  // Build's second argument is TRUE just when the server gave no file form. A new part without a
  // server part form passes null for that form, while "no part" passes null for the form and for
  // both sets of part values, even if this dialog still holds them.
  return MakeReplacement(usCaller, Prepare, [&](KDNCreateClassAttrsDialog* pNewDialog) {
    // The synchronisation data may have named the node's part class again.
    if (bNoPart) pNewDialog->m_usInternalClassName2 = "";
    // The forms this dialog was built with go on: the file form, and for a
    // new part class the part form the server gave with its values (without
    // one the new class's own form); no part, no part form.
    const HRESULT hrBuild =
        pNewDialog->Build(m_pSchemaFormFromServer, m_pSchemaFormFromServer ? FALSE : TRUE,
                          m_spINodeAttributesOnDlgAttrValueObjFromServer,
                          m_spINodeAttributesOnCtrlAttrValueObjFromServer, nullptr, nullptr,
                          bNoPart ? nullptr : m_pSchemaFormFromServer2,
                          bNoPart ? KDNINodeAttributes_var() : m_spINodeAttributesOnDlgAttrValueObjFromServer2,
                          bNoPart ? KDNINodeAttributes_var() : m_spINodeAttributesOnCtrlAttrValueObjFromServer2);
    // Without a node the values typed so far were saved for no file: the
    // dialog standing in takes them over from this one.
    if (SUCCEEDED(hrBuild) && !m_spISynchronizePartManager && !m_pCatiaNodeForSync)
      KDN_CHECK_HR_TRACE_FORGET(pNewDialog->CopyFormAttrListContainers(this, NULL_var, NULL_var),
                                "pNewDialog->CopyFormAttrListContainers");
    // The values are copied after a successful build, since the form containers they go into have
    // to exist by then. A failed copy is traced and does not change the result, which is that of
    // Build alone.
    return hrBuild;
  });
}

// Resets the node's part record to "not in PDM" with the given class. Having nothing to reset (no
// state, no node or no part record) counts as success; a null manager, a failed search for the
// node and a failed status change are failures. The manager handle is read through the pointer and
// not changed.
HRESULT KDNSyncToPdmAttrsDialog::RemoveExistingPartInformation(
    const CATUnicodeString& usPartClass, KDNISynchronizePartManager_var* pspISynchronizePartManager) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::RemoveExistingPartInformation");
  KDN_CHECK_ASSERT(pspISynchronizePartManager != NULL);
  const KDNISynchronizePartManager_var spISynchronizePartManager = *pspISynchronizePartManager;
  if (!spISynchronizePartManager) {
    KDN_TRACE("m_spISynchronizePartManager == NULL_var -> returning");
    KDN_RETURN_FAIL;
  }
  KDNSynchronizePartState* pState = nullptr;
  // The state is used below just to print it before and after the change, yet without one the
  // method ends here with success and leaves the part record as it is.
  const HRESULT hrState = spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(
      &pState, TRUE, "KDNSyncToPdmAttrsDialog::RemoveExistingPartInformation");
  if (FAILED(hrState) || !pState) {
    KDNErrorUtil::ForgetError(hrState);
    KDN_RETURN_OK;
  }
  // The dialog's own node, else the manager's current one.
  KDNCatiaNodeForSync* pCatiaNodeForSync = m_pCatiaNodeForSync;
  // Falling back to the manager matters for a dialog that was not given a node of its own. Unlike
  // the lookups around it, a failure of this one is returned to the caller.
  if (!pCatiaNodeForSync)
    KDN_CHECK_HR(spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pCatiaNodeForSync, FALSE,
                                                                                          FALSE),
                 "m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo");
  if (!pCatiaNodeForSync) KDN_RETURN_OK;
  KDNPdmNodeForSync* pPartRecord = nullptr;
  // Of the node's records the part record alone is asked for; the other two outputs are passed as
  // null.
  const HRESULT hrRecord = pCatiaNodeForSync->GetPdmNodesForSync(&pPartRecord, nullptr, nullptr);
  if (FAILED(hrRecord) || !pPartRecord) {
    KDNErrorUtil::ForgetError(hrRecord);
    KDN_RETURN_OK;
  }
  KDN_TRACE("before:");
  KDN_CHECK_HR_TRACE_FORGET(pState->Print(FALSE), "pState->Print");
  // A record whose PDM node does not exist keeps its status and class. Otherwise the class passed
  // in replaces the old one: the new part's class after SetCreateNewPartOfType, an empty class
  // after SetNoCorrespondingPart.
  if (pPartRecord->PdmNodeExists())
    KDN_CHECK_HR(pPartRecord->SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usPartClass, "", NULL_var),
                 "pPartPdmNodeForSync->SetStatus");
  KDN_TRACE("after:");
  KDN_CHECK_HR_TRACE_FORGET(pState->Print(FALSE), "pState->Print");
  KDN_RETURN_OK;
}

// Writes the "includePart" value to the reference node where there is one, otherwise to the node
// given. The value must not be empty and the node must not be null.
HRESULT KDNSyncToPdmAttrsDialog::SetIncludePartInfo(const CATUnicodeString& usIncludePart,
                                                    KDNIPsnNode_var* pspIPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetIncludePartInfo");
  KDN_CHECK_ASSERT(usIncludePart != "");
  KDN_CHECK_ASSERT(pspIPsnNode != NULL);
  // Worked on as a copy of the handle: the switch to the reference node below does not change the
  // caller's node.
  KDNIPsnNode_var spIPsnNode = *pspIPsnNode;
  KDN_CHECK_VAR(spIPsnNode);
  KDNIPsnNode_var spIPsnNodeOnReference;
  // A failed search for the reference is traced and not returned, and the attribute then goes to
  // the given node. A search that succeeds without finding a reference ends the same way.
  const HRESULT hrRef = KDNPsnTreeUtil::GetReferencePsnNode(spIPsnNode, &spIPsnNodeOnReference, FALSE, TRUE, FALSE);
  if (FAILED(hrRef))
    KDN_CHECK_HR_TRACE_FORGET(hrRef, "KDNPsnTreeUtil::GetReferencePsnNode");
  else if (!!spIPsnNodeOnReference) spIPsnNode = spIPsnNodeOnReference;
  // A failed write is traced and the method still returns success, so its result does not tell the
  // caller whether the attribute was set.
  KDN_CHECK_HR_TRACE_FORGET(spIPsnNode->SetSyncInfoAttribute("includePart", usIncludePart),
                            "spIPsnNode->SetSyncInfoAttribute");
  KDN_RETURN_OK;
}

// Runs when a field of a watched form changes. It notes the changed field and its new value in the
// update information, lets the loop guard decide, adds the action of the chosen part and then lets
// the server's answer replace the dialog. The order counts, because each step reads what the one
// before it left in the update information or in the members.
void KDNSyncToPdmAttrsDialog::AttributeModifiedCallback(CATCommand* iSender, CATNotification* iNotification,
                                                        CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::AttributeModifiedCallback");
  // A dialog that has been replaced can still get notifications until it is really destroyed.
  // Handling them would start another replacement from a dialog that is on its way out.
  if (m_bRequestDelayedDestructionCalled || IsBeingDestroyed()) {
    KDN_TRACE("RequestDelayedDestruction has been called, not processing any more callbacks");
    return;
  }
  if (!iSender || !iNotification || !iData) {
    KDN_TRACE("AttributeModifiedCallback called with invalid parameters");
    return;
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  // Without an update context there is neither a place for the changed attribute nor a server
  // action to check, so the base class handles the change.
  if (!spIPdmUpdCtx) {
    KDNAttrsDialog::AttributeModifiedCallback(iSender, iNotification, iData);
    return;
  }
  // Just the exact text "false" switches the handling off. An attribute that is not set or cannot
  // be read comes back empty and lets the change through. WatchFormsFromNowOn sets it to "true"
  // once the forms are filled.
  if (SyncActUpdInfo(spIPdmUpdCtx, usUPDINFO_DLG_SRV_CB_ACTIVE) == "false") {
    KDN_TRACE("not active, returning.");
    return;
  }
  // Done before the loop guard, so OK and Apply become usable after a change even when the guard
  // then stops the server call.
  SetOKSensitivity(CATDlgEnable);
  SetAPPLYSensitivity(CATDlgEnable);
  // Errors thrown below end in a prompt to the user and do not leave the callback. The closing
  // trace after the block runs in either case.
  CATTry {
    CATUnicodeString usServerMethod, usAttrName, usAttrValue, usPrimaryClass, usSecondaryClass;
    KDNFormAttrListCont* pFormAttrListCont = nullptr;
    KDN_CHECK_HR_TRACE_FORGET(GetModifDlgAttrValInfo(iData, &usServerMethod, &pFormAttrListCont, &usAttrName,
                                                     &usAttrValue, &usPrimaryClass, &usSecondaryClass, TRUE),
                              "GetModifDlgAttrValInfo");
    KDN_TRACE("dlg upd proc (start) -> ");
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNSyncToPdmAttrsDialog::AttributeModifiedCallback (start)");
    KDN_TRACE("'", usAttrName, "' = '", usAttrValue, "', classes '", usPrimaryClass, "' '", usSecondaryClass, "'");
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "changedAttr", usAttrName),
                              "spIPdmUpdCtx->SetNvAttr");
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "newAttrVal", usAttrValue),
                              "spIPdmUpdCtx->SetNvAttr");
    CATBoolean bContinue = TRUE;
    KDN_CHECK_HR_TRACE_FORGET(CheckCurrentActionFromServer(usAttrName, usAttrValue, &bContinue),
                              "CheckCurrentActionFromServer");
    if (!bContinue) {
      KDN_TRACE("CheckCurrentActionFromServer -> returning.");
    } else {
      // The pair is stored when the change is let through, and the guard compares the next change
      // with it. It has to be set before the replacement, because PassSyncDataToNewDialog copies
      // it into the new dialog.
      m_usCurrentModifiedAttributeName = usAttrName;
      m_usCurrentModifiedAttributeValue = usAttrValue;
      // Must come before the server is asked: it puts the action of the chosen part next to the
      // changed attribute in the update information.
      const HRESULT hrAction = ProcessServerActionAndActionData(usAttrName);
      if (FAILED(hrAction)) {
        // The failure may have left no error object behind. An internal error is then made from
        // the name of the call, so that the prompt has something to show.
        CATError* pError = CATError::CATGetLastError(hrAction);
        if (!pError)
          pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "ProcessServerActionAndActionData",
                                                  __FILE__, __LINE__);
        PromptCaughtDialogError(pError);
      } else {
        // The dialog the server answers with stands for the node from now on.
        ReplaceFromServerAnswer("AttributeModified", usPrimaryClass, usSecondaryClass,
                                [&](KDNAttrsBaseDialog* pNew) {
                                  // The cast gives null when the answer is a dialog of another
                                  // type, and the member is then null as well. The action traced
                                  // here is read and not cleared; CheckCurrentActionFromServer
                                  // consumes it at the next change.
                                  m_pNewSyncToPdmAttrsDialog = dynamic_cast<KDNSyncToPdmAttrsDialog*>(pNew);
                                  KDN_TRACE("after server call: action from server:'",
                                            SyncActUpdInfo(spIPdmUpdCtx, usSRVCTRL_ACTION), "', data:'",
                                            SyncActUpdInfo(spIPdmUpdCtx, usSRVCTRL_ACTION_DATA), "'");
                                });
      }
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
  KDN_TRACE("dlg upd proc (end) -> ");
  spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNSyncToPdmAttrsDialog::AttributeModifiedCallback (end)");
}

// The loop guard. Say field F is set to "1" and the server answers with action A and data D. If F
// = "1" is reported again, A and D are new and the change goes on. If the server answers A and D
// once more and F = "1" comes a third time, nothing differs and *pbContinue becomes FALSE.
HRESULT KDNSyncToPdmAttrsDialog::CheckCurrentActionFromServer(const CATUnicodeString& usAttrName,
                                                              const CATUnicodeString& usAttrValue,
                                                              CATBoolean* pbContinue) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CheckCurrentActionFromServer");
  KDN_CHECK_ASSERT(pbContinue != NULL);
  *pbContinue = TRUE;
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) KDN_RETURN_OK;
  const CATUnicodeString usAction = SyncActUpdInfo(spIPdmUpdCtx, usSRVCTRL_ACTION);
  // Without a pending action the change goes on, and the remembered action and data stay as they
  // were, so the comparison can reach back over changes that brought no action.
  if (usAction == "") KDN_RETURN_OK;
  // A new action: consumed here.
  KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetUpdInfoAttr(usSRVCTRL_ACTION, ""), "spIPdmUpdCtx->SetUpdInfoAttr");
  const CATUnicodeString usActionData = SyncActUpdInfo(spIPdmUpdCtx, usSRVCTRL_ACTION_DATA);
  KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetUpdInfoAttr(usSRVCTRL_ACTION_DATA, ""), "spIPdmUpdCtx->SetUpdInfoAttr");
  // Compared before the two members are overwritten just below; after that the comparison would
  // find no difference at all.
  const bool bActionChanged = usAction != m_usActionFromServer || usActionData != m_usActionDataFromServer;
  m_usActionFromServer = usAction;
  m_usActionDataFromServer = usActionData;
  KDN_TRACE("action '", usAction, "', data '", usActionData, "', changed ", bActionChanged ? "yes" : "no");
  // The action and data, the field and its value must all be the same to stop. The same action for
  // another value, or for another field, is a new change and goes on.
  if (!bActionChanged && usAttrName == m_usCurrentModifiedAttributeName &&
      usAttrValue == m_usCurrentModifiedAttributeValue)
    *pbContinue = FALSE;
  KDN_RETURN_OK;
}

// Acts just when the changed field is the one for the corresponding part. It looks up the chosen
// value in the part data source and copies that value's action and action data into the update
// information.
HRESULT KDNSyncToPdmAttrsDialog::ProcessServerActionAndActionData(const CATUnicodeString& usAttrName) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::ProcessServerActionAndActionData");
  CATUnicodeString usFieldName, usFieldValue;
  KDNDialogElementContainer* pField = nullptr;
  if (m_pFormAttrListCont && SUCCEEDED(GetCorrespondingPartDlgElemCntPtr(&pField)) && pField) {
    usFieldName = pField->GetName();
    usFieldValue = pField->GetValue();
  }
  // A form without the field is a normal case here, so the error its lookup may leave is cleared.
  // Otherwise the callback could pick it up with CATGetLastError as the reason of a later failure.
  CATError::CATCleanLastError();
  // Both names must agree, and an empty field name, which also stands for "no such field", ends
  // the method with success.
  if (usFieldName == "" || usAttrName != usFieldName) KDN_RETURN_OK;
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDNSchemaDataSource* pDataSource = spIPdmUpdCtx->GetCorrespondingPartDataSourcePtr();
  KDN_CHECK_HR_TRACE_FORGET(PrintDataSourceInformation(pDataSource), "PrintDataSourceInformation");
  // The data source's values by name (a later value of a name stands for
  // it); the values stay the data source's, the table's entries are ours.
  const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableSchemaElementBasePtrValue ValuesHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iSize);
  // Frees the table's entries on each way out of the method, early returns included. The object is
  // declared after the table and is therefore destroyed before it, so the table still exists when
  // its entries are removed.
  struct EntriesFreed {
    CATHashTabKDNHashTableSchemaElementBasePtrValue& Ht;
    ~EntriesFreed() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&Ht, TRUE)); }
  } FreeEntries{ValuesHt};
  if (pDataSource)
    KDN_CHECK_HR_TRACE_FORGET(KDNSchemaUtil::DataSourceValueListToHashtable(pDataSource, &ValuesHt),
                              "KDNSchemaUtil::DataSourceValueListToHashtable");
  KDNSchemaElementBase* pElement = nullptr;
  // The key is the value the field shows. Without a data source the table is empty and the lookup
  // finds no element.
  const HRESULT hrValue = KDNHtUtil::GetValue(ValuesHt, usFieldValue, &pElement);
  KDN_CHECK_HR_TRACE_FORGET(hrValue, "KDNHtUtil::GetValue");
  // The table holds elements of the base type; one that is not a data source value gives null and
  // is passed over like a value that was not found.
  KDNSchemaDataSourceValue* pFound = SUCCEEDED(hrValue) ? dynamic_cast<KDNSchemaDataSourceValue*>(pElement) : nullptr;
  if (pFound) {
    // Stored under the same update-information name as the "changedAttr" and "newAttrVal" entries
    // the callback wrote, so the four belong to one change.
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "action", pFound->GetAction()),
                              "spIPdmUpdCtx->SetNvAttr");
    KDN_CHECK_HR_TRACE_FORGET(
        spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "actionData", pFound->GetActionData()),
        "spIPdmUpdCtx->SetNvAttr");
  }
  KDN_RETURN_OK;
}

// Hands this dialog's node, synchronisation data and loop-guard state to the dialog that replaces
// it. Just a null new dialog or a failed SetSynchronizeInformation makes it fail; the other steps
// are traced or forgotten.
HRESULT KDNSyncToPdmAttrsDialog::PassSyncDataToNewDialog(KDNSyncToPdmAttrsDialog* pNewDialog) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::PassSyncDataToNewDialog");
  KDN_CHECK_ASSERT(pNewDialog != NULL);
  static const CATUnicodeString usContext("KDNSyncToPdmAttrsDialog::PassSyncDataToNewDialog");
  // The new dialog is for the same node (handed first, so that it is the node
  // the new dialog asks) and finds its part in that node's records itself:
  // the server's answer may have changed it.
  KDN_CHECK_HR_TRACE_FORGET(pNewDialog->SetCatiaNodeForSyncPtr(usContext, m_pCatiaNodeForSync),
                            "pNewSyncToPdmAttrsDialog->SetCatiaNodeForSyncPtr");
  KDN_CHECK_HR(pNewDialog->SetSynchronizeInformation(m_spISynchronizePartManager, KDNIPdmNode_var()),
               "pNewSyncToPdmAttrsDialog->SetSynchronizeInformation");
  KDNSchemaForm* pSavedSchemaForm = nullptr;
  HRESULT hr = GetSavedSchemaFormPtr(&pSavedSchemaForm);
  if (SUCCEEDED(hr) && pSavedSchemaForm)
    KDN_CHECK_HR_TRACE_FORGET(pNewDialog->SaveSchemaFormPtr(pSavedSchemaForm), "pNewSyncToPdmAttrsDialog->SaveSchemaFormPtr");
  else
    KDNErrorUtil::ForgetError(hr);
  pNewDialog->SetCorrespondingPartSelectedIndex(usContext, GetCorrespondingPartSelectedIndex(usContext));
  // A class the new dialog already has wins. This dialog's class fills the gap, since DialogToXml
  // refuses an empty class.
  if (pNewDialog->m_usInternalClassName.GetLengthInChar() == 0) {
    KDN_TRACE("setting pNewSyncToPdmAttrsDialog->m_usInternalClassName to '", m_usInternalClassName, "'");
    pNewDialog->m_usInternalClassName = m_usInternalClassName;
  }
  // The loop guard has to live on in the new dialog. With these four left empty, a repeated answer
  // of the server would look like a new action there and start another round.
  pNewDialog->m_usCurrentModifiedAttributeName = m_usCurrentModifiedAttributeName;
  pNewDialog->m_usCurrentModifiedAttributeValue = m_usCurrentModifiedAttributeValue;
  pNewDialog->m_usActionFromServer = m_usActionFromServer;
  pNewDialog->m_usActionDataFromServer = m_usActionDataFromServer;
  KDN_RETURN_OK;
}
