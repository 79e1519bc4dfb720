#ifndef KDNGenWksCtxReplaceCmdHdr_h
#define KDNGenWksCtxReplaceCmdHdr_h
// Replace of a picked product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxReplaceCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxReplaceCmdHdr);
};

#endif
