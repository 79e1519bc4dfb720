// Change detection of a part: whether it needs a PDM update, with the list
// of necessary PDM actions.

#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::NeedsPdmUpdate(unsigned char, unsigned char* pbNeedsPdmUpdate,
                                                CATListValCATUnicodeString*, unsigned char* pbCreatePdmObjectNeeded,
                                                unsigned char) {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::FlexItemInfoCheckIfSyncIsNecessary(unsigned char*) { return E_NOTIMPL; }
