#ifndef KDNGenWksCtxInsertCmdHdr_h
#define KDNGenWksCtxInsertCmdHdr_h
// Insert below a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxInsertCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxInsertCmdHdr);
};

#endif
