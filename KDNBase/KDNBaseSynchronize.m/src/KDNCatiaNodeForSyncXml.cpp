// The request and reply of the node base, and the part record as the
// synchronisation dialogs set it.

#include "KDNCatiaNodeForSync.h"

#include "CATIDOMElement.h"

HRESULT KDNCatiaNodeForSync::UpdateFromXml(const CATIDOMElement_var&) { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::ToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::UpdatePartPdmNodeClass(const CATUnicodeString&) { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::UpdatePartPdmNodeStatus(const KDNIPdmNode_var&) { return E_NOTIMPL; }
