#ifndef KDNGenWksAboutCmdHdr_h
#define KDNGenWksAboutCmdHdr_h
// The about entry: enabled while nothing runs, logged in or not.

#include "KDNCmdHdrFamily.h"

class KDNGenWksAboutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksAboutCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
