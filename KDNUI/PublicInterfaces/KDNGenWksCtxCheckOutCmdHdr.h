#ifndef KDNGenWksCtxCheckOutCmdHdr_h
#define KDNGenWksCtxCheckOutCmdHdr_h
// Check-out of a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxCheckOutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxCheckOutCmdHdr);
};

#endif
