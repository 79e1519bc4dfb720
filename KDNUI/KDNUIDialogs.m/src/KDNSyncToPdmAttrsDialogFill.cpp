// The attribute dialog of a part synchronisation: filled from PDM nodes,
// replaced by a dialog for a PDM part or for a new part class, and the
// values saved for its file.

#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSyncToPdmAttrsDialog.h"

namespace {

void SyncFillReport(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  KDNErrorUtil::ForgetError(hr);
}

// A replacement made but not shown ends with the dialog it was to replace.
void SyncFillEndUnshown(KDNSyncToPdmAttrsDialog* pDialog) {
  if (pDialog && !pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
}

}  // namespace

KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                                          const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync");
  const CATUnicodeString usCaller = "KDNSyncToPdmAttrsDialog::UpdateFromPdmNodeAtSync";
  KDNCreateClassAttrsDialog* pNewDialog = nullptr;
  bool bBuilt = false;
  CATTry {
    KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
    // The part chosen for the file is remembered for the next dialog.
    if (!!spIPdmNodeOnPart) {
      KDN_CHECK_VAR_THROW(spIPdmUpdCtx);
      CATUnicodeString usFileIdString;
      if (m_pCatiaNodeForSync)
        SyncFillReport(m_pCatiaNodeForSync->GetCatiaFileIdString(&usFileIdString),
                       "m_pCatiaNodeForSync->GetCatiaFileIdString");
      if (usFileIdString != "") {
        SyncFillReport(spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, usFileIdString,
                                               spIPdmNodeOnPart->GetPdmKey()),
                       "spIPdmUpdCtx->SetNvAttr");
      }
    }
    pNewDialog = new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, usCaller,
                                               spIPdmUpdCtx);
    KDN_CHECK_ASSERT_THROW(pNewDialog != NULL);
    pNewDialog->m_bCreatedForTheFirstTime = FALSE;
    SyncFillReport(pNewDialog->SetCatiaNodeForSyncPtr(usCaller, m_pCatiaNodeForSync),
                   "pNewDialog->SetCatiaNodeForSyncPtr");
    KDN_CHECK_HR_THROW(pNewDialog->SetSynchronizeInformation(m_spISynchronizePartManager, spIPdmNodeOnPart),
                       "pNewDialog->SetSynchronizeInformation");
    pNewDialog->SetCorrespondingPartSelectedIndex(usCaller, GetCorrespondingPartSelectedIndex(usCaller));

    KDNSchemaForm *pSchemaForm = nullptr, *pSchemaForm2 = nullptr;
    unsigned char bRetrievedFromServer = FALSE;
    KDNINodeAttributes_var spDlgValues, spCtrlValues, spDlgValues2, spCtrlValues2;
    SyncFillReport(GetDialogInformation("UpdateFromPdmNode", m_usInternalClassName, m_usInternalClassName2,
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
    bBuilt = SUCCEEDED(hrBuild);
    SyncFillReport(hrBuild, "pNewDialog->Build");
    SyncFillReport(pNewDialog->CopyFormAttrListContainers(this, spIPdmNodeOnFile, spIPdmNodeOnPart),
                   "pNewDialog->CopyFormAttrListContainers");
    if (bBuilt) {
      PassServerSchemaFormsTo(pNewDialog);
      pNewDialog->SetVisibility(CATDlgShow);
      if (!!spIPdmNodeOnFile)
        SyncFillReport(pNewDialog->UpdateFromPdmNodes(spIPdmNodeOnFile, NULL_var), "pNewDialog->UpdateFromPdmNodes");
    }
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    bBuilt = false;
  }
  CATCatchOthers {
    PromptCaughtDialogError(nullptr);
    bBuilt = false;
  }
  CATEndTry;
  if (!bBuilt) {
    SyncFillEndUnshown(pNewDialog);
    pNewDialog = nullptr;
  }
  m_pNewSyncToPdmAttrsDialog = pNewDialog;
  ReqDelDestrWrapper();
  return pNewDialog;
}

HRESULT KDNSyncToPdmAttrsDialog::UpdateFromPdmNodes(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                                    const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::UpdateFromPdmNodes");
  if (!!spIPdmNodeOnFile) {
    const KDNINodeAttributes_var spINodeAttributesOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spINodeAttributesOnFile);
    KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributesOnFile, m_pFormAttrListCont, FALSE, CATUnicodeString()),
                 "FillDialogWithPdmNodeValues");
  }
  if (!spIPdmNodeOnPart) KDN_RETURN_OK;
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

KDNSyncToPdmAttrsDialog* KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType(const CATUnicodeString& usPartClass) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType");
  const CATUnicodeString usCaller = "KDNSyncToPdmAttrsDialog::SetCreateNewPartOfType";
  KDNCreateClassAttrsDialog* pNewDialog = nullptr;
  bool bShown = false;
  CATTry {
    pNewDialog = new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, usCaller,
                                               GetPdmUpdateContextIntf());
    KDN_CHECK_ASSERT_THROW(pNewDialog != NULL);
    pNewDialog->m_bCreatedForTheFirstTime = FALSE;
    SyncFillReport(pNewDialog->SetCatiaNodeForSyncPtr(usCaller, m_pCatiaNodeForSync),
                   "pNewDialog->SetCatiaNodeForSyncPtr");
    pNewDialog->m_usInternalClassName2 = usPartClass;
    KDN_CHECK_HR_THROW(pNewDialog->SetSynchronizeInformation(m_spISynchronizePartManager, NULL_var),
                       "pNewDialog->SetSynchronizeInformation");
    if (!!m_spISynchronizePartManager) {
      KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
      const HRESULT hrNode = GetNodeToWorkOn(&pCatiaNodeForSync);
      SyncFillReport(hrNode, "GetNodeToWorkOn");
      if (SUCCEEDED(hrNode) && pCatiaNodeForSync)
        SyncFillReport(pCatiaNodeForSync->UpdatePartPdmNodeClass(usPartClass),
                       "pCatiaNodeForSync->UpdatePartPdmNodeClass");
    }
    pNewDialog->SetCorrespondingPartSelectedIndex(usCaller, GetCorrespondingPartSelectedIndex(usCaller));
    // The part form is the new class's own; the file form the one this
    // dialog was built with (a server form moves with the other forms).
    SyncFillReport(pNewDialog->Build(m_pSchemaFormFromServer, m_pSchemaFormFromServer ? FALSE : TRUE,
                                     m_spINodeAttributesOnDlgAttrValueObjFromServer,
                                     m_spINodeAttributesOnCtrlAttrValueObjFromServer, nullptr, nullptr, nullptr,
                                     m_spINodeAttributesOnDlgAttrValueObjFromServer2,
                                     m_spINodeAttributesOnCtrlAttrValueObjFromServer2),
                   "pNewDialog->Build");
    PassServerSchemaFormsTo(pNewDialog);
    pNewDialog->SetVisibility(CATDlgShow);
    bShown = true;
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
  if (!bShown) {
    SyncFillEndUnshown(pNewDialog);
    pNewDialog = nullptr;
  }
  m_pCreateNewPartDialog = pNewDialog;
  ReqDelDestrWrapper();
  return pNewDialog;
}

HRESULT KDNSyncToPdmAttrsDialog::SavedDlgAttrInfoForFileIdStringExists(CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SavedDlgAttrInfoForFileIdStringExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  CATUnicodeString usFileIdString;
  const HRESULT hrId = GetFileIdString(&usFileIdString);
  if (FAILED(hrId) || usFileIdString == "") {
    KDNErrorUtil::ForgetError(hrId);
    KDN_RETURN_OK;
  }
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) KDN_RETURN_OK;
  CATBaseUnknown_var spInfoNodeForDlg, spInfoNodeForPartDlg;
  const HRESULT hrSaved = spIPdmUpdCtx->RetrieveDialogAttrVals(usFileIdString, &spInfoNodeForDlg, &spInfoNodeForPartDlg);
  if (FAILED(hrSaved) || !spInfoNodeForDlg) {
    KDNErrorUtil::ForgetError(hrSaved);
    KDN_RETURN_OK;
  }
  KDN_TRACE("values saved for '", usFileIdString, "'");
  *pbExists = TRUE;
  KDN_RETURN_OK;
}
