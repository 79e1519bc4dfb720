#ifndef KDNGenWksCheckOutCmdHdr_h
#define KDNGenWksCheckOutCmdHdr_h
// Check-out (or claim) of the current window's document.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCheckOutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCheckOutCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
