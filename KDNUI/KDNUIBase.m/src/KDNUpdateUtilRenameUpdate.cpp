// Renaming and updating the session's documents of a PDM object whose
// identifying data changed: each document is renamed to the file name PDM
// now gives, reloaded from PDM by a load or open command made here, marked
// modified and written back by an update run made here, one document after
// the other.

#include "CATDocument.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNCacheModeUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNOpenCmd.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Switches the writing of standard properties into product nodes on for its
// own lifetime; an error raised in between cannot leave it on.
class RenUpdWriteStdProps {
 public:
  RenUpdWriteStdProps() { Set(TRUE); }
  // Sets FALSE whatever the setting was before, so instances must not be nested: the end of the
  // inner one would switch writing off for the rest of the outer one.
  ~RenUpdWriteStdProps() { Set(FALSE); }
  // A copy would switch the setting off when it is destroyed, while the first object still relies
  // on it.
  RenUpdWriteStdProps(const RenUpdWriteStdProps&) = delete;
  RenUpdWriteStdProps& operator=(const RenUpdWriteStdProps&) = delete;

 private:
  static void Set(CATBoolean bWrite) {
    KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePsnNodeCatProps");
    const HRESULT hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(bWrite);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
    // Neither constructor nor destructor can return a status, so a failure is traced and dropped,
    // and the code in the scope runs with whatever setting is in force.
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
};

// The update run without dialog for the root product's own reference,
// without the structure below it (no root: the current window's documents).
HRESULT RenUpdRunUpdate(const CATIProduct_var& spIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RenameAndUpdateCatiaFile -> update run");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  HRESULT hr = KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, NULL, spIProductOnRoot, FALSE, FALSE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var());
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // A product: its own reference alone.
  if (spIProductOnRoot != NULL_var) spIUpdatePdmMgr->SetUpdateChildNodes(FALSE);
  hr = spIUpdatePdmMgr->Execute();
  // The manager is let go before the result is looked at, so the reference held here is gone on
  // success and failure alike.
  spIUpdatePdmMgr = NULL_var;
  KDN_CHECK_HR(hr, "spIUpdatePdmMgr->Execute");
  KDN_RETURN_OK;
}

}  // namespace

// With a product, its document is handled first and then the drawings. Without one, a given pDoc
// is handled alone and the drawing lists are not touched; with neither, the drawings alone are
// handled. The first failure ends the call and nothing is rolled back: if the second of three
// drawings fails, the first stays renamed and updated and the third is not reached.
HRESULT KDNUpdateUtil::RenameAndUpdateRelatedFiles(KDNIRepNode_var* pspIRepNode, KDNIPdmNode_var* pspIPdmNode,
                                                   CATIProduct_var* pspIProduct, CATDocument* pDoc,
                                                   const KDNIPdmObjNode_var& spIPdmObjNodeOnMainFile,
                                                   const CATListPtrCATFrmWindow& DrawingWindows,
                                                   const CATListValCATBaseUnknown_var& DrawingRepNodes) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RenameAndUpdateRelatedFiles");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_VAR(*pspIPdmNode);
  // Entry i of the windows belongs to entry i of the rep nodes: a shorter
  // list of either is refused before anything is renamed.
  KDN_CHECK_ASSERT(DrawingWindows.Size() == DrawingRepNodes.Size());
  CATIProduct_var spIProduct;
  if (pspIProduct != NULL) spIProduct = *pspIProduct;
  HRESULT hr = S_OK;

  if (spIProduct != NULL_var) {
    hr = UpdatePsnNodeCatProps(&spIProduct);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePsnNodeCatProps");
    KDN_TRACE("KDNUpdateUtil::RenameAndUpdateRelatedFiles -> PSN node");
    // The refresh has to come before the part number is read from this node, so that the number
    // reflects PDM's present data and not what the node held before.
    hr = KDNGlobVarsUtil::RefreshPdmNode(pspIPdmNode);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::RefreshPdmNode");
    CATUnicodeString usPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(*pspIPdmNode, &usPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    hr = spIPsnNode->SetCatiaPartNumber(usPartNumber, FALSE);
    KDN_CHECK_HR_TRACE(hr, "spIPsnNode->SetCatiaPartNumber");
    // A product that does not accept the part number does not stop the rename; the number read
    // from PDM is still used below to find the document.
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    hr = KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProduct, FALSE);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
    CATDocument* pProductDoc = NULL;
    hr = KDNDocUtil::RvqGetDocForProduct(spIProduct, usPartNumber, &pProductDoc);
    KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
    // Two PDM nodes are in play: the part number came from *pspIPdmNode, while the file name comes
    // from the main file's own node.
    KDNIPdmNode_var spIPdmNodeOnMainFile(spIPdmObjNodeOnMainFile);
    KDN_CHECK_VAR(spIPdmNodeOnMainFile);
    // No window is passed, so RenameAndUpdateCatiaFile takes the first window of the document.
    hr = RenameAndUpdateCatiaFile(pspIRepNode, &spIPdmNodeOnMainFile, pProductDoc, NULL);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateCatiaFile");
  } else if (pDoc != NULL) {
    KDN_TRACE("KDNUpdateUtil::RenameAndUpdateRelatedFiles -> CATDrawing node");
    hr = KDNGlobVarsUtil::RefreshPdmNode(pspIPdmNode);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::RefreshPdmNode");
    hr = RenameAndUpdateCatiaFile(pspIRepNode, pspIPdmNode, pDoc, NULL);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateCatiaFile");
    KDN_RETURN_OK;
  }

  for (int i = 1; i <= DrawingWindows.Size(); i++) {
    CATFrmWindow* pCurrentDrwFrmWindow = DrawingWindows[i];
    // Traced ahead of the check, because the check ends the call and would not tell which entry
    // was null.
    if (pCurrentDrwFrmWindow == NULL) KDN_TRACE("drawing window ", i, " of ", DrawingWindows.Size(), " is null");
    KDN_CHECK_ASSERT(pCurrentDrwFrmWindow != NULL);
    CATDocument* pDrawingDoc = NULL;
    hr = KDNDocUtil::GetDocumentPtrFromWindow(pCurrentDrwFrmWindow, &pDrawingDoc);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtrFromWindow");
    KDNIRepNode_var spIRepNodeOnCurrentDrwFile(DrawingRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnCurrentDrwFile);
    KDNIPdmNode_var spIPdmNodeOnCurrentDrwFile;
    // The PDM node is fetched anew from the drawing's own rep node; the one passed in by the
    // caller belongs to the main object.
    hr = spIRepNodeOnCurrentDrwFile->GetPdmNode(&spIPdmNodeOnCurrentDrwFile, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnCurrentDrwFile->GetPdmNode");
    hr = RenameAndUpdateCatiaFile(&spIRepNodeOnCurrentDrwFile, &spIPdmNodeOnCurrentDrwFile, pDrawingDoc,
                                  pCurrentDrwFrmWindow);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateCatiaFile");
  }
  KDN_RETURN_OK;
}

// Works in a fixed order: rename in the session, reload, mark modified, run the update. pDoc and
// pFrmWindow are used for the rename alone, and pFrmWindow may be NULL. A failure after the rename
// leaves the document renamed in the session.
HRESULT KDNUpdateUtil::RenameAndUpdateCatiaFile(KDNIRepNode_var* pspIRepNode, KDNIPdmNode_var* pspIPdmNode,
                                                CATDocument* pDoc, CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::RenameAndUpdateCatiaFile");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_VAR(*pspIPdmNode);
  KDN_CHECK_ASSERT(pDoc != NULL);
  HRESULT hr = S_OK;
  CATFrmWindow* pWindow = pFrmWindow;
  if (pWindow == NULL) {
    hr = KDNDocUtil::GetFirstWindowPtrOfEditor(pDoc, &pWindow);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetFirstWindowPtrOfEditor");
  }
  hr = KDNDocUtil::RenameCatDocumentInSession(*pspIPdmNode, pDoc, pWindow);
  KDN_CHECK_HR(hr, "KDNDocUtil::RenameCatDocumentInSession");
  KDNIPdmObjNode_var spIPdmObjNode(*pspIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);

  unsigned char bRepresentsPdmPartNode = FALSE;
  CATUnicodeString usPartNumber;
  hr = KDNRepTreeUtil::RepresentsPdmPartNode(*pspIRepNode, &bRepresentsPdmPartNode, &usPartNumber);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
  unsigned char bRepresentsCatiaFileNode = FALSE;
  CATUnicodeString usCatiaFileName, usCatiaFileType;
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(*pspIRepNode, &bRepresentsCatiaFileNode, &usCatiaFileName,
                                               &usCatiaFileType);
  // Unlike the part query above, this failure is tolerated: without a file type the choice below
  // rests on bRepresentsPdmPartNode alone.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usCatiaFileType = "";
  }
  // The choice below tests the type without asking again whether the node is a file, so a type
  // reported for another kind of node must not survive.
  if (!bRepresentsCatiaFileNode) usCatiaFileType = "";

  // The reload; its failure ends the call before anything is updated, so
  // that a renamed document the server's file did not replace is never
  // uploaded as the new file. The load may have closed the renamed document:
  // from here on only what the reload left in the session is used.
  CATIProduct_var spIProductReloaded;
  CATDocument* pReloadedDoc = NULL;
  // A part node, a CATProduct or a CATPart goes through the structure load, which has to deliver a
  // root product. Anything else is opened as a single document: a node of type "CATDrawing" that
  // is no part node, for example, ends up in KDNOpenCmd.
  if (bRepresentsPdmPartNode || usCatiaFileType == "CATProduct" || usCatiaFileType == "CATPart") {
    KDNLoadAllStructureCmd* pLoadAllStructureCmd = new KDNLoadAllStructureCmd(
        *pspIRepNode, FALSE, FALSE, "KDNLoadAllStructureCmd", NULL, KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
    if (bRepresentsPdmPartNode) {
      // Both settings have to be made before Execute. Related drawings are left out of this load;
      // RenameAndUpdateRelatedFiles handles the drawings it was given one by one.
      pLoadAllStructureCmd->LoadRelatedDrawings(FALSE);
      pLoadAllStructureCmd->RemoveLinksForRootPartNumber(FALSE);
    }
    hr = pLoadAllStructureCmd->Execute();
    // The product is fetched before the command is given up for destruction, and the result is
    // checked after that, so a failed load does not leave the command behind.
    spIProductReloaded = pLoadAllStructureCmd->GetRootPsnNode();
    pLoadAllStructureCmd->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pLoadAllStructureCmd->Execute");
    KDN_CHECK_VAR(spIProductReloaded);
  } else {
    KDNOpenCmd* pOpenCmd =
        new KDNOpenCmd(*pspIRepNode, FALSE, NULL, NULL, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pOpenCmd != NULL);
    hr = pOpenCmd->Execute();
    // An opened document may or may not come with a product, so both results are kept and a null
    // product is no error here, unlike after the structure load.
    spIProductReloaded = pOpenCmd->GetPsnNode();
    pReloadedDoc = pOpenCmd->GetDocumentPtr();
    pOpenCmd->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pOpenCmd->Execute");
  }

  // What the reload delivered decides, not which command ran: an opened document that has a
  // product takes the product branch.
  if (spIProductReloaded == NULL_var) {
    // The update run without a root collects the current window: that of
    // the session's document of the new file name.
    if (pReloadedDoc == NULL) {
      // The open command may succeed without handing out a document; it is then looked up through
      // the PDM object it was renamed after.
      hr = KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNode, &pReloadedDoc);
      KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtrInSession");
    }
    KDN_CHECK_ASSERT(pReloadedDoc != NULL);
    // The window used for the rename may have gone with the old document, so it is forgotten and
    // taken again from the reloaded one.
    pWindow = NULL;
    hr = KDNDocUtil::GetFirstWindowPtrOfEditor(pReloadedDoc, &pWindow);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetFirstWindowPtrOfEditor");
    KDNDocUtil::SetDirty(TRUE, pReloadedDoc);
    // This must come before the update run: with a null root the run works on the current window,
    // and another window left current would have its documents updated instead.
    hr = KDNDocUtil::SetCurrentFrmWindowPtr(pWindow);
    KDN_CHECK_HR(hr, "KDNDocUtil::SetCurrentFrmWindowPtr");
  } else {
    hr = KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductReloaded, FALSE);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  }
  // The handle is null for a document without product, which makes the run follow the window set
  // above; otherwise the run covers the product's own reference.
  hr = RenUpdRunUpdate(spIProductReloaded);
  KDN_CHECK_HR(hr, "spIUpdatePdmMgr->Execute");
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::UpdatePsnNodeCatProps(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePsnNodeCatProps");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  if (*pspIProduct == NULL_var) KDN_RETURN_OK;
  CATIProduct_var spIProductOnReference;
  // The reference only decides whether the check runs at all; it is not handed on, as
  // CheckCatiaProperties takes no argument.
  const HRESULT hrReference =
      KDNPsnTreeUtil::GetReferencePsnNode(*pspIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (FAILED(hrReference) || spIProductOnReference == NULL_var) {
    if (FAILED(hrReference)) KDNErrorUtil::ForgetError(hrReference);
    KDN_TRACE("no reference: the CATIA properties stay unchecked");
    KDN_RETURN_OK;
  }
  HRESULT hr = S_OK;
  {
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the check runs. The inner block ends its life ahead of the result check,
    // so writing is switched off again before a failure is returned.
    const RenUpdWriteStdProps WriteStdProps;
    hr = KDNCacheModeUtil::CheckCatiaProperties();
  }
  KDN_CHECK_HR(hr, "KDNCacheModeUtil::CheckCatiaProperties");
  KDN_RETURN_OK;
}
