// The elements of the auxiliary drawing, catalog and CATProcess nodes in
// the synchronise-part request and reply.

#include "CATIDOMElement.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"

HRESULT KDNAuxDrwNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNAuxDrwNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNAuxCatalogNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNAuxCatalogNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNAuxCATProcessNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNAuxCATProcessNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }
