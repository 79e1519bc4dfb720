#ifndef KDNRepTreeUtilRelNames_h
#define KDNRepTreeUtilRelNames_h
// The CATIA instance names PDM records for the structure relation a rep node
// shows, as the rep tree's instance-name checks read them.

#include "CATListOfCATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIRepNode.h"

// Fails when the rep node or its PDM node cannot be read. Names that cannot
// be read are traced and leave the list empty: the relation names nothing.
HRESULT KDNRepTreeUtilRelationInstanceNames(const KDNIRepNode_var& spIRepNode, CATListValCATUnicodeString* pNames);

#endif
