#ifndef KDNDynIconNameSubstring_h
#define KDNDynIconNameSubstring_h
// One token of a parsed icon template ("fixed[attr]fixed[attr]..."): the
// name of the PDM attribute whose value is inserted, and the fixed text that
// follows the value (may be empty). A plain record without equality.

#include "CATUnicodeString.h"

class KDNDynIconNameSubstring {
 public:
  KDNDynIconNameSubstring() = default;
  KDNDynIconNameSubstring(const CATUnicodeString& usAttrName, const CATUnicodeString& usFixedSubstr)
      : m_usAttrName(usAttrName), m_usFixedSubstr(usFixedSubstr) {}
  virtual ~KDNDynIconNameSubstring() = default;
  KDNDynIconNameSubstring(const KDNDynIconNameSubstring&) = default;
  KDNDynIconNameSubstring& operator=(const KDNDynIconNameSubstring&) = default;

  const CATUnicodeString& GetAttrName() const { return m_usAttrName; }
  const CATUnicodeString& GetFixedSubstr() const { return m_usFixedSubstr; }

 private:
  CATUnicodeString m_usAttrName;
  CATUnicodeString m_usFixedSubstr;
};

#endif
