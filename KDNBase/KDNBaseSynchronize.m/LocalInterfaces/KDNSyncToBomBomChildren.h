#ifndef KDNSyncToBomBomChildren_h
#define KDNSyncToBomBomChildren_h
// The BOM children of an expansion sorted onto the mapping records: every
// record considered by the fetch ends expanded with the relations of the
// answer whose left object is its part and whose right object came back in
// the same answer. Records that share a part key get the same children.

#include <unordered_map>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNExpDlgRelExpandInfo;
class PsnToBom;

class KDNSyncToBomBomChildren {
 public:
  typedef std::unordered_map<CATUnicodeString, std::vector<PsnToBom*>> RecordsByPartKey;

  // Empties and marks expanded each considered record (part key set, part
  // used), then appends each relation of the answer with its right object to
  // the records of its left object's part.
  static HRESULT SortOntoRecords(const std::vector<PsnToBom*>& ConsideredRecords, const RecordsByPartKey& ByPartKey,
                                 const CATListValCATBaseUnknown_var& Relations,
                                 const CATListValCATBaseUnknown_var& Objects);

  // The expansion of the BOM part-structure relation from the parts (left to
  // right, one level), the relation found anew from the session and schema.
  static HRESULT GetBomExpandInfo(KDNExpDlgRelExpandInfo* pExpandInfo);

 private:
  KDNSyncToBomBomChildren() = delete;
};

#endif
