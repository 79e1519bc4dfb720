#ifndef KDNSyncUtilTestAccess_h
#define KDNSyncUtilTestAccess_h
// The tests' way to the private steps of the tree synchronisation (KDNSyncUtil
// makes this class its friend): one forwarder per step, named as the step.

#include "CATIProduct.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNSyncUtil.h"

class KDNSyncUtilTestAccess {
 public:
  // ---- load settings and reference properties ----
  static HRESULT GetLoadStructureSettings(unsigned char* pbActivateDeactivateEnabled, unsigned char* pbHideShowEnabled) {
    return KDNSyncUtil::GetLoadStructureSettings(pbActivateDeactivateEnabled, pbHideShowEnabled);
  }
  static HRESULT SetReferenceProperty(KDNIPdmNode_var spIPdmNode, const CATUnicodeString& usPropertyName,
                                      unsigned char bDocumentChanged, CATIProduct_var* pspIProductOnPsnNode,
                                      unsigned char* pbModified, unsigned char* pbSetRefAttrCheckedFlag) {
    return KDNSyncUtil::SetReferenceProperty(spIPdmNode, usPropertyName, bDocumentChanged, pspIProductOnPsnNode,
                                             pbModified, pbSetRefAttrCheckedFlag);
  }
  static HRESULT GetCatiaNodeRefPropValue(const CATIProduct_var& spIProductOnReference,
                                          const CATUnicodeString& usPropertyName, CATUnicodeString* pusPropertyValue) {
    return KDNSyncUtil::GetCatiaNodeRefPropValue(spIProductOnReference, usPropertyName, pusPropertyValue);
  }
  static HRESULT GetPdmReferenceObjectNode(const KDNIPdmNode_var& spIPdmNode, KDNIPdmNode_var* pspIPdmNodeOnRefObjNode) {
    return KDNSyncUtil::GetPdmReferenceObjectNode(spIPdmNode, pspIPdmNodeOnRefObjNode);
  }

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
