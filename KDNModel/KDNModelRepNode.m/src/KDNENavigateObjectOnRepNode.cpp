// The navigator's children and text lines of a tree node (see the header).

#include "KDNENavigateObjectOnRepNode.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNStringUtil.h"

// A data extension may carry member data, and one instance stays attached to its KDNRepNode. That
// is why the two caches, their action indices and their validity flags persist from one call of
// the navigator to the next.
CATImplementClass(KDNENavigateObjectOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATINavigateObject, KDNENavigateObjectOnRepNode);

namespace {

// The display string; "?" when it cannot be made.
CATUnicodeString NavigateDisplayString(const KDNIRepNode_var& spIRepNode) {
  CATUnicodeString usText;
  HRESULT hr = spIRepNode->GetDisplayString(&usText, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "?";
  }
  return usText;
}

}  // namespace

// Both flags start at FALSE, so the first request for either list computes it whatever the action
// index says.
KDNENavigateObjectOnRepNode::KDNENavigateObjectOnRepNode()
    : m_iIdentActionIndex(0),
      m_bIdentCacheIsValid(FALSE),
      m_iChildrenActionIndex(0),
      m_bChildrenCacheIsValid(FALSE) {}

KDNENavigateObjectOnRepNode::~KDNENavigateObjectOnRepNode() {}

// Decides whether the caller's cache must be rebuilt, and updates the caller's stored index and
// flag on the way. With 5 stored and the PDM node at 7, the index is not current: 7 is stored and
// the answer is TRUE. The next call compares 7 with 7 and answers FALSE. Children and text lines
// each pass their own index and flag, so refreshing one list does not hide a change from the
// other.
CATBoolean KDNENavigateObjectOnRepNode::MustRecompute(const KDNIRepNode_var& spIRepNode, int* piActionIndex,
                                                      CATBoolean* pbCacheIsValid) {
  KDN_DEBUG_SCOPE("KDNENavigateObjectOnRepNode::MustRecompute");
  CATBoolean bIsCurrent = TRUE;
  HRESULT hr = spIRepNode->ActionIndexIsCurrent(*piActionIndex, &bIsCurrent, piActionIndex);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->ActionIndexIsCurrent");
    // If the index cannot be read, the cached data counts as current; a rebuild can then come only
    // from the validity flag tested below.
    bIsCurrent = TRUE;
  }
  CATBoolean bUseCachedData = FALSE;
  hr = spIRepNode->UseCachedDataAtUpdate(&bUseCachedData);
  KDN_CHECK_HR_TRACE(hr, "spIRepNode->UseCachedDataAtUpdate");
  // The node has one cached-data flag for both caches. Both are therefore invalidated here, not
  // just the caller's, because the flag is switched on again right after and the other list would
  // otherwise miss the request.
  if (!bUseCachedData) {
    m_bIdentCacheIsValid = FALSE;
    m_bChildrenCacheIsValid = FALSE;
    // The int argument selects the setting overload; the pointer argument above selects the
    // reading one.
    hr = spIRepNode->UseCachedDataAtUpdate(1);
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->UseCachedDataAtUpdate");
  }
  // An invalid cache is rebuilt even when the action index is current, as after the reset above.
  if (!*pbCacheIsValid) {
    *pbCacheIsValid = TRUE;
    return TRUE;
  }
  return bIsCurrent ? FALSE : TRUE;
}

// Hands out a new list copied from the cache, so the caller can change or delete it without
// touching the cache. NULL stands for no children as well as for a failure.
CATListValCATBaseUnknown_var* KDNENavigateObjectOnRepNode::GetChildren() {
  KDN_DEBUG_SCOPE("KDNENavigateObjectOnRepNode::GetChildren");
  CATTry {
    KDNIRepNode_var spIRepNodeOnThis(GetImpl());
    KDN_CHECK_VAR_THROW(spIRepNodeOnThis);
    if (MustRecompute(spIRepNodeOnThis, &m_iChildrenActionIndex, &m_bChildrenCacheIsValid)) {
      CATBoolean bQuestionFailed = FALSE;
      HRESULT hr = ComputeChildren(spIRepNodeOnThis, &bQuestionFailed);
      // ComputeChildren returns success in this case, so the flag is the only sign that a node's
      // kind could not be determined.
      if (bQuestionFailed) return NULL;
      KDN_CHECK_HR_THROW(hr, "ComputeChildren");
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    // Children may have been appended before the failure; emptying the cache keeps a partial list
    // from being shown.
    m_ChildrenCache.RemoveAll();
    return NULL;
  }
  CATEndTry;
  if (m_ChildrenCache.Size() == 0) return NULL;
  return new CATListValCATBaseUnknown_var(m_ChildrenCache);
}

// With relations shown, the children are the direct ones. With relations hidden, the relation
// level is skipped: for an object with relation nodes R1 and R2 leading to objects B and C, the
// result is B and C instead of R1 and R2, in the same order.
HRESULT KDNENavigateObjectOnRepNode::ComputeChildren(const KDNIRepNode_var& spIRepNode,
                                                     CATBoolean* pbQuestionFailed) {
  KDN_DEBUG_SCOPE("KDNENavigateObjectOnRepNode::ComputeChildren");
  m_ChildrenCache.RemoveAll();
  CATBoolean bShowRelations = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetShowRelations(&bShowRelations);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetShowRelations");
  if (bShowRelations) {
    hr = spIRepNode->GetDirectChildren(&m_ChildrenCache, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
    KDN_RETURN_OK;
  }
  CATBoolean bRepresentsPdmObjNode = FALSE;
  hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbQuestionFailed = TRUE;
    KDN_RETURN_OK;
  }
  // Skipping a level only makes sense from an object node, whose direct children are relation
  // nodes; each child is checked for that in the loop.
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
  CATListValCATBaseUnknown_var DirectChildren;
  hr = spIRepNode->GetDirectChildren(&DirectChildren, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnDirectChild(DirectChildren[i]);
    KDN_CHECK_VAR(spIRepNodeOnDirectChild);
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = spIRepNodeOnDirectChild->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      *pbQuestionFailed = TRUE;
      KDN_RETURN_OK;
    }
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
    CATListValCATBaseUnknown_var TmpRepNodeList;
    hr = spIRepNodeOnDirectChild->GetDirectChildren(&TmpRepNodeList, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnDirectChild->GetDirectChildren");
    // A relation node shows the object at its other end; without one the
    // node above has no children to show.
    if (TmpRepNodeList.Size() == 0)
      return KDNErrorUtil::AssertionFailedReturn("TmpRepNodeList.Size() == 1", __FILE__, __LINE__);
    int iChosen = 1;
    int iHighest = 0;
    // The loop runs only when there are several candidates; a single one is taken without asking
    // for its index. Action indices 3, 7, 7 choose the second child, since the strict comparison
    // keeps the first of equals. If no index exceeds 0, the first child stands.
    for (int j = 1; TmpRepNodeList.Size() > 1 && j <= TmpRepNodeList.Size(); j++) {
      KDNIRepNode_var spIRepNodeOnTmp(TmpRepNodeList[j]);
      KDN_CHECK_VAR(spIRepNodeOnTmp);
      int iActionIndex = 0;
      hr = spIRepNodeOnTmp->GetPdmNodeActionIndex(&iActionIndex);
      KDN_CHECK_HR(hr, "spIRepNodeOnTmp->GetPdmNodeActionIndex");
      if (iActionIndex > iHighest) {
        iHighest = iActionIndex;
        iChosen = j;
      }
    }
    KDNIRepNode_var spIRepNodeOnTmp(TmpRepNodeList[iChosen]);
    KDN_CHECK_VAR(spIRepNodeOnTmp);
    m_ChildrenCache.Append(TmpRepNodeList[iChosen]);
  }
  KDN_RETURN_OK;
}

// Unlike GetChildren, this returns a list even when it is empty; NULL means failure only.
CATListValCATUnicodeString* KDNENavigateObjectOnRepNode::GetIdentificators() {
  KDN_DEBUG_SCOPE("KDNENavigateObjectOnRepNode::GetIdentificators");
  CATTry {
    KDNIRepNode_var spIRepNodeOnThis(GetImpl());
    KDN_CHECK_VAR_THROW(spIRepNodeOnThis);
    if (MustRecompute(spIRepNodeOnThis, &m_iIdentActionIndex, &m_bIdentCacheIsValid)) {
      HRESULT hr = ComputeIdentificators(spIRepNodeOnThis);
      KDN_CHECK_HR_THROW(hr, "ComputeIdentificators");
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    return NULL;
  }
  CATEndTry;
  return new CATListValCATUnicodeString(m_IdentificatorsCache);
}

// With relations hidden, the relation node above is not displayed, so its text is put before the
// node's own: "Uses" above "Wheel" gives "Uses / Wheel".
HRESULT KDNENavigateObjectOnRepNode::ComputeIdentificators(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNENavigateObjectOnRepNode::ComputeIdentificators");
  m_IdentificatorsCache.RemoveAll();
  CATBoolean bShowRelations = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetShowRelations(&bShowRelations);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetShowRelations");
  CATUnicodeString usText;
  if (bShowRelations) {
    usText = NavigateDisplayString(spIRepNode);
  } else {
    KDNIRepNode_var spIRepNodeOnParent;
    hr = spIRepNode->GetParent(&spIRepNodeOnParent);
    // A node without a parent shows its own text alone, and so does one whose parent cannot be
    // read.
    if (SUCCEEDED(hr) && !!spIRepNodeOnParent)
      usText = NavigateDisplayString(spIRepNodeOnParent);
    else
      KDNErrorUtil::ForgetError(hr);
    const CATUnicodeString usOwnText = NavigateDisplayString(spIRepNode);
    // The separator needs text on both sides, so an empty part leaves no stray slash.
    if (usText.GetLengthInChar() > 0 && usOwnText.GetLengthInChar() > 0) usText += " / ";
    usText += usOwnText;
  }
  CATListValCATUnicodeString Lines;
  // A line break within either text starts a new entry: "Uses / Wheel\nFront" becomes "Uses /
  // Wheel" and "Front".
  hr = KDNStringUtil::ConvertStringToList(usText, "\n", &Lines);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  m_IdentificatorsCache.Append(Lines);
  KDN_RETURN_OK;
}
