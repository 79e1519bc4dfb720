// Change detection of the nodes: the base's and the child product node's
// answer, the modification test and the design-table test.

#include "KDNCatiaNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNCatiaNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                            unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}

HRESULT KDNCatiaNodeForSync::IsModifiedInKdnSession(unsigned char*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::DesignTableNeedsPdmUpdate(CATListValCATUnicodeString*, unsigned char*) const {
  return E_NOTIMPL;
}

HRESULT KDNChildPsnNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                               unsigned char* pbCreatePdmObjectNeeded,
                                               KDNSynchronizePartState*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}
