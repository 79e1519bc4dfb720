// The parent of a tree node (its single left node under "RepToRep") and the
// root test.

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNINodeRelations.h"
#include "KDNNodesToRetrieve.h"

HRESULT KDNERepNodeOnRepNode::GetParent(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetParent");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  *pspIRepNode = NULL_var;
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATBaseUnknown_var Parents;
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  HRESULT hr = spINodeRelationsOnThis->GetLeftNodeList("RepToRep", &Parents, MostRecent);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetLeftNodeList");
  if (Parents.Size() != 1) return E_FAIL;
  *pspIRepNode = Parents[1];
  KDN_CHECK_VAR(*pspIRepNode);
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
