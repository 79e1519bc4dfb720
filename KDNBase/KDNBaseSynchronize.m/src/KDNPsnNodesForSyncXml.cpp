// The elements of the main and the child product nodes in the
// synchronise-part request and reply.

#include "CATIDOMElement.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNMainPsnNodeForSync.h"

HRESULT KDNMainPsnNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNMainPsnNodeForSync::UpdateFromXml(const CATIDOMElement_var&, CATUnicodeString*) { return E_NOTIMPL; }

HRESULT KDNChildPsnNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNChildPsnNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }
