#ifndef KDNAuxFileMarkGuard_h
#define KDNAuxFileMarkGuard_h
// A temporary auxiliary-file mark of a reference in the load registry: Set
// marks the reference as an auxiliary file (or not) for as long as the guard
// lives; the end puts back what the registry held before the first Set (the
// previous mark with its part type, or nothing), on every exit.

#include "CATIProduct.h"
#include "CATUnicodeString.h"

class KDNAuxFileMarkGuard {
 public:
  explicit KDNAuxFileMarkGuard(const CATIProduct_var& spIProduct);
  KDNAuxFileMarkGuard(KDNAuxFileMarkGuard&& iOther) noexcept;
  KDNAuxFileMarkGuard(const KDNAuxFileMarkGuard&) = delete;
  KDNAuxFileMarkGuard& operator=(const KDNAuxFileMarkGuard&) = delete;
  KDNAuxFileMarkGuard& operator=(KDNAuxFileMarkGuard&&) = delete;
  ~KDNAuxFileMarkGuard();
  // The mark with an empty part type; the registry's failure as it is.
  HRESULT Set(unsigned char bValue);
  // The mark stays as set: the end puts nothing back.
  void Keep() { m_bSet = FALSE; }
  const CATIProduct_var& Product() const { return m_spIProduct; }

 private:
  CATIProduct_var m_spIProduct;
  unsigned char m_bSet = FALSE;
  unsigned char m_bHadMark = FALSE;
  unsigned char m_bPreviousMark = FALSE;
  CATUnicodeString m_usPreviousPartType;
};

#endif
