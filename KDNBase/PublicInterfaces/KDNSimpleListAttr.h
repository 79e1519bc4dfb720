#ifndef KDNSimpleListAttr_h
#define KDNSimpleListAttr_h
// A node attribute holding an ordered list of texts (type "GenericSimpleList"):
// one child "v" per value, values numbered from 1. Values are stored without
// their control characters and read back as stored.
//
// The value elements are collected once, at the first read after binding, and
// kept: reading value after value costs one walk of the children in all.
// SetValues has them collected again; copies share the collection, so values
// replaced through one copy are seen by the others. Value elements added to or
// removed from the element by other means are seen by attributes bound
// afterwards.

#include <memory>

#include "CATListOfCATUnicodeString.h"
#include "KDNNodeAttr.h"

class CATListValCATBaseUnknown_var;

class KDNSimpleListAttr : public KDNNodeAttr {
 public:
  explicit KDNSimpleListAttr(const CATIDOMElement_var* pspIDOMElement);
  ~KDNSimpleListAttr() override;

  HRESULT GetSize(int* piSize) const;
  // Index from 1 to GetSize.
  HRESULT GetValue(int Index, CATUnicodeString* pusValue) const;
  // Empties the list, then appends every value in order (on a failure the
  // values read so far stay).
  HRESULT GetValues(CATListValCATUnicodeString* pValues) const;
  HRESULT SetValue(int Index, const CATUnicodeString& usValue);
  // Replaces all values (works on an invalid attribute too).
  HRESULT SetValues(const CATListValCATUnicodeString& Values);

  // The values joined in order: by default each non-empty value after the
  // first is preceded by one blank; KDN_TO_STRING_NO_SEPARATOR joins them as
  // they are. "<invalid>" for an invalid attribute.
  CATUnicodeString ToString(KDNToString iMode = KDN_TO_STRING_DEFAULT) const override;

 private:
  struct ValueIndex;
  // The value elements in document order, collected when needed.
  HRESULT GetValueNodes(const CATListValCATBaseUnknown_var** ppValueNodes) const;

  std::shared_ptr<ValueIndex> m_spValueIndex;
};

class CATListPtrKDNSimpleListAttr : public CATListPtr<KDNSimpleListAttr> {
 public:
  using CATRawColl<KDNSimpleListAttr*>::CATRawColl;
};

#endif
