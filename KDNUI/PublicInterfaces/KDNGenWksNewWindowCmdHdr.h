#ifndef KDNGenWksNewWindowCmdHdr_h
#define KDNGenWksNewWindowCmdHdr_h
// A new PDM window.

#include "KDNCmdHdrFamily.h"

class KDNGenWksNewWindowCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksNewWindowCmdHdr);
};

#endif
