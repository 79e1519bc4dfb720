#ifndef KDNGenWksCtxDuplicateCmdHdr_h
#define KDNGenWksCtxDuplicateCmdHdr_h
// Duplicate of a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxDuplicateCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxDuplicateCmdHdr);
};

#endif
