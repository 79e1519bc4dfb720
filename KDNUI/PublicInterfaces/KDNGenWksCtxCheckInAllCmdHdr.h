#ifndef KDNGenWksCtxCheckInAllCmdHdr_h
#define KDNGenWksCtxCheckInAllCmdHdr_h
// Check-in of the structure below a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxCheckInAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxCheckInAllCmdHdr);
};

#endif
