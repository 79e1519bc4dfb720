// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::GetNeededCatiaFileRepNodes(const KDNIRepNode_var&, const KDNIKdnFrmWindow_var&,
                                                        unsigned char, unsigned char, CATListValCATBaseUnknown_var*,
                                                        CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                                                        CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::GetNeededCatiaFileNodes(const KDNIRepNode_var&, const KDNIKdnFrmWindow_var&, unsigned char,
                                                     unsigned char, CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}
