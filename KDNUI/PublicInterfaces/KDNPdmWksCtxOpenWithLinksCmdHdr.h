#ifndef KDNPdmWksCtxOpenWithLinksCmdHdr_h
#define KDNPdmWksCtxOpenWithLinksCmdHdr_h
// The PDM-window context entry "open with links": starts KDNOpenCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenWithLinksCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenWithLinksCmdHdr);
};

#endif
