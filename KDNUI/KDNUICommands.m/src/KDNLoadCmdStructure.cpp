// Inserting and replacing the loaded root in the selected product
// structure, and highlighting a product's PDM nodes.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIAProduct.h"
#include "CATIEditor.h"
#include "CATIPrtPart.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// What the attachment needs of the loaded root: its PDM object node, whether
// it is a part (and its part number) and the rep node of its main CATIA file.
struct LoadedRoot {
  KDNIPdmObjNode_var spIPdmObjNode;
  CATBoolean bIsPartNode = FALSE;
  CATUnicodeString usPartNumber;
  KDNIRepNode_var spIRepNodeOnMainFile;
};

HRESULT GetLoadedRoot(const KDNIRepNode_var& spIRepNodeOnRootKdnNode, LoadedRoot* pRoot) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::GetLoadedRoot");
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnRootKdnNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNodeOnRootKdnNode->GetPdmNode");
  pRoot->spIPdmObjNode = spIPdmNode;
  KDN_CHECK_VAR(pRoot->spIPdmObjNode);
  KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(pRoot->spIPdmObjNode, &pRoot->bIsPartNode, &pRoot->usPartNumber),
               "KDNPdmGraphUtil::IsPartNode");
  if (pRoot->bIsPartNode) {
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnRootKdnNode, &bExists,
                                                                &pRoot->spIRepNodeOnMainFile, nullptr, nullptr),
                 "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
    if (!bExists) pRoot->spIRepNodeOnMainFile = NULL_var;
  } else {
    // An object without a CATIA file has no document to put in the
    // structure.
    unsigned char bIsCatiaFile = FALSE;
    KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnRootKdnNode, &bIsCatiaFile),
                 "KDNRepTreeUtil::RepresentsCatiaFileNode");
    if (!bIsCatiaFile) KDN_RETURN_ERROR(KDNMessageUtil::ActionPossibleOnlyForFiles());
    pRoot->spIRepNodeOnMainFile = spIRepNodeOnRootKdnNode;
  }
  KDN_RETURN_OK;
}

// Attaches the loaded root below the parent (in place of the instance to
// replace, when given). *pbThroughMainFile tells whether the main CATIA file
// was attached.
HRESULT AttachLoadedRoot(const LoadedRoot& Root, CATIProduct_var* pspIProductOnParent,
                         CATIProduct_var* pspIProductOnNewInstance, CATIProduct_var* pspIProductToReplace,
                         bool* pbThroughMainFile) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::AttachLoadedRoot");
  *pbThroughMainFile = false;
  if (!!Root.spIRepNodeOnMainFile) {
    unsigned char bAddTemporary = FALSE;
    KDN_CHECK_HR(KDNSyncUtil::AttachV5Node(Root.spIRepNodeOnMainFile, bAddTemporary, CATUnicodeString(),
                                           pspIProductOnParent, pspIProductOnNewInstance, pspIProductToReplace,
                                           Root.bIsPartNode ? Root.usPartNumber : CATUnicodeString()),
                 "KDNSyncUtil::AttachV5Node");
    *pbThroughMainFile = true;
    KDN_RETURN_OK;
  }
  CATUnicodeString usMainFileClass;
  KDN_CHECK_HR(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(Root.spIPdmObjNode, &usMainFileClass),
               "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
  KDN_CHECK_ASSERT((usMainFileClass == usCATPRODUCT) || (usMainFileClass == usCATPART));
  if (!!*pspIProductOnParent && Root.usPartNumber == (*pspIProductOnParent)->GetPartNumber()) {
    const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(
            Root.usPartNumber, KDNTraceUtil::GetNodeString(CATBaseUnknown_var(Root.spIPdmObjNode))),
        TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
  const bool bStandardPart = KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(Root.spIPdmObjNode)) ? true : false;
  CATUnicodeString usDirectory;
  if (bStandardPart) {
    unsigned char bDownload = FALSE;
    KDN_CHECK_HR(KDNSchemaUtil::GetStandardPartFileInfo(&bDownload, &usDirectory),
                 "KDNSchemaUtil::GetStandardPartFileInfo");
  }
  const HRESULT hr = KDNPsnTreeUtil::AttachPsnNode(usMainFileClass, Root.usPartNumber, CATUnicodeString(), FALSE,
                                                   pspIProductOnParent, pspIProductOnNewInstance,
                                                   bStandardPart ? FALSE : TRUE, usDirectory, pspIProductToReplace);
  if (FAILED(hr))
    KDN_TRACE("AttachPsnNode failed for part number ", Root.usPartNumber, " below ",
              !!*pspIProductOnParent ? (*pspIProductOnParent)->GetPartNumber() : CATUnicodeString(), " ", usDirectory);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::AttachPsnNode");
  KDN_RETURN_OK;
}

// The editor of the document that holds the product.
HRESULT EditorOfProduct(const CATIProduct_var& spIProduct, const CATUnicodeString& usPartNumber,
                        CATIEditor_var* pspEditor) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::EditorOfProduct");
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNDocUtil::RvqGetDocForProduct(spIProduct, usPartNumber, &pDocument), "KDNDocUtil::RvqGetDocForProduct");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATIEditor_var spIEditorOnDocument(pDocument);
  KDN_CHECK_VAR(spIEditorOnDocument);
  *pspEditor = spIEditorOnDocument;
  KDN_RETURN_OK;
}

// Appends every descendant of the root product.
HRESULT AppendDescendants(const CATIProduct_var& spIProductOnRoot, CATListValCATBaseUnknown_var* pCandidates) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::AppendDescendants");
  CATListValCATBaseUnknown_var* pAllProducts = spIProductOnRoot->GetAllChildren("CATIProduct");
  KDN_CHECK_ASSERT(pAllProducts != NULL);
  for (int i = 1; i <= pAllProducts->Size(); i++) pCandidates->Append((*pAllProducts)[i]);
  delete pAllProducts;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNLoadCmd::InsertRepNodeInStructure(const KDNIRepNode_var& spIRepNodeOnRootKdnNode,
                                             CATIEditor_var* pspEditorOnNewDoc) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::InsertRepNodeInStructure");
  KDN_CHECK_ASSERT(spIRepNodeOnRootKdnNode != NULL_var);
  KDN_CHECK_ASSERT(pspEditorOnNewDoc != NULL);
  KDN_CHECK_ASSERT(m_spIProductOnSelectedNode != NULL_var);
  m_spIProductOnInsertedNode = NULL_var;
  LoadedRoot Root;
  KDN_CHECK_HR(GetLoadedRoot(spIRepNodeOnRootKdnNode, &Root), "GetLoadedRoot");
  CATIProduct_var spIProductOnParent = m_spIProductOnSelectedNode, spIProductOnNewInstance;
  bool bThroughMainFile = false;
  KDN_CHECK_HR(AttachLoadedRoot(Root, &spIProductOnParent, &spIProductOnNewInstance, nullptr, &bThroughMainFile),
               "AttachLoadedRoot");
  KDN_CHECK_VAR(spIProductOnNewInstance);
  KDN_CHECK_HR(EditorOfProduct(spIProductOnNewInstance, CATUnicodeString(), pspEditorOnNewDoc), "EditorOfProduct");
  m_spIProductOnInsertedNode = spIProductOnNewInstance;
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::ReplaceRepNodeInStructure(const KDNIRepNode_var& spIRepNodeOnRootKdnNode,
                                              CATIEditor_var* pspEditorOnNewDoc,
                                              CATIProduct_var* pspIProductOnNewInstance) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::ReplaceRepNodeInStructure");
  KDN_CHECK_ASSERT(spIRepNodeOnRootKdnNode != NULL_var);
  KDN_CHECK_ASSERT(pspEditorOnNewDoc != NULL);
  KDN_CHECK_ASSERT(m_spIProductOnSelectedNode != NULL_var);
  // In design mode, so that an instance whose reference is not read yet
  // reads it now.
  if (const CATIAProduct_var spIAProductOnSelectedNode(m_spIProductOnSelectedNode); !!spIAProductOnSelectedNode)
    KDN_CHECK_HR(spIAProductOnSelectedNode->ApplyWorkMode(DESIGN_MODE), "spIAProductOnSelectedNode->ApplyWorkMode");
  CATUnicodeString usSelectedPartNumber = m_spIProductOnSelectedNode->GetPartNumber();
  if (usSelectedPartNumber.GetLengthInChar() == 0) {
    CATIProduct_var spIProductOnReference;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(m_spIProductOnSelectedNode, &spIProductOnReference, TRUE,
                                                           FALSE, FALSE);
    if (FAILED(hr)) {
      KDN_TRACE("could not load reference node");
      KDNErrorUtil::ForgetError(hr);
    }
    usSelectedPartNumber = m_spIProductOnSelectedNode->GetPartNumber();
  }

  CATListValCATBaseUnknown_var Candidates;
  bool bReplaceAll = false;
  if (m_bReplaceAllInstances) {
    CATListPtrCATFrmWindow Windows;
    KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&Windows, usCATPRODUCT), "KDNVisUtil::GetCurrentWindowList");
    for (int i = 1; i <= Windows.Size(); i++) {
      CATDocument* pDocument = nullptr;
      if (FAILED(KDNDocUtil::GetDocumentPtrFromWindow(Windows[i], &pDocument)) || !pDocument) {
        CATError::CATCleanLastError();
        continue;
      }
      CATIProduct_var spIProductOnRoot;
      if (FAILED(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot)) || !spIProductOnRoot) {
        CATError::CATCleanLastError();
        continue;
      }
      Candidates.Append(CATBaseUnknown_var(spIProductOnRoot));
      KDN_CHECK_HR(AppendDescendants(spIProductOnRoot, &Candidates), "AppendDescendants");
    }
    bReplaceAll = true;
  } else {
    CATIProduct_var spIProductOnRoot = m_spIProductOnSelectedNode;
    for (CATIProduct_var spFather = spIProductOnRoot->GetFatherProduct(); !!spFather;
         spFather = spFather->GetFatherProduct())
      spIProductOnRoot = spFather;
    KDN_CHECK_VAR(spIProductOnRoot);
    KDN_CHECK_HR(AppendDescendants(spIProductOnRoot, &Candidates), "AppendDescendants");
    int iSamePartNumber = 0;
    for (int i = 1; i <= Candidates.Size(); i++) {
      CATIProduct_var spIProduct = Candidates[i];
      if (!!spIProduct && spIProduct->GetPartNumber() == usSelectedPartNumber) iSamePartNumber++;
    }
    if (usSelectedPartNumber.GetLengthInChar() > 0 && iSamePartNumber > 1) {
      const CATUnicodeString usMessage = CATMsgCatalog::BuildMessage("KDNUserMessages", "ReplaceAllInstances",
                                                                     &usSelectedPartNumber, 1, "ReplaceAllInstances");
      bReplaceAll = KDNPromptUtil::ConfirmBoxYesNo(CATUnicodeString(), usMessage, CATUnicodeString()) ? true : false;
    }
    if (!bReplaceAll) {
      Candidates.RemoveAll();
      Candidates.Append(CATBaseUnknown_var(m_spIProductOnSelectedNode));
    }
  }

  LoadedRoot Root;
  KDN_CHECK_HR(GetLoadedRoot(spIRepNodeOnRootKdnNode, &Root), "GetLoadedRoot");
  for (int i = 1; i <= Candidates.Size(); i++) {
    CATIProduct_var spIProductOnCandidate = Candidates[i];
    if (!spIProductOnCandidate) continue;
    if (bReplaceAll && spIProductOnCandidate->GetPartNumber() != usSelectedPartNumber) continue;
    CATIProduct_var spFatherProduct = spIProductOnCandidate->GetFatherProduct();
    // Every instance replaced: a candidate that an earlier replacement took
    // along (another occurrence of the same instance) has left the
    // structure, and a window's root has no father to be replaced in.
    if (bReplaceAll && !spFatherProduct) continue;
    KDN_CHECK_VAR(spFatherProduct);
    CATIProduct_var spReferenceOnFatherProduct = spFatherProduct->GetReferenceProduct();
    KDN_CHECK_VAR(spReferenceOnFatherProduct);
    CATIProduct_var spIProductOnInstanceToReplace = spIProductOnCandidate->FindInstance(spReferenceOnFatherProduct);
    KDN_CHECK_VAR(spIProductOnInstanceToReplace);
    CATIProduct_var spIProductOnNewInstance;
    bool bThroughMainFile = false;
    KDN_CHECK_HR(AttachLoadedRoot(Root, &spFatherProduct, &spIProductOnNewInstance, &spIProductOnInstanceToReplace,
                                  &bThroughMainFile),
                 "AttachLoadedRoot");
    KDN_CHECK_VAR(spIProductOnNewInstance);
    if (bThroughMainFile && pspIProductOnNewInstance) *pspIProductOnNewInstance = spIProductOnNewInstance;
    if (!*pspEditorOnNewDoc)
      KDN_CHECK_HR(EditorOfProduct(spIProductOnNewInstance, spIProductOnNewInstance->GetPartNumber(), pspEditorOnNewDoc),
                   "EditorOfProduct");
    m_spIProductOnInsertedNode = spIProductOnNewInstance;
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::HighlightCorrespondingKdnNodes(const CATBaseUnknown_var& spBaseUnknownOnSelectedPsnNode) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::HighlightCorrespondingKdnNodes");
  KDN_CHECK_VAR(spBaseUnknownOnSelectedPsnNode);
  CATUnicodeString usComponentName;
  KDN_CHECK_HR(KDNInfoUtil::GetComponentName(spBaseUnknownOnSelectedPsnNode, &usComponentName),
               "KDNInfoUtil::GetComponentName");
  KDN_TRACE("Highlight: component ", usComponentName);
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&Windows, "KDNDoc"), "KDNVisUtil::GetCurrentWindowList");
  if (Windows.Size() == 0) KDN_RETURN_OK;
  KDNILinkToKdn_var spILinkToKdn = spBaseUnknownOnSelectedPsnNode;
  if (!spILinkToKdn && usComponentName == "MechanicalPart") {
    CATIPrtPart_var spIPrtPart = spBaseUnknownOnSelectedPsnNode;
    KDN_CHECK_VAR(spIPrtPart);
    spILinkToKdn = spIPrtPart->GetProduct();
  }
  if (!spILinkToKdn) KDN_RETURN_OK;
  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hr = spILinkToKdn->HighlightProdStrucNode(TRUE, TRUE, &pFrmWindow);
  KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->HighlightProdStrucNode");
  KDNErrorUtil::ForgetError(hr);
  hr = spILinkToKdn->HighlightCatiaFileNode(FALSE, FALSE, &pFrmWindow);
  KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->HighlightCatiaFileNode");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
