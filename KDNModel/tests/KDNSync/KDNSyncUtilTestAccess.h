#ifndef KDNSyncUtilTestAccess_h
#define KDNSyncUtilTestAccess_h
// The private steps of KDNSyncUtil as the tests of this program call them
// (KDNSyncUtil makes this class its friend).

#include "CATIProduct.h"
#include "KDNIPdmNode.h"
#include "KDNSyncUtil.h"

class KDNSyncUtilTestAccess {
 public:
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
};

#endif
