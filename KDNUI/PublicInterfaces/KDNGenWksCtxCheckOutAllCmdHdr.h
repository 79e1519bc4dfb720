#ifndef KDNGenWksCtxCheckOutAllCmdHdr_h
#define KDNGenWksCtxCheckOutAllCmdHdr_h
// Check-out of the structure below a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxCheckOutAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxCheckOutAllCmdHdr);
};

#endif
