#ifndef KDNSchemaDateValue_h
#define KDNSchemaDateValue_h
// One part of a date format (element "dateValue"): which part ("year",
// "month", anything else is the day) and its number of characters, as
// written.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaDateValue : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaDateValue();
  ~KDNSchemaDateValue() override;

  // After Empty: "name", "length".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  const CATUnicodeString& GetLength() const { return m_usLength; }

 private:
  CATUnicodeString m_usLength;
};

#endif
