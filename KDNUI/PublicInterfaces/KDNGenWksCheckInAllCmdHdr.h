#ifndef KDNGenWksCheckInAllCmdHdr_h
#define KDNGenWksCheckInAllCmdHdr_h
// Check-in of the whole product structure of the current product window.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCheckInAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCheckInAllCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
