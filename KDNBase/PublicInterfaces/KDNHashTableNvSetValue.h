#ifndef KDNHashTableNvSetValue_h
#define KDNHashTableNvSetValue_h
// Hash-table value holding a name-value set: a table of its own whose entries
// are string values, the entry key being the name and the entry string the
// value. Names are never empty and never repeated; the set owns its entries.

#include "CATListOfCATUnicodeString.h"
#include "KDNHashTableStringValue.h"

class KDNHashTableNvSetValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableNvSetValue"

  // iDimension: the bucket count of the set's own table (the system gives 100).
  KDNHashTableNvSetValue(const CATUnicodeString& iKey, int iDimension);
  // Destroys every entry.
  ~KDNHashTableNvSetValue() override;

  // Sets one entry, replacing the value of a name already in the set. An empty
  // name fails with the assertion "usName.GetLengthInChar() > 0".
  HRESULT SetValue(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Reads one entry. A missing name fails (and leaves the output alone); an
  // empty name or a null output fail with an assertion.
  HRESULT GetValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // The same read for callers to whom a missing name is an answer: a plain
  // failure (no error object) for a missing or empty name or a null output,
  // the output left alone.
  HRESULT FindValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // Whether the set holds the name with exactly that value (nothing copied).
  bool HoldsValue(const CATUnicodeString& usName, const CATUnicodeString& usValue) const;
  // Removes and destroys one entry; an absent name is no failure.
  HRESULT RemoveValue(const CATUnicodeString& usName);
  // Sets the pairs in list order; other entries stay. Lists of different sizes
  // fail with an assertion and change nothing; the first failing pair stops
  // the work, the pairs before it stay set.
  HRESULT SetNvSet(const CATListValCATUnicodeString& NvNames, const CATListValCATUnicodeString& NvValues);
  // Makes the set a copy of the string table (its earlier entries are gone).
  HRESULT SetNvSet(const CATHashTabKDNHashTableStringValue& NvSetHt);
  // All names and values, in the set's iteration order; both lists are
  // emptied first.
  HRESULT GetNvSet(CATListValCATUnicodeString* pNvNames, CATListValCATUnicodeString* pNvValues) const;
  // Trace dump of the set: "Name-Value-Set [<key>]:" and the pairs on one line.
  void PrintValues() const;

  // The number of entries.
  int Size() const { return m_NvSet.Size(); }

 private:
  KDNHashTableNvSetValue(const KDNHashTableNvSetValue&) = delete;
  KDNHashTableNvSetValue& operator=(const KDNHashTableNvSetValue&) = delete;
  void DeleteAllEntries();

  CATHashTabKDNHashTableStringValue m_NvSet;
};

KDN_HTAB_DECLARE(KDNHashTableNvSetValue)

#endif
