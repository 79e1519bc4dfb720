#ifndef KDNModWksCheckCadLinksCmdHdr_h
#define KDNModWksCheckCadLinksCmdHdr_h
// The CAD links of the part the user works on checked.

#include "KDNCmdHdrFamily.h"

class KDNModWksCheckCadLinksCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksCheckCadLinksCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
