#ifndef KDNGenWksCtxCheckInCmdHdr_h
#define KDNGenWksCtxCheckInCmdHdr_h
// Check-in of a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxCheckInCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxCheckInCmdHdr);
};

#endif
