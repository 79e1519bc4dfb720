// The relation behind a rep node and its child object.

#include "KDNSyncUtilRelation.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"

// Resolves the rep node to its PDM node, views that node as a relation and takes the relation's
// right object as the child. The first two output pointers are dereferenced, so they must not be
// null.
HRESULT KDNSyncUtilRelation::Read(const KDNIRepNode_var& spIRepNodeOnRelation, KDNIPdmNode_var* pspIPdmNodeOnRelation,
                                  KDNIPdmRelNode_var* pspIPdmRelNode, KDNIPdmObjNode_var* pspIPdmObjNodeOnChild) {
  KDN_DEBUG_SCOPE("KDNSyncUtilRelation::Read");
  KDN_CHECK_VAR(spIRepNodeOnRelation);
  HRESULT hr = spIRepNodeOnRelation->GetPdmNode(pspIPdmNodeOnRelation, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
  // The handle is null when the PDM node is no relation; the check below then stops the read.
  const KDNIPdmRelNode_var spIPdmRelNode(*pspIPdmNodeOnRelation);
  KDN_CHECK_VAR(spIPdmRelNode);
  // The caller's relation handle is set only after this succeeds, whereas the PDM node output is
  // already filled if it fails.
  hr = spIPdmRelNode->GetRightObject(pspIPdmObjNodeOnChild);
  KDN_CHECK_HR(hr, "KDNIPdmRelNode::GetRightObject");
  *pspIPdmRelNode = spIPdmRelNode;
  KDN_RETURN_OK;
}
