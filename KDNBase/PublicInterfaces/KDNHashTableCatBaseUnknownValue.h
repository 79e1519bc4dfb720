#ifndef KDNHashTableCatBaseUnknownValue_h
#define KDNHashTableCatBaseUnknownValue_h
// Hash-table value holding one object handle (one reference on the object).

#include "CATBaseUnknown.h"
#include "KDNHashTableValue.h"

class KDNHashTableCatBaseUnknownValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableCatBaseUnknownValue"

  explicit KDNHashTableCatBaseUnknownValue(const CATUnicodeString& iKey);
  KDNHashTableCatBaseUnknownValue(const CATUnicodeString& iKey, const CATBaseUnknown_var& iValue);
  ~KDNHashTableCatBaseUnknownValue() override;

  const CATBaseUnknown_var& GetValue() const { return m_spValue; }
  void SetValue(const CATBaseUnknown_var& iValue) { m_spValue = iValue; }

  // The object's node label ("<NULL_var>" for a null handle). A null output
  // fails with the assertion "pusValue != NULL".
  HRESULT ValueToString(CATUnicodeString* pusValue) const override;

 private:
  CATBaseUnknown_var m_spValue;
};

KDN_HTAB_DECLARE(KDNHashTableCatBaseUnknownValue)

#endif
