// The context menus of a selection of rep nodes: the lists of entries the
// query dialog shows and the sets of action names the PDM window restricts
// its menu to. With two or more selected nodes only what every selected node
// offers stays, and the actions that make sense for one node only leave the
// context menu. Every comparison goes through a key set, so a selection of n
// nodes costs n look-ups per entry, never a comparison of the nodes in pairs.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNContextMenuInfo.h"
#include "KDNContextMenuInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIRepNode.h"
#include "KDNRepTreeUtil.h"

namespace {

// The actions offered only while a single node is selected, in the order
// they are stored.
const char* const kSingleSelectCtxActions[] = {
    "Execute",   "CompareStructure",   "OpenInAras",      "UpdateItem",         "AddTemp",   "TempOpen",
    "CopyAttributes", "RelateToPart", "RelateNonBomToPart", "ShowNeighbor",      "Duplicate", "DuplicateStructure",
    "DuplicateDelete", "DuplicateSupersede", "Highlight",  "UpdateParentCmpRel", "CreateNewVersion"};

// A failed look-up is forgotten and answers false, the same as a key that is not there. For the
// class table of GetContextMenuInfoLists this means the class is asked once more; for the two
// removal helpers it means the entry stays.
bool RepTreeMenuSetHas(const CATHashTabKDNHashTableStringValue& Ht, const CATUnicodeString& usKey) {
  KDNHashTableValue* pFound = nullptr;
  const HRESULT hr = KDNHashTableUtil::Find(usKey, &Ht, &pFound, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return pFound != nullptr;
}

}  // namespace

// The answer of spIRepNode is the starting point, and the selected nodes can only narrow it: an
// entry that spIRepNode does not offer is not added later. Both lists are narrowed, while
// pContextSubMenuInfo keeps what spIRepNode put there. The actions for a single node are taken out
// last, and only from the main list.
HRESULT KDNRepTreeUtil::GetContextMenuInfoLists(const KDNIRepNode_var& spIRepNode,
                                                const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                                CATListValKDNContextMenuInfo* pContextMenuInfoList,
                                                KDNContextMenuInfo* pContextSubMenuInfo,
                                                CATListValKDNContextMenuInfo* pExpandSubMenuInfoList) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetContextMenuInfoLists");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pContextMenuInfoList != NULL);
  KDN_CHECK_ASSERT(pContextSubMenuInfo != NULL);
  KDN_CHECK_ASSERT(pExpandSubMenuInfoList != NULL);

  // The rep node reads the selection only; its interface wants a pointer.
  CATListValCATBaseUnknown_var Selection(SelectedRepNodes);
  HRESULT hr = spIRepNode->GetContextMenuInfo(pContextMenuInfoList, pContextSubMenuInfo, pExpandSubMenuInfoList,
                                              &Selection);
  KDN_CHECK_HR(hr, "spIRepNode->GetContextMenuInfo");
  const int iSize = SelectedRepNodes.Size();
  // With no or one selected node the outputs stay as spIRepNode filled them, actions for a single
  // node included.
  if (iSize < 2) KDN_RETURN_OK;

  // Only the first selected node of each PDM class is asked: nodes of one
  // class offer the same actions.
  CATHashTabKDNHashTableStringValue ProcessedClassesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                       100);
  // Declared after the table, so it is destroyed before the table is, on every way out of the
  // method.
  KDNHashTableOwner ProcessedOwner(&ProcessedClassesHt);
  // Positions in these lists start at 1, so the last valid one is iSize itself.
  for (int i = 1; i <= iSize; i++) {
    const KDNIRepNode_var spIRepNodeOnCurrentSelected(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnCurrentSelected);
    CATUnicodeString usClassName;
    hr = spIRepNodeOnCurrentSelected->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIRepNodeOnCurrentSelected->GetPdmNodeClassName");
    // Narrowing by the same offer twice changes nothing, so a class already handled can be
    // skipped. Example: a selection with the classes A, B, A asks the nodes at positions 1 and 2
    // for their menus and skips position 3.
    if (RepTreeMenuSetHas(ProcessedClassesHt, usClassName)) continue;
    KDN_TRACE("processing class name '", usClassName, "' (", i, "/", iSize, ")");

    // Declared inside the loop, so each class starts with empty lists and no entry of the class
    // before is taken for one of this class. CurrentSubMenuInfo is filled because the call wants
    // it, and is not read afterwards.
    CATListValKDNContextMenuInfo CurrentList, CurrentExpandList;
    KDNContextMenuInfo CurrentSubMenuInfo;
    hr = spIRepNodeOnCurrentSelected->GetContextMenuInfo(&CurrentList, &CurrentSubMenuInfo, &CurrentExpandList,
                                                         &Selection);
    if (FAILED(hr)) {
      // Nothing read: the lists below stay empty and empty both outputs.
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnCurrentSelected->GetContextMenuInfo");
      KDNErrorUtil::ForgetError(hr);
      // A call that fails halfway may have appended some entries already. They are dropped, so
      // that the class counts as offering nothing instead of half a menu.
      CurrentList.RemoveAll();
      CurrentExpandList.RemoveAll();
    }
    // The first list is what the current class offers, the second is narrowed in place. A failure
    // here is traced and forgotten, and the loop goes on; a failed class name look-up, in
    // contrast, ends the method.
    hr = ChangeToSubset(CurrentList, pContextMenuInfoList, FALSE);
    KDN_CHECK_HR_TRACE(hr, "ChangeToSubset");
    KDNErrorUtil::ForgetError(hr);
    hr = ChangeToSubset(CurrentExpandList, pExpandSubMenuInfoList, TRUE);
    KDN_CHECK_HR_TRACE(hr, "ChangeToSubset");
    KDNErrorUtil::ForgetError(hr);
    // The class is noted only after both lists were narrowed. It is noted after a failed menu read
    // too, so a class that could not answer is not asked again for its next node. Only the key
    // counts; the value stays empty.
    hr = KDNHtUtil::SetValue(usClassName, "", &ProcessedClassesHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
    KDNErrorUtil::ForgetError(hr);
  }

  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue SingleSelectCtxActionsHt(KDNHashTableStringValue::Hash,
                                                             KDNHashTableStringValue::Compare,
                                                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner SingleSelectOwner(&SingleSelectCtxActionsHt);
  hr = GetSingleSelectCtxActions(&SingleSelectCtxActionsHt);
  KDN_CHECK_HR(hr, "GetSingleSelectCtxActions");
  // Reached with two or more selected nodes only. An "Execute" entry that every class offers
  // survives the narrowing above and goes here.
  hr = RemoveSetFromList(SingleSelectCtxActionsHt, pContextMenuInfoList);
  KDN_CHECK_HR(hr, "RemoveSetFromList");
  KDN_RETURN_OK;
}

// Works like GetContextMenuInfoLists, but on sets of names, with two differences: every selected
// node is asked, not just the first of its class, and a failure at any node ends the method. The
// outputs may then be narrowed by the first nodes only, so a caller should use them after success
// alone.
HRESULT KDNRepTreeUtil::GetContextMenuInfoSets(const KDNIRepNode_var& spIRepNode,
                                               const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                               CATHashTabKDNHashTableStringValue* pPdmWndCtxMenuInfoSetHt,
                                               CATHashTabKDNHashTableStringValue* pPdmWndCtxSubMenuInfoSetHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetContextMenuInfoSets");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pPdmWndCtxMenuInfoSetHt != NULL);
  KDN_CHECK_ASSERT(pPdmWndCtxSubMenuInfoSetHt != NULL);

  // The rep node builds a menu it never built before it hands out its sets,
  // so a node that was never shown does not empty the selection's menu.
  CATHashTabKDNHashTableStringValue* pOrigPdmWndCtxMenuInfoSetHt = nullptr;
  CATHashTabKDNHashTableStringValue* pOrigPdmWndCtxSubMenuInfoSetHt = nullptr;
  HRESULT hr =
      spIRepNode->GetContextMenuInfoSetHtPtrs(&pOrigPdmWndCtxMenuInfoSetHt, &pOrigPdmWndCtxSubMenuInfoSetHt, NULL, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetContextMenuInfoSetHtPtrs");
  KDN_CHECK_ASSERT(pOrigPdmWndCtxMenuInfoSetHt != NULL);
  KDN_CHECK_ASSERT(pOrigPdmWndCtxSubMenuInfoSetHt != NULL);
  // The pointers lead to the sets of the rep node itself. The narrowing below runs on the caller's
  // copies; done on the originals, it would cut down the node's own menu for later calls.
  hr = KDNHtUtil::CopyHashtable(*pOrigPdmWndCtxMenuInfoSetHt, pPdmWndCtxMenuInfoSetHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::CopyHashtable");
  hr = KDNHtUtil::CopyHashtable(*pOrigPdmWndCtxSubMenuInfoSetHt, pPdmWndCtxSubMenuInfoSetHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::CopyHashtable");
  if (SelectedRepNodes.Size() < 2) KDN_RETURN_OK;

  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnCurrentSelected(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnCurrentSelected);
    CATHashTabKDNHashTableStringValue* pCurrentPdmWndCtxMenuInfoSetHt = nullptr;
    CATHashTabKDNHashTableStringValue* pCurrentPdmWndCtxSubMenuInfoSetHt = nullptr;
    hr = spIRepNodeOnCurrentSelected->GetContextMenuInfoSetHtPtrs(&pCurrentPdmWndCtxMenuInfoSetHt,
                                                                  &pCurrentPdmWndCtxSubMenuInfoSetHt, NULL, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnCurrentSelected->GetContextMenuInfoSetHtPtrs");
    KDN_CHECK_ASSERT(pCurrentPdmWndCtxMenuInfoSetHt != NULL);
    KDN_CHECK_ASSERT(pCurrentPdmWndCtxSubMenuInfoSetHt != NULL);
    // Each pass keeps what the current node offers as well. Example: a start set of Execute,
    // OpenInAras and Highlight, a first node with OpenInAras and Highlight and a second with
    // Highlight alone leave two names, then one. The order of the nodes does not change the
    // result.
    hr = ChangeToSubset(*pCurrentPdmWndCtxMenuInfoSetHt, pPdmWndCtxMenuInfoSetHt);
    KDN_CHECK_HR(hr, "ChangeToSubset");
    hr = ChangeToSubset(*pCurrentPdmWndCtxSubMenuInfoSetHt, pPdmWndCtxSubMenuInfoSetHt);
    KDN_CHECK_HR(hr, "ChangeToSubset");
  }

  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue SingleSelectCtxActionsHt(KDNHashTableStringValue::Hash,
                                                             KDNHashTableStringValue::Compare,
                                                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner SingleSelectOwner(&SingleSelectCtxActionsHt);
  hr = GetSingleSelectCtxActions(&SingleSelectCtxActionsHt);
  KDN_CHECK_HR(hr, "GetSingleSelectCtxActions");
  // The submenu set is not passed here: it keeps every name that all selected nodes share, even
  // one listed in kSingleSelectCtxActions.
  hr = RemoveFromSet(SingleSelectCtxActionsHt, pPdmWndCtxMenuInfoSetHt);
  KDN_CHECK_HR(hr, "RemoveFromSet");
  KDN_RETURN_OK;
}

// Writes to the trace only and changes none of its arguments. An empty list shows up as its
// heading with no line below it.
HRESULT KDNRepTreeUtil::PrintLists(const CATListValKDNContextMenuInfo& ContextMenuInfoList,
                                   const KDNContextMenuInfo& ContextSubMenuInfo,
                                   const CATListValKDNContextMenuInfo& ExpandSubMenuInfoList) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::PrintLists");
  KDN_TRACE("ContextMenuInfoList:");
  for (int i = 1; i <= ContextMenuInfoList.Size(); i++)
    KDN_TRACE("(", i, "/", ContextMenuInfoList.Size(), "):", ContextMenuInfoList[i].ToString());
  KDN_TRACE(ContextSubMenuInfo.ToString());
  KDN_TRACE("ExpandSubMenuInfoList:");
  for (int i = 1; i <= ExpandSubMenuInfoList.Size(); i++)
    KDN_TRACE("(", i, "/", ExpandSubMenuInfoList.Size(), "):", ExpandSubMenuInfoList[i].ToString());
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::GetSingleSelectCtxActions(CATHashTabKDNHashTableStringValue* pSingleSelectCtxActionsHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetSingleSelectCtxActions");
  KDN_CHECK_ASSERT(pSingleSelectCtxActionsHt != NULL);
  // Emptied first, so that after success the table holds the names of the array and nothing the
  // caller left in it.
  HRESULT hr = KDNHashTableUtil::RemoveAll(pSingleSelectCtxActionsHt, TRUE);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  // A new single-node action needs only a new string in the array; the lists and the sets both get
  // their names from here.
  for (const char* pcAction : kSingleSelectCtxActions) {
    hr = KDNHtUtil::SetValue(pcAction, "", pSingleSelectCtxActionsHt, TRUE);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

// Walks the names of the target and looks each one up in SetToRemoveHt, so a name that only the
// set to remove holds costs nothing and is no error. A removal that fails is traced and forgotten:
// the other names are still handled, and the method still reports success.
HRESULT KDNRepTreeUtil::RemoveFromSet(CATHashTabKDNHashTableStringValue SetToRemoveHt,
                                      CATHashTabKDNHashTableStringValue* pSetToRemoveFromHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RemoveFromSet");
  KDN_CHECK_ASSERT(pSetToRemoveFromHt != NULL);
  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  // The walk runs over a copy, so the target may change while it is walked.
  CATHashTabKDNHashTableStringValue CopyHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner CopyOwner(&CopyHt);
  HRESULT hr = KDNHtUtil::CopyHashtable(*pSetToRemoveFromHt, &CopyHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::CopyHashtable");
  // Next moves this cursor on by itself and returns null at the end of the table, which ends the
  // loop.
  int iPosition = 0;
  while (KDNHashTableValue* pValue = CopyHt.Next(iPosition)) {
    const CATUnicodeString usKey = pValue->GetKey();
    if (!RepTreeMenuSetHas(SetToRemoveHt, usKey)) continue;
    KDN_TRACE("removing entry '", usKey, "'");
    hr = KDNHashTableUtil::Remove(usKey, pSetToRemoveFromHt, TRUE, TRUE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Remove");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

// The counterpart of RemoveFromSet for lists. Entries are matched by their InternalName, so the
// strings in kSingleSelectCtxActions have to be internal names. Entries that stay keep their
// order.
HRESULT KDNRepTreeUtil::RemoveSetFromList(CATHashTabKDNHashTableStringValue SetToRemoveHt,
                                          CATListValKDNContextMenuInfo* pListToRemoveFrom) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RemoveSetFromList");
  KDN_CHECK_ASSERT(pListToRemoveFrom != NULL);
  // Backwards, so the positions still to visit stay valid.
  for (int p = pListToRemoveFrom->Size(); p >= 1; p--) {
    const CATUnicodeString usName = (*pListToRemoveFrom)[p].InternalName;
    if (!RepTreeMenuSetHas(SetToRemoveHt, usName)) continue;
    KDN_TRACE("removing entry '", usName, "' (position ", p, ")");
    // Entries behind p move up by one. Example: of four entries, 2 and 3 have to go. Removing 3
    // moves the fourth to position 3, which is already done, and position 2 is still the entry it
    // was.
    pListToRemoveFrom->RemovePosition(p);
  }
  KDN_RETURN_OK;
}
