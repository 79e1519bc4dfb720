#ifndef KDNHashTablePsnToBomPtrValue_h
#define KDNHashTablePsnToBomPtrValue_h
// Hash-table value pointing to a record of the CAD-to-BOM mapping, which it
// does not own.

#include "KDNHashTableValue.h"

class PsnToBom;

class KDNHashTablePsnToBomPtrValue : public KDNHashTableValue {
 public:
  // "KDNHashTablePsnToBomPtrValue"; the name is not among the library's text
  // constants.
  static const char* const TypeName;

  KDNHashTablePsnToBomPtrValue(const CATUnicodeString& iKey, PsnToBom* iPsnToBom);
  ~KDNHashTablePsnToBomPtrValue() override;

  PsnToBom* GetPtr() const { return m_pPsnToBom; }

 private:
  PsnToBom* m_pPsnToBom;
};

KDN_HTAB_DECLARE(KDNHashTablePsnToBomPtrValue)

#endif
