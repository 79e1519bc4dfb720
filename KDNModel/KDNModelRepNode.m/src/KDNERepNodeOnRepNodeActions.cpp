// The action index of the PDM node shown (the tree node has none of its
// own), the removal mark, the general mark and the cached-data flag.

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNTraceUtil.h"

namespace {

// The display string of the node for a trace line of the marks: built only
// while tracing, and a failure only names it, it never fails the mark.
CATUnicodeString RepNodeMarkTraceText(KDNERepNodeOnRepNode* pRepNode) {
  CATUnicodeString usText;
  HRESULT hr = pRepNode->GetDisplayString(&usText, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usText = "?";
  }
  return usText;
}

}  // namespace

// Sets the flag alone and leaves m_iMarkActionIndex as it is. SetRemovalMark calls this and then
// records the index, which CleanUpChildren needs to tell whether a child changed after it was
// marked.
HRESULT KDNERepNodeOnRepNode::SetMarkForRemoval(const CATBoolean& bMarkForRemoval) {
  m_bMarkForRemoval = bMarkForRemoval;
  return S_OK;
}

HRESULT KDNERepNodeOnRepNode::GetMarkForRemoval(CATBoolean* pbMarkForRemoval) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetMarkForRemoval");
  KDN_CHECK_ASSERT(pbMarkForRemoval != NULL);
  *pbMarkForRemoval = m_bMarkForRemoval;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmNodeActionIndex(int* pActionIndex) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeActionIndex");
  KDN_CHECK_ASSERT(pActionIndex != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  // Must precede the use of spIPdmNode below; on failure the caller's value is left unwritten.
  KDN_CHECK_HR(hr, "GetPdmNode");
  *pActionIndex = spIPdmNode->GetActionIndex();
  KDN_RETURN_OK;
}

// No index is compared here, unlike in ActionIndexIsCurrent: the PDM node itself gives the answer.
HRESULT KDNERepNodeOnRepNode::PdmNodeIsIsAffectedByCurrentAction(CATBoolean* pbIsAffected) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::PdmNodeIsIsAffectedByCurrentAction");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->IsAffectedByCurrentAction(pbIsAffected);
  KDN_CHECK_HR(hr, "spIPdmNode->IsAffectedByCurrentAction");
  KDN_RETURN_OK;
}

// Tells whether data taken at iActionIndex is still up to date. With the PDM node at 7, an index
// of 5 gives FALSE, while 7 or 9 gives TRUE. The index comes in by value, so a caller may pass the
// address of the same variable as the output, as MustRecompute does.
HRESULT KDNERepNodeOnRepNode::ActionIndexIsCurrent(int iActionIndex, CATBoolean* pbIsCurrent,
                                                   int* piPdmNodeActionIndex) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ActionIndexIsCurrent");
  KDN_CHECK_ASSERT(pbIsCurrent != NULL);
  int iPdmNodeActionIndex = 0;
  HRESULT hr = GetPdmNodeActionIndex(&iPdmNodeActionIndex);
  KDN_CHECK_HR(hr, "GetPdmNodeActionIndex");
  // Optional output, written whether or not the index is current, so that the caller can store it
  // for its next comparison.
  if (piPdmNodeActionIndex) *piPdmNodeActionIndex = iPdmNodeActionIndex;
  *pbIsCurrent = iPdmNodeActionIndex <= iActionIndex ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Reading leaves the flag unchanged; MustRecompute switches it on through the int overload once it
// has invalidated its caches.
HRESULT KDNERepNodeOnRepNode::UseCachedDataAtUpdate(CATBoolean* pbUseCachedData) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::UseCachedDataAtUpdate");
  KDN_CHECK_ASSERT(pbUseCachedData != NULL);
  *pbUseCachedData = m_bUseCachedDataAtUpdate;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::UseCachedDataAtUpdate(int iUseCachedData) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::UseCachedDataAtUpdate");
  // Any non-zero value is stored as TRUE, so 5 and 1 have the same effect.
  m_bUseCachedDataAtUpdate = iUseCachedData ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// This general mark is kept in m_bIsMarked, apart from the removal mark, and the clean-up of
// children does not consult it.
HRESULT KDNERepNodeOnRepNode::SetMarkOnNode(CATBoolean bIsMarked) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetMarkOnNode");
  // Traced before the assignment, because the line shows the old value and the new one. The test
  // also spares building the display string when tracing is off.
  if (KDNDebugUtil::IsTraceOn())
    KDNDebugUtil::WriteLine("KDNERepNodeOnRepNode::SetMarkOnNode -> '", RepNodeMarkTraceText(this), "': ",
                            KDNTraceUtil::GetBooleanString(m_bIsMarked), " -> ",
                            KDNTraceUtil::GetBooleanString(bIsMarked));
  m_bIsMarked = bIsMarked;
  KDN_RETURN_OK;
}

// Reading does not reset the mark; it stays until SetMarkOnNode changes it.
HRESULT KDNERepNodeOnRepNode::NodeIsMarked(CATBoolean* pbIsMarked) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::NodeIsMarked");
  KDN_CHECK_ASSERT(pbIsMarked != NULL);
  if (KDNDebugUtil::IsTraceOn())
    KDNDebugUtil::WriteLine("KDNERepNodeOnRepNode::NodeIsMarked -> '", RepNodeMarkTraceText(this), "': ",
                            KDNTraceUtil::GetBooleanString(m_bIsMarked));
  *pbIsMarked = m_bIsMarked;
  KDN_RETURN_OK;
}
