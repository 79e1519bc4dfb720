#ifndef KDNPsnAttrType_h
#define KDNPsnAttrType_h
// The standard CATIA attributes of a product that the connector writes from
// PDM. The part number identifies the product and is never written; the
// nomenclature, reference description, definition and revision live on the
// reference product; the instance name and description on the instance.

enum KDNPsnAttrType : int {
  KDN_PSNATTR_PART_NUMBER = 1,
  KDN_PSNATTR_NOMENCLATURE = 2,
  KDN_PSNATTR_DESCRIPTION_REF = 3,
  KDN_PSNATTR_DEFINITION = 4,
  KDN_PSNATTR_REVISION = 5,
  KDN_PSNATTR_INSTANCE_NAME = 6,
  KDN_PSNATTR_INSTANCE_DESCRIPTION = 7,
  KDN_PSNATTR_FIRST = KDN_PSNATTR_PART_NUMBER,
  KDN_PSNATTR_LAST = KDN_PSNATTR_INSTANCE_DESCRIPTION
};

#endif
