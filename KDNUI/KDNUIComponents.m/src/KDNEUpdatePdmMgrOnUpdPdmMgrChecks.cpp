// Checks before the update: authoring-tool versions, design tables of read-only
// nodes, linked 3D documents; the versioning and create-part choices.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckAuthoringToolVersionOfFiles(const CATBoolean&, CATBoolean*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedDesignTablesOfReadonlyPsnNodes(CATBoolean*) { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedLinked3DDocs(CATBoolean*) { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CreateNewVersionAtUpdate(CATBoolean) { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CreatePartAtUpdate(CATBoolean) { return E_NOTIMPL; }
