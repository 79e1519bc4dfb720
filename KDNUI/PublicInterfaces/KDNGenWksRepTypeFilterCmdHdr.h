/*
 * Command header with its own SetAvailability, which runs in place of the inherited one.
 */
#ifndef KDNGenWksRepTypeFilterCmdHdr_h
#define KDNGenWksRepTypeFilterCmdHdr_h
// The representation-type filter.

#include "KDNCmdHdrFamily.h"

class KDNGenWksRepTypeFilterCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksRepTypeFilterCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
