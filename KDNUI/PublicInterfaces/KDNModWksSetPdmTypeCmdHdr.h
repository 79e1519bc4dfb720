#ifndef KDNModWksSetPdmTypeCmdHdr_h
#define KDNModWksSetPdmTypeCmdHdr_h
// The PDM type of a document that PDM does not know yet.

#include "KDNCmdHdrFamily.h"

class KDNModWksSetPdmTypeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksSetPdmTypeCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
