#ifndef KDNSchemaFormAttr_h
#define KDNSchemaFormAttr_h
// One field of a schema form (element "formAttribute", "kdnFormAttribute" or
// "cusAttr"): a schema attribute with widget type, mode, lengths, flags, its
// own program-information tag and an optional inline data source (one direct
// child "dataSource"). What it leaves empty (display name, data source name,
// tag) it takes from the attribute definition attached when its form is
// linked to the schema (SetDefaultAttrValuesPtr for "formAttribute",
// SetDefaultKdnAttrValuesPtr for "kdnFormAttribute"); those definitions
// belong to the schema. The form attribute owns its inline data source.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaAttribute.h"

class KDNSchemaDataSource;
class KDNSimpleListAttr;
class KDNStringAttr;

class KDNSchemaFormAttr : public KDNSchemaAttribute {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaFormAttr();
  ~KDNSchemaFormAttr() override;

  // After Empty: what a schema attribute reads, then "displayName",
  // "widgetType", "mode", "required", "visibleLength", "allowedLength",
  // "embeddedObjAttr", "embeddedAttribute", "listViewRelevant",
  // "resultColumnWidth", "serverMethod", "displayOnly", "entryAllowed",
  // "displayNlsValue", "kdnAttrInfo", "updateFormIfModified" and the inline
  // data source (two direct "dataSource" children, or one holding a nested
  // "dataSource", fail).
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Resets the form attribute's own members (widget type, list-view
  // relevance, display-only text, result column width and server method are
  // left for the next reading), detaches the defaults and frees the inline
  // data source.
  void Empty() override;

  // The own display name when not empty, else that of the schema-attribute
  // defaults, else that of the KDN-attribute defaults.
  const CATUnicodeString& GetDisplayName() const override;
  // The own data source name ("dataSource", else "kdnDataSource") when not
  // empty, else that of the attached defaults.
  const CATUnicodeString& GetDataSourceName() const override;
  // The own tag, else the schema-attribute defaults' tag, and only then the
  // KDN-attribute defaults' tag.
  CATUnicodeString GetKdnAttrInfo() const;
  // The visible and allowed lengths (each written where given) from the own
  // texts, falling back on the current schema's "visibleLength" and
  // "allowedLength" (15 when those are no number). Without a current schema
  // nothing is written.
  void GetVisibleAndAllowedLength(int* pVisibleLength, int* pAllowedLength) const;
  // Exactly "true".
  unsigned char IsRequired() const;
  unsigned char IsDisplayOnly() const;
  unsigned char UpdateFormIfModified() const { return m_bUpdateFormIfModified; }

  void SetDefaultAttrValuesPtr(KDNSchemaAttribute* pDefaults) { m_pDefaultAttrValues = pDefaults; }
  void SetDefaultKdnAttrValuesPtr(KDNSchemaAttribute* pDefaults) { m_pDefaultKdnAttrValues = pDefaults; }
  KDNSchemaAttribute* GetDefaultAttrValuesPtr() const { return m_pDefaultAttrValues; }
  KDNSchemaAttribute* GetDefaultKdnAttrValuesPtr() const { return m_pDefaultKdnAttrValues; }

  const CATUnicodeString& GetWidgetType() const { return m_usWidgetType; }
  const CATUnicodeString& GetMode() const { return m_usMode; }
  const CATUnicodeString& GetEmbeddedObjAttr() const { return m_usEmbeddedObjAttr; }
  const CATUnicodeString& GetEmbeddedAttr() const { return m_usEmbeddedAttribute; }
  const CATUnicodeString& GetListViewRelevant() const { return m_usListViewRelevant; }
  const CATUnicodeString& GetEntryAllowed() const { return m_usEntryAllowed; }
  const CATUnicodeString& GetDisplayNlsValue() const { return m_usDisplayNlsValue; }
  const CATUnicodeString& GetResultColumnWidth() const { return m_usResultColumnWidth; }
  const CATUnicodeString& GetServerMethod() const { return m_usServerMethod; }
  // "GenericString".
  const CATUnicodeString& GetAttrType() const { return m_usAttrType; }
  KDNStringAttr* GetStringAttrPtr() const { return m_pStringAttr; }
  KDNSimpleListAttr* GetSimpleListAttrPtr() const { return m_pSimpleListAttr; }
  KDNSchemaDataSource* GetDataSourcePtr() const { return m_pDataSource; }

 private:
  void FreeDataSource();

  CATUnicodeString m_usWidgetType;
  CATUnicodeString m_usMode;
  CATUnicodeString m_usRequired;
  CATUnicodeString m_usVisibleLength;
  CATUnicodeString m_usAllowedLength;
  CATUnicodeString m_usEmbeddedObjAttr;
  CATUnicodeString m_usEmbeddedAttribute;
  CATUnicodeString m_usListViewRelevant;
  CATUnicodeString m_usDisplayOnly;
  CATUnicodeString m_usEntryAllowed;
  CATUnicodeString m_usDisplayNlsValue;
  CATUnicodeString m_usOwnKdnAttrInfo;
  CATUnicodeString m_usResultColumnWidth;
  CATUnicodeString m_usServerMethod;
  unsigned char m_bUpdateFormIfModified;
  KDNSchemaAttribute* m_pDefaultAttrValues;     // the schema's
  KDNSchemaAttribute* m_pDefaultKdnAttrValues;  // the schema's
  CATUnicodeString m_usAttrType;
  KDNStringAttr* m_pStringAttr;          // never filled here
  KDNSimpleListAttr* m_pSimpleListAttr;  // never filled here
  KDNSchemaDataSource* m_pDataSource;    // owned, may be null
};

#endif
