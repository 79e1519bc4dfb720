#ifndef KDNSharedText_h
#define KDNSharedText_h
// One copy per process of the few texts that many records carry: relation
// class names and directions. A record that points at the shared copy is
// copied without copying text, and two records compare by pointer; the text
// it compares with is read where many records read it (at hand) rather than
// from a copy of its own.
//
// The copies are never freed (records may still end while the program's
// statics are destroyed). They are bounded: past some thousands of distinct
// texts, Find answers null and the caller keeps its own copy. Safe from any
// thread.

#include "CATUnicodeString.h"

class KDNSharedText {
 public:
  // The shared copy of the text (made on first use), or null when no more
  // texts are shared.
  static const CATUnicodeString* Find(const CATUnicodeString& usText);
};

#endif
