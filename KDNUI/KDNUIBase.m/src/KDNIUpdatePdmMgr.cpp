// Identifier, metaclass and handle of the update-PDM run's interface.

#include "KDNIUpdatePdmMgr.h"

const IID IID_KDNIUpdatePdmMgr = {
    0x4F802856, 0x360F, 0x4BFC, {0xA7, 0xA1, 0x22, 0x4D, 0x53, 0x3B, 0xD2, 0xE4}};

CATImplementInterface(KDNIUpdatePdmMgr, CATBaseUnknown);
CATImplementHandler(KDNIUpdatePdmMgr, CATBaseUnknown);
