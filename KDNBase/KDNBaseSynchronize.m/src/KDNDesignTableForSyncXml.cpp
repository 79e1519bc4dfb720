// The elements of design tables in the synchronise-part request and reply.

#include "CATIDOMElement.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"

HRESULT KDNDesignTableInfoForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNDesignTableInfoForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNDesignTableMgrForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNDesignTableMgrForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }
