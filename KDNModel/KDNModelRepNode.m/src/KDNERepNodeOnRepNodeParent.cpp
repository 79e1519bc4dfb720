// The parent of a tree node (its single left node under "RepToRep") and the
// root test.

#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNINodeRelations.h"
#include "KDNNodesToRetrieve.h"

HRESULT KDNERepNodeOnRepNode::GetParent(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetParent");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  *pspIRepNode = NULL_var;
  // The last answer stands while the node's left tree links are the same.
  if (m_bParentRead &&
      KDNENodeRelationsOnNode::TreeLinksUnchanged(GetImpl(), KDNENodeRelationsOnNode::LeftSide, &m_ParentStamp)) {
    if (!m_pParentRepNode) return E_FAIL;
    *pspIRepNode = m_pParentRepNode;
    KDN_RETURN_OK;
  }
  m_bParentRead = false;
  m_pParentRepNode = nullptr;
  // A component without node relations has no interface to ask.
  KDNENodeRelationsOnNode* pRelationsOnThis = KDNENodeRelationsOnNode::Of(GetImpl());
  if (!pRelationsOnThis) return KDNErrorUtil::NoInterfaceReturn("spINodeRelationsOnThis", __FILE__, __LINE__);
  const KDNTreeLinkStamp Stamp = pRelationsOnThis->StampTreeLinks(KDNENodeRelationsOnNode::LeftSide);
  CATBaseUnknown* pParent = nullptr;
  static const CATUnicodeString usRepToRep("RepToRep");
  pRelationsOnThis->GetNodeCount(KDNENodeRelationsOnNode::LeftSide, usRepToRep, &pParent);
  if (pParent) {
    *pspIRepNode = pParent;
    // A parent that is no tree node is a failure, and not kept.
    KDN_CHECK_VAR(*pspIRepNode);
  }
  m_bParentRead = true;
  m_ParentStamp = Stamp;
  m_pParentRepNode = pParent ? static_cast<KDNIRepNode*>(*pspIRepNode) : nullptr;
  if (!m_pParentRepNode) return E_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::IsRepRootNode(CATBoolean* pbIsRepRootNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::IsRepRootNode");
  KDN_CHECK_ASSERT(pbIsRepRootNode != NULL);
  KDNIRepNode_var spIRepNodeOnParent;
  HRESULT hr = GetParent(&spIRepNodeOnParent);
  KDNErrorUtil::ForgetError(hr);
  *pbIsRepRootNode = FAILED(hr) ? TRUE : FALSE;
  KDN_RETURN_OK;
}
