// What relation expansion calls of the PDM windows' trees: the table and its
// defaults.

#include "KDNExpandServices.h"

#include "KDNRepTreeUtil.h"
#include "CATListValCATBaseUnknown_var.h"

namespace {

// The tree refresh after an expand; the table passes the relation nodes
// first.
HRESULT ExpandTreeUpdate(const CATListValCATBaseUnknown_var& PdmRelNodes,
                         const CATListValCATBaseUnknown_var& PdmObjNodes, const CATUnicodeString& usRelationName,
                         const CATUnicodeString& usDirection, KDNIRepNode_var* pspIRepNode, unsigned char bTreeFlag,
                         CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes,
                         unsigned char bListExistingChildren, unsigned char bSkipWindowUpdate) {
  CATListValCATBaseUnknown_var ObjNodes(PdmObjNodes), RelNodes(PdmRelNodes);
  return KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, usRelationName, usDirection, pspIRepNode,
                                                  bTreeFlag, pNewRelRepNodes, pNewObjRepNodes, bListExistingChildren,
                                                  bSkipWindowUpdate);
}

HRESULT ExpandTreesUpdate(const CATListValCATBaseUnknown_var& RepNodes, const CATListValCATBaseUnknown_var& PdmRelNodes,
                          const CATListValCATBaseUnknown_var& PdmObjNodes, const CATUnicodeString& usRelationName,
                          const CATUnicodeString& usDirection, unsigned char bTreeFlag,
                          CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes,
                          unsigned char bListExistingChildren) {
  CATListValCATBaseUnknown_var ObjNodes(PdmObjNodes), RelNodes(PdmRelNodes), TreeNodes(RepNodes);
  return KDNRepTreeUtil::UpdateKdnNodesAfterExpand(ObjNodes, RelNodes, usRelationName, usDirection, TreeNodes,
                                                   bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                                                   bListExistingChildren);
}

const KDNExpandServices kExpandDefaultServices = {&ExpandTreeUpdate, &ExpandTreesUpdate};

const KDNExpandServices* s_pExpandServices = &kExpandDefaultServices;

}  // namespace

void KDNExpandServices::Set(const KDNExpandServices* pServices) {
  s_pExpandServices = pServices ? pServices : &kExpandDefaultServices;
}

const KDNExpandServices& KDNExpandServices::Get() { return *s_pExpandServices; }
