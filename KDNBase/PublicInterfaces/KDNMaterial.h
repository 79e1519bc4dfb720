#ifndef KDNMaterial_h
#define KDNMaterial_h
// One material a CATIA part uses: its name, where it was found (on the part
// itself, in a composites parameters feature, on the main body or on another
// body) and whether the body that carries it is shown. Two records are equal
// when all three fields are equal.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNMaterial {
 public:
  enum MaterialLocation : int { Undef = 0, CATPart = 1, Composite = 2, MainBody = 3, Body = 4 };

  KDNMaterial() = default;
  KDNMaterial(const CATUnicodeString& usName, const MaterialLocation& Location, const unsigned char& bIsVisible);

  const CATUnicodeString& GetName() const { return m_usName; }
  MaterialLocation GetLocation() const { return m_Location; }
  unsigned char GetIsVisible() const { return m_bIsVisible; }

  // Appends "<material>" with the attribute elements "name" (escaped once,
  // control characters removed), "visibility" ("true" or "false") and
  // "location" ("Undef", "CATPart", "Composite", "MainBody", "Body"; any
  // other value "Undef"), then "</material>". A null output fails with the
  // assertion "pusMaterialXmlString != NULL".
  HRESULT ToXml(CATUnicodeString* pusMaterialXmlString) const;

  int operator==(const KDNMaterial& iOther) const;
  int operator!=(const KDNMaterial& iOther) const { return !(*this == iOther); }

 private:
  static CATUnicodeString MatLocToString(const MaterialLocation& Location);

  CATUnicodeString m_usName;
  MaterialLocation m_Location = Undef;
  unsigned char m_bIsVisible = 0;
};

#endif
