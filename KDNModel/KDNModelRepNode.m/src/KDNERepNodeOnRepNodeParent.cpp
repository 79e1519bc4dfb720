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
  // The last answer stands while no tree link changed anywhere.
  const unsigned long uTreeLinkGeneration = KDNENodeRelationsOnNode::GetTreeLinkGeneration();
  if (m_bParentRead && m_uParentGeneration == uTreeLinkGeneration) {
    if (!m_pParentRepNode) return E_FAIL;
    *pspIRepNode = m_pParentRepNode;
    KDN_RETURN_OK;
  }
  m_bParentRead = false;
  m_pParentRepNode = nullptr;
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATBaseUnknown_var Parents;
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  HRESULT hr = spINodeRelationsOnThis->GetLeftNodeList("RepToRep", &Parents, MostRecent);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetLeftNodeList");
  if (Parents.Size() == 1) {
    *pspIRepNode = Parents[1];
    // A parent that is no tree node is a failure, and not kept.
    KDN_CHECK_VAR(*pspIRepNode);
  }
  m_bParentRead = true;
  m_uParentGeneration = uTreeLinkGeneration;
  m_pParentRepNode = Parents.Size() == 1 ? static_cast<KDNIRepNode*>(*pspIRepNode) : nullptr;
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
