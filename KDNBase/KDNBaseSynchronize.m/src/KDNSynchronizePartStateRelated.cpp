// The PDM keys of the CATIA-file objects related to a part.

#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::BuildRelatedAndAdditionalPdmNodesForSync() { return E_NOTIMPL; }
