#ifndef KDNPdmWksCtxPromoteCmdHdr_h
#define KDNPdmWksCtxPromoteCmdHdr_h
// The PDM-window context entry "promote": starts KDNPromoteCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxPromoteCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxPromoteCmdHdr);
};

#endif
