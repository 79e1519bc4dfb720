#ifndef KDNRepTreeUtilUniquePdmNodes_h
#define KDNRepTreeUtilUniquePdmNodes_h
// The distinct PDM nodes of a sequence of rep nodes, as the rep tree's
// unique filters answer them: the part nodes first, then the other nodes,
// each group in the order of first occurrence, each PDM node (by PDM key)
// once with the rep node it was first met through. The rep nodes are offered
// one by one, so that a caller walking a tree needs no list of the whole
// sequence.

#include <vector>

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "IUnknown.h"
#include "KDNHashTableCatBaseUnknownValue.h"

class KDNRepTreeUtilUniquePdmNodes {
 public:
  struct Entry {
    CATBaseUnknown_var spPdmNode;
    CATBaseUnknown_var spRepNode;
    bool bObject;  // the PDM node is a PDM object node
  };

  // With bCatiaFilesOnly a rep node whose CATIA file name has no extension or
  // the extension CATProduct is left out. Fails when the element is no rep
  // node, its PDM node cannot be read or the part check fails.
  explicit KDNRepTreeUtilUniquePdmNodes(bool bCatiaFilesOnly);
  ~KDNRepTreeUtilUniquePdmNodes();
  KDNRepTreeUtilUniquePdmNodes(const KDNRepTreeUtilUniquePdmNodes&) = delete;
  KDNRepTreeUtilUniquePdmNodes& operator=(const KDNRepTreeUtilUniquePdmNodes&) = delete;

  HRESULT Offer(const CATBaseUnknown_var& spRepNode);

  // The PDM nodes (and their rep nodes) appended in the filter's order.
  void AppendTo(CATListValCATBaseUnknown_var* pPdmNodes, CATListValCATBaseUnknown_var* pRepNodes) const;
  // The object and relation nodes apart, each in the filter's order; a PDM
  // node that is neither an object nor a relation fails, what came before it
  // staying in the outputs.
  HRESULT AppendSplitTo(CATListValCATBaseUnknown_var* pPdmObjNodes, CATListValCATBaseUnknown_var* pPdmRelNodes,
                        CATListValCATBaseUnknown_var* pObjRepNodes, CATListValCATBaseUnknown_var* pRelRepNodes) const;

 private:
  bool m_bCatiaFilesOnly;
  std::vector<Entry> m_Parts, m_Others;
  // The PDM nodes met so far, by PDM key, one table per group (large size
  // class); they own their entries for the life of the filter.
  CATHashTabKDNHashTableCatBaseUnknownValue m_PartsHt, m_OthersHt;
};

#endif
