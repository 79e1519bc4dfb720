#ifndef KDNHashTableStringValue_h
#define KDNHashTableStringValue_h
// Hash-table value holding one string.

#include "KDNHashTableValue.h"

class KDNHashTableStringValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableStringValue"

  explicit KDNHashTableStringValue(const CATUnicodeString& iKey);
  KDNHashTableStringValue(const CATUnicodeString& iKey, const CATUnicodeString& iValue);
  ~KDNHashTableStringValue() override;

  const CATUnicodeString& GetValue() const { return m_usValue; }
  void SetValue(const CATUnicodeString& iValue) { m_usValue = iValue; }

  // Copies the string. A null output fails with the assertion "pusValue != NULL".
  HRESULT ValueToString(CATUnicodeString* pusValue) const override;

 private:
  CATUnicodeString m_usValue;
};

KDN_HTAB_DECLARE(KDNHashTableStringValue)

#endif
