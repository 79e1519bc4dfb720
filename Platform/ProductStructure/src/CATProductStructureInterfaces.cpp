// Identifiers and metaclasses of the ProductStructure framework's interfaces.

#include "CATIPrdProperties.h"
#include "CATIProduct.h"

// Gives each interface its own identifier, since a query tells interfaces apart by that value
// alone, and declares both metaclasses with CATBaseUnknown as base.
const IID IID_CATIProduct = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x06}};

const IID IID_CATIPrdProperties = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x52, 0x01}};

CATImplementInterface(CATIProduct, CATBaseUnknown);
CATImplementInterface(CATIPrdProperties, CATBaseUnknown);
