// Load in context: the paths from the selected tree nodes to their root
// kept, the rest of the root's tree collapsed, and the structure loaded on
// the root.

#include "KDNLoadInContextCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The confirmation's answer Yes.
const int LicYes = 3;

}  // namespace

// Reduces a PDM tree to the branches that lead to the selected nodes, then starts a structure load
// on its root. Execute finds the root of the first selected node, reads the selection kept at that
// root and has MarkPathToRoot mark those nodes and their ancestors. Once the user has agreed,
// DeExpandNonMarkedNodesInStructure follows the marks down and collapses the branches without one,
// and a KDNLoadAllStructureCmd runs on the same root. The marks sit on the tree nodes, not in the
// command, so m_MarkedRepNodes and m_spIRepNodeOnRootNode remember where the destructor has to
// remove them.
CATCommand* fctCreateKDNLoadInContextCmd(void*) { return new (std::nothrow) KDNLoadInContextCmd(); }
CATImplementCommandCreation(KDNLoadInContextCmd);

KDNLoadInContextCmd::KDNLoadInContextCmd() : KDNCmd("KDNLoadInContextCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::KDNLoadInContextCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

// Takes the marks off in two passes. The first covers the nodes below the stored root; the second
// covers the recorded nodes, which include the root itself and paths marked before a root was
// stored. A failed call is traced and its error cleared, so that the remaining nodes still get
// their turn.
KDNLoadInContextCmd::~KDNLoadInContextCmd() {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::~KDNLoadInContextCmd");
  if (!!m_spIRepNodeOnRootNode) {
    CATListValCATBaseUnknown_var Children;
    HRESULT hr = m_spIRepNodeOnRootNode->GetAllChildren(&Children, FALSE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "m_spIRepNodeOnRootNode->GetAllChildren");
      CATError::CATCleanLastError();
    }
    for (int i = 1; i <= Children.Size(); i++) {
      const KDNIRepNode_var spIRepNode(Children[i]);
      if (!spIRepNode) continue;
      hr = spIRepNode->SetMarkOnNode(FALSE);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIRepNode->SetMarkOnNode");
        CATError::CATCleanLastError();
      }
    }
  }
  ClearMarks();
  m_spIRepNodeOnRootNode = NULL_var;
}

// An ancestor shared by two selected nodes was recorded once for each path, so it is simply
// unmarked twice here.
void KDNLoadInContextCmd::ClearMarks() {
  for (int i = 1; i <= m_MarkedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(m_MarkedRepNodes[i]);
    if (!spIRepNode) continue;
    const HRESULT hr = spIRepNode->SetMarkOnNode(FALSE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIRepNode->SetMarkOnNode");
      CATError::CATCleanLastError();
    }
  }
  m_MarkedRepNodes.RemoveAll();
}

// Climbs with GetParent until that call fails, marking and recording each node on the way, start
// and root included. For a selected node P under A under the root R, the list grows by P, A, R,
// and R is handed back. The climb does not stop at an ancestor that an earlier call marked,
// because Execute needs the root of each path for its comparison.
HRESULT KDNLoadInContextCmd::MarkPathToRoot(CATBaseUnknown_var* pspIRepNode, KDNIRepNode_var* pspIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::MarkPathToRoot");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnRoot != NULL);
  KDNIRepNode_var spIRepNode(*pspIRepNode);
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_HR(spIRepNode->SetMarkOnNode(TRUE), "spIRepNode->SetMarkOnNode");
  // Recorded only after the mark was set, so the list holds just nodes this command has marked.
  m_MarkedRepNodes.Append(spIRepNode);
  for (;;) {
    KDNIRepNode_var spIRepNodeOnParent;
    const HRESULT hr = spIRepNode->GetParent(&spIRepNodeOnParent);
    // This is the loop's only successful way out, so the error of GetParent is dropped and not
    // passed on.
    if (FAILED(hr)) {
      // A root has no parent.
      KDNErrorUtil::ForgetError(hr);
      *pspIRepNodeOnRoot = spIRepNode;
      KDN_RETURN_OK;
    }
    KDN_CHECK_VAR(spIRepNodeOnParent);
    KDN_CHECK_HR(spIRepNodeOnParent->SetMarkOnNode(TRUE), "spIRepNodeOnParent->SetMarkOnNode");
    m_MarkedRepNodes.Append(spIRepNodeOnParent);
    spIRepNode = spIRepNodeOnParent;
  }
}

// Recurses into marked children and collapses the unmarked ones. Take a root R with children A and
// B, where A has children A1 and A2 and only A1 was selected: R, A and A1 are marked, so the walk
// goes R, A, A1, collapses the direct children of A1, then A2, then B. A selected node therefore
// stays in the tree, while its own children are collapsed unless they are marked too.
HRESULT KDNLoadInContextCmd::DeExpandNonMarkedNodesInStructure(KDNIRepNode_var* pspIRepNode,
                                                               KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::DeExpandNonMarkedNodesInStructure");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  KDN_CHECK_VAR(*pspIRepNodeCont);
  KDNIRepNode_var spIRepNode(*pspIRepNode);
  KDN_CHECK_VAR(spIRepNode);
  CATBoolean bIsMarked = FALSE;
  KDN_CHECK_HR(spIRepNode->NodeIsMarked(&bIsMarked), "spIRepNode->NodeIsMarked");
  // Holds for the recursion, which enters marked children only, and for the first call, because
  // MarkPathToRoot marks the root as well.
  KDN_CHECK_ASSERT(bIsMarked);
  // The mark has served its purpose once the node is entered, so the walk clears the marks as it
  // goes down; the destructor clears those left over when it stops early.
  KDN_CHECK_HR(spIRepNode->SetMarkOnNode(FALSE), "spIRepNode->SetMarkOnNode");
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIRepNode->GetDirectChildren(&Children, FALSE), "spIRepNode->GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATBoolean bChildIsMarked = FALSE;
    KDN_CHECK_HR(spIRepNodeOnChild->NodeIsMarked(&bChildIsMarked), "spIRepNodeOnChild->NodeIsMarked");
    HRESULT hr = S_OK;
    if (bChildIsMarked)
      hr = DeExpandNonMarkedNodesInStructure(&spIRepNodeOnChild, pspIRepNodeCont);
    else
      hr = (*pspIRepNodeCont)->DeExpand(&spIRepNodeOnChild);
    if (FAILED(hr)) return hr;
  }
  KDN_RETURN_OK;
}

// Keeps the nodes that share the root of the first one, in their given order. With nodes A1, B1,
// A2 under the roots A, B, A the result is A1, A2. The root is handed back only if the caller
// passes a pointer for it.
HRESULT KDNLoadInContextCmd::FilterNodesForChildNodesOfFirstRootNode(
    const CATListValCATBaseUnknown_var& ListOfRepNodes, CATListValCATBaseUnknown_var* pFilteredListOfRepNodes,
    KDNIRepNode_var* pspIRepNodeOnFirstRootNode) {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::FilterNodesForChildNodesOfFirstRootNode");
  KDN_CHECK_ASSERT(pFilteredListOfRepNodes != NULL);
  pFilteredListOfRepNodes->RemoveAll();
  // An empty list is no error: the result is empty and the root pointer is left untouched.
  if (ListOfRepNodes.Size() == 0) KDN_RETURN_OK;
  const KDNIRepNode_var spIRepNodeOnFirst(ListOfRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnFirst);
  KDNIRepNode_var spIRepNodeOnFirstRoot;
  KDN_CHECK_HR(spIRepNodeOnFirst->GetRootParentObject(&spIRepNodeOnFirstRoot, nullptr, FALSE),
               "spIRepNodeOnFirst->GetRootParentObject");
  pFilteredListOfRepNodes->Append(ListOfRepNodes[1]);
  for (int i = 2; i <= ListOfRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(ListOfRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIRepNode_var spIRepNodeOnRoot;
    KDN_CHECK_HR(spIRepNode->GetRootParentObject(&spIRepNodeOnRoot, nullptr, FALSE),
                 "spIRepNode->GetRootParentObject");
    KDN_CHECK_VAR(spIRepNodeOnRoot);
    CATBoolean bSameRoot = FALSE;
    // Roots are compared by their node key, not by interface pointer.
    KDN_CHECK_HR(spIRepNodeOnRoot->HasSameRepNodeKey(spIRepNodeOnFirstRoot, &bSameRoot),
                 "spIRepNodeOnRoot->HasSameRepNodeKey");
    if (bSameRoot) pFilteredListOfRepNodes->Append(ListOfRepNodes[i]);
  }
  if (pspIRepNodeOnFirstRootNode) {
    KDN_CHECK_VAR(spIRepNodeOnFirstRoot);
    *pspIRepNodeOnFirstRootNode = spIRepNodeOnFirstRoot;
  }
  KDN_RETURN_OK;
}

// Up to the confirmation only marks, highlighting and the stored selection change; the tree itself
// is collapsed after the answer Yes. Keep that order, or a refused command would leave the tree
// reduced.
HRESULT KDNLoadInContextCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLoadInContextCmd::Execute");
  CATListValCATBaseUnknown_var SelectedRepNodes;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNodes(&SelectedRepNodes, true),
               "KDNUserInterfaceUtil::GetSelectedRepNodes");
  if (SelectedRepNodes.Size() == 0) {
    KDN_TRACE("no PDM object selected");
    // The destruction is delayed, so the method can still return normally from the object that is
    // to go.
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var FilteredRepNodes;
  HRESULT hr = FilterNodesForChildNodesOfFirstRootNode(SelectedRepNodes, &FilteredRepNodes, nullptr);
  if (FAILED(hr)) return hr;
  // Index 1 exists here: the selection is not empty, and the filter keeps its first node in any
  // case.
  const KDNIRepNode_var spIRepNodeOnFirst(FilteredRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnFirst);
  KDNIRepNode_var spIRepNodeOnFirstRoot;
  KDN_CHECK_HR(spIRepNodeOnFirst->GetRootParentObject(&spIRepNodeOnFirstRoot, nullptr, FALSE),
               "spIRepNodeOnFirst->GetRootParentObject");
  KDN_CHECK_VAR(spIRepNodeOnFirstRoot);
  CATListValCATBaseUnknown_var SelectionList;
  // From here on the list kept at the root decides what is marked, not the list read from the user
  // interface.
  KDN_CHECK_HR(spIRepNodeOnFirstRoot->GetChildRepNodesForSelection(&SelectionList),
               "spIRepNodeOnFirstRoot->GetChildRepNodesForSelection");

  for (int i = 1; i <= SelectionList.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectionList[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDN_CHECK_HR(spIRepNode->Highlight(i == 1 ? TRUE : FALSE, FALSE), "spIRepNode->Highlight");
    CATBaseUnknown_var spNode(SelectionList[i]);
    KDNIRepNode_var spIRepNodeOnRoot;
    hr = MarkPathToRoot(&spNode, &spIRepNodeOnRoot);
    if (FAILED(hr)) return hr;
    // The first path sets the root that the paths after it are compared with.
    if (!m_spIRepNodeOnRootNode) {
      m_spIRepNodeOnRootNode = spIRepNodeOnRoot;
      continue;
    }
    CATBoolean bSameRoot = FALSE;
    KDN_CHECK_HR(spIRepNodeOnRoot->HasSameRepNodeKey(m_spIRepNodeOnRootNode, &bSameRoot),
                 "spIRepNodeOnRoot->HasSameRepNodeKey");
    // One load has one root, so a node from another structure ends the command with a message
    // before anything is collapsed.
    if (!bSameRoot) {
      CATError* pInformation = KDNMessageUtil::SameStructureForLoadInContextInformation(spIRepNode,
                                                                                        m_spIRepNodeOnRootNode);
      KDN_CHECK_ASSERT(pInformation != NULL);
      KDN_RETURN_ERROR(pInformation);
    }
  }
  // With an empty selection list the loop never ran and no root was stored; the command stops
  // here, before the question.
  KDN_CHECK_VAR(m_spIRepNodeOnRootNode);
  // Empties the selection kept at the root before the question, so it is gone whatever the answer.
  // SelectionList still holds the nodes for the prompt.
  KDN_CHECK_HR(spIRepNodeOnFirstRoot->SetChildRepNodesForSelection(CATListValCATBaseUnknown_var()),
               "spIRepNodeOnFirstRoot->SetChildRepNodesForSelection");

  int iAnswer = 0;
  KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnNodeList("ConfirmLoadInContextTitle", "ConfirmLoadInContextMessage",
                                                      SelectionList, &iAnswer, TRUE),
               "KDNPromptUtil::ConfirmActionOnNodeList");
  // iAnswer starts at 0, so only an explicit Yes goes on.
  if (iAnswer != LicYes) {
    KDN_TRACE("not confirmed: ", iAnswer);
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(m_spIRepNodeOnRootNode->GetRepNodeContainer(&spIRepNodeCont),
               "m_spIRepNodeOnRootNode->GetRepNodeContainer");
  // The container redraws the parent of every branch it collapses: the PDM
  // window shows the reduced tree without a refresh of its own.
  hr = DeExpandNonMarkedNodesInStructure(&m_spIRepNodeOnRootNode, &spIRepNodeCont);
  if (FAILED(hr)) return hr;

  // Created after the collapse, so the load starts from the reduced tree.
  KDNLoadAllStructureCmd* pLoadAllStructureCmd = new (std::nothrow) KDNLoadAllStructureCmd(
      m_spIRepNodeOnRootNode, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr, KDNILoadCtx_var(), FALSE, FALSE);
  KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
  hr = pLoadAllStructureCmd->Execute();
  if (FAILED(hr)) {
    // The load's failure is told with the information list of this command.
    KDN_CHECK_HR_TRACE(hr, "pLoadAllStructureCmd->Execute");
    // The error object is fetched before the last error is cleaned, since it could not be fetched
    // afterwards.
    CATError* pError = CATError::CATGetLastError(hr);
    CATError::CATCleanLastError();
    // Without an error object an internal error takes its place, so that the user still gets a
    // message.
    if (!pError)
      pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "pLoadAllStructureCmd->Execute",
                                              __FILE__, __LINE__);
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  // Reached after a failed load too: both commands end, and this one returns success because the
  // failure has gone to the information list.
  pLoadAllStructureCmd->RequestDelayedDestruction();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
