#ifndef KDNGenWksCtxUseBomPosFor2DPrdCmdHdr_h
#define KDNGenWksCtxUseBomPosFor2DPrdCmdHdr_h
// BOM positions used for a 2D product.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxUseBomPosFor2DPrdCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxUseBomPosFor2DPrdCmdHdr);

 public:
  // Follows the selected product (rule J of the general workshop).
  void SetAvailability() override;
};

#endif
