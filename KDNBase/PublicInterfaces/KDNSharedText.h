#ifndef KDNSharedText_h
#define KDNSharedText_h
// A text of which the process keeps one copy, for the few texts that many
// records carry: relation class names and directions. A KDNSharedText points
// at the process's copy, so that it is copied without copying text, two of
// them compare by pointer, and a text compared with it is read where many
// records read it (at hand) rather than from a copy of its own.
//
// The copies are never freed (records may still end while the program's
// statics are destroyed). They are bounded: past some thousands of distinct
// texts a KDNSharedText keeps its own copy, and behaves the same. Safe from
// any thread.

#include "CATUnicodeString.h"

class KDNSharedText {
 public:
  // The empty text.
  KDNSharedText() = default;
  explicit KDNSharedText(const CATUnicodeString& usText) { Set(usText); }

  void Set(const CATUnicodeString& usText);
  const CATUnicodeString& Get() const { return m_pShared ? *m_pShared : m_usOwn; }

  bool operator==(const KDNSharedText& iOther) const {
    // One copy per text: two shared texts are equal when they are one.
    if (m_pShared && iOther.m_pShared) return m_pShared == iOther.m_pShared;
    return Get() == iOther.Get();
  }
  bool operator!=(const KDNSharedText& iOther) const { return !(*this == iOther); }

  // The process's copy of the text (made on first use), or null when no
  // more texts are shared.
  static const CATUnicodeString* Find(const CATUnicodeString& usText);

 private:
  const CATUnicodeString* m_pShared = nullptr;  // null: the text is m_usOwn
  CATUnicodeString m_usOwn;
};

#endif
