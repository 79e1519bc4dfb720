#ifndef KDNModWksCheckOutCmdHdr_h
#define KDNModWksCheckOutCmdHdr_h
// Check-out (or claim) of the part the user works on.

#include "KDNCmdHdrFamily.h"

class KDNModWksCheckOutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksCheckOutCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
