// The command filter of the tree nodes of a PDM window (see the header).

#include "KDNECSOFilterOnRepNode.h"

#include <string>
#include <unordered_map>

#include "CATCSO.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

// The filter's own trace lines begin with the method's name and " -> ".
#define KDN_CSO_FILTER_TRACE(...) KDN_TRACE_LINE(kdnDebugScope.GetContextCharPtr(), " -> ", __VA_ARGS__)

// Decides whether a command is offered for the selected tree nodes and uses the "Copy" query to
// bring back an earlier multiple selection. Such a query reduces the selection to its nodes, reads
// the list that an earlier query stored on their root node, chooses between the two lists, stores
// the choice on the root and may rewrite the selection from it. The stored list must be read
// before it is overwritten. Two flags carry the emptiness of the selection from one "Copy" query
// to the next, and the choice depends on them. AvailableElements stands apart and just lists the
// selected objects.
CATImplementClass(KDNECSOFilterOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATICSOFilter, KDNECSOFilterOnRepNode);

namespace {

// A failure the filter passes over: traced after the prefix of the method
// that passes over it as the caught error it carries, then forgotten.
void CsoFilterTraceAndForget(const char* pContext, HRESULT hr) {
  // The message has to be read before the error is released and forgotten. The pointer may be
  // null, in which case an empty text is traced.
  CATError* pError = CATError::CATGetLastError(hr);
  KDN_TRACE_LINE(pContext, " -> caught exception '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
  if (pError) pError->Release();
  KDNErrorUtil::ForgetError(hr);
}

// The selected object of a selection element: the last object of a path
// element (null for an empty path), or the element itself when the selection
// holds plain objects.
CATBaseUnknown* CsoFilterSelectedObject(CATBaseUnknown* pElement, bool* pbSkip) {
  *pbSkip = false;
  // A selection can mix paths and plain objects, so the kind is tested for each element; a failed
  // cast means that the element is itself the selected object.
  CATPathElement* pPath = dynamic_cast<CATPathElement*>(pElement);
  if (!pPath) return pElement;
  // The skip flag tells the callers to pass over an empty path, so that they need not interpret
  // the null pointer.
  if (pPath->GetSize() == 0) {
    *pbSkip = true;
    return nullptr;
  }
  // Path positions start at 0, unlike those of the CATListVal lists in this code: a path of 3
  // objects ends at index 2.
  return (*pPath)[pPath->GetSize() - 1];
}

// Gives the node's key as a std::string, which std::unordered_map can hash. The result of the read
// goes to phr, and the caller must check it before using the returned text.
std::string CsoFilterKeyOf(const KDNIRepNode_var& spIRepNode, HRESULT* phr) {
  CATUnicodeString usKey;
  *phr = spIRepNode->GetRepNodeKey(&usKey);
  return usKey.ConvertToStdString();
}

}  // namespace

// Both flags start as FALSE, so a single node selected at the very first "Copy" query is not taken
// for one that follows a cleared selection.
KDNECSOFilterOnRepNode::KDNECSOFilterOnRepNode() : m_bPrevCsoIsEmpty(FALSE), m_bCsoIsEmpty(FALSE) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::KDNECSOFilterOnRepNode");
}

KDNECSOFilterOnRepNode::~KDNECSOFilterOnRepNode() {
  // Nothing raised while the filter goes away stops its destruction.
  CATTry { KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::~KDNECSOFilterOnRepNode"); }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNECSOFilterOnRepNode::~KDNECSOFilterOnRepNode -> caught exception '",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
  }
  CATEndTry;
}

// S_FALSE withholds the command and S_OK offers it. For "Copy" the query also has side effects: it
// moves the emptiness flags and may change the list stored on the root and the selection itself.
HRESULT KDNECSOFilterOnRepNode::CommandIsAvailable(const CATString& usHeaderID, CATCSO* pCSO) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::CommandIsAvailable");
  // Tested before anything else, so a query during a running PDM request or script leaves the
  // flags, the stored list and the selection as they were.
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNECSOFilterOnRepNode::CommandIsAvailable", FALSE) ||
      KDNGlobVarsUtil::GetScriptApiIsActive()) {
    KDN_TRACE("asynchronous request!");
    return S_FALSE;
  }
  if (!pCSO) return S_FALSE;
  if (usHeaderID == "Cut" || usHeaderID == "PasteSpecial" || usHeaderID == "Link") {
    KDN_CSO_FILTER_TRACE("usHeaderID is '", usHeaderID.CastToCharPtr(), "', returning (1)");
    return S_FALSE;
  }
  // Other commands leave here before the flags move. The history of empty selections therefore
  // counts "Copy" queries alone, however many other headers are asked in between.
  if (usHeaderID != "Copy") {
    KDN_CSO_FILTER_TRACE("usHeaderID is '", usHeaderID.CastToCharPtr(), "', returning (2)");
    return S_OK;
  }

  KDN_CSO_FILTER_TRACE("pCSO->GetSize():", pCSO->GetSize());
  // The flag must be shifted before the current one is set. For "Copy" queries with 3, 0 and 1
  // selected elements, the third finds m_bPrevCsoIsEmpty TRUE and m_bCsoIsEmpty becomes FALSE,
  // which is the pattern that can bring the earlier nodes back.
  m_bPrevCsoIsEmpty = m_bCsoIsEmpty;
  // An empty selection ends the query without touching the list stored on the root. That list thus
  // survives the clearing and is there to be compared with the next selected node.
  if (pCSO->GetSize() == 0) {
    m_bCsoIsEmpty = TRUE;
    KDN_CSO_FILTER_TRACE("CSO size is zero, returning (prev:", KDNTraceUtil::GetBooleanString(m_bPrevCsoIsEmpty),
              " / this:", KDNTraceUtil::GetBooleanString(m_bCsoIsEmpty), ")");
    return S_OK;
  }
  m_bCsoIsEmpty = FALSE;
  KDN_CSO_FILTER_TRACE("CSO size is not zero (prev:", KDNTraceUtil::GetBooleanString(m_bPrevCsoIsEmpty),
            " / this:", KDNTraceUtil::GetBooleanString(m_bCsoIsEmpty), ")");

  // Whatever fails from here is traced; "Copy" stays offered.
  HRESULT hr = S_OK;
  CATTry {
    CATListValCATBaseUnknown_var ListOfRepNodesInThisCall;
    KDNIRepNode_var spIRepNodeOnCommonRootNode;
    hr = GetProcessedListOfRepNodes(pCSO, &ListOfRepNodesInThisCall, &spIRepNodeOnCommonRootNode);
    KDN_CHECK_HR_THROW(hr, "GetProcessedListOfRepNodes");
    if (ListOfRepNodesInThisCall.Size() == 0) {
      // This test comes before the one on the root, because the root is not filled in when no node
      // remains.
      KDN_CSO_FILTER_TRACE("ListOfRepNodesInThisCall.Size() == 0, returning");
      return S_OK;
    }
    if (!spIRepNodeOnCommonRootNode) {
      KDN_CSO_FILTER_TRACE("spIRepNodeOnCommonRootNode == NULL_var, returning");
      return S_OK;
    }
    CATListValCATBaseUnknown_var ListOfRepNodesFromPreviousCall;
    hr = spIRepNodeOnCommonRootNode->GetChildRepNodesForSelection(&ListOfRepNodesFromPreviousCall);
    KDN_CHECK_HR_THROW(hr, "spIRepNodeOnCommonRootNode->GetChildRepNodesForSelection");
    CATBoolean bApplySpecialFunctionality = FALSE;
    hr = GetApplySpecialFunctionality(ListOfRepNodesInThisCall, &bApplySpecialFunctionality);
    KDN_CHECK_HR_THROW(hr, "GetApplySpecialFunctionality");
    if (!bApplySpecialFunctionality) {
      // The stored list is left unchanged here, as it is written only when at least one selected
      // node's schema shows the action.
      KDN_CSO_FILTER_TRACE("'LoadInContext' is not defined on any node, returning");
      return S_OK;
    }
    CATListValCATBaseUnknown_var ListOfRepNodesToReturn;
    CATBoolean bReturnedRepNodesFromPreviousCall = FALSE;
    hr = GetListOfRepNodesToReturn(ListOfRepNodesInThisCall, ListOfRepNodesFromPreviousCall, &ListOfRepNodesToReturn,
                                   &bReturnedRepNodesFromPreviousCall);
    KDN_CHECK_HR_THROW(hr, "GetListOfRepNodesToReturn");
    hr = spIRepNodeOnCommonRootNode->SetChildRepNodesForSelection(ListOfRepNodesToReturn);
    KDN_CHECK_HR_THROW(hr, "spIRepNodeOnCommonRootNode->SetChildRepNodesForSelection");
    if (ListOfRepNodesToReturn.Size() == 0) return S_OK;

    // The fix is off only when the setting says "false" (in any letter case).
    CATUnicodeString usFix;
    const CATBoolean bFixOff =
        KDNSchemaUtil::SettingExists("ActivatePdmWindowHighlightFix", &usFix, TRUE) && usFix.Compare("false") > 0;
    if (bFixOff || bReturnedRepNodesFromPreviousCall) {
      // When the earlier nodes were chosen, the selection holds only the one node just selected
      // and must be rebuilt to show them all. With the setting off it is rebuilt from this query's
      // nodes too.
      hr = UpdateCsoWithRepNodes(ListOfRepNodesToReturn, pCSO);
      KDN_CHECK_HR_THROW(hr, "UpdateCsoWithRepNodes");
    }
  }
  // Errors raised by the throwing checks above end here, and the S_OK below is still returned.
  // Steps already done, such as storing the list on the root, are not undone.
  CATCatch(CATError, pError) {
    KDN_CSO_FILTER_TRACE("caught exception '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
  }
  CATEndTry;
  return S_OK;
}

// The objects are appended to the list the caller supplies, which is neither created nor emptied
// here. The result is S_OK even when nothing was added, so a caller has to look at the list.
HRESULT KDNECSOFilterOnRepNode::AvailableElements(const CATString&, CATCSO* pCSO,
                                                  CATListValCATBaseUnknown_var** ppListOfObjects) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::AvailableElements");
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNECSOFilterOnRepNode::AvailableElements", FALSE)) {
    KDN_TRACE("asynchronous request!");
    return S_OK;
  }
  if (!ppListOfObjects || !*ppListOfObjects || !pCSO) return S_OK;
  // The selection keeps its own reading position, so it must be set back to the start before the
  // loop; a null element ends the reading.
  pCSO->InitElementList();
  while (CATBaseUnknown* pElement = pCSO->NextElement()) {
    bool bSkip = false;
    CATBaseUnknown* pObject = CsoFilterSelectedObject(pElement, &bSkip);
    if (!bSkip) (*ppListOfObjects)->Append(CATBaseUnknown_var(pObject));
  }
  return S_OK;
}

// Turns the selection into a list of tree nodes in selection order and finds their root. Elements
// that are not tree nodes or have no PDM node are left out. An empty list is a normal result and
// leaves the root untouched.
HRESULT KDNECSOFilterOnRepNode::GetProcessedListOfRepNodes(CATCSO* pCSO,
                                                           CATListValCATBaseUnknown_var* pListOfRepNodes,
                                                           KDNIRepNode_var* pspIRepNodeOnCommonRootNode) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::GetProcessedListOfRepNodes");
  KDN_CHECK_ASSERT(pCSO != NULL);
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnCommonRootNode != NULL);
  pListOfRepNodes->RemoveAll();

  // The first position of each rep key in the working list: a repeated node
  // is found by one look-up, not by comparing it with every earlier one.
  CATListValCATBaseUnknown_var ListOfRepNodes;
  std::unordered_map<std::string, int> FirstPositions;
  // i counts the nodes kept so far, not the elements read. Elements passed over therefore do not
  // shift the positions, which start at 1 to match the list.
  int i = 0, iFirst = 0, iSecond = 0;
  pCSO->InitElementList();
  while (CATBaseUnknown* pElement = pCSO->NextElement()) {
    bool bSkip = false;
    CATBaseUnknown* pBaseUnknownOnCurrentRepNode = CsoFilterSelectedObject(pElement, &bSkip);
    if (bSkip) continue;
    KDN_CHECK_ASSERT(pBaseUnknownOnCurrentRepNode != NULL);
    KDNIRepNode_var spIRepNode(pBaseUnknownOnCurrentRepNode);
    if (!spIRepNode) continue;
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    // A tree node without a PDM node is no error here: it is dropped and whatever error the call
    // left is forgotten, so that it does not surface later.
    if (FAILED(hr) || !spIPdmNode) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    const std::string Key = CsoFilterKeyOf(spIRepNode, &hr);
    KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeKey");
    auto Found = FirstPositions.find(Key);
    if (Found != FirstPositions.end()) {
      KDN_CSO_FILTER_TRACE("same rep node (i:", i, ", j:", Found->second, ")");
      // A repeated node is noted but still appended below, which keeps i in step with the list. A
      // later repeat overwrites the pair, so the last one found is what counts after the loop.
      iFirst = Found->second;
      iSecond = i + 1;
    } else {
      FirstPositions.emplace(Key, i + 1);
    }
    ListOfRepNodes.Append(CATBaseUnknown_var(pBaseUnknownOnCurrentRepNode));
    i++;
  }
  // Both occurrences of the noted node go, not just the repeat. For keys A, B, A the pair is 1 and
  // 3, and B alone remains. Zero means that no repeat was found, as list positions start at 1.
  if (iFirst != 0 && iSecond != 0) {
    KDN_CSO_FILTER_TRACE("removing ", iFirst, "/", iSecond, "/", ListOfRepNodes.Size(), " ...");
    // The higher position must go first: removing the lower one would move the later nodes down by
    // one, and iSecond would then point past its node.
    ListOfRepNodes.RemovePosition(iSecond);
    ListOfRepNodes.RemovePosition(iFirst);
  } else {
    KDN_CSO_FILTER_TRACE("not removing ", iFirst, "/", iSecond, "/", ListOfRepNodes.Size(), " ...");
  }
  KDN_CSO_FILTER_TRACE("ListOfRepNodes.Size():", ListOfRepNodes.Size());
  if (ListOfRepNodes.Size() == 0) {
    KDN_CSO_FILTER_TRACE("list is empty, returning");
    KDN_RETURN_OK;
  }
  KDNIRepNode_var spIRepNodeOnFirstNodeToReturn(ListOfRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnFirstNodeToReturn);
  KDNIRepNode_var spIRepNodeOnRoot;
  // The root is looked up from the first remaining node alone; the other nodes are not asked for
  // theirs.
  HRESULT hr = spIRepNodeOnFirstNodeToReturn->GetRootParentObject(&spIRepNodeOnRoot, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnFirstNodeToReturn->GetRootParentObject");
  // The caller's list is filled only after the root has been read, so it stays empty if that read
  // fails.
  pListOfRepNodes->Append(ListOfRepNodes);
  *pspIRepNodeOnCommonRootNode = spIRepNodeOnRoot;
  KDN_CHECK_VAR(*pspIRepNodeOnCommonRootNode);
  KDN_RETURN_OK;
}

// One node that shows the action is enough, and the search stops there. Nodes that cannot be
// examined are traced and passed over, so a single bad node does not decide for the rest; an empty
// list gives FALSE.
HRESULT KDNECSOFilterOnRepNode::GetApplySpecialFunctionality(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                                             CATBoolean* pbApplySpecialFunctionality) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::GetApplySpecialFunctionality");
  KDN_CHECK_ASSERT(pbApplySpecialFunctionality != NULL);
  *pbApplySpecialFunctionality = FALSE;
  for (int i = 1; i <= ListOfRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(ListOfRepNodes[i]);
    if (!spIRepNode) continue;
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    if (FAILED(hr) || !spIPdmNode) {
      if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmNode");
      continue;
    }
    KDNSchemaNode* pSchemaNode = NULL;
    hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmNode->GetSchemaNodePtr");
      continue;
    }
    // A node may have no schema node even though the call succeeded, hence the null test before
    // the question.
    if (pSchemaNode && pSchemaNode->ShowContextAction("LoadInContext")) {
      KDN_CSO_FILTER_TRACE("'LoadInContext' is defined on '", KDNTraceUtil::GetNodeString(spIPdmNode), "'");
      *pbApplySpecialFunctionality = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

// Chooses between the two lists as a whole and never merges them. The earlier one is returned only
// if this query has exactly one node, the previous "Copy" query found the selection empty, and
// that node belongs to the earlier list.
HRESULT KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn(
    const CATListValCATBaseUnknown_var& ListOfRepNodesInThisCall,
    const CATListValCATBaseUnknown_var& ListOfRepNodesFromPreviousCall,
    CATListValCATBaseUnknown_var* pListOfRepNodesToReturn, CATBoolean* pbReturnedRepNodesFromPreviousCall) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn");
  KDN_CHECK_ASSERT(pListOfRepNodesToReturn != NULL);
  KDN_CHECK_ASSERT(pbReturnedRepNodesFromPreviousCall != NULL);
  pListOfRepNodesToReturn->RemoveAll();
  *pbReturnedRepNodesFromPreviousCall = FALSE;

  // The keys of the earlier list. The table is emptied (its values deleted)
  // on every way out.
  CATHashTabKDNHashTableCatBaseUnknownValue RepNodesFromPreviousCallHashtable(
      KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, 100);
  CATHashTabKDNHashTableCatBaseUnknownValue* pRepNodesFromPreviousCallHashtable = &RepNodesFromPreviousCallHashtable;
  // Cleans up through its destructor, so each return below, including those inside the check
  // macros, empties the table. It is declared after the table and is therefore destroyed before
  // it. A destructor cannot return a failure, so one is traced and forgotten.
  struct TableOwner {
    CATHashTabKDNHashTableCatBaseUnknownValue* pTable;
    ~TableOwner() {
      const HRESULT hrEmpty = KDNHashTableUtil::RemoveAll(pTable, 1);
      if (FAILED(hrEmpty)) {
        CATError* pError = CATError::CATGetLastError(hrEmpty);
        KDN_TRACE_LINE("KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn -> caught exception '",
                       pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
        if (pError) pError->Release();
        KDNErrorUtil::ForgetError(hrEmpty);
      }
    }
  } Owner{pRepNodesFromPreviousCallHashtable};
  KDN_CHECK_ASSERT(pRepNodesFromPreviousCallHashtable != NULL);
  // The table is needed only to look up one key; the nodes that are returned come from the lists,
  // so their order and repeats are kept.
  HRESULT hr = FillHashtableWithRepNodes(ListOfRepNodesFromPreviousCall, pRepNodesFromPreviousCallHashtable);
  if (FAILED(hr)) {
    // An earlier list that cannot be read through: nothing is returned, so
    // that an empty list is stored on the root.
    CsoFilterTraceAndForget(kdnDebugScope.GetContextCharPtr(), hr);
    KDN_RETURN_OK;
  }

  // The lists are printed only while tracing is on, and a failed print is itself just traced, so
  // tracing does not change the choice.
  if (KDNDebugUtil::IsTraceOn()) {
    hr = KDNTraceUtil::PrintKdnRepNodeList(
        ListOfRepNodesInThisCall, "KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn -> ListOfRepNodesInThisCall:",
        FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnRepNodeList");
    hr = KDNTraceUtil::PrintKdnRepNodeList(
        ListOfRepNodesFromPreviousCall,
        "KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn -> ListOfRepNodesFromPreviousCall:", FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnRepNodeList");
  }

  // With an earlier list A, B, C and a cleared selection, selecting B alone returns A, B, C and
  // sets the flag, while selecting D alone returns D. Without the empty query in between,
  // selecting B returns just B.
  if (ListOfRepNodesInThisCall.Size() == 1 && m_bPrevCsoIsEmpty) {
    KDNIRepNode_var spIRepNodeOnSingleNode(ListOfRepNodesInThisCall[1]);
    KDN_CHECK_VAR(spIRepNodeOnSingleNode);
    CATUnicodeString usSingleRepNodeKey;
    hr = spIRepNodeOnSingleNode->GetRepNodeKey(&usSingleRepNodeKey);
    KDN_CHECK_HR(hr, "spIRepNodeOnSingleNode->GetRepNodeKey");
    KDNHashTableValue* pFound = NULL;
    hr = KDNHashTableUtil::Find(usSingleRepNodeKey, pRepNodesFromPreviousCallHashtable, &pFound, FALSE);
    // A key that is absent may come back as a failure or as a null value. Both mean that the node
    // is new, so the error is forgotten rather than passed on.
    if (SUCCEEDED(hr) && pFound) {
      KDN_CSO_FILTER_TRACE("usSingleRepNodeKey'", usSingleRepNodeKey,
                "' exists in hash table -> *pbReturnedRepNodesFromPreviousCall = TRUE");
      *pbReturnedRepNodesFromPreviousCall = TRUE;
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_CSO_FILTER_TRACE("returning the nodes from this call");
    }
  } else {
    KDN_CSO_FILTER_TRACE("returning the nodes from this call");
  }
  // The output list was emptied at the start, so after this it equals the chosen list. The caller
  // stores it on the root, where it becomes the earlier list of the next query.
  pListOfRepNodesToReturn->Append(*pbReturnedRepNodesFromPreviousCall ? ListOfRepNodesFromPreviousCall
                                                                      : ListOfRepNodesInThisCall);
  if (KDNDebugUtil::IsTraceOn()) {
    hr = KDNTraceUtil::PrintKdnRepNodeList(
        *pListOfRepNodesToReturn, "KDNECSOFilterOnRepNode::GetListOfRepNodesToReturn -> *pListOfRepNodesToReturn:",
        FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnRepNodeList");
  }
  KDN_RETURN_OK;
}

// Loads the table with one value per distinct key, after emptying it. The values are allocated
// here and belong to the table once inserted; the caller has to empty the table to delete them.
HRESULT KDNECSOFilterOnRepNode::FillHashtableWithRepNodes(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                                          CATHashTabKDNHashTableCatBaseUnknownValue* pRepNodesHashtable) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::FillHashtableWithRepNodes");
  KDN_CHECK_ASSERT(pRepNodesHashtable != NULL);
  HRESULT hr = KDNHashTableUtil::RemoveAll(pRepNodesHashtable, 1);
  if (FAILED(hr)) {
    CsoFilterTraceAndForget(kdnDebugScope.GetContextCharPtr(), hr);
    KDN_RETURN_OK;
  }
  // The first occurrence of a key wins.
  for (int i = 1; i <= ListOfRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(ListOfRepNodes[i]);
    // A stored node that no longer offers the interface is a failure here, not a skip. The caller
    // then gives up the whole earlier list instead of working with part of it.
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usCurrentRepNodeKey;
    hr = spIRepNode->GetRepNodeKey(&usCurrentRepNodeKey);
    KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeKey");
    KDNHashTableValue* pFound = NULL;
    hr = KDNHashTableUtil::Find(usCurrentRepNodeKey, pRepNodesHashtable, &pFound, FALSE);
    if (SUCCEEDED(hr) && pFound) {
      KDN_CSO_FILTER_TRACE("usCurrentRepNodeKey '", usCurrentRepNodeKey, "' already exists in hash table !");
      continue;
    }
    // Not finding the key is the normal case for a new node, so the error of the look-up is
    // cleared before the insertion.
    KDNErrorUtil::ForgetError(hr);
    KDN_CSO_FILTER_TRACE("usCurrentRepNodeKey '", usCurrentRepNodeKey,
                         "' does not exist in hash table yet, adding it");
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usCurrentRepNodeKey, ListOfRepNodes[i]);
    hr = KDNHashTableUtil::Insert(pValue, pRepNodesHashtable, 1, 0);
    // A value that was not inserted has no owner, so it is deleted here. This must come before the
    // check below, which leaves the method on failure.
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// Replaces the content of the selection with the paths of the given nodes, in list order. A node
// that cannot be shown ends the rebuilding with S_OK: if the third of four nodes has no path, the
// selection holds the first two.
HRESULT KDNECSOFilterOnRepNode::UpdateCsoWithRepNodes(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                                      CATCSO* pCSO) {
  KDN_DEBUG_SCOPE("KDNECSOFilterOnRepNode::UpdateCsoWithRepNodes");
  KDN_CHECK_ASSERT(pCSO != NULL);
  // Rewritten without telling anyone: the selection the user made stays the
  // one the frame has published, and the headers that follow it are not
  // asked again (which would bring this query back) while it is rebuilt.
  pCSO->Empty(0);
  for (int i = 1; i <= ListOfRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChildObjNode(ListOfRepNodes[i]);
    if (!spIRepNodeOnChildObjNode) {
      CsoFilterTraceAndForget(kdnDebugScope.GetContextCharPtr(),
                              KDNErrorUtil::NoInterfaceReturn("spIRepNodeOnChildObjNode", __FILE__, __LINE__));
      KDN_RETURN_OK;
    }
    // The node's path in its own PDM window.
    CATPathElement* pPathElement = NULL;
    const HRESULT hr = KDNVisUtil::GetPathElementPtrFromKdnRepNode(spIRepNodeOnChildObjNode, &pPathElement);
    // A successful call can still yield no path. That case is turned into an error of its own, so
    // that the trace has something to report.
    if (FAILED(hr) || !pPathElement) {
      CsoFilterTraceAndForget(kdnDebugScope.GetContextCharPtr(),
                              FAILED(hr) ? hr
                                         : KDNErrorUtil::AssertionFailedReturn("pPathElement != NULL", __FILE__, __LINE__));
      KDN_RETURN_OK;
    }
    // The second argument 0 matches the one given to Empty above, so adding is as silent as
    // emptying.
    pCSO->AddElement(pPathElement, 0);
    // Gives back this method's own reference, and only after the path has been handed over, since
    // an earlier release could destroy it.
    pPathElement->Release();
  }
  KDN_RETURN_OK;
}
