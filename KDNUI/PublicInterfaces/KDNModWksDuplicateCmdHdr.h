#ifndef KDNModWksDuplicateCmdHdr_h
#define KDNModWksDuplicateCmdHdr_h
// Duplicate of the current document's PDM node.

#include "KDNCmdHdrFamily.h"

class KDNModWksDuplicateCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksDuplicateCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
