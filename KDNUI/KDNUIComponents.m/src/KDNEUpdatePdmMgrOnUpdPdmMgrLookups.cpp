// Update-node look-ups and the checkpoints of the update process check.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdateNodeForPdmKey(const CATUnicodeString&, KDNPsnNodeForUpdate*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPsnNodeForSync(const KDNPsnNodeForUpdate&, KDNPsnNodeForUpdate*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::HashtableContainsNonStandardParts(CATHashTabKDNHashTablePsnNodeForUpdateValue*,
                                                                       CATBoolean*, CATBoolean) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformCheckIfActivated(const CATUnicodeString&) { return E_NOTIMPL; }
