#ifndef KDNCatiaProperties_h
#define KDNCatiaProperties_h
// A set of named CATIA properties of a product: property names and their
// values, position i of both lists forming one property. Names are not unique;
// a look-up by name takes the first. Two properties have a role of their own:
// the instance names (named by KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr)
// and the matrix indices (named by KDNPdmSessionUtil::GetMatrixIndicesAttr).

#include "CATListOfCATUnicodeString.h"
#include "CATListVal.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNCatiaProperties {
 public:
  KDNCatiaProperties() = default;
  KDNCatiaProperties(const KDNCatiaProperties& iOther) = default;
  KDNCatiaProperties& operator=(const KDNCatiaProperties& iOther) = default;
  ~KDNCatiaProperties() = default;

  // Appends the property without looking at the names already there.
  HRESULT AppendCatiaProperty(CATUnicodeString usName, CATUnicodeString usValue);

  // The value of the instance-names (matrix-indices) property; without that
  // property the output is left as it was and the call succeeds.
  HRESULT GetCatiaInstanceNames(CATUnicodeString* pCatiaInstanceNames) const;
  HRESULT GetCatiaMatrixIndices(CATUnicodeString* pCatiaMatrixIndices) const;
  // Replaces the value of that property; without it nothing changes (the
  // property is not added). An empty value is refused.
  HRESULT SetCatiaInstanceNames(CATUnicodeString usCatiaInstanceNames);
  HRESULT SetCatiaMatrixIndices(CATUnicodeString usCatiaMatrixIndices);

  // Copies of all names (values), in order; the list is emptied first.
  HRESULT GetCatiaPropertiesNamesList(CATListValCATUnicodeString* pCatiaPropertiesNames) const;
  HRESULT GetCatiaPropertiesValuesList(CATListValCATUnicodeString* pCatiaPropertiesValues) const;

  // ---- request XML (source KDNCatiaPropertiesXml.cpp) ----
  // Appends the properties as the element named by
  // KDNPdmSessionUtil::GetCatiaPropertiesAttr, one "<a name=\"...\">" child
  // per property (name and value escaped once, control characters removed
  // but for the line feeds of a value), followed, when the session names a context-product method, by the
  // "ContextProduct" and "ContextProductId" children with the current context
  // product. A record without properties appends nothing. A null output or
  // name and value lists of different lengths fail with an assertion error.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  // Same names and same values, position by position.
  int operator==(const KDNCatiaProperties& iOther) const;
  int operator!=(const KDNCatiaProperties& iOther) const;

 private:
  // Position of the first property of that name, 0 when there is none.
  int Find(const CATUnicodeString& usName) const;

  CATListValCATUnicodeString m_CatiaPropertiesNames;
  CATListValCATUnicodeString m_CatiaPropertiesValues;
};

class CATListValKDNCatiaProperties : public CATListVal<KDNCatiaProperties> {
 public:
  using CATListVal<KDNCatiaProperties>::CATListVal;
};

#endif
