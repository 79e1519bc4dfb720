#ifndef KDNGenWksCheckInCmdHdr_h
#define KDNGenWksCheckInCmdHdr_h
// Check-in (or unclaim) of the current window's document.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCheckInCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCheckInCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
