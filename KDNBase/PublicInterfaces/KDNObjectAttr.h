#ifndef KDNObjectAttr_h
#define KDNObjectAttr_h
// A node attribute holding an embedded PDM object (type "GenericObject"). It
// views the embedded object's element (the "o" or "embedded" child of the
// attribute element) and takes its name from the enclosing attribute element.
// Binding hands the embedded element to the object node (its
// KDNINodeAttributes::SetXmlElement), which reads the object's own attributes.

#include "CATBaseUnknown.h"
#include "KDNNodeAttr.h"

class KDNObjectAttr : public KDNNodeAttr {
 public:
  // pspIDOMElement: the embedded object's element; pspObject: its object node.
  KDNObjectAttr(const CATIDOMElement_var* pspIDOMElement, const CATBaseUnknown_var* pspObject);
  KDNObjectAttr(const KDNObjectAttr& iOther);
  KDNObjectAttr& operator=(const KDNObjectAttr& iOther);
  ~KDNObjectAttr() override;

  // The object node; null when binding stopped before it was stored.
  CATBaseUnknown_var GetObjectW() const { return m_spObject; }

 private:
  CATBaseUnknown_var m_spObject;
};

class CATListPtrKDNObjectAttr : public CATListPtr<KDNObjectAttr> {
 public:
  using CATRawColl<KDNObjectAttr*>::CATRawColl;
};

#endif
