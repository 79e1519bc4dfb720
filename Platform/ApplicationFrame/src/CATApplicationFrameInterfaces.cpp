// Identifiers and metaclasses of the ApplicationFrame framework's interfaces.

#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATIRedrawEvent.h"

// Defines the identifiers of three interfaces and declares each one as derived directly from
// CATBaseUnknown.
const IID IID_CATIEditor = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x01}};

const IID IID_CATIIniInteractiveSession = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x53, 0x01}};
// Differs from the identifier above only in its last byte, and that byte alone keeps the two
// interfaces distinct.
const IID IID_CATIRedrawEvent = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x53, 0x02}};

CATImplementInterface(CATIEditor, CATBaseUnknown);
CATImplementInterface(CATIIniInteractiveSession, CATBaseUnknown);
CATImplementInterface(CATIRedrawEvent, CATBaseUnknown);
