// Validity and necessity checks of a part, and lookups of its product nodes.

#include "KDNPdmNodeForSync.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::IsValidForSync(unsigned char*, CATListValCATUnicodeString*,
                                                CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::CheckWhetherToSetPdmProperties(unsigned char*) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::PsnNodeFileNeedsToBeUploaded(unsigned char*, CATUnicodeString*, CATIProduct_var*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetPsnNodeHavingCatiaPartNumber(const CATUnicodeString&, CATIProduct_var*,
                                                                 KDNPdmNodeForSync**) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::ResetSyncReasonsOnAllPsnNodes(unsigned char) { return E_NOTIMPL; }
