// Change detection of the main node: every PDM action its part needs.

#include "KDNMainPsnNodeForSync.h"

HRESULT KDNMainPsnNodeForSync::NeedsPdmUpdate(const unsigned char&, unsigned char* pbNeedsPdmUpdate,
                                              CATListValCATUnicodeString*, unsigned char* pbIgnoredAtUpdate,
                                              unsigned char* pbCreatePdmObjectNeeded, CATUnicodeString*,
                                              CATUnicodeString*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbIgnoredAtUpdate) *pbIgnoredAtUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}
