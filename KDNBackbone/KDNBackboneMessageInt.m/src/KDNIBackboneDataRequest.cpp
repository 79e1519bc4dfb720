// The identifiers of the backbone bridge's interfaces.

#include "KDNIBackboneDataRequest.h"
#include "KDNIBackboneReceiverInt.h"
#include "KDNIBackboneUtil.h"
#include "KDNIModComm.h"

const IID IID_KDNIBackboneDataRequest = {0xf7a36d68, 0xed2b, 0x4f12, {0x8c, 0x1c, 0xf9, 0x61, 0x1b, 0x4e, 0xde, 0x75}};
const IID IID_KDNIBackboneReceiverInt = {0x487c4114, 0x1838, 0x484f, {0xab, 0x92, 0x96, 0x22, 0x36, 0x51, 0x80, 0xbd}};
const IID IID_KDNIBackboneUtil = {0xd7afa1aa, 0x3db9, 0x4409, {0x96, 0xad, 0xb9, 0xe8, 0xd1, 0x70, 0xdc, 0x2b}};
const IID IID_KDNIModComm = {0x6324e601, 0x50b8, 0x4ae1, {0xa2, 0x47, 0xed, 0xfe, 0x0e, 0x46, 0xf2, 0xe1}};

CATImplementInterface(KDNIBackboneDataRequest, CATBaseUnknown);
CATImplementInterface(KDNIBackboneReceiverInt, CATBaseUnknown);
CATImplementInterface(KDNIBackboneUtil, CATBaseUnknown);
CATImplementInterface(KDNIModComm, CATBaseUnknown);
