// Identifiers and metaclasses of the ObjectModelerBase framework's interfaces.

#include "CATILinkableObject.h"
#include "CATISpecObject.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"

const IID IID_CATILinkableObject = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x02}};
const IID IID_CATISpecObject = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x03}};
const IID IID_CATISpecAttrAccess = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x04}};
const IID IID_CATISpecAttrKey = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x05}};

CATImplementInterface(CATILinkableObject, CATBaseUnknown);
CATImplementInterface(CATISpecObject, CATBaseUnknown);
CATImplementInterface(CATISpecAttrAccess, CATBaseUnknown);
CATImplementInterface(CATISpecAttrKey, CATBaseUnknown);
