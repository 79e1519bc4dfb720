// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::LoadDrawingsRelatedToPart(unsigned char*) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::GetNonBomChildStructureNodesRecursively(const KDNIPdmObjNode_var&,
                                                                     CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::Get2DCatProductRelatedFiles(const CATListValCATBaseUnknown_var&,
                                                         CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}
