#ifndef KDNGenWksCheckOutAllCmdHdr_h
#define KDNGenWksCheckOutAllCmdHdr_h
// Check-out of the whole product structure of the current product window.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCheckOutAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCheckOutAllCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
