// Collecting the CATIA files a part consists of.

#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::GetRefCatiaFileNodeList(CATListValKDNRefCatiaFileNodeForSync*) { return E_NOTIMPL; }
