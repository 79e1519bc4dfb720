#ifndef KDNModWksOpenInArasCmdHdr_h
#define KDNModWksOpenInArasCmdHdr_h
// The current document's PDM object opened in the PDM web client.

#include "KDNCmdHdrFamily.h"

class KDNModWksOpenInArasCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksOpenInArasCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
