// Processing the child product nodes of a part's main product.

#include "KDNIPsnNode.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::ProcessChildPsnNodes(const KDNIPsnNode_var&, KDNBomType,
                                                      CATListPtrKDNCatiaNodeForSync*,
                                                      const CATListValCATUnicodeString&, unsigned char) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::ReProcessChildPsnNodes(const KDNIPsnNode_var&, unsigned char) { return E_NOTIMPL; }
