/*
 * Each call goes straight to the KDNSyncUtil member of the same name with its arguments in the
 * order received, and the HRESULT comes back unchanged, so a test sees the step's own outcome.
 * Nothing is checked, defaulted or logged on the way. The two accessors for the walk's depth bound
 * and its probe differ: they expose static data of KDNSyncUtil, so what one test writes there is
 * still in place for the next test in the same process.
 */
#ifndef KDNSyncUtilTestAccess_h
#define KDNSyncUtilTestAccess_h
// The tests' way to the private steps of the tree synchronisation (KDNSyncUtil
// makes this class its friend): one forwarder per step, named as the step.

#include "CATIProduct.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNSyncUtil.h"

// Friendship in C++ is neither inherited nor passed on, so a fixture or a class derived from this
// one gets no access of its own; a further private step needs its forwarder here. All members are
// static, so no instance is needed.
class KDNSyncUtilTestAccess {
 public:
  // ---- child matching and linking ----
  static HRESULT CompareDirectProdStrucChildren(const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct,
                                                CATListValCATBaseUnknown_var* pFittingKdnRelNodes,
                                                CATListValCATBaseUnknown_var* pFittingPsnNodes,
                                                CATListValCATBaseUnknown_var* pSurplusKdnRelNodes,
                                                CATListValCATBaseUnknown_var* pSurplusPsnNodes,
                                                const unsigned char& bBomMode, const unsigned char& bAddTemporary) {
    // The four list pointers have one type, so the compiler accepts them in any order. Keep
    // fitting before surplus and, within each pair, KDN before PSN.
    return KDNSyncUtil::CompareDirectProdStrucChildren(spIRepNode, spIProduct, pFittingKdnRelNodes, pFittingPsnNodes,
                                                       pSurplusKdnRelNodes, pSurplusPsnNodes, bBomMode, bAddTemporary);
  }
  // The table is taken by const reference: the caller fills it beforehand and can use the same one
  // for several lookups.
  static HRESULT FindFittingKdnNode(const CATIProduct_var& spIProduct,
                                    const CATHashTabKDNHashTableCatBaseUnknownValue& InstanceNameHt,
                                    KDNIRepNode_var* pspIRepNode) {
    return KDNSyncUtil::FindFittingKdnNode(spIProduct, InstanceNameHt, pspIRepNode);
  }
  static HRESULT GetDirectChildrenAndInstanceNames(const CATIProduct_var& spIProduct,
                                                   CATListValCATBaseUnknown_var* pDirectChildren,
                                                   CATListValCATUnicodeString* pDirectChildInstanceNames,
                                                   CATListValCATUnicodeString* pDirectChildShortInstanceNames) {
    // The two name lists share a type too; exchanging them would compile and hand the short names
    // back as the full ones.
    return KDNSyncUtil::GetDirectChildrenAndInstanceNames(spIProduct, pDirectChildren, pDirectChildInstanceNames,
                                                          pDirectChildShortInstanceNames);
  }
  // The flags stand the other way round than in CompareDirectProdStrucChildren: add-temporary
  // comes first here, the BOM flag last. Both are unsigned char, so a mix-up is not reported by
  // the compiler.
  static HRESULT LinkCorrespondingProdStrucNodes(KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
                                                 CATHashTabKDNHashTableStringValue* pNonBomHt,
                                                 const CATListValCATBaseUnknown_var& FittingKdnRelNodes,
                                                 const CATListValCATBaseUnknown_var& FittingPsnNodes,
                                                 unsigned char bAddTemporary, const unsigned char& bUseBomStructure) {
    // Two pairs can be swapped unnoticed here: the BOM and non-BOM tables, and the KDN and PSN
    // lists.
    return KDNSyncUtil::LinkCorrespondingProdStrucNodes(pspILoadCtx, pBomHt, pNonBomHt, FittingKdnRelNodes,
                                                        FittingPsnNodes, bAddTemporary, bUseBomStructure);
  }

  // ---- part numbers ----
  static HRESULT CheckPsnNodePartNumber(KDNIRepNode_var spIRepNode, CATIProduct_var* pspIProduct, unsigned char bForce) {
    // The node handle is passed by value, while the product goes by pointer, which lets the step
    // change the handle the test holds.
    return KDNSyncUtil::CheckPsnNodePartNumber(spIRepNode, pspIProduct, bForce);
  }
  // Product first, node second, the reverse of CheckPsnNodePartNumber.
  static HRESULT CheckParentPartNumber(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode) {
    return KDNSyncUtil::CheckParentPartNumber(spIProduct, spIRepNode);
  }

  // ---- the bounds of the driver's walk and its fault probe ----
  static int& MaxSynchronizeDepth() { return KDNSyncUtil::s_iMaxSynchronizeDepth; }
  // The parameter is a plain function pointer, so a lambda passed here must not capture; a probe
  // that records its calls has to keep them in static or global data.
  static void SetSynchronizeTreesProbe(void (*iProbe)(const CATIProduct_var&, int)) {
    KDNSyncUtil::s_pfnSynchronizeTreesProbe = iProbe;
  }

  // ---- load settings and reference properties ----
  static HRESULT GetLoadStructureSettings(unsigned char* pbActivateDeactivateEnabled, unsigned char* pbHideShowEnabled) {
    return KDNSyncUtil::GetLoadStructureSettings(pbActivateDeactivateEnabled, pbHideShowEnabled);
  }
  static HRESULT SetReferenceProperty(KDNIPdmNode_var spIPdmNode, const CATUnicodeString& usPropertyName,
                                      unsigned char bDocumentChanged, CATIProduct_var* pspIProductOnPsnNode,
                                      unsigned char* pbModified, unsigned char* pbSetRefAttrCheckedFlag) {
    // The last two pointers are both flags of the same type, so their order decides which result
    // the test reads.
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
    // The product is a non-const reference, so a test must pass a named handle, not a temporary.
    return KDNSyncUtil::SetVisibilityOfProcessedReferences(spIRepNode, spIProduct, bActivate, bShow);
  }
};

#endif
