#ifndef KDNAttributeValuesContainer_h
#define KDNAttributeValuesContainer_h
// The entry of one PDM attribute in a dialog: a single value (possibly a
// boolean), a list of values, or a list of name-value pairs (names and values
// paired by position), optionally tied to an attribute of an embedded object.
//
// The kind flags are independent (setting one clears no other); writers look
// at them in the order single value, value set, name-value set. A new
// container has empty texts and lists and every flag false.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNAttributeValuesContainer {
 public:
  KDNAttributeValuesContainer();
  KDNAttributeValuesContainer(const KDNAttributeValuesContainer& iOther);
  KDNAttributeValuesContainer& operator=(const KDNAttributeValuesContainer& iOther);
  virtual ~KDNAttributeValuesContainer();

  HRESULT SetAttributeValue(const CATUnicodeString& usAttributeValue);
  HRESULT GetAttributeValue(CATUnicodeString* pusAttributeValue) const;
  HRESULT SetAttributeValueSet(const CATListValCATUnicodeString& AttributeValueSet);
  HRESULT GetAttributeValueSet(CATListValCATUnicodeString* pAttributeValueSet) const;
  HRESULT SetAttributeNameSet(const CATListValCATUnicodeString& AttributeNameSet);
  HRESULT GetAttributeNameSet(CATListValCATUnicodeString* pAttributeNameSet) const;

  // The object attribute through which the value belongs to an embedded
  // object, and the attribute of that object.
  HRESULT SetEmbeddedInformation(const CATUnicodeString& usEmbeddedObjAttr, const CATUnicodeString& usEmbeddedAttr);
  HRESULT GetEmbeddedInformation(CATUnicodeString* pusEmbeddedObjAttr, CATUnicodeString* pusEmbeddedAttr) const;
  // True when the embedded object attribute is not empty.
  CATBoolean HasEmbeddedAttribute() const;

  void SetIsSingleAttributeValue(const CATBoolean& bIsSingleValue, const CATBoolean& bIsBoolean);
  // The single-value flag; the boolean flag through pbIsBoolean when given.
  CATBoolean IsSingleAttributeValue(CATBoolean* pbIsBoolean = nullptr) const;
  void SetIsAttributeValueSet(const CATBoolean& bIsValueSet);
  CATBoolean IsAttributeValueSet() const;
  void SetIsAttributeNameValueSet(const CATBoolean& bIsNameValueSet);
  CATBoolean IsAttributeNameValueSet() const;

 private:
  CATUnicodeString m_usAttributeValue;
  CATListValCATUnicodeString m_AttributeValueSet;
  CATListValCATUnicodeString m_AttributeNameSet;
  CATBoolean m_bIsSingleAttributeValue;
  CATBoolean m_bIsBoolean;
  CATBoolean m_bIsAttributeValueSet;
  CATBoolean m_bIsAttributeNameValueSet;
  CATUnicodeString m_usEmbeddedObjAttr;
  CATUnicodeString m_usEmbeddedAttr;
};

#endif
