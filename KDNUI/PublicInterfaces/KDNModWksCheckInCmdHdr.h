#ifndef KDNModWksCheckInCmdHdr_h
#define KDNModWksCheckInCmdHdr_h
// Check-in (or unclaim) of the part the user works on.

#include "KDNCmdHdrFamily.h"

class KDNModWksCheckInCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksCheckInCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
