#ifndef KDNModWksDuplicateDeleteCmdHdr_h
#define KDNModWksDuplicateDeleteCmdHdr_h
// Duplicate and delete of the current document's PDM node.

#include "KDNCmdHdrFamily.h"

class KDNModWksDuplicateDeleteCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksDuplicateDeleteCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
