#ifndef KDNPdmWksCtxOpenCatalogCmdHdr_h
#define KDNPdmWksCtxOpenCatalogCmdHdr_h
// The PDM-window context entry "open catalog": starts KDNOpenCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenCatalogCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenCatalogCmdHdr);
};

#endif
