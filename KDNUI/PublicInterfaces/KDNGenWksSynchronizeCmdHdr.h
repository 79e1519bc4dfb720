#ifndef KDNGenWksSynchronizeCmdHdr_h
#define KDNGenWksSynchronizeCmdHdr_h
// Synchronisation of the current window's document with PDM.

#include "KDNCmdHdrFamily.h"

class KDNGenWksSynchronizeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksSynchronizeCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
