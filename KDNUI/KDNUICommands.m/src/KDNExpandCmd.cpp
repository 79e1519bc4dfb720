// The expand command: construction, creation by name, the choice of the
// nodes to expand, the checks, the expand-levels dialog and the progress
// task that runs the expansion.

#include "KDNExpandCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATIProgressTask.h"
#include "KDNCommandProgressTask.h"
#include "CATString.h"
#include "CATTaskController.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSetExpandLevelDialog.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using KDNExpandCmdProgressTask = KDNCommandProgressTask<KDNExpandCmd>;

// The record of a creation by name: the query dialog's creation record
// carries its expand record, a header's argument is the record itself.
KDNExpDlgRelExpandInfo* ExpandInfoOfArgument(void* pArgument, const KDNCmdCreationArgs* pArgs) {
  if (pArgs) return pArgs->pExpandInfo ? new (std::nothrow) KDNExpDlgRelExpandInfo(*pArgs->pExpandInfo) : nullptr;
  return static_cast<KDNExpDlgRelExpandInfo*>(pArgument);
}

}  // namespace

CATCommand* fctCreateKDNExpandCmd(void* pArgument) { return new (std::nothrow) KDNExpandCmd(pArgument); }
CATImplementCommandCreation(KDNExpandCmd);

KDNExpandCmd::KDNExpandCmd(KDNExpDlgRelExpandInfo* pExpandInfo, unsigned char bRunAsCommand)
    : KDNCmd("KDNExpandCmd", FALSE, TRUE, FALSE, bRunAsCommand),
      m_pExpandInfo(pExpandInfo),
      m_bExpandBomChildrenForNonBom(pExpandInfo ? pExpandInfo->ExpandBomChildrenForNonBom() : FALSE),
      m_pOwnedExpandInfo(nullptr) {
  KDN_DEBUG_SCOPE("KDNExpandCmd::KDNExpandCmd");
  // A record marked as the query dialog's expands the node the dialog
  // remembered; taken over now, so that it cannot outlive this command.
  if (m_pExpandInfo && m_pExpandInfo->GetExecutedFromQueryDialog()) {
    m_spIRepNodeOnExpandSource = KDNGlobVarsUtil::GetExpandSourceRepNode();
    KDNGlobVarsUtil::SetExpandSourceRepNode(NULL_var);
  }
  if (m_bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNExpandCmd::KDNExpandCmd(void* pArgument)
    : KDNCmd("KDNExpandCmd", FALSE, TRUE, FALSE, TRUE),
      m_pExpandInfo(nullptr),
      m_bExpandBomChildrenForNonBom(FALSE),
      m_pOwnedExpandInfo(nullptr) {
  KDN_DEBUG_SCOPE("KDNExpandCmd::KDNExpandCmd");
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument);
  m_pExpandInfo = ExpandInfoOfArgument(pArgument, pArgs);
  if (pArgs) {
    m_pOwnedExpandInfo = m_pExpandInfo;
    m_bRunAsCommand = pArgs->bRunAsCommand ? TRUE : FALSE;
    m_spIRepNodeOnExpandSource = pArgs->spRepNode;
  }
  if (m_pExpandInfo) m_bExpandBomChildrenForNonBom = m_pExpandInfo->ExpandBomChildrenForNonBom();
  // The node the query dialog remembered is this command's now (the
  // dialog's own node when it handed one over).
  if (m_pExpandInfo && m_pExpandInfo->GetExecutedFromQueryDialog() && !m_spIRepNodeOnExpandSource)
    m_spIRepNodeOnExpandSource = KDNGlobVarsUtil::GetExpandSourceRepNode();
  if (m_pExpandInfo && m_pExpandInfo->GetExecutedFromQueryDialog())
    KDNGlobVarsUtil::SetExpandSourceRepNode(NULL_var);
  if (m_bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNExpandCmd::~KDNExpandCmd() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::~KDNExpandCmd");
  m_pExpandInfo = nullptr;
  delete m_pOwnedExpandInfo;
  m_pOwnedExpandInfo = nullptr;
}

HRESULT KDNExpandCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNCtxExpandCmdHdr";
  return S_OK;
}

HRESULT KDNExpandCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Ctx_Expand";
  return S_OK;
}

HRESULT KDNExpandCmd::SetSelectedRepNodes(CATListValCATBaseUnknown_var SelectedRepNodes) {
  m_SelectedRepNodes = SelectedRepNodes;
  return S_OK;
}

HRESULT KDNExpandCmd::GetNewlyCreatedNodes(CATListValCATBaseUnknown_var* pNewlyCreatedRelRepNodes,
                                           CATListValCATBaseUnknown_var* pNewlyCreatedObjRepNodes) {
  if (pNewlyCreatedRelRepNodes) *pNewlyCreatedRelRepNodes = m_NewlyCreatedRelRepNodes;
  if (pNewlyCreatedObjRepNodes) *pNewlyCreatedObjRepNodes = m_NewlyCreatedObjRepNodes;
  return S_OK;
}

HRESULT KDNExpandCmd::ChooseNodes() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::ChooseNodes");
  KDN_CHECK_ASSERT(m_pExpandInfo != NULL);
  // No node is ever taken from the process-wide remembered node here: a
  // command from the query dialog took it over when it was made.
  KDNGlobVarsUtil::SetExpandSourceRepNode(NULL_var);
  if (m_pExpandInfo->GetExecutedFromQueryDialog()) {
    m_spIRepNodeOnSelectedNode = m_spIRepNodeOnExpandSource;
  } else if (m_SelectedRepNodes.Size() == 0) {
    // The nodes a creator handed over are expanded rather than whatever a
    // PDM window has selected.
    KDNIRepNode_var spIRepNodeOnSelected;
    const HRESULT hr = KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNodeOnSelected);
    if (FAILED(hr)) {
      KDN_TRACE("no single selected node");
      KDNErrorUtil::ForgetError(hr);
    } else {
      m_spIRepNodeOnSelectedNode = spIRepNodeOnSelected;
    }
  }
  if (m_SelectedRepNodes.Size() == 1) {
    m_spIRepNodeOnSelectedNode = m_SelectedRepNodes[1];
    m_SelectedRepNodes.RemoveAll();
  }
  if (!m_spIRepNodeOnSelectedNode && m_SelectedRepNodes.Size() == 0)
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNodes(&m_SelectedRepNodes, true),
                 "KDNUserInterfaceUtil::GetSelectedRepNodes");
  KDN_TRACE("single node '", KDNTraceUtil::GetNodeString(m_spIRepNodeOnSelectedNode), "', ",
            m_SelectedRepNodes.Size(), " listed nodes");
  KDN_RETURN_OK;
}

HRESULT KDNExpandCmd::OpenLevelsDialog() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::OpenLevelsDialog");
  KDNSetExpandLevelDialog* pDialog = new (std::nothrow) KDNSetExpandLevelDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  HRESULT hr = pDialog->SetExpandData(m_spIRepNodeOnSelectedNode, m_SelectedRepNodes, *m_pExpandInfo);
  if (SUCCEEDED(hr)) hr = pDialog->Build("ExpandLevelsDialog");
  if (FAILED(hr)) {
    // The dialog never shows: it goes at once, the failure stays.
    pDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "KDNSetExpandLevelDialog::Build");
  }
  pDialog->SetVisibility(2);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

HRESULT KDNExpandCmd::CallPerformTask() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::CallPerformTask");
  KDNExpandCmdProgressTask* pTask = new (std::nothrow) KDNExpandCmdProgressTask(this);
  if (!pTask) KDN_RETURN_OK;
  const HRESULT hr = CATTaskController::Schedule(pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0);
  pTask->Release();
  if (FAILED(hr)) {
    // A failure of the task itself comes with its error.
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      pError->Release();
      return hr;
    }
    KDN_CHECK_HR(hr, "CATTaskController::Schedule");
  }
  KDN_RETURN_OK;
}

HRESULT KDNExpandCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNExpandCmd::Execute");
  KDN_CHECK_ASSERT(m_pExpandInfo != NULL);
  KDN_TRACE("record ", m_pExpandInfo->ToString(), " levels ", m_pExpandInfo->MultiExpandLevelsValue());
  HRESULT hr = ChooseNodes();
  if (FAILED(hr)) return hr;

  if (!!m_spIRepNodeOnSelectedNode) {
    CATBoolean bRepresentsPdmObjNode = FALSE;
    KDN_CHECK_HR(m_spIRepNodeOnSelectedNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode),
                 "m_spIRepNodeOnSelectedNode->RepresentsPdmObjNode");
    KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
    if (m_bExpandBomChildrenForNonBom) {
      CATBoolean bIsRepRootNode = FALSE;
      KDN_CHECK_HR(m_spIRepNodeOnSelectedNode->IsRepRootNode(&bIsRepRootNode),
                   "m_spIRepNodeOnSelectedNode->IsRepRootNode");
      if (!bIsRepRootNode) {
        KDNPromptUtil::PromptMessage("ExpandNonBomWithBomChildrenOnlyAtRoot", KDN_PROMPT_STYLE_INFORMATION, "", "",
                                     "");
        RequestDelayedDestruction();
        KDN_RETURN_OK;
      }
    }
  }

  if (m_pExpandInfo->MultiExpandLevelsSet() && m_pExpandInfo->MultiExpandLevelsValue() == -1)
    return OpenLevelsDialog();

  hr = CallPerformTask();
  if (FAILED(hr)) return hr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
               "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (m_pExpandInfo->ShowResultInListView() && m_NewlyCreatedObjRepNodes.Size() > 0) {
    hr = ShowResultInListView();
    if (FAILED(hr)) return hr;
  }
  if (m_bRunAsCommand) RequestDelayedDestruction();
  KDN_RETURN_OK;
}
