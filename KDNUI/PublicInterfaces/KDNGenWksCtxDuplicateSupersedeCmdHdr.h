#ifndef KDNGenWksCtxDuplicateSupersedeCmdHdr_h
#define KDNGenWksCtxDuplicateSupersedeCmdHdr_h
// Duplicate and supersede of a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxDuplicateSupersedeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxDuplicateSupersedeCmdHdr);
};

#endif
