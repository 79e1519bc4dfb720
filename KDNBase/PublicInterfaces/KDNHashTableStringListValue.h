#ifndef KDNHashTableStringListValue_h
#define KDNHashTableStringListValue_h
// Hash-table value holding a list of strings.

#include "CATListOfCATUnicodeString.h"
#include "KDNHashTableValue.h"

class KDNHashTableStringListValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableStringListValue"

  explicit KDNHashTableStringListValue(const CATUnicodeString& iKey);
  ~KDNHashTableStringListValue() override;

  // Appends the string unless the list holds an equal one already, so a list
  // built with AppendValue keeps the order of first arrival without repeats.
  void AppendValue(const CATUnicodeString& iValue);
  // Removes the string; a trace line tells when it was not in the list.
  void RemoveValue(const CATUnicodeString& iValue);
  void RemoveAllValues();
  int ListSize() const;
  CATListValCATUnicodeString GetValues() const { return m_Values; }
  CATListValCATUnicodeString* GetValuesPtr() { return &m_Values; }
  // Replaces the list, repeats included.
  void SetValues(CATListValCATUnicodeString iValues);

 private:
  CATListValCATUnicodeString m_Values;
};

KDN_HTAB_DECLARE(KDNHashTableStringListValue)

#endif
