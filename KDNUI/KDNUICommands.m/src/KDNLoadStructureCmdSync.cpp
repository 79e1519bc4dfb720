// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::SynchronizePsnTree(KDNIRepNode_var*, CATIEditor_var*, const unsigned char&,
                                                CATIProduct_var) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::CheckIfFileNameHasBeenChangedByCATIA(CATIProduct_var&, unsigned char*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::AddMessageInvalidFileNameHasBeenChangedToInfoListDialog(CATIProduct_var&) {
  return E_NOTIMPL;
}
