// The element of a referenced CATIA file in the synchronise-part request and
// reply.

#include "CATIDOMElement.h"
#include "KDNRefCatiaFileNodeForSync.h"

HRESULT KDNRefCatiaFileNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNRefCatiaFileNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }
