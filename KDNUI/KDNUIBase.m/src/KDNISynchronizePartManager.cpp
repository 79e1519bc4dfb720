// Identifier, metaclass and handle of the synchronise-part manager's interface.

#include "KDNISynchronizePartManager.h"

const IID IID_KDNISynchronizePartManager = {
    0xE9AEEA85, 0xEA7C, 0x4364, {0x94, 0x01, 0xBF, 0x0F, 0x1F, 0xFE, 0x47, 0xD6}};

CATImplementInterface(KDNISynchronizePartManager, CATBaseUnknown);
CATImplementHandler(KDNISynchronizePartManager, CATBaseUnknown);
