// Building the structure of a part: its part number, main node, auxiliary
// and child nodes, referenced files and the status of its transaction.

#include "KDNSynchronizePartState.h"

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReason.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNTraceUtil.h"

namespace {

// The auxiliary node of the part's own document: a new one replaces the one
// of the same document (the first equal node of its list).
void KDNSyncBuildPutAuxNode(CATListPtrKDNCatiaNodeForSync& Nodes, KDNCatiaNodeForSync* pNewNode) {
  // Only the first equal node is replaced, and the loop ends there because the removal shifts the
  // positions behind it. The new node goes to the end: with A and B in the list, a new A leaves B,
  // A.
  for (int i = 1; i <= Nodes.Size(); i++) {
    if (!Nodes[i] || !(*Nodes[i] == *pNewNode)) continue;
    delete Nodes[i];
    Nodes.RemovePosition(i);
    break;
  }
  Nodes.Append(pNewNode);
}

// Builds the new auxiliary node from the editor and puts it into its list;
// the node is destroyed when its build fails.
template <class Node>
HRESULT KDNSyncBuildAuxNode(Node* pNode, HRESULT (Node::*pfnBuild)(const CATIEditor_var&),
                            const CATIEditor_var& spIEditor, CATListPtrKDNCatiaNodeForSync& Nodes) {
  // Ownership of pNode passes to this function: it ends up in the list or is deleted. The build
  // comes before the list is touched, so a failed build leaves the former node of the document in
  // place.
  const HRESULT hr = (pNode->*pfnBuild)(spIEditor);
  if (FAILED(hr)) {
    delete pNode;
    return hr;
  }
  KDNSyncBuildPutAuxNode(Nodes, pNode);
  return S_OK;
}

// The file name with its extension taken off its end (only there).
CATUnicodeString KDNSyncBuildWithoutExtension(const CATUnicodeString& usFileName, const CATUnicodeString& usExtension) {
  const int iLength = usFileName.GetLengthInChar(), iExtension = usExtension.GetLengthInChar();
  // The length test comes first, since a name shorter than the extension would give a negative
  // start. For "Plate.CATDrawing" the lengths are 16 and 11, the end is compared from position 5,
  // and "Plate" is returned.
  if (iLength < iExtension || usFileName.SubString(iLength - iExtension, iExtension) != usExtension) return usFileName;
  return usFileName.SubString(0, iLength - iExtension);
}

}  // namespace

// Builds the part from a product node or, without one, from the editor of a drawing, catalog or
// process. The steps depend on each other: part number, related PDM nodes, main node, auxiliary
// nodes, referenced files, and last the transaction status, which is judged from the nodes built
// before. It can be called again on the same state.
HRESULT KDNSynchronizePartState::BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode,
                                                const CATIEditor_var& spIEditorOnCatDrw, unsigned char bLoad) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::BuildStructure");
  // A main node whose default part class could not be set is not built on.
  KDN_CHECK_HR(m_MainPsnNodeForSync.GetConstructionResult(), "SetCorrespondingPartPdmClassNameToDefault");

  // The child product nodes of a former build go: whoever holds pointers to
  // them takes them anew.
  m_RelatedCatiaFilePdmNodeKeys.RemoveAll();
  // The product nodes are collected anew on each build, so the old ones must go first or they
  // would be listed twice. The lists of drawings, catalogs and processes are not emptied; there
  // KDNSyncBuildPutAuxNode replaces the node of the same document.
  DeleteCatiaNodes(m_AuxPsnNodesForSync);

  // Only one of the two sources is taken over per call and the other member keeps its value. A
  // state built first from a product and later from its drawing thus holds both, which is why the
  // steps below test the members.
  if (!spIProductOnMainPsnNode) {
    m_spIEditorOnCatDrw = spIEditorOnCatDrw;
  } else {
    m_spIProductOnMainPsnNode = spIProductOnMainPsnNode;
    KDN_CHECK_VAR(m_spIProductOnMainPsnNode);
  }

  if (!!spIProductOnMainPsnNode) {
    CATUnicodeString usPartNumber;
    // With bLoad set, a failure here is checked like any other. Without it the error is forgotten,
    // m_usPartNumber keeps its former value and the build goes on.
    const HRESULT hr = GetPartNumberFromMainPsnNode(m_spIProductOnMainPsnNode, &usPartNumber, bLoad);
    // A part found without a number is built all the same: the validity
    // check tells the user it cannot be synchronised.
    if (bLoad) KDN_CHECK_HR(hr, "GetPartNumberFromMainPsnNode");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) {
      NotePartNumberChange();
      m_usPartNumber = usPartNumber;
    }
  } else if (!!m_spIEditorOnCatDrw) {
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR(GetPartNumberFromDrwNode(m_spIEditorOnCatDrw, &usPartNumber), "GetPartNumberFromDrwNode");
    NotePartNumberChange();
    m_usPartNumber = usPartNumber;
  }

  // Runs only for a product that offers the link interface. It stands before the building of the
  // main node and the children because both are handed m_RelatedCatiaFilePdmNodeKeys, which was
  // emptied above.
  if (!!KDNILinkToKdn_var(m_spIProductOnMainPsnNode))
    KDN_CHECK_HR(BuildRelatedAndAdditionalPdmNodesForSync(), "BuildRelatedAndAdditionalPdmNodesForSync");

  CATUnicodeString usComponentName;
  // A product held by the state has precedence, even when this call passed only an editor. The
  // editor makes the main node only when there is no product, and then the component name picks
  // the build; whatever is neither catalog nor process is built as a drawing.
  if (!!m_spIProductOnMainPsnNode) {
    KDN_CHECK_HR(m_MainPsnNodeForSync.BuildFromMainPsnNode(m_spIProductOnMainPsnNode, m_RelatedCatiaFilePdmNodeKeys),
                 "m_MainPsnNodeForSync.BuildFromMainPsnNode");
  } else if (!!m_spIEditorOnCatDrw) {
    KDN_CHECK_HR(KDNInfoUtil::GetComponentName(m_spIEditorOnCatDrw, &usComponentName), "KDNInfoUtil::GetComponentName");
    if (usComponentName == usCATALOG)
      KDN_CHECK_HR(m_MainPsnNodeForSync.BuildFromCatalogNode(m_spIEditorOnCatDrw),
                   "m_MainPsnNodeForSync.BuildFromCatalogNode");
    else if (usComponentName == usCATPROCESS)
      KDN_CHECK_HR(m_MainPsnNodeForSync.BuildFromCATProcessNode(m_spIEditorOnCatDrw),
                   "m_MainPsnNodeForSync.BuildFromCATProcessNode");
    else
      KDN_CHECK_HR(m_MainPsnNodeForSync.BuildFromCatDrwNode(m_spIEditorOnCatDrw),
                   "m_MainPsnNodeForSync.BuildFromCatDrwNode");
  }

  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(m_spIProductOnMainPsnNode);
  // With the BOM part structure the document in the editor also becomes an auxiliary node, next to
  // the child products. Without it only product nodes are added to the auxiliary lists here.
  if (m_bUseBomPartStructure) {
    if (!!m_spIEditorOnCatDrw) {
      if (usComponentName == usCATALOG)
        KDN_CHECK_HR(KDNSyncBuildAuxNode(new KDNAuxCatalogNodeForSync(m_spIPdmUpdCtx),
                                         &KDNAuxCatalogNodeForSync::BuildFromCatalog, m_spIEditorOnCatDrw,
                                         m_AuxCatalogNodesForSync),
                     "AuxCatalogNodeForSync.BuildFromCatalog");
      else if (usComponentName == usCATPROCESS)
        KDN_CHECK_HR(KDNSyncBuildAuxNode(new KDNAuxCATProcessNodeForSync(m_spIPdmUpdCtx),
                                         &KDNAuxCATProcessNodeForSync::BuildFromCATProcess, m_spIEditorOnCatDrw,
                                         m_AuxCATProcessNodesForSync),
                     "AuxCATProcessNodeForSync.BuildFromCATProcess");
      else
        KDN_CHECK_HR(KDNSyncBuildAuxNode(new KDNAuxDrwNodeForSync(m_spIPdmUpdCtx),
                                         &KDNAuxDrwNodeForSync::BuildFromCatDrw, m_spIEditorOnCatDrw,
                                         m_AuxDrwNodesForSync),
                     "AuxDrwNodeForSync.BuildFromCatDrw");
    }
    if (!!spIPsnNodeOnMainPsnNode) {
      const unsigned char bNonBom3DCadDocs = KDNSyncWalkSwitches::UseNonBom3DCadDocs();
      const unsigned char bBomInNonBomAndCreateDialogs =
          bNonBom3DCadDocs && KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate();
      const unsigned char bBomInNonBomAndAutoname =
          bNonBom3DCadDocs && KDNPdmSessionUtil::GetCurrentAutonameRule() != "";
      // Both flags require the non-BOM switch. An autoname rule alone, with the switch off,
      // therefore leads to the else branch, where the children are processed even when there are
      // no related file keys.
      if (bBomInNonBomAndCreateDialogs || bBomInNonBomAndAutoname) {
        // In this mode an empty key list means that no child product is taken into the part at
        // all.
        if (m_RelatedCatiaFilePdmNodeKeys.Size() > 0)
          KDN_CHECK_HR(ProcessChildPsnNodes(spIPsnNodeOnMainPsnNode, KDN_BOM_TYPE_NONBOM, &m_AuxPsnNodesForSync,
                                            m_RelatedCatiaFilePdmNodeKeys, TRUE),
                       "ProcessChildPsnNodes");
      } else {
        KDN_CHECK_HR(ProcessChildPsnNodes(spIPsnNodeOnMainPsnNode, KDN_BOM_TYPE_NONBOM, &m_AuxPsnNodesForSync,
                                          m_RelatedCatiaFilePdmNodeKeys, FALSE),
                     "ProcessChildPsnNodes");
      }
    }
  } else if (!!spIPsnNodeOnMainPsnNode) {
    // Non-BOM children are the default. All children are taken only when the switch is on, the
    // product has a link, and its PDM file is recognised as a 2D product.
    KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
    const KDNILinkToKdn_var spILinkToKdnOnMainPsnNode(m_spIProductOnMainPsnNode);
    if (KDNSyncWalkSwitches::Use2DCatProduct() && !!spILinkToKdnOnMainPsnNode) {
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnFile;
      KDN_CHECK_HR(spILinkToKdnOnMainPsnNode->CorrespondingPdmNodesExist(&bExist, NULL, NULL, &spIPdmObjNodeOnFile),
                   "spILinkToKdnOnMainPsnNode->CorrespondingPdmNodesExist");
      if (KDNInfoUtil::Is2DCatProduct(KDNIPdmNode_var(spIPdmObjNodeOnFile))) BomType = KDN_BOM_TYPE_ALL;
    }
    KDN_CHECK_HR(ProcessChildPsnNodes(spIPsnNodeOnMainPsnNode, BomType, &m_AuxPsnNodesForSync,
                                      m_RelatedCatiaFilePdmNodeKeys, FALSE),
                 "ProcessChildPsnNodes");
  } else if (!!spIEditorOnCatDrw) {
    KDN_CHECK_HR(KDNInfoUtil::GetComponentName(spIEditorOnCatDrw, &usComponentName), "KDNInfoUtil::GetComponentName");
    CATUnicodeString usUpdateLinkedFiles;
    // Processes are left out here. For the others the linked products are followed only when the
    // setting exists and its comparison with "true" is not zero; when the setting is missing, the
    // part gets no product nodes from links.
    if (usComponentName != usCATPROCESS && KDNSchemaUtil::SettingExists("UpdateLinkedFiles", &usUpdateLinkedFiles, 1) &&
        usUpdateLinkedFiles.Compare("true") != 0) {
      CATFrmEditor* pFrmEditorOnDrwaing = spIEditorOnCatDrw->GetEditor();
      KDN_CHECK_ASSERT(pFrmEditorOnDrwaing != NULL);
      CATListValCATBaseUnknown_var LinkedPsnNodes;
      KDN_CHECK_HR(KDNDocUtil::GetLinkedPsnNodesInSession(pFrmEditorOnDrwaing->GetDocument(), &LinkedPsnNodes, FALSE,
                                                          FALSE, FALSE, TRUE, FALSE),
                   "KDNDocUtil::GetLinkedPsnNodesInSession");
      // The links are not added themselves by this loop; each is handed on as a parent, and the
      // results for all of them are gathered in the one list of auxiliary product nodes.
      for (int i = 1; i <= LinkedPsnNodes.Size(); i++) {
        const KDNIPsnNode_var spPsnNodeOnLink(LinkedPsnNodes[i]);
        KDN_CHECK_VAR(spPsnNodeOnLink);
        KDN_CHECK_HR(ProcessChildPsnNodes(spPsnNodeOnLink, KDN_BOM_TYPE_ALL, &m_AuxPsnNodesForSync,
                                          m_RelatedCatiaFilePdmNodeKeys, FALSE),
                     "ProcessChildPsnNodes");
      }
    }
  }

  if (!!m_spIProductOnMainPsnNode)
    KDN_CHECK_HR(GetRefCatiaFileNodeList(&m_RefCatiaFileNodesForSync), "GetRefCatiaFileNodeList");

  // Only a state not yet decided, or waiting for the user, is decided anew.
  if (m_TransactionStatus != KDN_TRANSACTION_STATUS_INVALID &&
      m_TransactionStatus != KDN_TRANSACTION_STATUS_WAITING_FOR_USER)
    KDN_RETURN_OK;
  unsigned char bNeedsPdmUpdate = FALSE, bCreatePdmObjectNeeded = FALSE;
  // Asks for the non-BOM actions too, but leaves out drawings, catalogs and processes (last
  // argument) and wants no list of actions. Whether an object has to be created is needed further
  // down for the choice between waiting and working.
  KDN_CHECK_HR(NeedsPdmUpdate(TRUE, &bNeedsPdmUpdate, NULL, &bCreatePdmObjectNeeded, FALSE), "NeedsPdmUpdate");
  // Nothing to update means the transaction is already done, so the dialog rules below are not
  // evaluated.
  if (!bNeedsPdmUpdate) {
    SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
    KDN_RETURN_OK;
  }

  CATBaseUnknown_var spSourcePartPdmNode;
  if (!!m_spIPdmUpdCtx)
    KDN_CHECK_HR(m_spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePartPdmNode, NULL, NULL, NULL, NULL),
                 "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
  const CATUnicodeString usCreateNewPartNumber = KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE);
  // One of these reasons is enough to ask the user: dialogs switched on outside a duplicated
  // structure, a document in an editor, the number of the part just being created, or a source
  // part for a duplicate. Without an update context the source stays null and does not count.
  unsigned char bShowDialogs = (KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate() && !m_bDuplicateStructureContext) ||
                               !!m_spIEditorOnCatDrw || m_usPartNumber == usCreateNewPartNumber ||
                               !!spSourcePartPdmNode;
  CATListPtrKDNCatiaNodeForSync PsnCatiaNodesForSync;
  KDN_CHECK_HR(GetPsnCatiaNodesForSyncPtrs(&PsnCatiaNodesForSync), "GetPsnCatiaNodesForSyncPtrs");
  // A node that must be synchronised because it is a duplicate turns the dialogs on even when none
  // of the reasons above holds. The reasons are a bit mask, so the duplicate bit is tested on its
  // own and may come with others.
  for (int i = 1; i <= PsnCatiaNodesForSync.Size(); i++) {
    const CATIProduct_var spIProduct = PsnCatiaNodesForSync[i]->GetPsnNode();
    if (!spIProduct) continue;
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bIsDirty = FALSE, bSyncIsNecessary = FALSE;
    unsigned int uiSyncReasons = KDN_SYNC_REASON_SYNC_NOT_NECESSARY;
    KDN_CHECK_HR(spIPsnNode->GetUpdateStatus(&bIsDirty, &bSyncIsNecessary, &uiSyncReasons),
                 "spIPsnNode->GetUpdateStatus");
    if (bSyncIsNecessary && (uiSyncReasons & KDN_SYNC_REASON_DUPLICATE)) bShowDialogs = TRUE;
  }
  // This has to stay behind the loop, because a standard part overrules every reason found so far
  // and turns the dialogs off. When the attribute cannot be read, the part is treated as an
  // ordinary one and the build goes on.
  if (!!m_spIProductOnMainPsnNode) {
    unsigned char bStandardPart = FALSE;
    const HRESULT hr =
        KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(m_spIProductOnMainPsnNode, &bStandardPart);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute");
      KDNErrorUtil::ForgetError(hr);
      bStandardPart = FALSE;
    }
    if (bStandardPart && (UseBomPartStructure() || !KDNPdmSessionUtil::UserIsStandardPartAdmin()))
      bShowDialogs = FALSE;
  }
  // Waiting needs both conditions. With dialogs on but no PDM object to create, the status is
  // WORKING, as it is when an object is needed but the dialogs are off.
  SetTransactionStatus(bShowDialogs && bCreatePdmObjectNeeded ? KDN_TRANSACTION_STATUS_WAITING_FOR_USER
                                                              : KDN_TRANSACTION_STATUS_WORKING);
  KDN_RETURN_OK;
}

// Builds again from the sources the state already holds, now with loading allowed, so a part
// number that cannot be determined is no longer passed over. A status other than INVALID or
// WAITING_FOR_USER survives the rebuild.
HRESULT KDNSynchronizePartState::RebuildStructure() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::RebuildStructure");
  KDN_CHECK_HR(BuildStructure(m_spIProductOnMainPsnNode, m_spIEditorOnCatDrw, TRUE), "BuildStructure");
  KDN_RETURN_OK;
}

// Walks the direct children and asks for the reference of each with loading switched on. The
// references themselves are not kept; the calls are made for their effect. A state without a
// product has nothing to load and succeeds.
HRESULT KDNSynchronizePartState::LoadDirectChildNodes() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::LoadDirectChildNodes");
  if (!m_spIProductOnMainPsnNode) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(m_spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  // The children whose node type cannot be determined yet stay in the list:
  // those are the ones whose reference is still to be read.
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetDirectChildren(&DirectChildren, 1, 1, KDN_BOM_TYPE_ALL, 0, 0, 1,
                                                          KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnMainPsnNode->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChildNode(DirectChildren[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    CATIProduct_var spIProductOnReference;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnChildNode, &spIProductOnReference, TRUE, 0, 0);
    // One child that cannot be loaded must not keep its siblings from being loaded, so the failure
    // is traced, forgotten and the loop continues.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

// Tries the cheap sources first: the reference as it can be had without loading, then the PDM, and
// only at the end the reference with loading if bLoad permits it. The attempts before the last are
// allowed to fail, so their errors are forgotten and cannot be mistaken for the result.
HRESULT KDNSynchronizePartState::GetPartNumberFromMainPsnNode(const CATIProduct_var& spIProductOnMainPsnNode,
                                                              CATUnicodeString* pusPartNumber, unsigned char bLoad) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPartNumberFromMainPsnNode");
  KDN_CHECK_VAR(spIProductOnMainPsnNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  CATIProduct_var spIProductOnMainPsnNodeReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnMainPsnNode, &spIProductOnMainPsnNodeReference, 0, 0, 0);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnMainPsnNodeReference) {
    *pusPartNumber = spIProductOnMainPsnNodeReference->GetPartNumber();
    KDN_RETURN_OK;
  }

  CATUnicodeString usPartNumber;
  KDNIPdmRelNode_var spIPdmRelNodeOnStructureRelation;
  hr = KDNPsnTreeUtil::GetPdmRelationForInstance(spIProductOnMainPsnNode, &spIPdmRelNodeOnStructureRelation);
  KDNErrorUtil::ForgetError(hr);
  // When the instance has a structure relation, the part is the object on its right side. The file
  // name is not tried after that, even if the part has no number; the search then goes straight to
  // the last attempt.
  if (SUCCEEDED(hr) && !!spIPdmRelNodeOnStructureRelation) {
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    KDN_CHECK_HR(spIPdmRelNodeOnStructureRelation->GetRightObject(&spIPdmObjNodeOnPart),
                 "spIPdmRelNodeOnStructureRelation->GetRightObject");
    // Whatever the read gives: a part without number leaves it empty.
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnPart, &usPartNumber, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
  } else if (!KDNPdmSessionUtil::UseBomPartStructure()) {
    CATUnicodeString usFileName, usFileType;
    hr = KDNFileUtil::GetReferenceFileName(spIProductOnMainPsnNode, &usFileName, &usFileType);
    KDNErrorUtil::ForgetError(hr);
    // Only files that are not of type CATPart are looked up by name.
    if (SUCCEEDED(hr) && usFileName != "" && usFileType.Compare(usCATPART) != 0) {
      KDNIPdmNode_var spIPdmNodeOnFile;
      hr = g_KDNLoadManager.GetPdmFileForFileName(KDNIPdmUpdCtx_var(), usFileName, &spIPdmNodeOnFile,
                                                  LINK_INFO_DEFAULT);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && !!spIPdmNodeOnFile) {
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  // An empty string is the sign that neither PDM way gave a number, since their return codes were
  // dropped.
  if (usPartNumber != "") {
    *pusPartNumber = usPartNumber;
    KDN_RETURN_OK;
  }

  hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnMainPsnNode, &spIProductOnMainPsnNodeReference, bLoad, 0, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Without loading this is an expected outcome: the caller gets a failure but no message goes
    // to the user.
    if (!bLoad) KDN_RETURN_FAIL;
    CATError* pError =
        KDNMessageUtil::CatDocCouldNotBeLoadedError(KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode));
    // Adding the message may itself fail. That is only traced and forgotten, so that the caller
    // receives the failure to load the document and not the one of the dialog.
    const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1);
    KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hrAdd);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNPsnTreeUtil::GetReferencePsnNode", __FILE__, __LINE__);
  }
  KDN_CHECK_VAR(spIProductOnMainPsnNodeReference);
  *pusPartNumber = spIProductOnMainPsnNodeReference->GetPartNumber();
  KDN_RETURN_OK;
}

// The number comes from the part that the PDM knows for the document, and only when no such part
// is found from the file name without its extension.
HRESULT KDNSynchronizePartState::GetPartNumberFromDrwNode(const CATIEditor_var& spIEditorOnCatDrw,
                                                          CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetPartNumberFromDrwNode");
  KDN_CHECK_VAR(spIEditorOnCatDrw);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  KDNIPdmNode_var spIPdmNodeOnPart;
  HRESULT hr = g_KDNLoadManager.GetPartFromEditorItf(m_spIPdmUpdCtx, spIEditorOnCatDrw, &spIPdmNodeOnPart);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIPdmNodeOnPart) {
    // Whatever the read gives.
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, pusPartNumber, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
    // A part that was found settles the matter even when its number could not be read; the file
    // name is then not used as a replacement.
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditorOnCatDrw, &usFileName), "KDNFileUtil::GetFileName");
  CATUnicodeString usComponentName;
  KDN_CHECK_HR(KDNInfoUtil::GetComponentName(spIEditorOnCatDrw, &usComponentName), "KDNInfoUtil::GetComponentName");
  // The extension follows from the component, with drawing as the default. If the file name ends
  // differently, it is taken whole as the part number.
  const char* pcExtension = usComponentName == usCATALOG      ? ".catalog"
                            : usComponentName == usCATPROCESS ? ".CATProcess"
                                                              : ".CATDrawing";
  *pusPartNumber = KDNSyncBuildWithoutExtension(usFileName, pcExtension);
  KDN_RETURN_OK;
}
