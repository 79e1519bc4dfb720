// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::RefreshPartToFileRepNodes(KDNIKdnFrmWindow_var&, KDNIRepNode_var&,
                                                       CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::RemoveLinksForRootPartNumberIfNecessary(CATUnicodeString&, unsigned char, unsigned char) {
  return E_NOTIMPL;
}
