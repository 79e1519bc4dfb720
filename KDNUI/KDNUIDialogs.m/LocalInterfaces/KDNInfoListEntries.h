#ifndef KDNInfoListEntries_h
#define KDNInfoListEntries_h
// One list of the information list: its entries in the order they came, and
// an open-addressing hash table of them beside it, so that "already listed?"
// is a hash look-up instead of a walk over the list. The table holds each
// entry's hash and where its text lies in one buffer of all texts, so that a
// look-up touches the table and that buffer only, and growing the table
// reads only the hashes. Empty entries (the separators between batches) stay
// out of the table and are only counted: all of them would share one hash
// and one run of slots, and every further one would walk that run.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNInfoListEntries {
 public:
  const CATListValCATUnicodeString& Entries() const { return m_Entries; }
  int Size() const { return m_Entries.Size(); }
  bool Contains(const CATUnicodeString& usEntry) const {
    const std::u16string_view Text(usEntry.GetUnits());
    if (Text.empty()) return m_iEmpty > 0;
    if (m_Slots.empty()) return false;
    const size_t iHash = Hash(Text);
    for (size_t i = iHash & (m_Slots.size() - 1);; i = (i + 1) & (m_Slots.size() - 1)) {
      const Slot& s = m_Slots[i];
      if (!s.iLengthPlusOne) return false;
      if (s.iHash == iHash && s.iLengthPlusOne - 1 == Text.size() &&
          std::u16string_view(m_Texts).substr(s.iOffset, Text.size()) == Text)
        return true;
    }
  }
  void Append(const CATUnicodeString& usEntry) {
    m_Entries.Append(usEntry);
    Insert(usEntry.GetUnits());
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
    Insert(usEntry.GetUnits());
  }
  void RemoveAll() {
    m_Slots.clear();
    m_Texts.clear();
    m_iUsed = 0;
    m_iEmpty = 0;
    m_Entries.RemoveAll();
  }

 private:
  struct Slot {
    size_t iHash = 0;
    size_t iOffset = 0;
    size_t iLengthPlusOne = 0;  // 0: a free slot
  };
  static size_t Hash(std::u16string_view Text) { return std::hash<std::u16string_view>()(Text); }
  void Insert(const std::u16string& Text) {
    if (Text.empty()) {
      m_iEmpty++;
      return;
    }
    // At most half full: a look-up ends after a few slots.
    if (2 * (m_iUsed + 1) > m_Slots.size()) {
      std::vector<Slot> Old;
      Old.swap(m_Slots);
      m_Slots.resize(Old.empty() ? 64 : 2 * Old.size());
      for (const Slot& s : Old)
        if (s.iLengthPlusOne) Place(s);
    }
    Place(Slot{Hash(Text), m_Texts.size(), Text.size() + 1});
    m_Texts += Text;
    m_iUsed++;
  }
  void Place(const Slot& iSlot) {
    size_t i = iSlot.iHash & (m_Slots.size() - 1);
    while (m_Slots[i].iLengthPlusOne) i = (i + 1) & (m_Slots.size() - 1);
    m_Slots[i] = iSlot;
  }

  CATListValCATUnicodeString m_Entries;
  std::vector<Slot> m_Slots;
  std::u16string m_Texts;
  size_t m_iUsed = 0;
  size_t m_iEmpty = 0;
};

#endif
