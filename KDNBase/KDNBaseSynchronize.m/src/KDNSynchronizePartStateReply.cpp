// Reading node information, referenced files and the transaction status from
// the synchronise-part reply.

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::GetChildNodeInfoFromXml(const CATIDOMElement_var&, const CATUnicodeString&,
                                                         const CATBoolean&, CATListPtrKDNCatiaNodeForSync*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetRefCatiaFileNodeInfoFromXml(const CATIDOMElement_var&,
                                                                CATListValKDNRefCatiaFileNodeForSync*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetTransactionStatusFromXml(const CATIDOMDocument_var&, KDNTransactionStatus*) {
  return E_NOTIMPL;
}
