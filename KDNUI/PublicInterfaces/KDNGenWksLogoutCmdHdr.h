#ifndef KDNGenWksLogoutCmdHdr_h
#define KDNGenWksLogoutCmdHdr_h
// Logout.

#include "KDNCmdHdrFamily.h"

class KDNGenWksLogoutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksLogoutCmdHdr);
};

#endif
