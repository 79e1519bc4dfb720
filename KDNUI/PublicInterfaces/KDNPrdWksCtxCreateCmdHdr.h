#ifndef KDNPrdWksCtxCreateCmdHdr_h
#define KDNPrdWksCtxCreateCmdHdr_h
// Creation of a PDM item for a picked product.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxCreateCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxCreateCmdHdr);
};

#endif
