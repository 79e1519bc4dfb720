#ifndef KDNGenWksCtxDuplicateSupersedeCmdHdr_h
#define KDNGenWksCtxDuplicateSupersedeCmdHdr_h
// Duplicate and supersede of a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxDuplicateSupersedeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxDuplicateSupersedeCmdHdr);

 public:
  // Follows the selected product (rule J of the general workshop).
  void SetAvailability() override;
};

#endif
