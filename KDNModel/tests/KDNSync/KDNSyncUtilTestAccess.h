#ifndef KDNSyncUtilTestAccess_h
#define KDNSyncUtilTestAccess_h
// The tests' way to the private steps of the tree synchronisation: one
// forwarder per step, named as the step.

#include "CATIProduct.h"
#include "KDNIRepNode.h"
#include "KDNSyncUtil.h"

class KDNSyncUtilTestAccess {
 public:
  // ---- auxiliary file nodes ----
  static HRESULT GetPartKdnNode(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                KDNIRepNode_var* pspIRepNodeOnPartKdnNode) {
    return KDNSyncUtil::GetPartKdnNode(spIRepNodeOnProdStrucKdnNode, pspIRepNodeOnPartKdnNode);
  }
  static HRESULT MarkAuxiliaryNodes(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                    const CATIProduct_var& spIProductOnMainPsnNode) {
    return KDNSyncUtil::MarkAuxiliaryNodes(spIRepNodeOnProdStrucKdnNode, spIProductOnMainPsnNode);
  }
  // ---- visibility of processed references ----
  static HRESULT SetVisibilityOfProcessedReferences(const KDNIRepNode_var& spIRepNode, CATIProduct_var& spIProduct,
                                                    unsigned char bActivate, unsigned char bShow) {
    return KDNSyncUtil::SetVisibilityOfProcessedReferences(spIRepNode, spIProduct, bActivate, bShow);
  }
};

#endif
