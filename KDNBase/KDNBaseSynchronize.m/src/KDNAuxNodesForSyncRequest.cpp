// The request fragments of the auxiliary drawing, catalog and CATProcess
// nodes, and of one list of design tables.

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNDesignTableMgrForSync.h"

HRESULT KDNAuxDrwNodeForSync::DrwNodeToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNAuxCatalogNodeForSync::CatalogNodeToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNAuxCATProcessNodeForSync::CATProcessNodeToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNDesignTableMgrForSync::DesignTableInfoListToXml(const CATListValKDNDesignTableInfoForSync&,
                                                           const CATUnicodeString&, CATUnicodeString*) const {
  return E_NOTIMPL;
}
