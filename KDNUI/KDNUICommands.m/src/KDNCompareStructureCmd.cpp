// The compare-structure command.

#include "KDNCompareStructureCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmWindowType.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNVisUtil.h"

namespace {

// The kind of the PDM window that shows the tree node; regular when its
// window cannot be had.
KDNPdmWindowType CsWindowTypeOf(const KDNIRepNode_var& spIRepNode) {
  // The kind is reached in steps, from node to container to window to the window's own interface.
  // A miss at any step answers regular, so a node whose window cannot be had still passes the
  // window test in GetRepNodeInOriginalWindow.
  KDNIRepNodeCont_var spIRepNodeCont;
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  if (FAILED(spIRepNode->GetRepNodeContainer(&spIRepNodeCont)) || !spIRepNodeCont ||
      FAILED(spIRepNodeCont->GetKdnFrmWindowPtr(&pWindow)) || !pWindow) {
    // Regular is an ordinary answer, so an error left behind by a failed call is cleared and
    // cannot be taken for a failure of the command later.
    CATError::CATCleanLastError();
    return KDN_PDM_WINDOW_TYPE_REGULAR;
  }
  // Building the handle from the plain pointer asks the window for this interface; a window
  // without it gives an empty handle and counts as regular.
  KDNIKdnFrmWindow_var spIKdnFrmWindow(pWindow);
  return !spIKdnFrmWindow ? KDN_PDM_WINDOW_TYPE_REGULAR : spIKdnFrmWindow->GetPdmWindowType();
}

}  // namespace

KDNCompareStructureCmd::KDNCompareStructureCmd() : KDNCmd("KDNCompareStructureCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNCompareStructureCmd::~KDNCompareStructureCmd() {}

// The header gives no argument.
CATCommand* fctCreateKDNCompareStructureCmd(void*) {
  KDNCompareStructureCmd* pCmd = new (std::nothrow) KDNCompareStructureCmd();
  // Exclusive mode is requested here and not in the constructor, so an instance made without this
  // function would not have asked for it. The test is needed because the nothrow new can give
  // null.
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNCompareStructureCmd);

// Compares one extracted node with one selected node. The selected node becomes the root of a new
// compare window, and CreateDiffTree then works the differences into that tree. The input checks
// and the search for the original node come before the window is created, so a refusal leaves no
// empty window behind.
HRESULT KDNCompareStructureCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCompareStructureCmd::Execute");
  CATListValCATBaseUnknown_var ClipboardRepNodes, SelectedRepNodes;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetExtractedRepNodes(&ClipboardRepNodes), "KDNGlobVarsUtil::GetExtractedRepNodes");
  KDN_CHECK_HR(KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, TRUE, FALSE), "KDNVisUtil::GetSelectedRepNodes");
  // What stops the comparison before it starts is told to the user.
  CATError* pRefusal = nullptr;
  // The empty clipboard is tested first: with no extracted node and two selected ones the user
  // hears about the clipboard. One extracted node with none selected falls into the second case,
  // as does one with three selected.
  if (ClipboardRepNodes.Size() == 0)
    pRefusal = KDNMessageUtil::EmptyClipboard();
  else if (ClipboardRepNodes.Size() > 1 || SelectedRepNodes.Size() != 1)
    pRefusal = KDNMessageUtil::NoMultiSelectInformation();
  if (pRefusal) {
    PromptCaughtError(pRefusal, __FILE__, __LINE__);
    // The prompt still needs the error object, so the reference is given up only afterwards.
    pRefusal->Release();
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // CATIA lists count from 1, and the size checks above guarantee that both lists have exactly
  // this one element.
  KDNIRepNode_var spIRepNodeOnClipboardNode(ClipboardRepNodes[1]);
  KDNIRepNode_var spIRepNodeOnSelectedNode(SelectedRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnClipboardNode);
  KDN_CHECK_VAR(spIRepNodeOnSelectedNode);

  unsigned char bShowSameChildNodes = FALSE;
  unsigned int iAdditionalColor = 0, iMissingColor = 0, iOtherVersionColor = 0, iSameColor = 0;
  KDN_CHECK_HR(KDNSchemaUtil::GetCompareStructureWindowInformation(nullptr, nullptr, nullptr, &bShowSameChildNodes,
                                                                    &iAdditionalColor, &iMissingColor,
                                                                    &iOtherVersionColor, &iSameColor),
               "KDNSchemaUtil::GetCompareStructureWindowInformation");
  // The comparison does not use the clipboard node itself but the root node that shows the same
  // PDM node in a regular window.
  KDNIRepNode_var spIRepNodeInOriginalWindow;
  KDN_CHECK_HR(GetRepNodeInOriginalWindow(spIRepNodeOnClipboardNode, &spIRepNodeInOriginalWindow),
               "GetRepNodeInOriginalWindow");

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr),
               "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  // This mark also makes GetRepNodeInOriginalWindow pass over the nodes of this window when a
  // later comparison looks for an original.
  spIKdnFrmWindow->SetPdmWindowType(KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE);
  KDN_CHECK_HR(spIKdnFrmWindow->SetBackgroundColor(TRUE), "SetBackgroundColor");
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var NewRoot;
  NewRoot.Append(spIRepNodeOnSelectedNode);
  // The root starts in the colour for equal nodes.
  KDN_CHECK_HR(spIRepNodeCont->AddAsRepRootNodes(NewRoot, TRUE, TRUE, nullptr, nullptr, static_cast<int>(iSameColor)),
               "spIRepNodeCont->AddAsRepRootNodes");
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, nullptr, nullptr, FALSE),
               "spIRepNodeCont->UpdateAllRepTrees");
  CATListValCATBaseUnknown_var Roots;
  KDN_CHECK_HR(spIRepNodeCont->GetRepRootNodes(&Roots, FALSE, FALSE), "spIRepNodeCont->GetRepRootNodes");
  // One node was added to a new document, so one root is expected; the diff tree is built on that
  // root alone.
  KDN_CHECK_ASSERT(Roots.Size() == 1);
  KDNIRepNode_var spIRepNodeOnDiffRoot(Roots[1]);
  KDN_CHECK_VAR(spIRepNodeOnDiffRoot);
  // Three nodes go in: the selected one, the original of the clipboard node, and the new window's
  // root, which is passed by address.
  KDN_CHECK_HR(KDNRepTreeUtil::CreateDiffTree(bShowSameChildNodes, iAdditionalColor, iMissingColor,
                                              iOtherVersionColor, iSameColor, spIRepNodeOnSelectedNode,
                                              spIRepNodeInOriginalWindow, &spIRepNodeOnDiffRoot),
               "KDNRepTreeUtil::CreateDiffTree");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Goes from the clipboard node to its PDM node and from there to the tree nodes that show it. A
// match lies in a regular window, has another key than the clipboard node and is a root. The
// output is written only when a match is found.
HRESULT KDNCompareStructureCmd::GetRepNodeInOriginalWindow(const KDNIRepNode_var& spIRepNodeOnClipboardNode,
                                                           KDNIRepNode_var* pspIRepNodeInOriginalWindow) {
  KDN_DEBUG_SCOPE("KDNCompareStructureCmd::GetRepNodeInOriginalWindow");
  KDN_CHECK_VAR(spIRepNodeOnClipboardNode);
  KDN_CHECK_ASSERT(pspIRepNodeInOriginalWindow != NULL);
  CATUnicodeString usClipboardKey;
  KDN_CHECK_HR(spIRepNodeOnClipboardNode->GetRepNodeKey(&usClipboardKey), "GetRepNodeKey");
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnClipboardNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATListValCATBaseUnknown_var RepNodes;
  KDN_CHECK_HR(spIPdmNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()), "spIPdmNode->GetRepNodes");
  KDNIRepNode_var spIRepNodeFound;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    if (!spIRepNode) continue;
    if (CsWindowTypeOf(spIRepNode) != KDN_PDM_WINDOW_TYPE_REGULAR) {
      KDN_TRACE("not a regular window: skipped");
      continue;
    }
    CATUnicodeString usKey;
    KDN_CHECK_HR(spIRepNode->GetRepNodeKey(&usKey), "GetRepNodeKey");
    // The list can hold the clipboard node itself, which must not be taken for its own original;
    // the key tells them apart.
    if (usKey == usClipboardKey) continue;
    CATBoolean bIsRoot = FALSE;
    KDN_CHECK_HR(spIRepNode->IsRepRootNode(&bIsRoot), "IsRepRootNode");
    // The loop goes on after a match, so the last one wins: with matches at positions 2 and 5 the
    // node at 5 is returned.
    if (bIsRoot) spIRepNodeFound = spIRepNode;
  }
  if (!spIRepNodeFound) KDN_RETURN_ERROR(KDNMessageUtil::SelectRootNodes(KDN_MESSAGE_TYPE_INFORMATION));
  *pspIRepNodeInOriginalWindow = spIRepNodeFound;
  KDN_RETURN_OK;
}
