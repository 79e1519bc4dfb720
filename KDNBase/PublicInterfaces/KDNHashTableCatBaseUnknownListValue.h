#ifndef KDNHashTableCatBaseUnknownListValue_h
#define KDNHashTableCatBaseUnknownListValue_h
// Hash-table value holding a list of object handles, also used as a stack.
// Repeats and null handles are kept.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNHashTableValue.h"

class KDNHashTableCatBaseUnknownListValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableCatBaseUnknownListValue"

  explicit KDNHashTableCatBaseUnknownListValue(const CATUnicodeString& iKey);
  KDNHashTableCatBaseUnknownListValue(const CATUnicodeString& iKey, const CATListValCATBaseUnknown_var& iValues);
  ~KDNHashTableCatBaseUnknownListValue() override;

  // Appends the handle; with iTrace a trace line gives its label and the new size.
  void PushValue(const CATBaseUnknown_var& iValue, unsigned char iTrace = 0);
  // Removes and returns the last handle; a null handle for an empty list.
  CATBaseUnknown_var PopValue();
  // Empties the list, then appends every handle of iValues.
  void ReplaceValues(const CATListValCATBaseUnknown_var& iValues);
  const CATListValCATBaseUnknown_var& GetValues() const { return m_Values; }

 private:
  CATListValCATBaseUnknown_var m_Values;
};

KDN_HTAB_DECLARE(KDNHashTableCatBaseUnknownListValue)

#endif
