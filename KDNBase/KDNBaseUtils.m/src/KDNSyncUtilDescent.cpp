// The tree synchronisation's driver, second half: a node's children are
// compared with its structure relations, the pairs that fit are linked, the
// surplus on both sides is handed on, and the driver descends into every
// pair. A reference shared by several instances is synchronised in full
// once per run (the processed-reference set).

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

namespace kdn_sync_descent {

const char* const DescentTrace = "KDNSyncUtil::SynchronizeTrees -> ";

// Each node goes on its own indented line with a line feed in front, so the result can be appended
// straight to a heading: two nodes give "\n  A\n  B". The list counts from 1, and an empty list
// gives an empty string, leaving the heading bare in the trace.
CATUnicodeString ListText(const CATListValCATBaseUnknown_var& Nodes) {
  CATUnicodeString usText;
  for (int i = 1; i <= Nodes.Size(); i++) usText += CATUnicodeString("\n  ") + KDNTraceUtil::GetNodeString(Nodes[i]);
  return usText;
}

// The steps below are kept out of the driver's frame, which stays on the
// stack for every level of the walk.

// A 2D CATProduct held by a part is descended into as that part, in BOM
// mode; a temporary CATProduct gets its document before the descent.
KDN_SYNC_NOINLINE HRESULT PrepareDescent(unsigned char bUseBomStructure, const CATUnicodeString& usChildType,
                                         const CATUnicodeString& usPartToFileRelType, unsigned char bActivateAtLoad,
                                         unsigned char bShowAtLoad, CATIProduct_var& spIProductOnChild,
                                         KDNIRepNode_var& spIRepNodeOnChild, unsigned char& bBomModeBelow) {
  // The product, the representation node and the mode flag are in-out parameters: a child that
  // meets neither case below leaves them as the caller set them, and S_OK is returned. The two
  // cases exclude each other through bUseBomStructure.
  HRESULT hr = S_OK;
  if (!bUseBomStructure && usChildType == usCATPRODUCT && KDNPdmSessionUtil::Use2DCatProduct()) {
    // A 2D CATProduct held by a part is descended into as that part.
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    // Parts are asked for from the right side of the relation, since the file is the right object
    // and the part holding it is the left one. PartRels is needed only for the call.
    CATListValCATBaseUnknown_var PartRels, Parts;
    hr = spIPdmObjNode->GetLeftNodes(usPartToFileRelType, &PartRels, &Parts, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                     CATListValCATUnicodeString(), FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");
    KDN_TRACE_LINE("KDNSyncUtil::SynchronizeTrees -> expanded (right-to-left, part-to-file) nodes:", ListText(Parts));
    // When no part holds the file, or the part has no representation node, nothing is switched and
    // the child is descended into as the plain file it is.
    if (Parts.Size() > 0) {
      // Only the first part in the list is followed, even if several hold the same file.
      const KDNIPdmObjNode_var spIPdmObjNodeOnPart(Parts[1]);
      KDN_CHECK_VAR(spIPdmObjNodeOnPart);
      const KDNIPdmNode_var spIPdmNodeOnPart(spIPdmObjNodeOnPart);
      KDN_CHECK_VAR(spIPdmNodeOnPart);
      CATListValCATBaseUnknown_var PartRepNodes;
      hr = spIPdmNodeOnPart->GetRepNodes(&PartRepNodes, KDNIRepNodeCont_var());
      KDN_CHECK_HR(hr, "spIPdmNodeOnPart->GetRepNodes");
      if (PartRepNodes.Size() > 0) {
        // The node and the mode change together: the node now stands for a part, so the level
        // below has to read its children as a BOM structure. The product stays the same CATIA
        // child. Setting one without the other would compare that product with the wrong kind of
        // relations.
        spIRepNodeOnChild = PartRepNodes[1];
        KDN_CHECK_VAR(spIRepNodeOnChild);
        bBomModeBelow = TRUE;
      }
    }
  } else if (bUseBomStructure && usChildType == usBROKENLINK) {
    // A temporary CATProduct gets its document before the descent.
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNode");
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    CATListValCATBaseUnknown_var TempChildren;
    hr = g_KDNLoadManager.GetChildrenForTempCatProd(usPartNumber, &TempChildren, TRUE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.GetChildrenForTempCatProd");
    // Without recorded children there is nothing to put into a temporary document, so none is
    // created and the broken link goes into the descent unchanged.
    if (TempChildren.Size() > 0) {
      hr = KDNDocUtil::CreateTempCatProduct(usPartNumber);
      KDN_CHECK_HR(hr, "KDNDocUtil::CreateTempCatProduct");
      // The load flags come after the document exists. The child is passed by address, so the
      // caller has to go on with the handler as it stands after this call.
      KDNSyncUtilLocal::SetLoadFlags(&spIProductOnChild, TRUE, bActivateAtLoad, bShowAtLoad);
    }
  }
  KDN_RETURN_OK;
}

// With CAD as master: surplus CATIA children synchronised with the files of
// the surplus relations of the same file name.
KDN_SYNC_NOINLINE HRESULT MatchSurplusFiles(KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
                                            CATHashTabKDNHashTableStringValue* pNonBomHt,
                                            unsigned char* pbResetBrokenLinksCalled, unsigned char bAddTemporary,
                                            const CATUnicodeString& usTempNamePrefix,
                                            const CATListValCATBaseUnknown_var& SurplusRelNodes,
                                            const CATListValCATBaseUnknown_var& SurplusPsnNodes) {
  // Works in two passes. The first maps the CATIA file name of each surplus relation's right
  // object to that object; the second looks up each surplus product by the file name of its
  // reference and synchronises the pairs found. With relations to a.CATPart and b.CATPart and a
  // surplus product from b.CATPart, only the second file is descended into.
  HRESULT hr = S_OK;
  // Sized at twice the number of relations, so 5 relations ask for 10. The caller enters only with
  // both surplus lists filled, which keeps the size above zero.
  CATHashTabKDNHashTableCatBaseUnknownValue SurplusFilesHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                           KDNHashTableCatBaseUnknownValue::Compare,
                                                           2 * SurplusRelNodes.Size());
  // Declared after the table, so it is destroyed before it on every way out of the function, while
  // the table it points to still exists.
  KDNHashTableOwner SurplusFilesOwner(&SurplusFilesHt);
  for (int i = 1; i <= SurplusRelNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRelation(SurplusRelNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    KDNIPdmNode_var spIPdmNode;
    // The result is dropped on purpose: spIPdmNode starts out null, so a call that delivers
    // nothing is caught by the check on spIPdmRelNode just below.
    KDNErrorUtil::ForgetError(spIRepNodeOnRelation->GetPdmNode(&spIPdmNode, TRUE, NULL));
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnRight;
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    KDN_CHECK_VAR(spIPdmObjNodeOnRight);
    const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRight);
    // A PDM child without a CATIA file (a part not modelled yet) matches no
    // CATIA child: it is passed over, not taken for a broken answer.
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnRight, &usFileName, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNSyncUtil::SynchronizeTrees -> '", KDNTraceUtil::GetNodeString(spIPdmNodeOnRight),
                     "' has no CATIA file name: no CATIA child to match");
      continue;
    }
    // An empty name is no usable key, so the relation is passed over like one whose name could not
    // be read.
    if (usFileName.GetLengthInChar() == 0) continue;
    CATUnicodeString usPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnRight, &usPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    // The file is made known to the load manager under its part number here, before the second
    // pass starts any descent.
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnRight, NULL, usPartNumber, NULL_var, NULL);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
    // The value stored is the right object, not the relation, because the second pass needs the
    // file's own node to find the representation node for the descent.
    hr = KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(usFileName, spIPdmObjNodeOnRight),
                                  &SurplusFilesHt, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  for (int i = 1; i <= SurplusPsnNodes.Size(); i++) {
    const CATIProduct_var spIProductOnSurplus(SurplusPsnNodes[i]);
    KDN_CHECK_VAR(spIProductOnSurplus);
    CATIProduct_var spIProductOnSurplusRef = spIProductOnSurplus->GetReferenceProduct();
    // The file name and the processed set both belong to the reference, so an instance without one
    // cannot be matched and is skipped without an error.
    if (!spIProductOnSurplusRef) continue;
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetFileName(spIProductOnSurplusRef, &usFileName);
    // A product whose file name cannot be read or is empty drops out alone; the remaining surplus
    // products are still tried.
    if (FAILED(hr) || usFileName.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    KDNHashTableValue* pValue = NULL;
    hr = KDNHashTableUtil::Find(usFileName, &SurplusFilesHt, &pValue, TRUE);
    // dynamic_cast on a null pointer gives null, so the single test on pObjValue covers both a
    // missing entry and an entry of another value type.
    const KDNHashTableCatBaseUnknownValue* pObjValue = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pValue);
    if (FAILED(hr) || !pObjValue) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE(DescentTrace, "no entry for '", usFileName, "' found in SurPlusKdnNodesHT");
      continue;
    }
    const KDNIPdmNode_var spIPdmNodeOnFile(pObjValue->GetValue());
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    CATUnicodeString usPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    unsigned char bAlreadyProcessed = FALSE;
    CATUnicodeString usRefPartNumber = spIProductOnSurplusRef->GetPartNumber();
    hr = KDNPsnTreeUtil::CheckIfExistsInObjHashtable(spIProductOnSurplusRef, *KDNSyncUtil::m_ProcessedRefProdsHt,
                                                      &bAlreadyProcessed, usRefPartNumber);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::CheckIfExistsInObjHashtable");
      KDNErrorUtil::ForgetError(hr);
      // A failed lookup counts as "not processed". The worst outcome is that a reference is
      // synchronised twice, whereas the opposite choice could leave it out altogether. The flag is
      // set again because the failed call may have written to it.
      bAlreadyProcessed = FALSE;
    }
    if (bAlreadyProcessed) continue;
    KDNIRepNode_var spIRepNodeOnFile;
    hr = KDNPdmGraphUtil::GetFirstRepNode(spIPdmNodeOnFile, &spIRepNodeOnFile);
    if (FAILED(hr) || !spIRepNodeOnFile) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    const unsigned char bNotProcessed = FALSE;
    // The descent starts at the reference product, not at the surplus instance, and runs in
    // document mode: no linking of this node, no adding of children, no BOM structure. The result
    // therefore holds for every instance of that reference.
    hr = KDNSyncUtil::SynchronizeTrees(pspILoadCtx, pBomHt, pNonBomHt, &spIRepNodeOnFile, &spIProductOnSurplusRef,
                          pbResetBrokenLinksCalled, FALSE, FALSE, bAddTemporary, usTempNamePrefix, FALSE,
                          FALSE, KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTrees");
  }
  KDN_RETURN_OK;
}

// The reference-level completion: the current non-BOM reference children
// recorded and the broken children set aside for the update.
KDN_SYNC_NOINLINE HRESULT CompleteReference(const CATIProduct_var& spIProduct, const KDNIPsnNode_var& spIPsnNode,
                                            unsigned char bUseBomStructure, unsigned char bAddTemporary,
                                            KDNContextProcess eContextProcess) {
  HRESULT hr = S_OK;
  // The recording applies to the BOM structure of real products; for temporary ones, and in
  // document mode, the function goes straight to the broken children.
  if (bUseBomStructure && !bAddTemporary) {
    hr = KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(spIProduct, eContextProcess);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers");
  }
  CATListValCATBaseUnknown_var Children;
  hr = spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                          KDN_CONTEXT_PROCESS_DEFAULT);
  // A failure is traced and forgotten, so the loop then covers whatever the call left in the list,
  // and an empty list simply ends the step.
  KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetDirectChildren");
  KDNErrorUtil::ForgetError(hr);
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spIProductOnChild(Children[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usChildType;
    hr = spIPsnNodeOnChild->GetPsnNodeType(&usChildType, NULL, NULL, NULL);
    // A child is passed over only when its type was read and is not a broken link. One whose type
    // cannot be read is treated like a broken one and is set aside as well.
    if (SUCCEEDED(hr) && usChildType != usBROKENLINK) continue;
    KDNErrorUtil::ForgetError(hr);
    hr = g_KDNLoadManager.SetIgnoreAtUpdateInst(spIProductOnChild, TRUE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.SetIgnoreAtUpdateInst");
  }
  KDN_RETURN_OK;
}

}  // namespace kdn_sync_descent

using namespace kdn_sync_descent;

// Fills the four lists for one node and links the pairs. The two fitting lists run in parallel:
// entry i of one belongs to entry i of the other, which the descent relies on. *pbDone set to TRUE
// tells the caller that this node is finished and must not be descended into.
KDN_SYNC_NOINLINE HRESULT KDNSyncUtil::SynchronizeTreesMatch(TreesCall& Call, CATListValCATBaseUnknown_var& FittingRelNodes,
                                                          CATListValCATBaseUnknown_var& FittingPsnNodes,
                                                          CATListValCATBaseUnknown_var& SurplusRelNodes,
                                                          CATListValCATBaseUnknown_var& SurplusPsnNodes,
                                                          unsigned char* pbDone) {
  *pbDone = FALSE;
  CATIProduct_var* pspIProduct = Call.pspIProduct;
  const CATUnicodeString& usTempNamePrefix = *Call.pusTempNamePrefix;
  const unsigned char bUseBomStructure = Call.bUseBomStructure;

  // Compare and link.
  HRESULT hr = CompareDirectProdStrucChildren(Call.spIRepNode, *pspIProduct, &FittingRelNodes, &FittingPsnNodes,
                                              &SurplusRelNodes, &SurplusPsnNodes, bUseBomStructure,
                                              Call.bAddTemporary);
  KDN_CHECK_HR(hr, "KDNSyncUtil::CompareDirectProdStrucChildren");
  KDN_TRACE_LINE(DescentTrace, "Result of CompareDirectProdStrucChildren for ", KDNTraceUtil::GetNodeString(Call.spIRepNode),
                 "\nFittingKdnRelNodes:", ListText(FittingRelNodes), "\nFittingPsnNodes:", ListText(FittingPsnNodes),
                 "\nSurplusKdnRelNodes:", ListText(SurplusRelNodes), "\nSurplusPsnNodes:", ListText(SurplusPsnNodes));
  hr = LinkCorrespondingProdStrucNodes(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, FittingRelNodes, FittingPsnNodes,
                                       Call.bAddTemporary, bUseBomStructure);
  KDN_CHECK_HR(hr, "KDNSyncUtil::LinkCorrespondingProdStrucNodes");

  // Surplus children, only while a structure is loaded or a new node synchronised.
  CATUnicodeString usContext;
  hr = KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetSynchronizeContext");
  // Stays FALSE in any other synchronise context, which also rules out the second comparison
  // further down.
  unsigned char bInstanceAdded = FALSE;
  if (usContext == usLOAD_STRUCTURE || usContext == usNEW_KDN_NODE) {
    // Decides whether the PDM structure may act on surplus CATIA children. Temporary products are
    // excluded. When CAD is not the master the step runs; when it is, it runs only if the CAD
    // owner check is on and the node belongs to an external authoring tool. Otherwise the surplus
    // products stay in the list for the file name match after the descent.
    if (!Call.bAddTemporary &&
        (!KDNPdmSessionUtil::UseCadIsMaster() ||
         (KDNSchemaUtil::CheckForCadOwner() && Call.spIRepNode->BelongsToExternalAuthoringTool()))) {
      hr = ProcessSurplusMainPsnNodes(&Call.spIRepNode, pspIProduct, &SurplusPsnNodes);
      KDN_CHECK_HR(hr, "KDNSyncUtil::ProcessSurplusMainPsnNodes");
    }
    // Unlike the step above, this one runs whichever side is master. It reports through
    // bInstanceAdded whether the CATIA tree grew, since the lists would then be out of date.
    hr = ProcessSurplusProdStrucKdnNodes(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, &Call.spIRepNode, pspIProduct,
                                         &SurplusRelNodes, Call.bAddChildren, Call.pbResetBrokenLinksCalled,
                                         Call.bAddTemporary, usTempNamePrefix, &bInstanceAdded, bUseBomStructure,
                                         Call.eContextProcess);
    KDN_CHECK_HR(hr, "KDNSyncUtil::ProcessSurplusProdStrucKdnNodes");
  }

  // Placed after linking and surplus handling on purpose: each instance needs its own children
  // linked even when the shared reference below has been dealt with. Only the descent is saved.
  if (Call.bOnlyProcessDirectChildInstanceInformation) {
    KDN_TRACE_LINE(DescentTrace, "'", KDNTraceUtil::GetNodeString(*pspIProduct),
                   "': bOnlyProcessDirectChildInstanceInformation == 'TRUE' -> ",
                   "processed instance information, returning");
    CATUnicodeString usValue;
    if (KDNSchemaUtil::SettingExists("EnableOccurenceHideShowAtLoad", &usValue) && usValue.Compare("true") >= 1) {
      unsigned char bActivate = FALSE, bShow = FALSE;
      hr = GetLoadStructureSettings(&bActivate, &bShow);
      KDN_CHECK_HR(hr, "KDNSyncUtil::GetLoadStructureSettings");
      // Visibility is an extra here: a failure is forgotten and the node still counts as done.
      if (bActivate || bShow)
        KDNErrorUtil::ForgetError(SetVisibilityOfProcessedReferences(Call.spIRepNode, *pspIProduct, bActivate, bShow));
    }
    *pbDone = TRUE;
    KDN_RETURN_OK;
  }

  // Compare again after instances were added (the setting is read only then).
  CATUnicodeString usFixNonBomChild;
  // Instances just added were not in the fitting lists of the first comparison, so without a
  // second one the descent would miss them. A setting that does not exist also leads to the
  // repeat; the || reads its value only when it exists.
  if (bInstanceAdded && (!KDNSchemaUtil::SettingExists("EnableFixLoadNonBomChild", &usFixNonBomChild) ||
                         usFixNonBomChild.Compare("false") == 0)) {
    hr = CompareDirectProdStrucChildren(Call.spIRepNode, *pspIProduct, &FittingRelNodes, &FittingPsnNodes,
                                        &SurplusRelNodes, &SurplusPsnNodes, bUseBomStructure, Call.bAddTemporary);
    KDN_CHECK_HR(hr, "KDNSyncUtil::CompareDirectProdStrucChildren");
  }
  KDN_RETURN_OK;
}

// The order of the steps matters: match and link, descend into the pairs, match surplus files,
// complete the reference, then turn to the main file. The later steps rely on the processed set
// and on the surplus lists left by the earlier ones.
HRESULT KDNSyncUtil::SynchronizeTreesChildren(TreesCall& Call) {
  CATIProduct_var* pspIProduct = Call.pspIProduct;
  const CATUnicodeString& usTempNamePrefix = *Call.pusTempNamePrefix;
  const unsigned char bUseBomStructure = Call.bUseBomStructure;
  CATListValCATBaseUnknown_var FittingRelNodes, FittingPsnNodes, SurplusRelNodes, SurplusPsnNodes;
  unsigned char bDone = FALSE;
  HRESULT hr = SynchronizeTreesMatch(Call, FittingRelNodes, FittingPsnNodes, SurplusRelNodes, SurplusPsnNodes, &bDone);
  KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTreesMatch");
  if (bDone) KDN_RETURN_OK;

  // Not checked: a session without the class asks no part for a file.
  CATUnicodeString usPartToFileRelType;
  KDNErrorUtil::ForgetError(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileRelType));
  unsigned char bActivateAtLoad = FALSE, bShowAtLoad = FALSE;
  // Read once for all children, because bShowAtLoad also decides below whether the
  // processed-reference shortcut may be taken.
  hr = GetLoadStructureSettings(&bActivateAtLoad, &bShowAtLoad);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetLoadStructureSettings");

  // Descend into every fitting pair.
  for (int i = 1; i <= FittingRelNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRelation(FittingRelNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    CATListValCATBaseUnknown_var RightKdnRepNodes;
    hr = spIRepNodeOnRelation->GetDirectChildren(&RightKdnRepNodes, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetDirectChildren");
    // A relation node leads to exactly one child object. The check has to come before the access
    // to entry 1, which an empty list would not have.
    KDN_CHECK_ASSERT(RightKdnRepNodes.Size() == 1);
    KDNIRepNode_var spIRepNodeOnChild(RightKdnRepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATIProduct_var spIProductOnChild(FittingPsnNodes[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usChildType;
    hr = spIPsnNodeOnChild->GetPsnNodeType(&usChildType, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "spIPsnNodeOnChild->GetPsnNodeType");
    // A fresh copy for each child, so that a switch to BOM mode for one 2D CATProduct does not
    // carry over to its siblings.
    unsigned char bBomModeBelow = bUseBomStructure;
    hr = PrepareDescent(bUseBomStructure, usChildType, usPartToFileRelType, bActivateAtLoad, bShowAtLoad,
                        spIProductOnChild, spIRepNodeOnChild, bBomModeBelow);
    KDN_CHECK_HR(hr, "PrepareDescent");

    // The processed-reference shortcut.
    const CATIProduct_var spIProductOnChildRef = spIProductOnChild->GetReferenceProduct();
    // Compared with S_OK rather than tested with SUCCEEDED, because S_FALSE is a success code too
    // and would let a non-reference through.
    const unsigned char bGotReference = !!spIProductOnChildRef && spIProductOnChildRef->IsReference() == S_OK;
    unsigned char bAlreadyProcessed = FALSE;
    if (bGotReference) {
      CATUnicodeString usRefPartNumber = spIProductOnChildRef->GetPartNumber();
      hr = KDNPsnTreeUtil::CheckIfExistsInObjHashtable(spIProductOnChildRef, *m_ProcessedRefProdsHt,
                                                        &bAlreadyProcessed, usRefPartNumber);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::CheckIfExistsInObjHashtable");
        KDNErrorUtil::ForgetError(hr);
        bAlreadyProcessed = FALSE;
      }
    }
    // Take a part with three instances. With bShowAtLoad off, the first is synchronised in full
    // and the other two get their instance information only. With it on, all three go through the
    // full branch, since visibility has to be set along each path. A child without a reference
    // takes the full branch too.
    if (!bShowAtLoad && bGotReference && bAlreadyProcessed) {
      KDN_TRACE_LINE(DescentTrace, "reference node spIProductOnPsnChildRef '",
                     KDNTraceUtil::GetNodeString(spIProductOnChildRef),
                     "' is already processed, only processing direct child instance info");
      const unsigned char bNotProcessed = FALSE;
      hr = SynchronizeTrees(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, &spIRepNodeOnChild, &spIProductOnChild,
                            Call.pbResetBrokenLinksCalled, FALSE, FALSE, Call.bAddTemporary, usTempNamePrefix,
                            bBomModeBelow, TRUE, KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed);
      KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTrees");
    } else {
      KDN_TRACE_LINE(DescentTrace, "processing '", KDNTraceUtil::GetNodeString(spIProductOnChild), "', bGotReference:'",
                     KDNTraceUtil::GetBooleanString(bGotReference), "'");
      // Tells the full descent that the reference was completed earlier, so that repeated walks
      // made for visibility can skip the reference-level work.
      const unsigned char bRefProcessed = bGotReference && bAlreadyProcessed;
      hr = SynchronizeTrees(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, &spIRepNodeOnChild, &spIProductOnChild,
                            Call.pbResetBrokenLinksCalled, FALSE, Call.bAddChildren, Call.bAddTemporary,
                            usTempNamePrefix, bBomModeBelow, FALSE, Call.eContextProcess, bRefProcessed);
      KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTrees");
      // The reference enters the set only after its descent has succeeded, so an entry stands for
      // a finished reference and not for one merely begun.
      if (bGotReference && !bAlreadyProcessed) {
        KDN_TRACE_LINE(DescentTrace, "adding spIProductOnPsnChildRef '",
                       KDNTraceUtil::GetNodeString(spIProductOnChildRef), "' to 'processed' set");
        hr = KDNPsnTreeUtil::SetAdd(spIProductOnChildRef, m_ProcessedRefProdsHt);
        KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::SetAdd");
        // A failed entry does not stop the run: the next instance of this reference is just
        // synchronised in full again.
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }

  // Runs after the descent, so that references finished there are found in the processed set and
  // skipped. With either list empty no pair can form, and the table is not built.
  if (KDNPdmSessionUtil::UseCadIsMaster() && SurplusRelNodes.Size() > 0 && SurplusPsnNodes.Size() > 0) {
    hr = MatchSurplusFiles(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, Call.pbResetBrokenLinksCalled,
                           Call.bAddTemporary, usTempNamePrefix, SurplusRelNodes, SurplusPsnNodes);
    KDN_CHECK_HR(hr, "MatchSurplusFiles");
  }
  // Reference-level work is the same for every instance, so it is left out when the caller reports
  // the reference as processed.
  if (!Call.bRefAlreadyProcessed) {
    hr = CompleteReference(*pspIProduct, Call.spIPsnNode, bUseBomStructure, Call.bAddTemporary, Call.eContextProcess);
    KDN_CHECK_HR(hr, "CompleteReference");
  }

  // The document structure of a BOM part's main CATIA file, against the same product.
  if (bUseBomStructure) {
    unsigned char bMainFileExists = FALSE;
    KDNIRepNode_var spIRepNodeOnMainFile;
    hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Call.spIRepNode, &bMainFileExists, &spIRepNodeOnMainFile,
                                                        NULL, NULL);
    // Not finding a main file is a normal outcome: a failed lookup, a FALSE flag or a null node
    // all end here without an error, and the node counts as synchronised.
    if (SUCCEEDED(hr) && bMainFileExists && !!spIRepNodeOnMainFile) {
      hr = SynchronizeTrees(Call.pspILoadCtx, Call.pBomHt, Call.pNonBomHt, &spIRepNodeOnMainFile, pspIProduct,
                            Call.pbResetBrokenLinksCalled, Call.bLinkThisNode, Call.bAddChildren, Call.bAddTemporary,
                            usTempNamePrefix, bUseBomStructure, FALSE, KDN_CONTEXT_PROCESS_DEFAULT,
                            Call.bRefAlreadyProcessed);
      KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTrees");
    } else {
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}
