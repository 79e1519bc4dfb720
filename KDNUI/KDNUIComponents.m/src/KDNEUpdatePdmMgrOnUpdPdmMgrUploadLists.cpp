// The upload lists: one entry per design table, product node and derived file.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPsnNodesForUpdate(CATListValCATUnicodeString*, CATListValCATUnicodeString*,
                                                              CATListValCATUnicodeString*, CATListValCATUnicodeString*,
                                                              CATListValCATUnicodeString*, CATListValCATUnicodeString*,
                                                              CATListValCATUnicodeString*, CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetDesignTableInfoFromPsnNodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue&,
                                                                    CATListValCATUnicodeString*,
                                                                    CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessDesignTablesForUpdate(
    CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATUnicodeString*,
    CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATUnicodeString*,
    const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData(const KDNPsnNodeForUpdate&, CATUnicodeString*,
                                                                  CATUnicodeString*, CATUnicodeString*,
                                                                  CATUnicodeString*, CATUnicodeString*,
                                                                  CATUnicodeString*, CATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetClientFileTransceiverData(const CATUnicodeString&, const CATUnicodeString&,
                                                                  CATUnicodeString*, CATUnicodeString*,
                                                                  CATUnicodeString*, CATUnicodeString*,
                                                                  CATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetCatiaPartNumberForMultishape(const KDNPsnNodeForUpdate&, const KDNIPdmNode_var&,
                                                                     CATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetCorrespondingCadItemId(const KDNPsnNodeForUpdate&, CATUnicodeString*) {
  return E_NOTIMPL;
}
