#ifndef KDNUpdateRegistryMarks_h
#define KDNUpdateRegistryMarks_h
// The load-registry marks one update collection wrote (auxiliary files and
// was-BOM-node entries of a 2D CATProduct and its children, the session's 2D
// CATProduct, structure-archive content), each with what the registry held
// before, so that a run that does not go on to its update can put the
// registry back as it found it.
//
// A record is undone (Undo) or kept (Keep); a record dropped without
// either (an early return, an exception) undoes every mark it still holds,
// so that no half-written marks stay behind.

#include <vector>

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNAuxFileMarkGuard.h"

class KDNUpdateRegistryMarks {
 public:
  KDNUpdateRegistryMarks() = default;
  KDNUpdateRegistryMarks(const KDNUpdateRegistryMarks&) = delete;
  KDNUpdateRegistryMarks& operator=(const KDNUpdateRegistryMarks&) = delete;
  // Undoes what was neither kept nor undone.
  ~KDNUpdateRegistryMarks() { Undo(); }
  // Each records the state before it writes; a product met again keeps its
  // first record.
  HRESULT SetAuxFile(const CATIProduct_var& spIProduct);
  HRESULT SetWasBomNode(const CATIProduct_var& spIProduct, unsigned char bWasBomNode);
  HRESULT SetArchiveContent(const CATIProduct_var& spIProduct, const CATUnicodeString& usArchiveFileName);
  void Set2DCatProduct(const CATIProduct_var& spIProduct);
  // Puts the registry back, last mark first; failures are traced. The
  // record is empty afterwards.
  void Undo();
  // The marks stay as written; the record is empty afterwards.
  void Keep();
  // Whether nothing was marked (or everything marked was kept or undone).
  bool IsEmpty() const { return m_Marks.empty() && m_AuxFileMarks.empty() && !m_b2DCatProductSet; }

 private:
  enum Kind { WAS_BOM_NODE, ARCHIVE_CONTENT };
  struct Mark {
    Kind kind;
    CATIProduct_var spIProduct;
    unsigned char bOldValue;
    CATUnicodeString usOldText;
  };
  bool Recorded(Kind iKind, const CATIProduct_var& spIProduct) const;
  std::vector<Mark> m_Marks;
  // The auxiliary-file marks, one guard a product (the shared guard of the
  // registry's temporary marks).
  std::vector<KDNAuxFileMarkGuard> m_AuxFileMarks;
  bool m_b2DCatProductSet = false;
  bool m_bHad2DCatProduct = false;
  CATIProduct_var m_spOld2DCatProduct;
};

#endif
