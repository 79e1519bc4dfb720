#ifndef KDNNodeAttribute_h
#define KDNNodeAttribute_h
// A named text value, element of CATListValKDNNodeAttribute. Two elements are
// equal when their names are equal, whatever their values.

#include "CATUnicodeString.h"

class KDNNodeAttribute {
 public:
  KDNNodeAttribute() = default;
  KDNNodeAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  KDNNodeAttribute(const KDNNodeAttribute& iOther);
  KDNNodeAttribute& operator=(const KDNNodeAttribute& iOther);
  virtual ~KDNNodeAttribute();

  const CATUnicodeString& GetName() const { return m_usName; }
  const CATUnicodeString& GetValue() const { return m_usValue; }

  int operator==(const KDNNodeAttribute& iOther) const { return m_usName == iOther.m_usName; }
  int operator!=(const KDNNodeAttribute& iOther) const { return !(*this == iOther); }

 private:
  CATUnicodeString m_usName;
  CATUnicodeString m_usValue;
};

#endif
