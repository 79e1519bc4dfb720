// The update run's state: Init, the accessors and setters the steps of the
// run use, the synchronise-part manager made on first request, and the end
// of the run.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATSession.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdPdmMgr.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"
#include "SettingDefs.h"

// Holds the state of one update run as an extension of KDNUpdPdmMgr and carries out the work due
// at the run's end. Init stores the contexts, the root and the options, and may take over a
// synchronise-part manager from an earlier stage. The steps of the run then work directly on the
// node tables through the pointers handed out here, and the synchronise-part manager is created
// when it is first requested. Destroying the object is what ends the run, and the order of the
// steps in the destructor matters.
CATImplementClass(KDNEUpdatePdmMgrOnUpdPdmMgr, DataExtension, CATBaseUnknown, KDNUpdPdmMgr);
CATImplementBOA(KDNIUpdatePdmMgr, KDNEUpdatePdmMgrOnUpdPdmMgr);
CATImplementBOA(CATIProgressTask, KDNEUpdatePdmMgrOnUpdPdmMgr);

// Works on a best-effort basis: an entry without a product, or whose product lacks KDNIPsnNode, is
// passed over. The last error is cleared in every case, so callers can use this inside loops and
// during destruction.
void KDNEUpdatePdmMgrOnUpdPdmMgr::ClearRetrievedCatiaInfo(const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  CATIProduct_var spIProduct;
  if (SUCCEEDED(PsnNodeForUpdate.GetPsnNode(&spIProduct)) && !!spIProduct) {
    KDNIPsnNode_var spIPsnNode = spIProduct;
    if (!!spIPsnNode) KDN_CHECK_HR_TRACE(spIPsnNode->ClearRetrievedCatiaInfo(), "spIPsnNode->ClearRetrievedCatiaInfo");
  }
  CATError::CATCleanLastError();
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::RemoveUpdateNode(KDNHashTablePsnNodeForUpdateValue* pValue,
                                                      CATHashTabKDNHashTablePsnNodeForUpdateValue* pTable) {
  KDN_CHECK_ASSERT(pValue != NULL);
  // Must come before the removal, which also deletes the value that is read here.
  ClearRetrievedCatiaInfo(pValue->GetValue());
  return KDNHashTableUtil::Remove(pValue, pTable, TRUE);
}

bool KDNEUpdatePdmMgrOnUpdPdmMgr::SettingIsTrue(const CATUnicodeString& usSettingName) {
  CATUnicodeString usValue;
  // The comparison is exact, so a missing setting, "TRUE" and "1" all count as not set.
  return KDNSchemaUtil::SettingExists(usSettingName, &usValue) && usValue == "true";
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SetProcessCheckMarker(const CATUnicodeString& usStep,
                                                           const CATUnicodeString& usValue) {
  // Init stores this context only while the update process check is on, so with the check off this
  // returns a failure. Once the context exists, a marker that cannot be written is merely traced
  // and the method still returns S_OK.
  KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  KDN_CHECK_HR_TRACE(m_spIPdmUpdCtxOnDestructingContext->SetAttr(usStep, usValue),
                     "m_spIPdmUpdCtxOnDestructingContext->SetAttr");
  return S_OK;
}

KDNEUpdatePdmMgrOnUpdPdmMgr::KDNEUpdatePdmMgrOnUpdPdmMgr()
    : m_WritablePsnNodesForUpdate(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ReadOnlyPsnNodesForUpdate(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_NewPsnNodesForUpdate(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_SuccessfullyUpdatedPsnNodes(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::KDNEUpdatePdmMgrOnUpdPdmMgr");
}

// Ends the run in a fixed order: undo pending marks, tell the handler, drop the run's global
// choices, save, clear the undo, release the destructing context, show the messages, empty the
// tables. The risky parts sit in separate try blocks, so a CATError in one neither leaves the
// destructor nor keeps the later parts from running.
KDNEUpdatePdmMgrOnUpdPdmMgr::~KDNEUpdatePdmMgrOnUpdPdmMgr() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::~KDNEUpdatePdmMgrOnUpdPdmMgr");
  // A run whose dialog closed without its update leaves the registry as its
  // collection found it (before the client session may be saved below).
  UndoPendingRegistryMarks();
  m_spISynchronizePartManager = NULL_var;
  if (m_pRunEndHandler) {
    // Moving the handler out leaves the member null while the callback runs, and the local pointer
    // deletes the handler at the end of this block.
    const std::unique_ptr<KDNUpdatePdmRunEndHandler> pHandler = std::move(m_pRunEndHandler);
    CATTry { pHandler->OnUpdatePdmRunEnded(); }
    CATCatch(CATError, pError) {
      KDN_TRACE("caught at the run's end: ", pError ? pError->GetNLSMessage() : "");
      if (pError) pError->Release();
    }
    CATEndTry;
    CATError::CATCleanLastError();
  }
  // These steps share one block, so a throw in one skips those after it within the block. Saving
  // and clearing the undo below still take place.
  CATTry {
    // The choices of this run end with it, whether or not it got as far as
    // the post-update check.
    for (const char* pcParameter : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::RemoveUpdateParameter(pcParameter), "KDNGlobVarsUtil::RemoveUpdateParameter");
    ResetCreateNewVersionMarks();
    if (KDNPdmSessionUtil::PostProcUpdateMethod().GetLengthInChar() > 0 &&
        (!KDNSchemaUtil::AsyncPdmRequest("PostProcUpdate") ||
         (!!m_spIPdmUpdCtx && m_spIPdmUpdCtx->IsInDuplicateProcess())))
      KDN_CHECK_HR_TRACE(ResetPostProcUpdateInformation(), "ResetPostProcUpdateInformation");
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition))
      ClearRetrievedCatiaInfo(pValue->GetValue());
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught: ", pError ? pError->GetNLSMessage() : "");
    if (pError) pError->Release();
  }
  CATEndTry;
  if (SettingIsTrue("QuickSaveLocalKdnSession")) (void)KDNPdmSessionUtil::SaveClientKdnSession(FALSE);
  // ClearUndoOfCurrentDocument reports several failures by throwing, so it gets a block of its own
  // and the messages and tables below are still dealt with.
  CATTry {
    if (SettingIsTrue("ClearUndoAfterUpdate")) ClearUndoOfCurrentDocument();
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught: ", pError ? pError->GetNLSMessage() : "", " (2)");
    if (pError) pError->Release();
  }
  CATEndTry;
  CATError::CATCleanLastError();
  // The last reference on the destructing context runs its update process
  // check.
  m_spIPdmUpdCtxOnDestructingContext = NULL_var;
  // The warning has to join the information list before that list is shown below. A run that never
  // received a context skips this part.
  if (!!m_spIPdmUpdCtx) {
    CATListValCATUnicodeString ModifiedReadOnlyProducts;
    if (SUCCEEDED(m_spIPdmUpdCtx->GetModifiedReadOnlyProducts(&ModifiedReadOnlyProducts, TRUE)) &&
        ModifiedReadOnlyProducts.Size() > 0)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning(ModifiedReadOnlyProducts), FALSE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (!!m_spIPdmUpdCtx) KDNContextUtil::LogElapsedTimeSinceCreation(m_spIPdmUpdCtx, "KDNEUpdatePdmMgrOnUpdPdmMgr");
  CATError::CATCleanLastError();
  // The tables own their values.
  KDNHashTableUtil::RemoveAll(&m_SuccessfullyUpdatedPsnNodes, TRUE);
  // The tables are emptied last because the cleanup above still walks the writable one and reads
  // its values. The TRUE has the values deleted along with their entries.
  KDNHashTableUtil::RemoveAll(&m_NewPsnNodesForUpdate, TRUE);
  KDNHashTableUtil::RemoveAll(&m_ReadOnlyPsnNodesForUpdate, TRUE);
  KDNHashTableUtil::RemoveAll(&m_WritablePsnNodesForUpdate, TRUE);
}

// Works through the interactive session interface, by calling its Save for the editor of the
// current document. Having no current document or editor is normal and returns quietly, while a
// missing session or interface throws to the caller.
void KDNEUpdatePdmMgrOnUpdPdmMgr::ClearUndoOfCurrentDocument() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ClearUndoOfCurrentDocument");
  CATIProduct_var spIProductOnRoot;
  CATIEditor_var spIEditor;
  if (FAILED(KDNDocUtil::GetCurrentDocumentInformation(&spIProductOnRoot, &spIEditor)) || !spIEditor) {
    CATError::CATCleanLastError();
    return;
  }
  CATSession* pSession = nullptr;
  KDN_CHECK_HR_THROW(KDNDocUtil::GetSessionPtr(&pSession), "KDNDocUtil::GetSessionPtr");
  KDN_CHECK_ASSERT_THROW(pSession != NULL);
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  KDN_CHECK_HR_THROW(pSession->QueryInterface(IID_CATIIniInteractiveSession,
                                              reinterpret_cast<void**>(&pIIniInteractiveSession)),
                     "pSession->QueryInterface");
  KDN_CHECK_ASSERT_THROW(pIIniInteractiveSession != NULL);
  const HRESULT hrSave = pIIniInteractiveSession->Save(static_cast<CATIEditor*>(spIEditor));
  // QueryInterface added a reference, which is given back right after its one use and before the
  // result is looked at, so a failed Save does not leak it. Such a failure is only traced.
  pIIniInteractiveSession->Release();
  if (FAILED(hrSave)) KDN_TRACE("could not save document ", KDNTraceUtil::GetEditorString(spIEditor));
  CATError::CATCleanLastError();
}

// Stores the contexts and plain options first, then whatever the optional data record brings.
// Values from a synchronise-part manager in that record come last and override the parameters,
// because the run then continues what that manager began.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::Init(void* pvUpdatePdmData, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                          KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext,
                                          const CATIProduct_var& spIProductOnRoot, CATBoolean bUseUpdateParamsDialog,
                                          CATBoolean bStartUpdateImmediately) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Init");
  // The cast checks nothing, so the caller must pass a KDNUpdatePdmData or null.
  KDNUpdatePdmData* pUpdatePdmData = static_cast<KDNUpdatePdmData*>(pvUpdatePdmData);
  m_spIPdmUpdCtx = spIPdmUpdCtx;
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // The second context is kept, and required, only while the process check is on. With the check
  // off the member stays empty and SetProcessCheckMarker fails.
  if (KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
    m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtxOnDestructingContext;
    KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  }
  m_spIProductOnUpdateRoot = spIProductOnRoot;
  m_bUseUpdateParamsDialog = bUseUpdateParamsDialog;
  m_bStartUpdateImmediately = bStartUpdateImmediately;
  // Running without a data record is valid: the root and the two flags are already stored, and the
  // update type keeps the value it had.
  if (!pUpdatePdmData) return S_OK;

  m_PdmUpdateType = pUpdatePdmData->m_PdmUpdateType;
  m_spISynchronizePartManager = pUpdatePdmData->m_spISynchronizePartManager;
  // The manager changes hands: the record gives up its reference, so it no longer keeps the
  // manager alive. A second Init with the same record would find no manager in it.
  pUpdatePdmData->m_spISynchronizePartManager = NULL_var;
  if (!!m_spISynchronizePartManager) {
    // The parameters dialog is switched off here whatever the caller passed in.
    m_bUseUpdateParamsDialog = FALSE;
    // A root given by the caller wins, and the manager's root only fills the gap. If that cannot
    // be read either, the fact is traced and the root stays empty.
    if (!m_spIProductOnUpdateRoot) {
      CATIProduct_var spIProductOnRootOfSync;
      KDN_CHECK_HR_TRACE(m_spISynchronizePartManager->GetPsnRootNode(&spIProductOnRootOfSync),
                         "m_spISynchronizePartManager->GetPsnRootNode");
      m_spIProductOnUpdateRoot = spIProductOnRootOfSync;
    }
    // These choices come from the manager so that they survive the change of run.
    // UnlockAfterUpdate and ReInitializeSynchronizePartManager write the unlock choice in the
    // opposite direction.
    m_bUpdateChildNodes = m_spISynchronizePartManager->GetProcessChildNodes();
    m_bUnlockAfterUpdate = m_spISynchronizePartManager->GetUnlockAfterUpdate();
    KDN_CHECK_HR(m_spISynchronizePartManager->GetContextInformation(&m_bDuplicateStructureContext),
                 "m_spISynchronizePartManager->GetContextInformation");
  }
  return S_OK;
}

// Changes this run's flag alone. The flag goes to the synchronise-part manager as a creation
// argument, so set it before GetSynchronizePartManagerPtr first creates one.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SetContextInformation(CATBoolean bDuplicateStructureContext) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SetContextInformation");
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::SetContextInformation -> ", "m_bDuplicateStructureContext:",
            m_bDuplicateStructureContext ? "TRUE" : "FALSE");
  return S_OK;
}

// Unlike UnlockAfterUpdate, this does not pass the value on to an existing manager. It takes
// effect there when a manager is created, so call it before the first request or before a
// re-initialisation.
void KDNEUpdatePdmMgrOnUpdPdmMgr::SetUpdateChildNodes(CATBoolean bUpdateChildNodes) {
  m_bUpdateChildNodes = bUpdateChildNodes;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::SetKeepHighlightAfterUpdate() { m_bKeepHighlightAfterUpdate = TRUE; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNUpdatePdmMgr";
  return S_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Tlb_Update";
  return S_OK;
}

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::PerformedSynchronizeOperations() { return m_bPerformedSynchronizeOperations; }

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateCouldNotBeCompleted() { return m_bUpdateNotCompleted; }

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::AsyncPdmRequestUpload() { return m_bAsyncPdmRequestUpload; }

// Keeps the reference product, not the instance passed in. The update type changes only after the
// reference was found, so a failure leaves the type as it was. GetProductToSynchronize falls back
// on this product when the run has no root.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SetSingleCATIProductToCreate(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SetSingleCATIProductToCreate");
  KDN_CHECK_HR(
      KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &m_spIProductOnSingleProductToCreate, TRUE, FALSE, FALSE),
      "KDNPsnTreeUtil::GetReferencePsnNode");
  m_PdmUpdateType = KDN_PDM_UPDATE_TYPE_NEW_PRODUCT;
  return S_OK;
}

// Like the other three table getters, this returns the address of a member. The pointer is valid
// as long as this object lives, and the table goes on owning its values.
CATHashTabKDNHashTablePsnNodeForUpdateValue* KDNEUpdatePdmMgrOnUpdPdmMgr::GetWriteablePsnNodesForUpdatePtr() {
  return &m_WritablePsnNodesForUpdate;
}

CATHashTabKDNHashTablePsnNodeForUpdateValue* KDNEUpdatePdmMgrOnUpdPdmMgr::GetReadOnlyPsnNodesForUpdatePtr() {
  return &m_ReadOnlyPsnNodesForUpdate;
}

CATHashTabKDNHashTablePsnNodeForUpdateValue* KDNEUpdatePdmMgrOnUpdPdmMgr::GetNewPsnNodesForUpdatePtr() {
  return &m_NewPsnNodesForUpdate;
}

CATHashTabKDNHashTablePsnNodeForUpdateValue* KDNEUpdatePdmMgrOnUpdPdmMgr::GetSuccessfullyUpdatedPsnNodesPtr() {
  return &m_SuccessfullyUpdatedPsnNodes;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ReconnectAtUpdate(const CATBoolean& bReconnect) {
  m_bReconnectAtUpdate = bReconnect;
  return S_OK;
}

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::GetReconnectAtUpdate() { return m_bReconnectAtUpdate; }

// More than a setter: if no synchronise-part manager exists yet, one is created and started here,
// so the call can fail for reasons unrelated to unlocking. The run's own flag is stored first and
// keeps the new value even then.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UnlockAfterUpdate(const CATBoolean& bUnlock) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UnlockAfterUpdate");
  m_bUnlockAfterUpdate = bUnlock;
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDN_CHECK_HR(GetSynchronizePartManagerPtr(&spISynchronizePartManager), "GetSynchronizePartManagerPtr");
  KDN_CHECK_VAR(spISynchronizePartManager);
  spISynchronizePartManager->SetUnlockAfterUpdate(m_bUnlockAfterUpdate);
  return S_OK;
}

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::GetUnlockAfterUpdate() { return m_bUnlockAfterUpdate; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SetRelatedDrawingsForDuplicateStructure(
    const CATListValKDNDupStrucCadFileInfo& RelatedDrawings) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SetRelatedDrawingsForDuplicateStructure");
  KDN_TRACE("size:", RelatedDrawings.Size());
  m_RelatedDrawingsForDuplicateStructure = RelatedDrawings;
  return S_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetSynchronizePartManagerPtr(
    KDNISynchronizePartManager_var* pspISynchronizePartManager) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetSynchronizePartManagerPtr");
  KDN_CHECK_ASSERT(pspISynchronizePartManager != NULL);
  // Creation happens once, with the root and flags as they are at that moment. Later calls get the
  // same manager until it is dropped by a re-initialisation or at the run's end.
  if (!m_spISynchronizePartManager) {
    KDN_CHECK_HR(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                     m_spIPdmUpdCtx, m_spIPdmUpdCtxOnDestructingContext, &m_spISynchronizePartManager,
                     GetProductToSynchronize(), m_bUpdateChildNodes, m_bCreatePartAtUpdate,
                     m_bDuplicateStructureContext),
                 "KDNUserInterfaceUtil::CreateSynchronizePartManager");
    KDN_CHECK_VAR(m_spISynchronizePartManager);
    // A manager whose start failed (a temporary node in the structure, a
    // structure that cannot be grouped) is no manager: the next caller is
    // told the same instead of working on a half-made one.
    const HRESULT hr = m_spISynchronizePartManager->InitProcessing(nullptr);
    // The member is reset before the check below leaves the method. The next request therefore
    // finds it empty and tries creation and start again.
    if (FAILED(hr)) m_spISynchronizePartManager = NULL_var;
    KDN_CHECK_HR(hr, "m_spISynchronizePartManager->InitProcessing");
  }
  // A relate-to-part set for this run lives on while its synchronisation
  // waits for a dialog.
  KDNGlobVarsUtil::ShareRelateToPartWithSync(GetImpl(), m_spISynchronizePartManager->GetImpl());
  *pspISynchronizePartManager = m_spISynchronizePartManager;
  KDN_CHECK_VAR(*pspISynchronizePartManager);
  return S_OK;
}

// Drops the current manager and has GetSynchronizePartManagerPtr build another from the present
// flags. The old one is given up first, so if the new one cannot be made the run is left without a
// manager.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ReInitializeSynchronizePartManager() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ReInitializeSynchronizePartManager");
  if (!!m_spISynchronizePartManager) {
    KDN_TRACE("deleting m_spISynchronizePartManager");
    m_spISynchronizePartManager = NULL_var;
  }
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDN_CHECK_HR(GetSynchronizePartManagerPtr(&spISynchronizePartManager), "GetSynchronizePartManagerPtr");
  // The user's unlock choice goes on with the new manager, which the update
  // after synchronisation takes it back from.
  spISynchronizePartManager->SetUnlockAfterUpdate(m_bUnlockAfterUpdate);
  return S_OK;
}

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::ContainsWritableNodesCreatedByOtherUser() { return m_bFilesOfOtherUsersFound; }

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::GetOnlyReadOnlyDesignTablesModified() {
  return m_bOnlyReadOnlyDesignTablesModified;
}

CATBoolean KDNEUpdatePdmMgrOnUpdPdmMgr::ImmediatelyStartUpdate() { return m_bStartUpdateImmediately; }

// This is a hand-over, not a query: both lists are emptied afterwards, so a second call straight
// away yields empty lists. Passing null for one of them discards its nodes, as they are cleared
// all the same.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPdmNodes(CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                                        CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes) {
  if (pUpdatedPdmObjNodes) *pUpdatedPdmObjNodes = m_UpdatedPdmObjNodes;
  if (pUpdatedPdmRelNodes) *pUpdatedPdmRelNodes = m_UpdatedPdmRelNodes;
  m_UpdatedPdmObjNodes.RemoveAll();
  m_UpdatedPdmRelNodes.RemoveAll();
  return S_OK;
}

KDNIPdmUpdCtx_var KDNEUpdatePdmMgrOnUpdPdmMgr::GetContext() { return m_spIPdmUpdCtx; }

KDNIPdmUpdCtx_var KDNEUpdatePdmMgrOnUpdPdmMgr::GetDestructingContext() { return m_spIPdmUpdCtxOnDestructingContext; }

void KDNEUpdatePdmMgrOnUpdPdmMgr::SetCalledByScript(CATBoolean bCalledByScript) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SetCalledByScript");
  m_bCalledByScript = bCalledByScript;
}

// Takes ownership of the handler, which must therefore come from new. An earlier handler is
// deleted without being called, and null removes it.
void KDNEUpdatePdmMgrOnUpdPdmMgr::SetRunEndHandler(KDNUpdatePdmRunEndHandler* pHandler) {
  m_pRunEndHandler.reset(pHandler);
}

// The update root takes precedence over a single product to create. If neither was set, the result
// is empty.
CATIProduct_var KDNEUpdatePdmMgrOnUpdPdmMgr::GetProductToSynchronize() {
  return !!m_spIProductOnUpdateRoot ? m_spIProductOnUpdateRoot : m_spIProductOnSingleProductToCreate;
}

// Normally returns the writable table unchanged. After a partly refused upload, or with the
// setting on, the table is first rebuilt from the nodes that were updated successfully: with five
// writable nodes of which three got through, three remain. Callers get the same table address
// either way, but pointers to its former values no longer hold after a rebuild.
CATHashTabKDNHashTablePsnNodeForUpdateValue* KDNEUpdatePdmMgrOnUpdPdmMgr::GetNodesForProcessingAfterFileUpload() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetNodesForProcessingAfterFileUpload");
  if (m_bUploadPartlyRefused || SettingIsTrue("UpdatePdmFileDataOnUploadedNodes")) {
    int iOldPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iOldPosition))
      ClearRetrievedCatiaInfo(pValue->GetValue());
    // Comes after the walk above, which still needs the old values to clear their CATIA
    // information, and before the refill, so that refused nodes do not stay in the table.
    KDNHashTableUtil::RemoveAll(&m_WritablePsnNodesForUpdate, TRUE);
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_SuccessfullyUpdatedPsnNodes.Next(iPosition))
      KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(pValue->GetKey(), pValue->GetValue(), &m_WritablePsnNodesForUpdate),
                         "KDNHtUtil::SetValue");
  }
  return &m_WritablePsnNodesForUpdate;
}
