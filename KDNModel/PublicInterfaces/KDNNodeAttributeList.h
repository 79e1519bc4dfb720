#ifndef KDNNodeAttributeList_h
#define KDNNodeAttributeList_h
// A named list of texts, element of CATListValKDNNodeAttributeList. Two
// elements are equal when their names are equal, whatever their values.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNNodeAttributeList {
 public:
  KDNNodeAttributeList() = default;
  KDNNodeAttributeList(const CATUnicodeString& usName, const CATListValCATUnicodeString& Values);
  KDNNodeAttributeList(const KDNNodeAttributeList& iOther);
  KDNNodeAttributeList& operator=(const KDNNodeAttributeList& iOther);
  virtual ~KDNNodeAttributeList();

  const CATUnicodeString& GetName() const { return m_usName; }
  const CATListValCATUnicodeString& GetValues() const { return m_Values; }

  int operator==(const KDNNodeAttributeList& iOther) const { return m_usName == iOther.m_usName; }
  int operator!=(const KDNNodeAttributeList& iOther) const { return !(*this == iOther); }

 private:
  CATUnicodeString m_usName;
  CATListValCATUnicodeString m_Values;
};

#endif
