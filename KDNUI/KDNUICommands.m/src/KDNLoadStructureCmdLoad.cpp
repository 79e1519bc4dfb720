// (Placeholder: the structure load is being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::LoadStructure(KDNIRepNode_var&, unsigned char, CATListValCATBaseUnknown_var*,
                                           unsigned char, unsigned char, unsigned char) {
  return E_NOTIMPL;
}
