#ifndef KDNPrdWksCtxGetOriginalGeometryCmdHdr_h
#define KDNPrdWksCtxGetOriginalGeometryCmdHdr_h
// The original geometry of a picked product.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxGetOriginalGeometryCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxGetOriginalGeometryCmdHdr);
};

#endif
