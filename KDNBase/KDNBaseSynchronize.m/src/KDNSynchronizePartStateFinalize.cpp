// Finalising a succeeded transaction: the result carried into CATIA and the
// load registry.

#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::FinalizeTransaction() { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::ProcessAuxNodesAtFinalizeTransaction(CATListPtrKDNCatiaNodeForSync*,
                                                                      const KDNIPdmNode_var&) {
  return E_NOTIMPL;
}
