#ifndef KDNSchemaAttribute_h
#define KDNSchemaAttribute_h
// The installation-wide definition of one PDM attribute (element "attribute"
// or "kdnAttribute"): display name, data source names, program-information
// tag and four flags, each set by "true" in any letter case. Nothing is
// required or checked. Form attributes (KDNSchemaFormAttr) extend it and take
// their defaults from it.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaAttribute : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaAttribute();
  ~KDNSchemaAttribute() override;

  // After Empty (the virtual one): "name", "displayName", "dataSource",
  // "kdnDataSource", "kdnAttrInfo", "isFileName", "isPartNumber", "autoName",
  // "isDerived".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  virtual const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  // "dataSource" when not empty, else "kdnDataSource".
  virtual const CATUnicodeString& GetDataSourceName() const;

  const CATUnicodeString& GetKdnAttrInfoString() const { return m_usKdnAttrInfo; }
  unsigned char GetIsFileName() const { return m_bIsFileName; }
  unsigned char GetIsPartNumber() const { return m_bIsPartNumber; }
  unsigned char GetAutoName() const { return m_bAutoName; }
  unsigned char GetIsDerived() const { return m_bIsDerived; }

 protected:
  KDNSchemaAttribute(const KDNSchemaAttribute&) = delete;
  KDNSchemaAttribute& operator=(const KDNSchemaAttribute&) = delete;

  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usDataSource;
  CATUnicodeString m_usKdnDataSource;
  CATUnicodeString m_usKdnAttrInfo;
  unsigned char m_bIsFileName;
  unsigned char m_bIsPartNumber;
  unsigned char m_bAutoName;
  unsigned char m_bIsDerived;
};

#endif
