#ifndef KDNPrdWksCtxMultishapeCmdHdr_h
#define KDNPrdWksCtxMultishapeCmdHdr_h
// The multishape dialog for a picked part.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxMultishapeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxMultishapeCmdHdr);
};

#endif
