#ifndef KDNGenWksCtxUseBomPosFor2DPrdCmdHdr_h
#define KDNGenWksCtxUseBomPosFor2DPrdCmdHdr_h
// BOM positions used for a 2D product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxUseBomPosFor2DPrdCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxUseBomPosFor2DPrdCmdHdr);
};

#endif
