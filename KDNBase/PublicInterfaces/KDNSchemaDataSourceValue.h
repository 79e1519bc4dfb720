#ifndef KDNSchemaDataSourceValue_h
#define KDNSchemaDataSourceValue_h
// One value of a data source (element "value" of a "dataSource" or
// "kdnDataSource"): a name with display name, value, display value, boolean
// value, PDM information, internal value and the server action and its data.
// A value taken from an environment variable or from the PDM session carries
// its name only.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaDataSourceValue : public KDNSchemaElementBase {
 public:
  // A new empty value, as the factory of the element builders.
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaDataSourceValue();
  ~KDNSchemaDataSourceValue() override;

  // After Empty, reads "name", "displayName", "value", "displayValue",
  // "booleanValue", "pdmInfo", "internalValue", "actionFromServer" and
  // "actionDataFromServer" as written (absent: empty).
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the seven texts read from the element other than the action and
  // its data.
  void Empty() override;

  // The four texts a dialog shows, each written only where the pointer is
  // given; never fails. The display name is the catalogue text of the
  // "displayName" key of the current schema's display-name catalogue, else the
  // name; the display value likewise from "displayValue", else the value. An
  // empty name takes the display name, an empty value the display value.
  HRESULT GetNamesAndValues(CATUnicodeString* pName, CATUnicodeString* pDisplayName, CATUnicodeString* pValue,
                            CATUnicodeString* pDisplayValue) const;

  void SetName(const CATUnicodeString& usName) { m_usName = usName; }
  CATUnicodeString GetDisplayName() const { return m_usDisplayName; }
  void SetDisplayName(const CATUnicodeString& usDisplayName) { m_usDisplayName = usDisplayName; }
  CATUnicodeString GetValue() const { return m_usValue; }
  CATUnicodeString GetDisplayValue() const { return m_usDisplayValue; }
  void SetDisplayValue(const CATUnicodeString& usDisplayValue) { m_usDisplayValue = usDisplayValue; }
  CATUnicodeString GetBooleanValue() const { return m_usBooleanValue; }
  void SetBooleanValue(const CATUnicodeString& usBooleanValue) { m_usBooleanValue = usBooleanValue; }
  CATUnicodeString GetPdmInfo() const { return m_usPdmInfo; }
  CATUnicodeString GetInternalValue() const { return m_usInternalValue; }
  void SetInternalValue(const CATUnicodeString& usInternalValue) { m_usInternalValue = usInternalValue; }
  CATUnicodeString GetAction() const { return m_usAction; }
  CATUnicodeString GetActionData() const { return m_usActionData; }

 private:
  KDNSchemaDataSourceValue(const KDNSchemaDataSourceValue&) = delete;
  KDNSchemaDataSourceValue& operator=(const KDNSchemaDataSourceValue&) = delete;

  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usValue;
  CATUnicodeString m_usDisplayValue;
  CATUnicodeString m_usBooleanValue;
  CATUnicodeString m_usPdmInfo;
  CATUnicodeString m_usInternalValue;
  CATUnicodeString m_usAction;
  CATUnicodeString m_usActionData;
};

#endif
