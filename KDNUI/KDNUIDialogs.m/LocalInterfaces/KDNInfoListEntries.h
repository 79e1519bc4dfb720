#ifndef KDNInfoListEntries_h
#define KDNInfoListEntries_h
// One list of the information list: its entries in the order they came, and
// a count of each entry beside them, so that "already listed?" is a hash
// look-up instead of a walk over the list.

#include <string>
#include <unordered_map>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNInfoListEntries {
 public:
  const CATListValCATUnicodeString& Entries() const { return m_Entries; }
  int Size() const { return m_Entries.Size(); }
  bool Contains(const CATUnicodeString& usEntry) const { return m_Counts.count(usEntry.GetUnits()) != 0; }
  void Append(const CATUnicodeString& usEntry) {
    m_Entries.Append(usEntry);
    ++m_Counts[usEntry.GetUnits()];
  }
  // Appended unless listed already; an empty entry always.
  void AppendUnique(const CATUnicodeString& usEntry) {
    if (usEntry.GetLengthInChar() == 0 || !Contains(usEntry)) Append(usEntry);
  }
  // Inserted before entry iPosition (1-based; past the end appends).
  void InsertAt(int iPosition, const CATUnicodeString& usEntry) {
    if (iPosition > m_Entries.Size()) {
      Append(usEntry);
      return;
    }
    m_Entries.InsertBefore(iPosition, usEntry);
    ++m_Counts[usEntry.GetUnits()];
  }
  void RemoveAll() {
    m_Entries.RemoveAll();
    m_Counts.clear();
  }

 private:
  CATListValCATUnicodeString m_Entries;
  std::unordered_map<std::u16string, int> m_Counts;
};

#endif
