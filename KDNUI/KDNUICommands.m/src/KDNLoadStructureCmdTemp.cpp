// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::IdentifyNeededTempFiles(KDNIRepNode_var) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::LoadAllObjectsToKDN(const KDNIRepNode_var&, const CATListValCATBaseUnknown_var&,
                                                 const CATListValCATBaseUnknown_var&) {
  return E_NOTIMPL;
}
