#ifndef KDNPrdWksCtxPdmPropsCmdHdr_h
#define KDNPrdWksCtxPdmPropsCmdHdr_h
// PDM properties of a picked product.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxPdmPropsCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxPdmPropsCmdHdr);
};

#endif
