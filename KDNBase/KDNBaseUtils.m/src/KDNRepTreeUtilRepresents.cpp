// Whether a rep node shows a CATProduct file object: the question the
// filtered-model update asks of the file nodes it hangs below the parts.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"

HRESULT KDNRepTreeUtil::RepresentsCatProductNode(const KDNIRepNode_var& spIRepNode,
                                                 unsigned char* pbRepresentsCatProductNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RepresentsCatProductNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbRepresentsCatProductNode != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  // A relation node has no object handle: that is an error here, not a
  // negative answer.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATBoolean bIsCatProductNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatProductNode(spIPdmObjNode, &bIsCatProductNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatProductNode");
  *pbRepresentsCatProductNode = bIsCatProductNode ? TRUE : FALSE;
  KDN_RETURN_OK;
}
