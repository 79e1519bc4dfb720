// The attribute dialog of a part synchronisation: replaced by a dialog
// filled from a PDM part, and its forms filled from PDM nodes.

#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNWarning.h"

// Swaps the open attribute dialog for a new one and decides which of the two goes on.
// UpdateFromPdmNodeAtSync supplies the steps as functions, MakeReplacement runs them inside one
// try block, and FinishReplacement either shows the new dialog and ends this one or drops the
// half-made one. The returned pointer is the dialog that stands, so a result equal to this means
// that no replacement took place. UpdateFromPdmNodes fills a dialog's file form and part form and
// is also run on the new dialog during the build.
KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::FinishReplacement(KDNSyncToPdmAttrsDialog* pNewDialog,
                                                                    bool bBuilt, bool bErrorShown) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::FinishReplacement");
  if (bBuilt && pNewDialog && !pNewDialog->IsBeingDestroyed()) {
    // The server's forms move over before this dialog asks for its own end, so the new one does
    // not depend on a dialog that is going away.
    PassServerSchemaFormsTo(pNewDialog);
    pNewDialog->SetVisibility(CATDlgShow);
    ReqDelDestrWrapper();
    return pNewDialog;
  }
  // Nobody may be left waiting for a dialog that is gone: this one stays
  // with the values entered, the half-made one ends unshown.
  if (pNewDialog && !pNewDialog->IsBeingDestroyed()) pNewDialog->RequestDelayedDestruction();
  // MakeReplacement has already prompted a caught error; a second message for the same failure is
  // spared.
  if (bErrorShown) return this;
  CATError* pWarning = new KDNWarning("KDNSyncToPdmAttrsDialog.ReplacementNotBuilt", "KDNUserMessages");
  KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pWarning), "KDNPromptUtil::PromptKdnMessage");
  // Gives back the reference held since the new above, once the prompt is done.
  pWarning->Release();
  return this;
}

// Makes the new dialog in a fixed order: iBeforeDialog, creation, the CATIA node, iPrepare, the
// selected entry and saved form, then iBuild. A throw in any of these steps is prompted and counts
// as not built, so the caller gets this dialog back.
KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::MakeReplacement(
    const CATUnicodeString& usCaller, const std::function<void(KDNCreateClassAttrsDialog*)>& iPrepare,
    const std::function<HRESULT(KDNCreateClassAttrsDialog*)>& iBuild, const std::function<void()>& iBeforeDialog) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::MakeReplacement");
  // Kept outside the try block, so that a dialog created before a throw can still be ended by
  // FinishReplacement.
  KDNCreateClassAttrsDialog* pNewDialog = nullptr;
  bool bBuilt = false, bErrorShown = false, bStandIn = false;
  CATTry {
    if (iBeforeDialog) iBeforeDialog();
    pNewDialog = NewStandInForPartChoice(usCaller);
    bStandIn = pNewDialog != nullptr;
    if (!pNewDialog)
      pNewDialog = new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, usCaller,
                                                 GetPdmUpdateContextIntf());
    KDN_CHECK_ASSERT_THROW(pNewDialog != NULL);
    pNewDialog->m_bCreatedForTheFirstTime = FALSE;
    KDN_CHECK_HR_TRACE_FORGET(pNewDialog->SetCatiaNodeForSyncPtr(usCaller, m_pCatiaNodeForSync),
                              "pNewDialog->SetCatiaNodeForSyncPtr");
    // The synchronisation data first: the choice and the form of this
    // dialog go to a dialog that already knows its node and part.
    if (iPrepare) iPrepare(pNewDialog);
    pNewDialog->SetCorrespondingPartSelectedIndex(usCaller, GetCorrespondingPartSelectedIndex(usCaller));
    KDNSchemaForm* pSavedSchemaForm = nullptr;
    const HRESULT hrSaved = GetSavedSchemaFormPtr(&pSavedSchemaForm);
    if (SUCCEEDED(hrSaved) && pSavedSchemaForm)
      KDN_CHECK_HR_TRACE_FORGET(pNewDialog->SaveSchemaFormPtr(pSavedSchemaForm), "pNewDialog->SaveSchemaFormPtr");
    else
      KDNErrorUtil::ForgetError(hrSaved);
    const HRESULT hrBuild = iBuild(pNewDialog);
    bBuilt = SUCCEEDED(hrBuild);
    KDN_CHECK_HR_TRACE_FORGET(hrBuild, "pNewDialog->Build");
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    bBuilt = false;
    bErrorShown = true;
  }
  CATCatchOthers {
    PromptCaughtDialogError(nullptr);
    bBuilt = false;
    bErrorShown = true;
  }
  CATEndTry;
  if (bStandIn) StandInOfPartChoice(pNewDialog, bBuilt && pNewDialog && !pNewDialog->IsBeingDestroyed());
  return FinishReplacement(pNewDialog, bBuilt, bErrorShown);
}

KDNCreateClassAttrsDialog* KDNSyncToPdmAttrsDialog::NewStandInForPartChoice(const CATUnicodeString&) {
  return nullptr;
}

// Called just for a dialog that came from NewStandInForPartChoice, with true when it was built and
// is still alive. Nothing needs doing here.
void KDNSyncToPdmAttrsDialog::StandInOfPartChoice(KDNSyncToPdmAttrsDialog*, bool) {}

// Takes over a part that is already known, as if the query had found it. *ppStanding is set to
// this dialog at the start, so it is valid even when the indices cannot be read; the caller has to
// go on with that dialog.
HRESULT KDNSyncToPdmAttrsDialog::TakeCorrespondingPartOfBuild(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                              KDNSyncToPdmAttrsDialog** ppStanding) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::TakeCorrespondingPartOfBuild");
  KDN_CHECK_ASSERT(ppStanding != NULL);
  *ppStanding = this;
  int iQueryIndex = -1;
  KDN_CHECK_HR(GetRelevantIndicesForSelectCorrespondingPart(nullptr, nullptr, nullptr, &iQueryIndex, nullptr, nullptr),
               "GetRelevantIndicesForSelectCorrespondingPart");
  // The query entry must be selected before the replacement is made, because MakeReplacement
  // copies the selected index to the new dialog.
  SetCorrespondingPartSelectedIndex("UpdateCurrentSynchronizePartState / spIPdmNodeOnPartForNewDialog", iQueryIndex);
  *ppStanding = UpdateFromPdmNodeAtSync(spIPdmNodeOnPart, NULL_var);
  KDN_RETURN_OK;
}

KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                                          const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync");
  const CATUnicodeString usCaller = "KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync";
  // The part chosen for the file is remembered for the next dialog, before
  // the replacement is made.
  const auto RememberPart = [&]() {
    // Without a part there is nothing to remember, and the update context is then not required
    // either.
    if (!spIPdmNodeOnPart) return;
    const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
    // This runs inside MakeReplacement's try block: a missing context is prompted there, no dialog
    // is created, and this one stays.
    KDN_CHECK_VAR_THROW(spIPdmUpdCtx);
    CATUnicodeString usFileIdString;
    if (m_pCatiaNodeForSync)
      KDN_CHECK_HR_TRACE_FORGET(m_pCatiaNodeForSync->GetCatiaFileIdString(&usFileIdString),
                                "m_pCatiaNodeForSync->GetCatiaFileIdString");
    // The part's key is stored under the file's id, so a file without an id leaves no entry.
    if (usFileIdString != "")
      KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, usFileIdString,
                                                        spIPdmNodeOnPart->GetPdmKey()),
                                "spIPdmUpdCtx->SetNvAttr");
  };
  const auto HandOverSyncData = [&](KDNCreateClassAttrsDialog* pNewDialog) {
    // A failure here throws instead of being traced, which stops a dialog without its
    // synchronisation data from being built and shown.
    KDN_CHECK_HR_THROW(pNewDialog->SetSynchronizeInformation(m_spISynchronizePartManager, spIPdmNodeOnPart),
                       "pNewDialog->SetSynchronizeInformation");
  };
  KDNSyncToPdmAttrsDialog* pStanding = MakeReplacement(usCaller, HandOverSyncData, [&](KDNCreateClassAttrsDialog* pNewDialog) {
    KDNSchemaForm *pSchemaForm = nullptr, *pSchemaForm2 = nullptr;
    unsigned char bRetrievedFromServer = FALSE;
    KDNINodeAttributes_var spDlgValues, spCtrlValues, spDlgValues2, spCtrlValues2;
    // A failure is just traced; the build goes on with whatever forms and values were returned.
    KDN_CHECK_HR_TRACE_FORGET(GetDialogInformation("UpdateFromPdmNode", m_usInternalClassName, m_usInternalClassName2,
                                                   &pSchemaForm, &bRetrievedFromServer, &spDlgValues, &spCtrlValues,
                                                   &pSchemaForm2, &spDlgValues2, &spCtrlValues2),
                              "GetDialogInformation");
    // Forms made from a server answer belong to the new dialog.
    if (bRetrievedFromServer) pNewDialog->KeepServerSchemaForms(pSchemaForm, pSchemaForm2);
    // A drawing keeps the part form of this dialog when the server sent none.
    if (!bRetrievedFromServer && KDNPdmSessionUtil::UseBomPartStructure() && GetDialogCatiaNodeForSync() &&
        !!GetDialogCatiaNodeForSync()->GetDrwDoc() && !pSchemaForm2 && m_pSchemaFormFromServer2)
      pSchemaForm2 = m_pSchemaFormFromServer2;

    const HRESULT hrBuild = pNewDialog->Build(pSchemaForm, bRetrievedFromServer, spDlgValues, spCtrlValues, nullptr,
                                              nullptr, pSchemaForm2, spDlgValues2, spCtrlValues2);
    // This dialog is the source of the copy, so the step belongs in the build, while this dialog
    // is still in place.
    KDN_CHECK_HR_TRACE_FORGET(pNewDialog->CopyFormAttrListContainers(this, spIPdmNodeOnFile, spIPdmNodeOnPart),
                              "pNewDialog->CopyFormAttrListContainers");
    // Shown once built, then filled from the file's PDM node.
    if (SUCCEEDED(hrBuild) && !pNewDialog->IsBeingDestroyed()) pNewDialog->SetVisibility(CATDlgShow);
    // Runs after the copy, so the values of the file's PDM node are the last to be written. The
    // part is passed as null, which leaves the part form untouched.
    if (SUCCEEDED(hrBuild) && !!spIPdmNodeOnFile)
      KDN_CHECK_HR_TRACE_FORGET(pNewDialog->UpdateFromPdmNodes(spIPdmNodeOnFile, NULL_var),
                                "pNewDialog->UpdateFromPdmNodes");
    return hrBuild;
  }, RememberPart);
  // After a failure this dialog stands and the member keeps its value, so it does not come to
  // point at its own dialog.
  if (pStanding != this) m_pNewSyncToPdmAttrsDialog = pStanding;
  return pStanding;
}

// Either node may be null and is then skipped. The file form is filled first, and a failure there
// returns before the part form is touched.
HRESULT KDNSyncToPdmAttrsDialog::UpdateFromPdmNodes(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                                    const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::UpdateFromPdmNodes");
  if (!!spIPdmNodeOnFile) {
    const KDNINodeAttributes_var spINodeAttributesOnFile(spIPdmNodeOnFile);
    // The attributes are another interface of the same node; a node that does not offer it yields
    // a null handle and fails here.
    KDN_CHECK_VAR(spINodeAttributesOnFile);
    KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributesOnFile, m_pFormAttrListCont, FALSE, CATUnicodeString()),
                 "FillDialogWithPdmNodeValues");
  }
  if (!spIPdmNodeOnPart) KDN_RETURN_OK;
  // A dialog may have a file form alone, so a part node without a part form is ignored with
  // success.
  if (!m_pFormAttrListContPart) {
    KDN_TRACE("no part form: the part node fills nothing");
    KDN_RETURN_OK;
  }
  const KDNINodeAttributes_var spINodeAttributesOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spINodeAttributesOnPart);
  KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributesOnPart, m_pFormAttrListContPart, FALSE, CATUnicodeString()),
               "FillDialogWithPdmNodeValues");
  KDN_RETURN_OK;
}
