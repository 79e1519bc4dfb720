// Processing the child product nodes of a part's main product.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncNodeRecords.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"

#include <memory>

namespace {

// Whether the main product counts as a 2D CATProduct: its registry mark, or
// being the process-wide 2D CATProduct.
HRESULT KDNMainProductIs2DCatProduct(const CATIProduct_var& spIProductOnMain, unsigned char* pbIs2DCatProduct) {
  // The scope carries the name of the calling method, so the trace shows these helpers as part of
  // it.
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ProcessChildPsnNodes");
  *pbIs2DCatProduct = FALSE;
  // With the switch off, or without a main product, the answer is no and the registry is not
  // asked.
  if (!KDNSyncWalkSwitches::Use2DCatProduct() || !spIProductOnMain) KDN_RETURN_OK;
  unsigned char bMarked = FALSE;
  KDN_CHECK_HR(g_KDNLoadManager.GetIs2DCatProduct(spIProductOnMain, &bMarked), "g_KDNLoadManager.GetIs2DCatProduct");
  // The mark settles the question. The process-wide product is compared only when the mark is
  // missing.
  if (bMarked) {
    *pbIs2DCatProduct = TRUE;
    KDN_RETURN_OK;
  }
  CATIProduct_var spIProductOn2DCatProduct;
  const HRESULT hr = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct);
  // Failing to get the process-wide product just means there is none to compare with. The error is
  // dropped, while hr keeps its value for the test below.
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOn2DCatProduct && spIProductOn2DCatProduct == spIProductOnMain)
    *pbIs2DCatProduct = TRUE;
  KDN_RETURN_OK;
}

// The instance-name check of a 2D CATProduct's children; it only informs
// the user, so its failures (thrown ones included) are traced only.
void KDNCheck2DCatProductChildInstanceNames(const CATIProduct_var& spIProductOn2DCatProduct, int iSize) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ProcessChildPsnNodes");
  CATHashTabKDNHashTableCatBaseUnknownListValue BomInstancesHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                                               KDNHashTableCatBaseUnknownListValue::Compare, iSize);
  // Nothing thrown may leave this block, otherwise the table would not be emptied below and a
  // check that merely informs would end the synchronisation.
  try {
    const HRESULT hr = KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt(spIProductOn2DCatProduct,
                                                                                       &BomInstancesHt);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt");
      KDNErrorUtil::ForgetError(hr);
    }
  } catch (...) {
    KDN_TRACE("KDNSynchronizePartState::ProcessChildPsnNodes -> the 2D CATProduct instance-name check raised an error");
  }
  // Reached after success, failure and a thrown error alike, since neither branch above leaves the
  // method.
  const HRESULT hrRemove = KDNHashTableUtil::RemoveAll(&BomInstancesHt, TRUE);
  KDNErrorUtil::ForgetError(hrRemove);
}

// Whether a current child is placed by the relation: an instance replaced
// by another document (or another version) under its name is found removed
// with its old document, while the new instance still carries the relation
// and moves it. Such a relation is no removed child's to delete. A child
// whose relation cannot be read carries none.
HRESULT KDNRelationOfCurrentChild(const CATListValCATBaseUnknown_var& CurrentChildren,
                                  const KDNIPdmNode_var& spIPdmNodeOnRelation, CATBoolean* pbCarried) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ProcessChildPsnNodes");
  *pbCarried = FALSE;
  // The result doubles as the loop condition, so the search ends at the first child that carries
  // the relation.
  for (int i = 1; i <= CurrentChildren.Size() && !*pbCarried; i++) {
    const KDNILinkToKdn_var spILinkToKdnOnChild(CurrentChildren[i]);
    if (!spILinkToKdnOnChild) continue;
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnChildRelation;
    const HRESULT hr = spILinkToKdnOnChild->FileStrucPdmNodeExists(&bExists, &spIPdmNodeOnChildRelation, NULL);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spILinkToKdnOnChild->FileStrucPdmNodeExists");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (!bExists || !spIPdmNodeOnChildRelation) continue;
    // Keys are compared rather than handles, so that two node objects standing for the same
    // relation still match. Unlike an unreadable relation, a failing comparison ends the search
    // with an error, because guessing "not carried" could lead to a relation in use being treated
    // as removed.
    KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnChildRelation, spIPdmNodeOnRelation, pbCarried),
                 "KDNPdmGraphUtil::KeysAreEqual");
  }
  KDN_RETURN_OK;
}

}  // namespace

// Works in two passes: the current children, unless bOnlyDeleted is set, then the instances found
// removed. Both append new nodes to the given list, which is not emptied here, so a caller that
// wants a fresh list has to clear it first. When a step fails, the nodes appended so far stay in
// the list.
HRESULT KDNSynchronizePartState::ProcessChildPsnNodes(const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode,
                                                      KDNBomType BomType,
                                                      CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync,
                                                      const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys,
                                                      unsigned char bOnlyDeleted) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ProcessChildPsnNodes");
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  KDN_CHECK_ASSERT(pAuxPsnNodesForSync != NULL);

  // Needed even when only removed children are asked for, because the second pass tests their
  // relations against the current children.
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetDirectChildren(&DirectChildren, 1, 1, BomType, 1, 0, 1,
                                                          KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnMainPsnNode->GetDirectChildren");
  static const CATUnicodeString usBomChildTag("bomChildPsnNodeForSync"), usAuxTag("auxPsnNodeForSync");
  // Only a pure BOM run gets the BOM child tag. KDN_BOM_TYPE_ALL and KDN_BOM_TYPE_NONBOM both get
  // the auxiliary tag, and removed children get the same tag as current ones.
  const CATUnicodeString& usXmlTag = BomType == KDN_BOM_TYPE_BOM ? usBomChildTag : usAuxTag;

  if (!bOnlyDeleted) {
    // The scratch table of the instance-name check; a size class without a
    // size is a broken build of the tables and is raised.
    const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
    KDN_CHECK_ASSERT_THROW(iSize > 0);
    const CATIProduct_var spIProductOnMain(spIPsnNodeOnMainPsnNode);
    unsigned char bFatherIs2DCatProduct = FALSE;
    KDN_CHECK_HR(KDNMainProductIs2DCatProduct(spIProductOnMain, &bFatherIs2DCatProduct),
                 "KDNMainProductIs2DCatProduct");
    if (bFatherIs2DCatProduct) KDNCheck2DCatProductChildInstanceNames(spIProductOnMain, iSize);

    // Every child's file key is looked up among the related keys.
    const KDNSyncKeySet RelatedKeys(RelatedCatiaFilePdmNodeKeys);
    for (int i = 1; i <= DirectChildren.Size(); i++) {
      const CATIProduct_var spIProductOnChild(DirectChildren[i]);
      KDN_CHECK_VAR(spIProductOnChild);
      const KDNIPsnNode_var spIPsnNodeOnChild(DirectChildren[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATBoolean bIsDirty = FALSE;
      KDN_CHECK_HR(spIPsnNodeOnChild->DocumentIsDirty(&bIsDirty), "spIPsnNodeOnChild->DocumentIsDirty");

      // A copy for this child alone. It may be switched off below without affecting its siblings
      // or the member.
      unsigned char bUseBomPartStructure = m_bUseBomPartStructure;
      KDNBomType ChildBomType = KDN_BOM_TYPE_INVALID;
      HRESULT hr = spIPsnNodeOnChild->GetPdmBomInfo(&ChildBomType, 1, KDN_CONTEXT_PROCESS_DEFAULT);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        // An unreadable BOM type is treated as invalid and not as non-BOM, so such a child keeps
        // the part's setting.
        ChildBomType = KDN_BOM_TYPE_INVALID;
      }
      // With m_bUseBomPartStructure TRUE, a non-BOM child is built with FALSE, unless the switch
      // disables this, and a BOM child is built with TRUE. With the member FALSE nothing changes
      // here.
      if (bUseBomPartStructure && ChildBomType == KDN_BOM_TYPE_NONBOM) {
        if (!KDNSyncWalkSwitches::DisableCreateNonBomCATPartFix()) bUseBomPartStructure = FALSE;
      }

      if (bIsDirty) {
        CATIProduct_var spIProductOnReference;
        // The call is made for its result alone: it shows whether the reference of a changed child
        // can be reached. The handle is given up at once.
        hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnChild, &spIProductOnReference, 1, 0, 0);
        spIProductOnReference = NULL_var;
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          const HRESULT hrMessage = KDNGlobVarsUtil::AddMessageToInfoListDialog(
              KDNMessageUtil::CatDocCouldNotBeLoadedError(KDNTraceUtil::GetPsnPathToRootString(spIProductOnChild)),
              1);
          // A message that cannot be shown is only traced, so that the load failure in hr remains
          // the error that is returned.
          if (FAILED(hrMessage)) {
            KDN_CHECK_HR_TRACE(hrMessage, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
            KDNErrorUtil::ForgetError(hrMessage);
          }
          // hr is known to have failed at this point, so the method ends here. One changed child
          // without a reachable reference stops the processing of the children after it and of the
          // removed ones.
          KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
        }
      }

      // The smart pointer owns the node until it is in the list; if building fails, the node is
      // deleted on the way out.
      std::unique_ptr<KDNChildPsnNodeForSync> pChildPsnNodeForSync(
          new KDNChildPsnNodeForSync(usXmlTag, m_spIPdmUpdCtx, bUseBomPartStructure));
      KDN_CHECK_HR(pChildPsnNodeForSync->BuildFromChildPsnNode(spIProductOnChild, RelatedKeys, bFatherIs2DCatProduct),
                   "pChildPsnNodeForSync->BuildFromChildPsnNode");
      // Ownership passes to the list, whose nodes must be deleted explicitly later on.
      pAuxPsnNodesForSync->Append(pChildPsnNodeForSync.release());
    }
  }

  // Removed children are not processed while a structure is duplicated,
  // whichever children were asked for: their relations belong to the
  // structure being copied.
  const KDNILinkToKdn_var spILinkToKdnOnMain(spIPsnNodeOnMainPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnMain);
  CATUnicodeString usMainPartNumber;
  KDN_CHECK_HR(spILinkToKdnOnMain->GetCatiaPartNumberForLink(&usMainPartNumber, 0, NULL),
               "spILinkToKdnOnMain->GetCatiaPartNumberForLink");
  unsigned char bIsBeingDuplicated = FALSE;
  // Without a part number the question cannot be put, and the structure counts as not being
  // duplicated.
  if (usMainPartNumber != "")
    KDN_CHECK_HR(KDNInfoUtil::IsBeingDuplicated(usMainPartNumber, &bIsBeingDuplicated, m_spIPdmUpdCtx),
                 "KDNInfoUtil::IsBeingDuplicated");
  // This is a success: nodes appended for the current children stay in the list. The comparison of
  // the child instances is then neither made nor kept for the main node.
  if (bIsBeingDuplicated) KDN_RETURN_OK;

  CATListValCATUnicodeString AddedInstances, RemovedInstances;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->CheckCurrentChildInstanceInfoLists(&AddedInstances, &RemovedInstances, 0, NULL),
               "spIPsnNodeOnMainPsnNode->CheckCurrentChildInstanceInfoLists");
  // The main node's change check of the build compares the same product
  // with the same flag right after: it takes this answer.
  m_MainPsnNodeForSync.KeepChildStructureComparison(spIPsnNodeOnMainPsnNode, 0, AddedInstances, RemovedInstances);
  // Stays empty until a non-BOM run meets its first removed instance with a relation, and is then
  // reused for the rest of the loop.
  CATUnicodeString usDefaultFileToFileRelClass;
  for (int i = 1; i <= RemovedInstances.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNodeOnRelation;
    HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(RemovedInstances[i], &spIPdmRelNodeOnRelation);
    // Without a relation there is nothing in the PDM system to process for this instance, so it is
    // skipped and the others go on.
    if (FAILED(hr) || !spIPdmRelNodeOnRelation) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("KDNSynchronizePartState::ProcessChildPsnNodes -> no PDM relation for removed instance '",
                RemovedInstances[i], "'");
      continue;
    }
    const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNodeOnRelation);
    KDN_CHECK_VAR(spIPdmNodeOnRelation);
    CATUnicodeString usRelationClass;
    KDN_CHECK_HR(spIPdmNodeOnRelation->GetClassName(&usRelationClass), "spIPdmNodeOnRelation->GetClassName");
    // A non-BOM run handles only relations of the default file-to-file class and leaves the others
    // alone. BOM runs and runs over all types accept the relation whatever its class.
    if (BomType == KDN_BOM_TYPE_NONBOM) {
      if (usDefaultFileToFileRelClass == "")
        KDN_CHECK_HR(KDNSyncWalkAnswers::SessionText(
                         KDNSyncWalkAnswers::kDefaultFileToFileRelClassText,
                         [](CATUnicodeString* pusClass) {
                           return KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(pusClass, TRUE);
                         },
                         &usDefaultFileToFileRelClass),
                     "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
      if (usRelationClass != usDefaultFileToFileRelClass) continue;
    }
    CATBoolean bCarried = FALSE;
    KDN_CHECK_HR(KDNRelationOfCurrentChild(DirectChildren, spIPdmNodeOnRelation, &bCarried),
                 "KDNRelationOfCurrentChild");
    if (bCarried) {
      KDN_TRACE("KDNSynchronizePartState::ProcessChildPsnNodes -> the relation of removed instance '",
                RemovedInstances[i], "' places a current child: kept");
      continue;
    }
    // There is no child product left whose BOM type could be read, so the part's own setting is
    // used unchanged.
    std::unique_ptr<KDNChildPsnNodeForSync> pChildPsnNodeForSync(
        new KDNChildPsnNodeForSync(usXmlTag, m_spIPdmUpdCtx, m_bUseBomPartStructure));
    // The node is built from the relation and the instance name, which are what remains of a
    // removed child.
    KDN_CHECK_HR(pChildPsnNodeForSync->BuildFromKdnFileStrucRel(spIPdmRelNodeOnRelation, RemovedInstances[i]),
                 "pChildPsnNodeForSync->BuildFromKdnFileStrucRel");
    pAuxPsnNodesForSync->Append(pChildPsnNodeForSync.release());
  }
  KDN_RETURN_OK;
}

// Rebuilds the auxiliary nodes from scratch. Pointers to the former nodes must not be used after
// this call, and if the processing fails the former list is not restored.
HRESULT KDNSynchronizePartState::ReProcessChildPsnNodes(const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode,
                                                        unsigned char b2DCatProduct) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ReProcessChildPsnNodes");
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  DeleteCatiaNodes(m_AuxPsnNodesForSync);
  // A 2D CATProduct takes its children of all BOM types as auxiliary nodes, other products only
  // the non-BOM ones. The non-BOM type also restricts the removed children to the default
  // file-to-file relation class.
  KDN_CHECK_HR(ProcessChildPsnNodes(spIPsnNodeOnMainPsnNode, b2DCatProduct ? KDN_BOM_TYPE_ALL : KDN_BOM_TYPE_NONBOM,
                                    &m_AuxPsnNodesForSync, m_RelatedCatiaFilePdmNodeKeys, FALSE),
               "ProcessChildPsnNodes");
  KDN_RETURN_OK;
}
