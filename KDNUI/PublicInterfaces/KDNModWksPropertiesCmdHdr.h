#ifndef KDNModWksPropertiesCmdHdr_h
#define KDNModWksPropertiesCmdHdr_h
// The PDM properties of the current part, product or drawing.

#include "KDNCmdHdrFamily.h"

class KDNModWksPropertiesCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksPropertiesCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
