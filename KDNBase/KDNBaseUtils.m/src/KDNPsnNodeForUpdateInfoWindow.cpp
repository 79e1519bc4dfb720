// The update collector: the current-window entry, the process check and the
// two-dimensional CATProduct of a drawing.

#include <vector>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNBomType.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaLinkUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNProcessUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnNodeForUpdateInfoLinkFrame.h"
#include "KDNUpdateRegistryMarks.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// A setting that does not exist gives false, whatever value is asked for.
bool PnuwSettingIs(const char* iName, const char* iValue)
{
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(iName, &usValue) && usValue.Compare(iValue) != 0;
}

// Before a tree is collected, the father of every child whose part number
// changed since its PDM link recorded it is marked modified, so that the
// father is updated with its new child name; a failure only goes to the
// trace.
void MarkFathersOfRenamedChildren(KDNIPsnNode_var& spIPsnNodeOnMainNode)
{
  // The call may change documents in the session, which is why it runs before the collecting:
  // GetUpdateInformationAboutPsnRefNode then meets the fathers in their final state.
  const HRESULT hr = SetToModifiedWhereNecessary(&spIPsnNodeOnMainNode);
  KDN_CHECK_HR_TRACE(hr, "SetToModifiedWhereNecessary");
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

// Fills m_PsnNodesForUpdateHt for one window. A drawing, catalog or process is handled as a single
// document with its own entry, plus linked products for a drawing; any other type is collected as
// a product tree from its root. The table handed out belongs to this object and is emptied by the
// next call, so the caller must neither delete it nor keep it beyond that.
HRESULT KDNPsnNodeForUpdateInfo::GetUpdateInformationAboutCurrentPsnWindow(
    unsigned char bRemoveCgrNodes, unsigned char bWithChildren,
    CATHashTabKDNHashTablePsnNodeForUpdateValue** ppPsnNodesForUpdateHt, unsigned char bCheckProcessChildren)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::GetUpdateInformationAboutCurrentPsnWindow");
  // Results and flags of an earlier call are cleared first, as they would otherwise mix with those
  // of this window. m_iPsnNodeCount is not reset here.
  HRESULT hr = KDNHashTableUtil::RemoveAll(&m_PsnNodesForUpdateHt, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDNErrorUtil::ForgetError(hr);
  m_CatPartInstanceNodesInVisMode.RemoveAll();
  m_UnchangedFileNames.clear();
  m_bUnchangedWithoutReferenceName = false;
  m_bNotRepeatable = false;
  m_bDeclinedByUser = false;

  CATFrmWindow* pFrmWindow = NULL;
  CATUnicodeString usModal;
  const bool bModalOff = KDNSchemaUtil::SettingExists("UseModalUpdateCmd", &usModal) && usModal.Compare("false") != 0;
  // The saved window is taken only if the modal command is not switched off and there is an update
  // context that is not in a duplicate process. In every other case the window that is current now
  // is used.
  if (!bModalOff && !!m_spIPdmUpdCtx && !m_spIPdmUpdCtx->IsInDuplicateProcess())
    KDN_CHECK_HR(m_spIPdmUpdCtx->GetSavedFrmWindowForUpdate(&pFrmWindow), "m_spIPdmUpdCtx->GetSavedFrmWindowForUpdate");
  else
    KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);

  CATUnicodeString usDocumentType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pFrmWindow, &usDocumentType), "KDNFileUtil::GetFileType");
  KDN_TRACE("usDocumentType:'", usDocumentType, "'");
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);

  if (usDocumentType == usCATDRAWING || usDocumentType == usCATALOG || usDocumentType == usCATPROCESS) {
    unsigned char bExistsInPdm = FALSE;
    KDN_CHECK_HR(KDNDocUtil::DocumentExistsInPdm(pFrmEditor, m_spIPdmUpdCtx, &bExistsInPdm),
                 "KDNDocUtil::DocumentExistsInPdm");
    KDN_TRACE("m_spIPdmUpdCtx:'", KDNTraceUtil::GetString(m_spIPdmUpdCtx), "', bExistsInPdm:", bExistsInPdm);
    CATDocument* pDrwDoc = pFrmEditor->GetDocument();
    KDN_CHECK_ASSERT(pDrwDoc != NULL);
    // The links are read for the trace alone, so a failure here has no effect on the update.
    if (KDNDebugUtil::IsTraceOn()) {
      KDN_TRACE("CATIA document links:");
      CATListValKDNSingleLevelCatiaLinks Links;
      const HRESULT hrLinks = KDNCatiaLinkUtil::GetLinks(pDrwDoc, &Links);
      if (FAILED(hrLinks)) {
        KDNErrorUtil::ForgetError(hrLinks);
        KDN_TRACE("KDNCatiaLinkUtil::GetLinks not successful");
      } else {
        KDNCatiaLinkUtil::PrintStrings(Links, "pDrwDoc", TRUE);
      }
    }
    const CATUnicodeString usPath = pDrwDoc->StorageName();
    // The question about saving is put only for a document PDM already knows. For an unknown one
    // the value stays FALSE, and the entry below is made because the document does not exist
    // there.
    unsigned char bNeedsSave = FALSE;
    if (bExistsInPdm)
      KDN_CHECK_HR(KDNDocUtil::DocumentNeedsToBeSavedInPdm(usPath, &bNeedsSave, FALSE, FALSE),
                   "KDNDocUtil::DocumentNeedsToBeSavedInPdm");

    if (usDocumentType == usCATDRAWING) {
      // Comes before the linked files are collected. With UpdateLinkedFiles on, it makes its entry
      // and marks for a two-dimensional CATProduct but leaves the tree to the loop below.
      KDN_CHECK_HR(SetUpdateInfoFor2DCatProduct(pDrwDoc, bExistsInPdm), "SetUpdateInfoFor2DCatProduct");
      if (PnuwSettingIs("UpdateLinkedFiles", "true")) {
        CATListValCATBaseUnknown_var Linked;
        KDN_CHECK_HR(KDNDocUtil::GetLinkedPsnNodesInSession(pDrwDoc, &Linked, FALSE, FALSE, FALSE, TRUE, FALSE),
                     "KDNDocUtil::GetLinkedPsnNodesInSession");
        for (int i = 1; i <= Linked.Size(); i++) {
          const CATIProduct_var spIProduct(Linked[i]);
          KDN_CHECK_VAR(spIProduct);
          KDNIPsnNode_var spIPsnNode(Linked[i]);
          KDN_CHECK_VAR(spIPsnNode);
          // For each linked product the marking precedes its collecting, as for the root product
          // at the end of this method.
          MarkFathersOfRenamedChildren(spIPsnNode);
          KDN_CHECK_HR(GetUpdateInformationAboutPsnRefNode(spIProduct, bRemoveCgrNodes, bWithChildren),
                       "GetUpdateInformationAboutPsnRefNode");
        }
        if (Linked.Size() > 0 && ppPsnNodesForUpdateHt) *ppPsnNodesForUpdateHt = &m_PsnNodesForUpdateHt;
      }
    }
    if (usDocumentType == usCATPROCESS && bCheckProcessChildren) {
      // The failure is passed on as it is. m_bDeclinedByUser tells the caller whether a prompt
      // stopped the update or a real error did.
      hr = CheckProcessChildren(pDrwDoc);
      if (FAILED(hr)) return hr;
    }
    // The document gets an entry if it is new to PDM or has changes to save. One that exists and
    // is unchanged gets none, so the table may be empty although the method succeeds.
    if (!bExistsInPdm || bNeedsSave) {
      KDNPsnNodeForUpdate Node(m_spIPdmUpdCtx, ++m_iPsnNodeCount);
      KDN_CHECK_HR(Node.SetDocumentFilePath(usPath), "SetDocumentFilePath");
      CATUnicodeString usKey;
      // The entry is keyed by the file name taken from the storage path, while the node itself
      // keeps the full path.
      KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usKey), "KDNFileUtil::GetFileNameFromPathString");
      KDN_CHECK_HR(InsertNode(usKey, Node), "InsertNode");
    }
    if (ppPsnNodesForUpdateHt) *ppPsnNodesForUpdateHt = &m_PsnNodesForUpdateHt;
    KDN_RETURN_OK;
  }

  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
  if (FAILED(hr)) {
    // The names are gathered just for the trace, and the document may be missing at this point,
    // hence the test for null.
    CATDocument* pDocument = pFrmEditor->GetDocument();
    KDN_TRACE("KDNDocUtil::GetRootProductFromEditor failed for '", pFrmWindow->GetBaseName(), "'/'",
              pDocument ? pDocument->StorageName() : CATUnicodeString(), "'");
    KDN_CHECK_HR(hr, "KDNDocUtil::GetRootProductFromEditor");
  }
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  MarkFathersOfRenamedChildren(spIPsnNodeOnRoot);
  KDN_CHECK_HR(GetUpdateInformationAboutPsnRefNode(spIProductOnRoot, bRemoveCgrNodes, bWithChildren),
               "GetUpdateInformationAboutPsnRefNode");
  if (ppPsnNodesForUpdateHt) *ppPsnNodesForUpdateHt = &m_PsnNodesForUpdateHt;
  KDN_RETURN_OK;
}

// Checks the products of a process, and its resources if a relation for them is configured, before
// the update. A child without PDM nodes stops the update with an information prompt; modified
// children lead to a question the user may answer with no. Both cases set m_bDeclinedByUser before
// failing, whereas a failed call leaves it unset.
HRESULT KDNPsnNodeForUpdateInfo::CheckProcessChildren(CATDocument* pProcessDoc)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::CheckProcessChildren");
  CATListValCATBaseUnknown_var Products, Resources;
  KDN_CHECK_HR(KDNProcessUtil::GetProcessChildren(pProcessDoc, &Products, &Resources),
               "KDNProcessUtil::GetProcessChildren");
  bool bModified = false;
  const bool bWithResources = KDNPdmSessionUtil::GetCadProcessResourcesRelation().GetLengthInChar() > 0;
  // The second pass, over the resources, takes place only if the session names a relation for
  // them; otherwise they are not examined at all.
  for (int iList = 0; iList < (bWithResources ? 2 : 1); iList++) {
    const CATListValCATBaseUnknown_var& Items = iList == 0 ? Products : Resources;
    // One modified document is enough for the question, so the search ends with the first one
    // found, in this list and in the next.
    for (int i = 1; i <= Items.Size() && !bModified; i++) {
      const CATIProduct_var spIProduct(Items[i]);
      KDN_CHECK_VAR(spIProduct);
      // PDM nodes and the modified state are looked up on the reference product, not on the
      // instance used in the process.
      const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
      KDN_CHECK_VAR(spIProductOnReference);
      const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
      KDN_CHECK_VAR(spIPsnNodeOnReference);
      const KDNILinkToKdn_var spILinkToKdnOnReference(spIProductOnReference);
      KDN_CHECK_VAR(spILinkToKdnOnReference);
      CATBoolean bExist = FALSE;
      KDN_CHECK_HR(spILinkToKdnOnReference->CorrespondingPdmNodesExist(&bExist, NULL, NULL, NULL),
                   "spILinkToKdnOnReference->CorrespondingPdmNodesExist");
      if (!bExist) {
        KDNPromptUtil::PromptMessage("ProcessUsesNonKdnChild", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
        // Set although the prompt offers no choice, so that the caller treats this stop like a
        // refusal.
        m_bDeclinedByUser = true;
        KDN_RETURN_FAIL;
      }
      CATBoolean bDirty = FALSE;
      KDN_CHECK_HR(spIPsnNodeOnReference->DocumentIsDirty(&bDirty), "spIPsnNodeOnReference->DocumentIsDirty");
      // A modified item makes the costlier look at its children unnecessary.
      if (bDirty) {
        bModified = true;
        break;
      }
      CATListValCATBaseUnknown_var Children;
      KDN_CHECK_HR(spIPsnNodeOnReference->GetAllChildren(&Children, TRUE, TRUE, static_cast<KDNBomType>(3), FALSE, FALSE,
                                                         FALSE),
                   "spIPsnNodeOnReference->GetAllChildren");
      for (int c = 1; c <= Children.Size() && !bModified; c++) {
        const KDNIPsnNode_var spIPsnNodeOnChild(Children[c]);
        // The children are judged more leniently than the item itself: one that is no PSN node is
        // skipped, and one whose state cannot be read counts as unmodified.
        if (!spIPsnNodeOnChild) continue;
        CATBoolean bChildDirty = FALSE;
        const HRESULT hr = spIPsnNodeOnChild->DocumentIsDirty(&bChildDirty);
        KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && bChildDirty) bModified = true;
      }
    }
  }
  // The question appears only if something is modified, and any answer other than no lets the
  // update go on.
  if (bModified &&
      KDNPromptUtil::PromptMessage("ProcessUsesModifiedChildren", KDN_PROMPT_STYLE_QUESTION_YES_NO, "", "", "") ==
          KDN_PROMPT_RESULT_NO) {
    m_bDeclinedByUser = true;
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Looks for the one CATProduct behind a drawing and prepares it for the update. Each test that
// does not fit returns OK, because a drawing without such a product is a normal case. The second
// parameter has no name and plays no part in the decision. Nothing is entered or marked until all
// tests are passed, so a drawing that drops out leaves no traces in the table or the marks.
HRESULT KDNPsnNodeForUpdateInfo::SetUpdateInfoFor2DCatProduct(CATDocument* pDrwDoc, const unsigned char&)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::SetUpdateInfoFor2DCatProduct");
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  if (!KDNPdmSessionUtil::Use2DCatProduct()) KDN_RETURN_OK;
  KDNCatiaLinkInfo LinkInfo;
  CATListValCATBaseUnknown_var LinkedObjects;
  KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDrwDoc, &LinkInfo, &LinkedObjects, FALSE, FALSE), "KDNDocUtil::GetCatiaLinks");
  CATListValCATUnicodeString FileNames;
  if (LinkInfo.GetFileNames().GetLengthInChar() > 0)
    KDN_CHECK_HR(LinkInfo.GetFileNames(&FileNames), "LinkInfo.GetFileNames");
  KDN_TRACE("drawing '", pDrwDoc->DisplayName(), "': ", FileNames.Size(), " linked 3D files");
  KDNTraceUtil::PrintStringList(FileNames);
  if (FileNames.Size() == 0) {
    KDN_TRACE("no linked 3D files, not a 2D CATProduct");
    KDN_RETURN_OK;
  }
  if (FileNames.Size() > 1) {
    KDN_TRACE("too many linked 3D files, not a 2D CATProduct");
    KDN_RETURN_OK;
  }
  // Exactly one file is left at this point, and the list counts from 1.
  const CATUnicodeString usLinkedFileName = FileNames[1];
  if (usLinkedFileName.GetLengthInChar() == 0) {
    KDN_TRACE("one linked 3D file, but no 3D file name, not a 2D CATProduct");
    KDN_RETURN_OK;
  }
  CATUnicodeString usExtension, usName;
  KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usLinkedFileName, &usExtension),
               "KDNFileUtil::GetFileExtensionFromFileName");
  if (!(usExtension == usCATPRODUCT)) {
    KDN_TRACE("the linked 3D file is not a CATProduct");
    KDN_RETURN_OK;
  }
  // The session is searched by the name without extension, while the entry further down uses the
  // full file name: Plate.CATProduct is looked up as Plate and entered as Plate.CATProduct.
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usLinkedFileName, &usName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  CATIProduct_var spIProductOn2DCatProduct;
  HRESULT hr = KDNDocUtil::GetPsnDocumentInSession(usName, &spIProductOn2DCatProduct);
  if (FAILED(hr) || !spIProductOn2DCatProduct) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usName, "' not found in session. Not a 2D CATProduct!");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNode(spIProductOn2DCatProduct);
  KDN_CHECK_VAR(spIPsnNode);
  const KDNILinkToKdn_var spLinkToKdn(spIProductOn2DCatProduct);
  KDN_CHECK_VAR(spLinkToKdn);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnFile;
  hr = spLinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, NULL, &spIPdmObjNodeOnFile);
  KDNErrorUtil::ForgetError(hr);
  // Only a file node that is found and is not a 2D CATProduct rules the product out. If PDM does
  // not know it yet, or the lookup fails, it remains a candidate and the children decide.
  if (SUCCEEDED(hr) && bExist && !!spIPdmObjNodeOnFile && !KDNInfoUtil::Is2DCatProduct(spIPdmObjNodeOnFile)) {
    KDN_TRACE("'", usName, "' Not a 2D CATProduct!");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                                        KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNode->GetDirectReferenceChildNodes");
  // A broken link has no part number the load registry could keep a mark
  // under: it is left unmarked below.
  std::vector<bool> BrokenLinks(Children.Size() + 1, false);
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNILinkToKdn_var spILinkToChildKdn(Children[i]);
    KDN_CHECK_VAR(spILinkToChildKdn);
    CATBoolean bChildExists = FALSE;
    hr = spILinkToChildKdn->CorrespondingPdmNodesExist(&bChildExists, NULL, NULL, NULL);
    KDNErrorUtil::ForgetError(hr);
    // A child known to PDM passes. For any other the part number decides: without one it is noted
    // as a broken link and tolerated, with one it is a real product missing in PDM and ends the
    // method.
    if (SUCCEEDED(hr) && bChildExists) continue;
    CATUnicodeString usChildPartNumber;
    hr = spILinkToChildKdn->GetCatiaPartNumberForLink(&usChildPartNumber, FALSE, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || usChildPartNumber.GetLengthInChar() == 0) {
      KDN_TRACE(KDNTraceUtil::GetNodeString(Children[i]), "' child PSN node Broken Link!");
      BrokenLinks[i] = true;
      continue;
    }
    KDN_TRACE("'", usChildPartNumber, "' child PSN node not in PDM. Not a 2D CATProduct!");
    KDN_RETURN_OK;
  }

  CATBoolean bDirty = FALSE;
  KDN_CHECK_HR(spIPsnNode->DocumentIsDirty(&bDirty), "spIPsnNode->DocumentIsDirty");
  // Entry and marks are made only for a modified product. An unmodified one skips this block but
  // can still be collected at the end of the method.
  if (bDirty) {
    KDNPsnNodeForUpdate Node(m_spIPdmUpdCtx, ++m_iPsnNodeCount);
    KDN_CHECK_HR(Node.SetReferenceNode(spIProductOn2DCatProduct), "SetReferenceNode");
    KDN_CHECK_HR(InsertNode(usLinkedFileName, Node), "InsertNode");
    KDN_CHECK_HR(m_pMarks->SetAuxFile(spIProductOn2DCatProduct), "SetAuxFile");
    for (int i = 1; i <= Children.Size(); i++) {
      const CATIProduct_var spIProductOnChildNode(Children[i]);
      KDN_CHECK_VAR(spIProductOnChildNode);
      const KDNIPsnNode_var spIPsnNodeOnChildNode(Children[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChildNode);
      // Such a child gets neither the auxiliary-file mark nor a remembered former state.
      if (BrokenLinks[i]) continue;
      // The starting values matter, as errors of the next two calls are only traced. If the second
      // one fails without setting bIsSet, it stays TRUE and no former state is written.
      unsigned char bIsAuxFile = FALSE, bIsSet = TRUE, bWasBomNode = TRUE;
      // Read before SetAuxFile marks the child below, so that the state remembered is the one from
      // before this update.
      hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnChildNode, &bIsAuxFile, NULL, FALSE);
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetPsnReferenceIsAuxFile");
      KDNErrorUtil::ForgetError(hr);
      hr = g_KDNLoadManager.Get2DCatProdChildWasBomNode(spIProductOnChildNode, &bIsSet, &bWasBomNode);
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.Get2DCatProdChildWasBomNode");
      KDNErrorUtil::ForgetError(hr);
      // A state that is already recorded is kept. On a repeated run the child may already be an
      // auxiliary file, and writing again would replace TRUE by FALSE.
      if (!bIsSet) {
        KDN_TRACE("KDNPsnNodeForUpdateInfo::SetUpdateInfoFor2DCatProduct -> setting 'bWasBomNode'");
        // The former state is the opposite of the auxiliary-file flag: a child that was no
        // auxiliary file is remembered as a BOM node.
        KDN_CHECK_HR(m_pMarks->SetWasBomNode(spIProductOnChildNode, bIsAuxFile ? FALSE : TRUE), "SetWasBomNode");
      }
      KDN_CHECK_HR(m_pMarks->SetAuxFile(spIProductOnChildNode), "SetAuxFile");
    }
    m_pMarks->Set2DCatProduct(spIProductOn2DCatProduct);
  }
  // With this setting on, the calling method collects the linked products itself right after this
  // call; going on here would collect the same tree twice.
  if (PnuwSettingIs("UpdateLinkedFiles", "true")) KDN_RETURN_OK;
  KDNIPsnNode_var spPsnNode(spIProductOn2DCatProduct);
  KDN_CHECK_VAR(spPsnNode);
  MarkFathersOfRenamedChildren(spPsnNode);
  // The flags are fixed here and do not follow the caller's: CGR nodes are not removed, and the
  // children are included.
  KDN_CHECK_HR(GetUpdateInformationAboutPsnRefNode(spIProductOn2DCatProduct, FALSE, TRUE),
               "GetUpdateInformationAboutPsnRefNode");
  KDN_RETURN_OK;
}
