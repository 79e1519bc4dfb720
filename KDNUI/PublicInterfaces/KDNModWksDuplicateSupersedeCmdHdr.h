#ifndef KDNModWksDuplicateSupersedeCmdHdr_h
#define KDNModWksDuplicateSupersedeCmdHdr_h
// Duplicate and supersede of the current document's PDM node.

#include "KDNCmdHdrFamily.h"

class KDNModWksDuplicateSupersedeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksDuplicateSupersedeCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
