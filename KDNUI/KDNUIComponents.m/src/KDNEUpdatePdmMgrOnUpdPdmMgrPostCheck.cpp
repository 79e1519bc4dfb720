// The check that ends an update run: CATIA properties, the children of a 2D
// CATProduct back to BOM, the windows and the update-parameters dialog, the
// reconnect message, the run's update parameters forgotten, title and
// toolbar, the post-update actions of duplicates, the highlight and the
// create-dialog values of the update root.
//
// It runs once per run: a second call (the dialog's and an asynchronous
// answer's after the run's own) does nothing.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "CATDialog.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATHSO.h"
#include "KDNBomType.h"
#include "KDNCacheModeUtil.h"
#include "KDNCmd.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNInformation.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Refreshes the dialog; a failure is raised (the caller's guard reports it).
void UpdPostCheckRefreshDialog(KDNUpdateParamsDialog* pUpdateParamsDialog, CATBoolean* pbHasWarnings,
                               CATBoolean* pbHasErrors, CATBoolean bShown) {
  const HRESULT hr = pUpdateParamsDialog->UpdateDialog(pbHasWarnings, pbHasErrors, nullptr, bShown, TRUE);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) CATError::Throw(pError);
    KDNErrorUtil::HResultFailedThrow(hr, "pUpdateParamsDialog->UpdateDialog", __FILE__, __LINE__);
  }
}

}  // namespace

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck");
  // The run asks for the same file objects many times per product.
  const KDNLoadManager::LookUpRun KeepLookUps;
  if (m_bPostUpdateCheckDone) {
    KDN_TRACE("the run was checked already");
    return S_OK;
  }
  m_bPostUpdateCheckDone = TRUE;

  KDN_CHECK_HR(KDNCacheModeUtil::CheckCatiaProperties(), "KDNCacheModeUtil::CheckCatiaProperties");

  // The children of the remembered 2D CATProduct are BOM nodes again.
  CATIProduct_var spIProductOn2DCatProd;
  if (KDNPdmSessionUtil::Use2DCatProduct() && m_WritablePsnNodesForUpdate.Size() > 0 &&
      SUCCEEDED(KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProd))) {
    KDNIPsnNode_var spIPsnNodeOn2DCatProd(spIProductOn2DCatProd);
    KDN_CHECK_VAR(spIPsnNodeOn2DCatProd);
    CATListValCATBaseUnknown_var Children;
    KDN_CHECK_HR(spIPsnNodeOn2DCatProd->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, nullptr, TRUE,
                                                                     KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                 "spIPsnNodeOn2DCatProd->GetDirectReferenceChildNodes");
    for (int i = 1; i <= Children.Size(); i++) {
      CATIProduct_var spIProductOnChild(Children[i]);
      KDN_CHECK_VAR(spIProductOnChild);
      // A child whose document could not be read (a broken link) has no
      // reference to mark: the check box left it as it was.
      const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
      CATUnicodeString usChildType;
      const HRESULT hrType =
          !spIPsnNodeOnChild ? E_FAIL : spIPsnNodeOnChild->GetPsnNodeType(&usChildType, NULL, NULL, NULL);
      KDNErrorUtil::ForgetError(hrType);
      if (SUCCEEDED(hrType) && usChildType == usBROKENLINK) {
        KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck -> 2D CATProduct -> broken link '",
                  KDNTraceUtil::GetNodeString(spIProductOnChild), "' left as it is");
        continue;
      }
      unsigned char bRecorded = TRUE, bWasBomNode = TRUE;
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.Get2DCatProdChildWasBomNode(spIProductOnChild, &bRecorded, &bWasBomNode),
                         "g_KDNLoadManager.Get2DCatProdChildWasBomNode");
      if (bRecorded && !bWasBomNode) {
        KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck -> 2D CATProduct -> not changing '",
                  spIProductOnChild->GetPartNumber(), "' back to BOM");
      } else {
        KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck -> 2D CATProduct -> changing '",
                  spIProductOnChild->GetPartNumber(), "' back to BOM");
        KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnChild, FALSE, "", FALSE),
                     "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
      }
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spIProductOnChild),
                         "g_KDNLoadManager.Unset2DCatProdChildWasBomNode");
    }
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
  }

  const CATBoolean bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  if (!bBatch) {
    if (FAILED(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, "")))
      KDN_TRACE("KDNUserInterfaceUtil::UpdateAllKdnWindows !");
    KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
    if (pUpdateParamsDialog) UpdPostCheckRefreshDialog(pUpdateParamsDialog, nullptr, nullptr, FALSE);
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  }

  CATUnicodeString usVersioning, usCreateParts;
  KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning, TRUE);
  KDNGlobVarsUtil::GetUpdateParameter("CreateParts", &usCreateParts, TRUE);

  if (m_bReconnectAtUpdate) {
    CATUnicodeString usReconnected;
    KDNGlobVarsUtil::GetUpdateParameter("Reconnected", &usReconnected, TRUE);
    if (usReconnected == "true") {
      KDNInformation* pReconnected =
          new KDNInformation(0, "KDNMessageUtil.FileReconnectedAtUpdate_1202", "KDNUserMessages");
      if (bBatch || KDNUserInterfaceUtil::GetScriptIsRunning()) {
        // The information list takes a reference of its own.
        pReconnected->AddRef();
        KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pReconnected, TRUE),
                           "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      } else {
        KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pReconnected), "KDNPromptUtil::PromptKdnMessage");
      }
      pReconnected->Release();
    }
  }

  // The run's update parameters are forgotten, each whatever became of the
  // others; the first failure is returned.
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck -> removing 'Versioning' (", usVersioning,
            ") 'CreateParts' (", usCreateParts, ") update parameters.");
  HRESULT hrRemove = S_OK;
  for (const char* pName : {"Reconnected", "Versioning", "CreateParts", "Reconnect"}) {
    const HRESULT hr = KDNGlobVarsUtil::RemoveUpdateParameter(pName);
    if (FAILED(hr) && SUCCEEDED(hrRemove)) hrRemove = hr;
  }
  KDN_CHECK_HR(hrRemove, "KDNGlobVarsUtil::RemoveUpdateParameter");

  if (bBatch) return S_OK;

  CATFrmWindow* pCurrentWindow = nullptr;
  if (SUCCEEDED(KDNDocUtil::GetCurrentFrmWindowPtr(&pCurrentWindow)) && pCurrentWindow)
    KDN_CHECK_HR_TRACE(KDNDocUtil::UpdateCatiaWindowTitle(pCurrentWindow), "KDNDocUtil::UpdateCatiaWindowTitle");
  if (pUpdateParamsDialog) {
    const CATBoolean bDialogIsShown = pUpdateParamsDialog->GetVisibility() == CATDlgShow ? TRUE : FALSE;
    KDN_TRACE("bDialogIsShown:", bDialogIsShown ? "TRUE" : "FALSE");
    CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
    UpdPostCheckRefreshDialog(pUpdateParamsDialog, &bHasWarnings, &bHasErrors, bDialogIsShown);
    pUpdateParamsDialog->SetResultIcon(bHasErrors     ? KDNUpdateParamsDialog::RESULT_ERROR
                                       : bHasWarnings ? KDNUpdateParamsDialog::RESULT_WARNING
                                                      : KDNUpdateParamsDialog::RESULT_SUCCESS,
                                       FALSE, TRUE);
  } else {
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  }

  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");

  CATBoolean bPerformPostUpdateActions = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetPerformPostUpdateActions(&bPerformPostUpdateActions),
               "KDNGlobVarsUtil::GetPerformPostUpdateActions");
  const bool bDuplicateStructure = m_bDuplicateStructureContext && m_RelatedDrawingsForDuplicateStructure.Size() > 0;
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // A run may be told by its context to leave them out (a drawing's own
  // duplicate), without the process flag changing for later runs.
  CATBoolean bContextSaysSo = FALSE;
  if (m_spIPdmUpdCtx->GetAttrVal("PerformPostUpdateActions", &bContextSaysSo) == "false" && bContextSaysSo)
    bPerformPostUpdateActions = FALSE;
  CATBoolean bProcessing = FALSE, bContinue = FALSE;
  CATDocument* pDrawingDocument = nullptr;
  CATListValCATBaseUnknown_var Linked3DFiles;
  KDN_CHECK_HR_TRACE(
      m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bContinue, &pDrawingDocument, &Linked3DFiles),
      "m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo");
  // A duplicate and delete or supersede waits for its source to be removed
  // or checked: where the actions are switched off (a drawing's own
  // duplicate) that removal alone is done.
  CATBoolean bRemovalMarked = FALSE;
  const bool bRemoval = m_spIPdmUpdCtx->GetAttrVal("DuplicateRemoval", &bRemovalMarked).GetLengthInChar() > 0 &&
                        bRemovalMarked;
  if (bPerformPostUpdateActions || bDuplicateStructure || (bProcessing && bContinue))
    KDN_CHECK_HR_TRACE(PerformPostUpdateActions(), "PerformPostUpdateActions");
  else if (bRemoval)
    KDN_CHECK_HR_TRACE(RemoveDuplicateSource(), "RemoveDuplicateSource");

  if (m_bKeepHighlightAfterUpdate) {
    m_bKeepHighlightAfterUpdate = FALSE;
  } else {
    CATTry {
      CATFrmWindow* pWindow = nullptr;
      if (SUCCEEDED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)) && pWindow) {
        CATFrmEditor* pEditor = pWindow->GetEditor();
        CATHSO* pHSO = pEditor ? pEditor->GetHSO() : nullptr;
        if (pHSO) pHSO->Empty();
      }
    }
    CATCatch(CATError, pError) {
      KDN_TRACE("highlight not emptied: ", pError ? pError->GetNLSMessage() : CATUnicodeString("?"));
      if (pError) pError->Release();
    }
    CATEndTry;
  }

  if (!!m_spIProductOnUpdateRoot) {
    KDNIPsnNode_var spIPsnNodeOnUpdateRoot(m_spIProductOnUpdateRoot);
    KDN_CHECK_VAR(spIPsnNodeOnUpdateRoot);
    CATUnicodeString usDialogXmlStringOfUpdateRootNode;
    KDN_CHECK_HR(spIPsnNodeOnUpdateRoot->GetDialogXmlString(&usDialogXmlStringOfUpdateRootNode),
                 "spIPsnNodeOnUpdateRoot->GetDialogXmlString");
    KDN_TRACE("usDialogXmlStringOfUpdateRootNode:'", usDialogXmlStringOfUpdateRootNode, "'");
    if (usDialogXmlStringOfUpdateRootNode != "") {
      KDN_CHECK_HR(spIPsnNodeOnUpdateRoot->SetDialogXmlString(""), "spIPsnNodeOnUpdateRoot->SetDialogXmlString");
      CATListValCATBaseUnknown_var AllChildren;
      if (SUCCEEDED(spIPsnNodeOnUpdateRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                           FALSE))) {
        for (int i = 1; i <= AllChildren.Size(); i++) {
          KDNIPsnNode_var spIPsnNodeOnChildNode(AllChildren[i]);
          KDN_CHECK_VAR(spIPsnNodeOnChildNode);
          KDN_TRACE("child node ", i, "/", AllChildren.Size(), ": '", KDNTraceUtil::GetNodeString(spIPsnNodeOnChildNode),
                    "'");
          KDN_CHECK_HR(spIPsnNodeOnChildNode->SetDialogXmlString(""), "spIPsnNodeOnChildNode->SetDialogXmlString");
        }
      }
    }
  }
  return S_OK;
}
