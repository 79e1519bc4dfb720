#ifndef KDNHashTableCatBaseUnknownNvSetValue_h
#define KDNHashTableCatBaseUnknownNvSetValue_h
// Hash-table value holding a name-object set: a table of its own whose entries
// are object values keyed by name. Names are never empty and never repeated;
// the set owns its entries, each entry keeps its own reference on its object.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNHashTableCatBaseUnknownValue.h"

class KDNHashTableCatBaseUnknownNvSetValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableCatBaseUnknownNvSetValue"

  // iDimension: the bucket count of the set's own table.
  KDNHashTableCatBaseUnknownNvSetValue(const CATUnicodeString& iKey, int iDimension);
  // Destroys every entry.
  ~KDNHashTableCatBaseUnknownNvSetValue() override;

  // As the name-value set (KDNHashTableNvSetValue.h), with object handles.
  HRESULT SetValue(const CATUnicodeString& usName, const CATBaseUnknown_var& spValue);
  HRESULT GetValue(const CATUnicodeString& usName, CATBaseUnknown_var* pBaseUnknownOnValue) const;
  HRESULT RemoveValue(const CATUnicodeString& usName);
  HRESULT SetNvSet(const CATListValCATUnicodeString& NvNames, const CATListValCATBaseUnknown_var& NvValues);
  HRESULT GetNvSet(CATListValCATUnicodeString* pNvNames, CATListValCATBaseUnknown_var* pNvValues) const;
  // Hands out the set's own table, which stays owned by the set. The argument
  // must point to a null pointer ("ppNvSet != NULL", "*ppNvSet == NULL").
  HRESULT GetNvSetPtr(CATHashTabKDNHashTableCatBaseUnknownValue** ppNvSet);

  int Size() const { return m_NvSet.Size(); }

 private:
  KDNHashTableCatBaseUnknownNvSetValue(const KDNHashTableCatBaseUnknownNvSetValue&) = delete;
  KDNHashTableCatBaseUnknownNvSetValue& operator=(const KDNHashTableCatBaseUnknownNvSetValue&) = delete;

  CATHashTabKDNHashTableCatBaseUnknownValue m_NvSet;
};

KDN_HTAB_DECLARE(KDNHashTableCatBaseUnknownNvSetValue)

#endif
