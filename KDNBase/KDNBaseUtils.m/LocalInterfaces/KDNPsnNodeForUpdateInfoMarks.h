#ifndef KDNPsnNodeForUpdateInfoMarks_h
#define KDNPsnNodeForUpdateInfoMarks_h
// The load-registry marks one update collection wrote, with what the
// registry held before, so that they can be undone.

#include <vector>

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNAuxFileMarkGuard.h"

class KDNPsnNodeForUpdateInfoMarks {
 public:
  // Each records the state before it writes; a product met again keeps its
  // first record.
  HRESULT SetAuxFile(const CATIProduct_var& spIProduct);
  HRESULT SetWasBomNode(const CATIProduct_var& spIProduct, unsigned char bWasBomNode);
  HRESULT SetArchiveContent(const CATIProduct_var& spIProduct, const CATUnicodeString& usArchiveFileName);
  void Set2DCatProduct(const CATIProduct_var& spIProduct);
  // Puts the registry back, last mark first; failures are traced.
  void Undo();
  void Forget() {
    for (KDNAuxFileMarkGuard& Mark : m_AuxFileMarks) Mark.Keep();
    m_AuxFileMarks.clear();
    m_Marks.clear();
    m_b2DCatProductSet = false;
  }
  // Whether nothing was marked (or everything marked was forgotten).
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

// One document of the walk over linked documents: its links and the next
// one to look at.
class KDNPsnNodeForUpdateInfoLinkFrame {
 public:
  CATListValCATUnicodeString Types;
  CATListValCATUnicodeString Paths;
  int iNext = 1;
};

#endif
