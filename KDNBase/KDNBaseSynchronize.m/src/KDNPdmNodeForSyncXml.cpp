// The element of a synchronisation record in the synchronise-part request
// and reply.

#include "KDNPdmNodeForSync.h"

#include "CATIDOMElement.h"
#include "KDNDesignTable.h"

HRESULT KDNPdmNodeForSync::ToXml(CATUnicodeString*, const KDNDesignTable*, const CATUnicodeString&) const {
  return E_NOTIMPL;
}

HRESULT KDNPdmNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }
