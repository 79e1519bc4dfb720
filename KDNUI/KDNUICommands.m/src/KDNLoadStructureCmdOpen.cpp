// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::OpenLoadedStructure(LoadData&) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::FinishLoadedStructure(LoadData&) { return E_NOTIMPL; }
