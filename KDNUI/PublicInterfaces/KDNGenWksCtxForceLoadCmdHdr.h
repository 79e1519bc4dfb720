#ifndef KDNGenWksCtxForceLoadCmdHdr_h
#define KDNGenWksCtxForceLoadCmdHdr_h
// Forced load of a picked part.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxForceLoadCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxForceLoadCmdHdr);
};

#endif
