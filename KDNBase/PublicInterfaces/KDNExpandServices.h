#ifndef KDNExpandServices_h
#define KDNExpandServices_h
// What relation expansion calls of the PDM windows' trees beyond the graph:
// the growth of a window's tree below tree nodes whose PDM nodes were
// expanded (KDNRepTreeUtil::UpdateKdnNodeAfterExpand and
// UpdateKdnNodesAfterExpand). KDNExpandUtil reaches them through this table
// so that tests can install recording fakes and trees whose growth fails;
// nothing replaces the defaults in a session.
//
// Defaults: the tree updates are KDNRepTreeUtil's (bSingleLevel is their tree
// flag, bFlag1 and bFlag (the multi-node form) list existing children too,
// bFlag2 skips the window refresh).
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "IUnknown.h"

class CATListValCATBaseUnknown_var;
class CATUnicodeString;
class KDNIRepNode_var;

struct KDNExpandServices {
  // Grows the tree below the tree node after its PDM node was expanded along
  // the relation class in the direction, with the relation and object nodes
  // read; the tree nodes made for relations and for objects are appended to
  // the two lists (either may be null). bSingleLevel: one level only.
  HRESULT (*UpdateKdnNodeAfterExpand)(const CATListValCATBaseUnknown_var& PdmRelNodes,
                                      const CATListValCATBaseUnknown_var& PdmObjNodes,
                                      const CATUnicodeString& usRelationClassName,
                                      const CATUnicodeString& usDirection, KDNIRepNode_var* pspIRepNode,
                                      unsigned char bSingleLevel, CATListValCATBaseUnknown_var* pAddedRelRepNodes,
                                      CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char bFlag1,
                                      unsigned char bFlag2);
  // The same for each tree node of the list.
  HRESULT (*UpdateKdnNodesAfterExpand)(const CATListValCATBaseUnknown_var& RepNodes,
                                       const CATListValCATBaseUnknown_var& PdmRelNodes,
                                       const CATListValCATBaseUnknown_var& PdmObjNodes,
                                       const CATUnicodeString& usRelationClassName,
                                       const CATUnicodeString& usDirection, unsigned char bSingleLevel,
                                       CATListValCATBaseUnknown_var* pAddedRelRepNodes,
                                       CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char bFlag);

  // Null restores the defaults. The table is not copied.
  static void Set(const KDNExpandServices* pServices);
  static const KDNExpandServices& Get();
};

#endif
