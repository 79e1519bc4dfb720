// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::AddMissingChildFileNode(const KDNIRepNode_var&) { return E_NOTIMPL; }
