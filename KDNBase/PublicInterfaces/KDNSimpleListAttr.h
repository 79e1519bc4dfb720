#ifndef KDNSimpleListAttr_h
#define KDNSimpleListAttr_h
// A node attribute holding an ordered list of texts (type "GenericSimpleList"):
// one child "v" per value, values numbered from 1. Values are stored without
// their control characters and read back as stored.
//
// Every operation walks the element's children anew, so a change made
// through a copy, another attribute on the same element or the node's XML
// code is seen by the next call.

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
  // The value elements in document order.
  HRESULT GetValueNodes(CATListValCATBaseUnknown_var* pValueNodes) const;
};

class CATListPtrKDNSimpleListAttr : public CATListPtr<KDNSimpleListAttr> {
 public:
  using CATRawColl<KDNSimpleListAttr*>::CATRawColl;
};

#endif
