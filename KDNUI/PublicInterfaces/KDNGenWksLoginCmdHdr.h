#ifndef KDNGenWksLoginCmdHdr_h
#define KDNGenWksLoginCmdHdr_h
// The login entry: enabled while nobody is logged in and nothing runs.

#include "KDNCmdHdrFamily.h"

class KDNGenWksLoginCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksLoginCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
