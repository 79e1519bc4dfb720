// The highlight command: PDM window to CATIA, or CATIA to a PDM window.

#include "KDNHighlightCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATFrmWindow.h"
#include "KDNCommandNotices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNILinkToPsn.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNVisUtil.h"

// Highlights the selection of one side in the other side's window, with the direction chosen by
// what is selected. Execute looks for selected representation nodes first and highlights their
// counterparts in CATIA; only when there are none does it take the selected CATIA products and
// highlight them in the PDM window. Both branches pass their results through HlCount into two
// flags, which together with the window found decide whether a notice is shown at the end.
CATCommand* fctCreateKDNHighlightCmd(void*) { return new (std::nothrow) KDNHighlightCmd(); }
CATImplementCommandCreation(KDNHighlightCmd);

KDNHighlightCmd::KDNHighlightCmd() : KDNCmd("KDNHighlightCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNHighlightCmd::KDNHighlightCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNHighlightCmd::~KDNHighlightCmd() = default;

unsigned char KDNHighlightCmd::CheckCachedCatiaAttributes() { return FALSE; }

namespace {

// One highlight call's result: at least one succeeded, at least one failed.
void HlCount(HRESULT hr, bool* pbSucceeded, bool* pbFailed) {
  // The flags are only ever set, never reset, so they sum up the whole loop whatever the order of
  // results.
  if (SUCCEEDED(hr)) {
    *pbSucceeded = true;
    return;
  }
  *pbFailed = true;
  // The failure lives on in the flag alone; clearing the last error keeps it from being picked up
  // later as the error of another call.
  CATError::CATCleanLastError();
}

}  // namespace

HRESULT KDNHighlightCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNHighlightCmd::Execute");
  bool bSucceeded = false, bFailed = false;
  CATFrmWindow* pWindow = nullptr;
  CATListValCATBaseUnknown_var SelectedRepNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE), "KDNVisUtil::GetSelectedRepNodes");
  if (SelectedRepNodes.Size() > 0) {
    CATListValCATUnicodeString CatiaFileNames;
    for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
      // With three selected nodes the calls get TRUE, FALSE, FALSE, so only the first one is
      // marked as the start of the highlight.
      const CATBoolean bFirst = i == 1 ? TRUE : FALSE;
      KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
      KDN_CHECK_VAR(spIRepNode);
      CATBoolean bIsRoot = FALSE;
      KDN_CHECK_HR(spIRepNode->IsRepRootNode(&bIsRoot), "spIRepNode->IsRepRootNode");
      // Only root nodes are tested for being a CATIA file; the names found serve the notice after
      // the loop, and the highlight call below is made for these nodes too.
      if (bIsRoot) {
        unsigned char bFileNode = FALSE;
        CATUnicodeString usFileName;
        KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bFileNode, &usFileName),
                     "KDNRepTreeUtil::RepresentsCatiaFileNode");
        if (bFileNode) CatiaFileNames.Append(usFileName);
      }
      KDNILinkToPsn_var spILinkToPsn(spIRepNode);
      KDN_CHECK_VAR(spILinkToPsn);
      // A fresh pointer for each call, so a node that yields no window does not wipe out the one
      // an earlier node found.
      CATFrmWindow* pHighlighted = nullptr;
      HlCount(spILinkToPsn->HighlightPsnNodes(bFirst, bFirst, &pHighlighted), &bSucceeded, &bFailed);
      if (pHighlighted) pWindow = pHighlighted;
    }
    if (KDNPdmSessionUtil::UseBomPartStructure() && CatiaFileNames.Size() > 0)
      KDNCommandNotices::Show(KDNMessageUtil::HighlightOnlyForProductStructures(CatiaFileNames));
    // No window and no matching node are told apart here. If one of three nodes succeeds and two
    // fail, bSucceeded is true and no notice appears.
    if (!pWindow)
      KDNCommandNotices::Show(KDNMessageUtil::DidNotFindCorrespondingPsnWindowForHighlight());
    else if (bFailed && !bSucceeded)
      KDNCommandNotices::Show(KDNMessageUtil::DidNotFindCorrespondingNodesInWindow(pWindow->GetBaseName()));
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var SelectedProducts;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedPsnNodes(&SelectedProducts), "KDNVisUtil::GetSelectedPsnNodes");
  // Nothing selected on either side: the command ends without a notice.
  if (SelectedProducts.Size() == 0) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const bool bBom = KDNPdmSessionUtil::UseBomPartStructure() ? true : false;
  for (int i = 1; i <= SelectedProducts.Size(); i++) {
    const CATBoolean bFirst = i == 1 ? TRUE : FALSE;
    KDNILinkToKdn_var spILinkToKdn(SelectedProducts[i]);
    KDN_CHECK_VAR(spILinkToKdn);
    if (bBom) {
      HlCount(spILinkToKdn->HighlightProdStrucNode(bFirst, bFirst, &pWindow), &bSucceeded, &bFailed);
      // The CATIA-file node is added to the highlight as well.
      const HRESULT hr = spILinkToKdn->HighlightCatiaFileNode(FALSE, FALSE, nullptr);
      // This result bypasses HlCount, so a missing file node has no say in the closing notice; the
      // product structure node alone decides it.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->HighlightCatiaFileNode");
        KDNErrorUtil::ForgetError(hr);
      }
    } else {
      // Without the BOM part structure the file node is the main target, so here its result does
      // count.
      HlCount(spILinkToKdn->HighlightCatiaFileNode(bFirst, bFirst, &pWindow), &bSucceeded, &bFailed);
    }
  }
  if (!pWindow)
    KDNCommandNotices::Show(KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight());
  else if (bFailed && !bSucceeded)
    KDNCommandNotices::Show(KDNMessageUtil::DidNotFindCorrespondingNodesInWindow(pWindow->GetBaseName()));
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
