// The synchronise-part request of a part's state and the reading of the
// server's reply into it.

#include "CATIDOMDocument.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::ToXml(CATUnicodeString*, unsigned char, unsigned char) const { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::WriteXmlToExMap() const { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::UpdateStructureFromXml(const CATIDOMDocument_var&) { return E_NOTIMPL; }
