// The attribute dialog of a part synchronisation: its synchronisation data,
// the form a build uses, and the hand-back of the answer to the manager.

#include "KDNSyncToPdmAttrsDialog.h"

#include "CATErrorMacros.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNTransactionStatus.h"

CATImplementClass(KDNSyncToPdmAttrsDialog, Implementation, CATDlgDialog, CATNull);

namespace {

void SyncDlgTraceNode(const char* pcWhich, const KDNCatiaNodeForSync* pCatiaNodeForSync) {
  if (!pCatiaNodeForSync) {
    KDN_TRACE_LINE(pcWhich, ":NULL");
    return;
  }
  KDN_TRACE_LINE(pcWhich, ":");
  KDN_CHECK_HR_TRACE_FORGET(pCatiaNodeForSync->Print(), "pCatiaNodeForSync->Print");
}

}  // namespace

KDNSyncToPdmAttrsDialog::KDNSyncToPdmAttrsDialog(const CATUnicodeString& usDialogName, CATDialog* iParent,
                                                 CATDlgStyle iStyle, KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNAttrsDialog(usDialogName, iParent, iStyle, spIPdmUpdCtx) {
  if (!!spIPdmUpdCtx) {
    KDN_TRACE_LINE("dlg upd proc (start) -> ");
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "");
  }
}

KDNSyncToPdmAttrsDialog::KDNSyncToPdmAttrsDialog(const CATUnicodeString& usDialogName,
                                                 KDNIPdmUpdCtx_var spIPdmUpdCtx, CATDlgStyle iStyle)
    : KDNAttrsDialog(usDialogName, spIPdmUpdCtx, iStyle) {
  if (!!spIPdmUpdCtx) {
    KDN_TRACE_LINE("dlg upd proc (start) -> ");
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "");
  }
}

KDNSyncToPdmAttrsDialog::~KDNSyncToPdmAttrsDialog() {
  KDN_TRACE_LINE("KDNSyncToPdmAttrsDialog::~KDNSyncToPdmAttrsDialog");
  // The form containers are not freed here; the follow-up dialogs live on;
  // the node belongs to its state; the forms to the schema or to the
  // dialog's own list of server forms.
  m_usInternalClassName = "";
  m_usInternalClassName2 = "";
  m_pFormAttrListCont = nullptr;
  m_pFormAttrListContPart = nullptr;
  m_pCreateNewPartDialog = nullptr;
  m_pNewSyncToPdmAttrsDialog = nullptr;
  EndQueryDialog();
  m_pCatiaNodeForSync = nullptr;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    KDN_TRACE_LINE("dlg upd proc (end) -> ");
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "");
  }
  m_pSchemaFormFromServer = nullptr;
  m_pSchemaFormFromServer2 = nullptr;
}

CATString KDNSyncToPdmAttrsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSyncToPdmAttrsDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNSyncToPdmAttrsDialog::GetNodeToWorkOn(KDNCatiaNodeForSync** ppCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetNodeToWorkOn");
  KDN_CHECK_ASSERT(ppCatiaNodeForSync != NULL);
  *ppCatiaNodeForSync = m_pCatiaNodeForSync;
  if (!*ppCatiaNodeForSync) {
    KDN_CHECK_VAR(m_spISynchronizePartManager);
    KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(ppCatiaNodeForSync,
                                                                                            FALSE, FALSE),
                 "m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo");
  }
  KDN_CHECK_ASSERT(*ppCatiaNodeForSync != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::SetSynchronizeInformation(KDNISynchronizePartManager_var spISynchronizePartManager,
                                                           const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetSynchronizeInformation");
  m_spISynchronizePartManager = spISynchronizePartManager;
  m_spIPdmNodeOnPart = spIPdmNodeOnPart;
  if (!m_spISynchronizePartManager) KDN_RETURN_OK;

  const bool bBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure() &&
                                 !(KDNPdmSessionUtil::UseNonBom3DCadDocs() &&
                                   !m_spISynchronizePartManager->CurrentSynchronizePartStateUsesBomPartStructure());

  // The part node from the node's part record when none was given.
  if (!m_spIPdmNodeOnPart) {
    KDNCatiaNodeForSync* pLookupNode = m_pCatiaNodeForSync;
    if (!pLookupNode) {
      if (!KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate()) {
        KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pLookupNode, FALSE,
                                                                                                FALSE),
                     "m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo");
      } else {
        KDNSynchronizePartState* pState = nullptr;
        KDNMainPsnNodeForSync* pMainNode = nullptr;
        const HRESULT hrState = m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(
            &pState, TRUE, "KDNSyncToPdmAttrsDialog::SetSynchronizeInformation");
        if (SUCCEEDED(hrState) && pState) {
          const HRESULT hrMain = pState->GetMainPsnNodeForSyncPtr(&pMainNode);
          if (FAILED(hrMain)) KDNErrorUtil::ForgetError(hrMain);
          else pLookupNode = pMainNode;
        } else {
          KDNErrorUtil::ForgetError(hrState);
        }
      }
    }
    if (pLookupNode) {
      KDNPdmNodeForSync* pPartRecord = nullptr;
      const HRESULT hrRecords = pLookupNode->GetPdmNodesForSync(&pPartRecord, nullptr, nullptr);
      if (SUCCEEDED(hrRecords) && pPartRecord && pPartRecord->PdmNodeExists()) {
        // A part record whose node cannot be had leaves the dialog without
        // part node, as a node without part record does.
        KDN_CHECK_HR_TRACE_FORGET(pPartRecord->GetPdmNode(&m_spIPdmNodeOnPart), "pPartPdmNodeForSync->GetPdmNode");
      } else {
        KDNErrorUtil::ForgetError(hrRecords);
      }
    }
  }

  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  KDN_CHECK_HR(GetNodeToWorkOn(&pCatiaNodeForSync), "GetNodeToWorkOn");
  // The class of a create dialog the server asked for stays; a register
  // dialog takes the class of the node's CATIA file.
  if (m_usInternalClassName == "")
    KDN_CHECK_HR(pCatiaNodeForSync->GetCatiaFilePdmClassName(&m_usInternalClassName),
                 "pCatiaNodeForSync->GetCatiaFilePdmClassName");

  if (bBomPartStructure) {
    if (!m_spIPdmNodeOnPart) {
      if (m_usInternalClassName2 == "")
        KDN_CHECK_HR(pCatiaNodeForSync->GetCorrespondingPartPdmClassName(&m_usInternalClassName2),
                     "pCatiaNodeForSync->GetCorrespondingPartPdmClassName");
      else
        KDN_CHECK_HR(pCatiaNodeForSync->SetCorrespondingPartPdmClassName(m_usInternalClassName2),
                     "pCatiaNodeForSync->SetCorrespondingPartPdmClassName");
    } else {
      KDN_CHECK_HR(m_spIPdmNodeOnPart->GetClassName(&m_usInternalClassName2), "m_spIPdmNodeOnPart->GetClassName");
      KDN_CHECK_HR(pCatiaNodeForSync->UpdatePartPdmNodeStatus(m_spIPdmNodeOnPart),
                   "pCatiaNodeForSync->UpdatePartPdmNodeStatus");
    }
    KDN_RETURN_OK;
  }
  if (!!m_spIPdmNodeOnPart) {
    KDNTraceUtil::PrintPdmNodeInfo(m_spIPdmNodeOnPart,
                                   "KDNSyncToPdmAttrsDialog::SetSynchronizeInformation -> m_spIPdmNodeOnPart:'");
    KDN_CHECK_HR(pCatiaNodeForSync->SetPartPdmNode(m_spIPdmNodeOnPart), "pCatiaNodeForSync->SetPartPdmNode");
    KDN_CHECK_HR(pCatiaNodeForSync->GetCorrespondingPartPdmClassName(&m_usInternalClassName2),
                 "pCatiaNodeForSync->GetCorrespondingPartPdmClassName");
  } else if (m_spISynchronizePartManager->GetCreatePartAtUpdate()) {
    KDN_CHECK_HR(pCatiaNodeForSync->GetCorrespondingPartPdmClassName(&m_usInternalClassName2),
                 "pCatiaNodeForSync->GetCorrespondingPartPdmClassName");
    KDN_TRACE("CAD structure mode, create parts at update, part class name:'", m_usInternalClassName2, "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::PrintDlgInfo() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::PrintDlgInfo");
  KDN_TRACE("dialog info:");
  KDN_CHECK_HR_TRACE_FORGET(KDNAttrsDialog::PrintDlgInfo(), "KDNAttrsDialog::PrintDlgInfo");
  const struct {
    const char* pcName;
    const KDNINodeAttributes_var& spValues;
  } Values[] = {
      {"m_spINodeAttributesOnDlgAttrValueObjFromServer", m_spINodeAttributesOnDlgAttrValueObjFromServer},
      {"m_spINodeAttributesOnCtrlAttrValueObjFromServer", m_spINodeAttributesOnCtrlAttrValueObjFromServer},
      {"m_spINodeAttributesOnDlgAttrValueObjFromServer2", m_spINodeAttributesOnDlgAttrValueObjFromServer2},
      {"m_spINodeAttributesOnCtrlAttrValueObjFromServer2", m_spINodeAttributesOnCtrlAttrValueObjFromServer2}};
  for (const auto& Value : Values) {
    if (!Value.spValues) continue;
    KDN_TRACE(Value.pcName, ":");
    KDN_CHECK_HR_TRACE_FORGET(KDNTraceUtil::PrintKdnAttributes(CATBaseUnknown_var(Value.spValues), 1),
                              "KDNTraceUtil::PrintKdnAttributes");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::GetSynchronizeInformation(KDNISynchronizePartManager_var* pspISynchronizePartManager) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetSynchronizeInformation");
  KDN_CHECK_ASSERT(pspISynchronizePartManager != NULL);
  if (!m_spISynchronizePartManager) {
    KDN_TRACE("m_spISynchronizePartManager == NULL !");
    KDN_RETURN_FAIL;
  }
  *pspISynchronizePartManager = m_spISynchronizePartManager;
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::SetCatiaNodeForSyncPtr(const CATUnicodeString& usCaller,
                                                        KDNCatiaNodeForSync* pCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetCatiaNodeForSyncPtr");
  KDN_TRACE("called by '", usCaller, "'");
  SyncDlgTraceNode("old", m_pCatiaNodeForSync);
  SyncDlgTraceNode("new", pCatiaNodeForSync);
  m_pCatiaNodeForSync = pCatiaNodeForSync;
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::GetCatiaNodeForSyncPtr(const CATUnicodeString& usCaller,
                                                        KDNCatiaNodeForSync** ppCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetCatiaNodeForSyncPtr");
  KDN_CHECK_ASSERT(ppCatiaNodeForSync != NULL);
  KDN_TRACE("called by '", usCaller, "'");
  SyncDlgTraceNode(" -> old", *ppCatiaNodeForSync);
  SyncDlgTraceNode(" -> new", m_pCatiaNodeForSync);
  *ppCatiaNodeForSync = m_pCatiaNodeForSync;
  if (!m_pCatiaNodeForSync) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::GetFileIdString(CATUnicodeString* pusFileIdString) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetFileIdString");
  KDN_CHECK_ASSERT(pusFileIdString != NULL);
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  const HRESULT hrNode = GetCatiaNodeForSyncPtr("KDNSyncToPdmAttrsDialog::GetFileIdString", &pCatiaNodeForSync);
  if (FAILED(hrNode) || !pCatiaNodeForSync) {
    KDN_TRACE("KDNSyncToPdmAttrsDialog::GetFileIdString -> no KDNCatiaNodeForSync pointer !");
    KDNErrorUtil::ForgetError(hrNode);
    KDN_RETURN_FAIL;
  }
  const HRESULT hrId = pCatiaNodeForSync->GetCatiaFileIdString(pusFileIdString);
  if (FAILED(hrId)) {
    KDN_TRACE("KDNSyncToPdmAttrsDialog::GetFileIdString -> pCatiaNodeForSync->GetCatiaFileIdString !");
    KDNErrorUtil::ForgetError(hrId);
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::GetSchemaFormToUse(KDNSchemaForm* pSchemaForm,
                                                    unsigned char bSchemaFormRetrievedFromServer,
                                                    KDNSchemaForm** ppSchemaFormToUse) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetSchemaFormToUse");
  KDN_CHECK_ASSERT(ppSchemaFormToUse != NULL);
  *ppSchemaFormToUse = nullptr;
  if (pSchemaForm && bSchemaFormRetrievedFromServer) {
    KDN_TRACE("saving and using new dynamic schema form");
    KDN_CHECK_HR_TRACE_FORGET(SaveSchemaFormPtr(pSchemaForm), "SaveSchemaFormPtr");
    *ppSchemaFormToUse = pSchemaForm;
  } else {
    KDNSchemaForm* pSavedSchemaForm = nullptr;
    const HRESULT hrSaved = GetSavedSchemaFormPtr(&pSavedSchemaForm);
    if (FAILED(hrSaved) || !pSavedSchemaForm) {
      KDNErrorUtil::ForgetError(hrSaved);
      KDN_TRACE("no saved schema form, using the input pointer");
      *ppSchemaFormToUse = pSchemaForm;
    } else {
      *ppSchemaFormToUse = pSavedSchemaForm;
    }
  }
  if (!*ppSchemaFormToUse) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

void KDNSyncToPdmAttrsDialog::KeepServerSchemaForms(KDNSchemaForm* pSchemaForm, KDNSchemaForm* pSchemaForm2) {
  HandOverServerSchemaForms(nullptr, pSchemaForm, pSchemaForm2);
}

HRESULT KDNSyncToPdmAttrsDialog::ResumeSynchronization() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::ResumeSynchronization");
  if (!m_spISynchronizePartManager) KDN_RETURN_OK;
  // The run may end this dialog's manager handle's other holders; this one
  // keeps it alive until the continuation returns.
  const KDNISynchronizePartManager_var spISynchronizePartManager = m_spISynchronizePartManager;
  KDNSynchronizePartState* pState = nullptr;
  KDN_CHECK_HR(spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(
                   &pState, TRUE, "KDNSyncToPdmAttrsDialog::ResumeSynchronization"),
               "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(pState != NULL);
  pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  KDN_CHECK_HR(spISynchronizePartManager->ContinueProcessing(FALSE), "m_spISynchronizePartManager->ContinueProcessing");
  KDN_RETURN_OK;
}

HRESULT KDNSyncToPdmAttrsDialog::CancelAction(CATNotification* iNotification) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CancelAction");
  if (!m_spISynchronizePartManager) return KDNAttrsDialog::CancelAction(iNotification);
  const KDNISynchronizePartManager_var spISynchronizePartManager = m_spISynchronizePartManager;
  // A transaction that could not be cancelled still lets the run go on: it
  // then asks again or ends, but never waits for a dialog that is gone.
  KDN_CHECK_HR_TRACE_FORGET(spISynchronizePartManager->CancelCurrentTransaction(),
                            "m_spISynchronizePartManager->CancelCurrentTransaction");
  KDN_CHECK_HR(spISynchronizePartManager->ContinueProcessing(FALSE), "m_spISynchronizePartManager->ContinueProcessing");
  KDN_RETURN_OK;
}
