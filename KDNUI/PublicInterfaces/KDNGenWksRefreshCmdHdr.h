#ifndef KDNGenWksRefreshCmdHdr_h
#define KDNGenWksRefreshCmdHdr_h
// Refresh of the current window's PDM information.

#include "KDNCmdHdrFamily.h"

class KDNGenWksRefreshCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksRefreshCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
