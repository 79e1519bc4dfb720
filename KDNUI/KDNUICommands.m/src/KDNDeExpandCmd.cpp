// The de-expand command: collapses selected tree nodes of the PDM windows,
// or their children, as the schema's de-expand mode says.

#include "KDNDeExpandCmd.h"

#include <vector>

#include "CATCommandCreation.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNSchemaUtil.h"
#include "KDNVisUtil.h"

// The tree containers a run collapsed nodes in; each window is redrawn once
// when the run ends (a failed redraw is traced).
class KDNDeExpandCmd::DeExpandWindows {
 public:
  DeExpandWindows() = default;
  // The redraw sits in the destructor so that it happens on each way out of DeExpand, early
  // returns included. A failed redraw is forgotten, so the remaining windows still get theirs.
  ~DeExpandWindows() {
    for (const KDNIRepNodeCont_var& spIRepNodeCont : m_Conts) {
      const HRESULT hr = spIRepNodeCont->UpdateKdnWindow(FALSE, FALSE);
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeCont->UpdateKdnWindow");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  // A copy would redraw the same windows a second time when it is destroyed.
  DeExpandWindows(const DeExpandWindows&) = delete;
  DeExpandWindows& operator=(const DeExpandWindows&) = delete;
  // Keeps each container once: five nodes collapsed in one window give one entry and so one
  // redraw.
  void Add(const KDNIRepNodeCont_var& spIRepNodeCont) {
    for (const KDNIRepNodeCont_var& spKnown : m_Conts)
      if (spKnown == spIRepNodeCont) return;
    m_Conts.push_back(spIRepNodeCont);
  }

 private:
  std::vector<KDNIRepNodeCont_var> m_Conts;
};

KDNDeExpandCmd::KDNDeExpandCmd() : KDNCmd("KDNDeExpandCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNDeExpandCmd::KDNDeExpandCmd");
}

KDNDeExpandCmd::~KDNDeExpandCmd() { KDN_DEBUG_SCOPE("KDNDeExpandCmd::~KDNDeExpandCmd"); }

CATCommand* fctCreateKDNDeExpandCmd(void*) {
  KDNDeExpandCmd* pCmd = new KDNDeExpandCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNDeExpandCmd);

unsigned char KDNDeExpandCmd::CheckCachedCatiaAttributes() { return FALSE; }

HRESULT KDNDeExpandCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNDeExpandCmd::Execute");
  const HRESULT hr = DeExpand();
  KDN_CHECK_HR(hr, "DeExpand");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Legacy mode collapses each selected node itself. Otherwise the direct children are collapsed in
// its place, and a node without children is collapsed itself unless the schema restricts the
// command to child nodes.
HRESULT KDNDeExpandCmd::DeExpand() {
  KDN_DEBUG_SCOPE("KDNDeExpandCmd::DeExpand");
  CATListValCATBaseUnknown_var SelectedRepNodes;
  HRESULT hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");

  // Without a readable schema the legacy mode stays.
  unsigned char bLegacyMode = TRUE, bOnlyChildNodes = FALSE;
  hr = KDNSchemaUtil::GetDeExpandModeInfo(&bLegacyMode, &bOnlyChildNodes);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetDeExpandModeInfo");
    KDNErrorUtil::ForgetError(hr);
    // Both values are set again because the failed call may already have changed one of them.
    bLegacyMode = TRUE;
    bOnlyChildNodes = FALSE;
  }
  KDN_TRACE("legacy mode ", bLegacyMode ? "on" : "off", ", only child nodes ", bOnlyChildNodes ? "on" : "off", ", ",
            SelectedRepNodes.Size(), " selected nodes");

  // The windows whose trees lost nodes are redrawn once at the end, also
  // after a failure: what was collapsed stays collapsed and is shown so.
  DeExpandWindows Windows;
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    if (bLegacyMode) {
      KDN_CHECK_HR(Collapse(spIRepNode, Windows), "Collapse");
      continue;
    }
    CATListValCATBaseUnknown_var Children;
    hr = spIRepNode->GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
    if (Children.Size() == 0) {
      // With bOnlyChildNodes on, a selected node without children is left as it is.
      if (!bOnlyChildNodes) KDN_CHECK_HR(Collapse(spIRepNode, Windows), "Collapse");
      continue;
    }
    // A selected node with three children leads to three Collapse calls and none for the node
    // itself. The list was fetched beforehand, so the loop does not ask the tree again while it is
    // changing.
    for (int c = 1; c <= Children.Size(); c++) {
      const KDNIRepNode_var spIRepNodeOnChild(Children[c]);
      KDN_CHECK_VAR(spIRepNodeOnChild);
      KDN_CHECK_HR(Collapse(spIRepNodeOnChild, Windows), "Collapse");
    }
  }
  KDN_RETURN_OK;
}

// Collapses one node through the container that holds it, since the selection may span several
// windows, and notes that container for the redraw.
HRESULT KDNDeExpandCmd::Collapse(const KDNIRepNode_var& spIRepNode, DeExpandWindows& ioWindows) {
  KDN_DEBUG_SCOPE("KDNDeExpandCmd::Collapse");
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // The container is noted before the collapse, so its window is redrawn even if DeExpand fails
  // partway.
  ioWindows.Add(spIRepNodeCont);
  // DeExpand takes the address of a handle and could change it; the local copy leaves the caller's
  // const handle untouched.
  KDNIRepNode_var spIRepNodeToCollapse(spIRepNode);
  hr = spIRepNodeCont->DeExpand(&spIRepNodeToCollapse);
  KDN_CHECK_HR(hr, "spIRepNodeCont->DeExpand");
  KDN_RETURN_OK;
}
