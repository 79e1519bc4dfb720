#ifndef KDNSchemaDateFormat_h
#define KDNSchemaDateFormat_h
// A date format (element "dateFormat"): a name, the separator between parts
// (as written, any length) and the parts ("dateValue" elements at any depth,
// document order). The format owns its parts.

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaDateValue.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaDateValue;

class KDNSchemaDateFormat : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaDateFormat();
  ~KDNSchemaDateFormat() override;

  // After Empty: "name", "separator", then the parts.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the texts and frees the parts.
  void Empty() override;

  const CATUnicodeString& GetSeparator() const { return m_usSeparator; }
  int GetValuesCount() const { return m_ListOfValues.Size(); }
  // The part at the 1-based Index (*ppValue null first; outside 1 to the
  // count: assertion error). ppValue must be given.
  HRESULT GetValuePtr(int Index, KDNSchemaDateValue** ppValue) const;

 private:
  KDNSchemaDateFormat(const KDNSchemaDateFormat&) = delete;
  KDNSchemaDateFormat& operator=(const KDNSchemaDateFormat&) = delete;

  CATUnicodeString m_usSeparator;
  CATListPtrKDNSchemaDateValue m_ListOfValues;  // owned
};

#endif
