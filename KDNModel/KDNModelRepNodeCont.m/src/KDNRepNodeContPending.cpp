// Operations of the container that are not built yet (tree updates, window
// refresh, root creation, de-expansion). Each answers E_NOTIMPL and changes
// nothing; each moves to a source file of its own when it is built.

#include "KDNERepNodeContOnRepNodeCont.h"

HRESULT KDNERepNodeContOnRepNodeCont::UpdateKdnWindow(const CATBoolean&, const CATBoolean&) { return E_NOTIMPL; }

HRESULT KDNERepNodeContOnRepNodeCont::UpdateAllRepTrees(const CATBoolean&, const CATBoolean&,
                                                        const CATListValKDNNodeRelationInfo*,
                                                        CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                                                        const CATBoolean&) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTrees(const KDNIPdmNode_var&, const CATListValKDNNodeRelationInfo*,
                                                     const CATBoolean&, CATListValCATBaseUnknown_var*,
                                                     CATListValCATBaseUnknown_var*, const CATBoolean&) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTree(const KDNIRepNode_var&, const CATListValKDNNodeRelationInfo*,
                                                    const CATBoolean&, CATListValCATBaseUnknown_var*,
                                                    CATListValCATBaseUnknown_var*, const CATBoolean&,
                                                    const CATBoolean&, const CATBoolean&, int,
                                                    const KDNIRepNode_var*) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTreeAfterGetFilteredModels(KDNIRepNode_var*, CATBoolean,
                                                                          CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeContOnRepNodeCont::AddAsRepRootNodes(const CATListValCATBaseUnknown_var&, const CATBoolean&,
                                                        const CATBoolean&, CATListValCATBaseUnknown_var*,
                                                        CATListValCATBaseUnknown_var*, int) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeContOnRepNodeCont::DeExpand(KDNIRepNode_var*) { return E_NOTIMPL; }

HRESULT KDNERepNodeContOnRepNodeCont::CreateDefaultRootNode() { return E_NOTIMPL; }
