#ifndef KDNHashTableIntListValue_h
#define KDNHashTableIntListValue_h
// Hash-table value holding a list of integers.

#include "CATRawCollint.h"
#include "KDNHashTableValue.h"

class KDNHashTableIntListValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableIntListValue"

  explicit KDNHashTableIntListValue(const CATUnicodeString& iKey);
  ~KDNHashTableIntListValue() override;

  // Appends the integer unless the list holds it already.
  void AppendValue(int iValue);
  // Removes the integer; a trace line tells when it was not in the list.
  void RemoveValue(int iValue);
  void RemoveAllValues();
  int ListSize() const;
  CATRawCollint GetValues() const { return m_Values; }
  CATRawCollint* GetValuesPtr() { return &m_Values; }

 private:
  CATRawCollint m_Values;
};

KDN_HTAB_DECLARE(KDNHashTableIntListValue)

#endif
