#ifndef KDNSchemaDataSource_h
#define KDNSchemaDataSource_h
// A data source of the schema (element "dataSource" or "kdnDataSource"): a
// named list of values offered for a dialog attribute. The type decides where
// the values come from:
// - "SingleValue": the "value" elements, or, when "envVar" names an
//   environment variable set to a non-empty text, that text for every
//   position;
// - "PdmSessionAttrSingleValue": one value, the PDM session's string
//   attribute named like the data source;
// - "PdmSessionAttrValueList": one value per entry of the PDM session's list
//   attribute named like the data source;
// - any other type: the "value" elements.
// Values from the PDM session are read on first demand after a login and
// dropped again at logout (EmptyValuesList).
//
// The data source owns its values. Values dropped by EmptyValuesList stay
// alive until the data source is destroyed, so that a pointer handed out
// before a logout never dangles.

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaDataSourceValue.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaDataSourceValue;

class KDNSchemaDataSource : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaDataSource();
  ~KDNSchemaDataSource() override;

  // After Empty, reads "name", "type", "additionalValues" and "envVar"; for
  // the two PDM-session types nothing more; otherwise every "value" element
  // below (any depth, document order), then the environment override of a
  // "SingleValue" source. A failing value fails the reading.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the texts and frees every value.
  void Empty() override;

  const CATUnicodeString& GetType() const { return m_usType; }
  const CATUnicodeString& GetAdditionalValuesString() const { return m_usAdditionalValues; }
  const CATUnicodeString& GetEnvVarForValue() const { return m_usEnvVarForValue; }

  // The number of values, reading them from the PDM session first when the
  // type asks for it and none are held; 0 when that read fails. The value of
  // the environment variable is not counted.
  int GetValuesCount();
  // The value at the 1-based Index (*ppValue null first; ppValue must be
  // given). A "SingleValue" source with its environment value answers that
  // value for every Index. An empty list is filled from the PDM session
  // first; when that fails the call fails without an error object. An Index
  // above the count fails with "Index <= m_ListOfValues.Size()", one below 1
  // with "Index > 0".
  HRESULT GetValuePtr(int Index, KDNSchemaDataSourceValue** ppValue);
  // Drops the values (they are read again from the session on next demand).
  HRESULT EmptyValuesList();

 private:
  KDNSchemaDataSource(const KDNSchemaDataSource&) = delete;
  KDNSchemaDataSource& operator=(const KDNSchemaDataSource&) = delete;

  HRESULT InitFromPdmSessionAttribute();
  void FreeValues();

  CATUnicodeString m_usType;
  CATUnicodeString m_usAdditionalValues;
  CATUnicodeString m_usEnvVarForValue;
  KDNSchemaDataSourceValue* m_pSingleValueFromEnvVar;  // owned
  CATListPtrKDNSchemaDataSourceValue m_ListOfValues;  // owned
  CATListPtrKDNSchemaDataSourceValue m_RetiredValues;  // owned: dropped by EmptyValuesList
};

#endif
