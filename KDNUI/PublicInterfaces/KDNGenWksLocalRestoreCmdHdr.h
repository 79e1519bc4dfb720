#ifndef KDNGenWksLocalRestoreCmdHdr_h
#define KDNGenWksLocalRestoreCmdHdr_h
// Restore of the locally saved session.

#include "KDNCmdHdrFamily.h"

class KDNGenWksLocalRestoreCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksLocalRestoreCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
