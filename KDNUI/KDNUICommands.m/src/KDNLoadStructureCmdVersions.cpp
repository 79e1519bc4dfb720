// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::CheckCatiaFileVersions(const CATListValCATBaseUnknown_var&, const KDNIPdmNode_var&,
                                                    unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::CheckForMultipleVersionsInStructure(CATListValCATBaseUnknown_var,
                                                                 CATListValCATBaseUnknown_var*, KDNIPdmObjNode_var*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::CheckForPdmFileNodesLoadedInSession(CATListValCATBaseUnknown_var,
                                                                 CATListValCATBaseUnknown_var*,
                                                                 CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}
