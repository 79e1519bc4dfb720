#ifndef KDNBomType_h
#define KDNBomType_h
// The BOM mode of a structure, a CATIA file class or a product node: bill of
// materials, non-BOM structure, or both. Text forms: KDNTraceUtil::GetBomTypeString.

enum KDNBomType : int {
  KDN_BOM_TYPE_INVALID = 0,
  KDN_BOM_TYPE_BOM = 1,
  KDN_BOM_TYPE_NONBOM = 2,
  KDN_BOM_TYPE_ALL = 3
};

#endif
