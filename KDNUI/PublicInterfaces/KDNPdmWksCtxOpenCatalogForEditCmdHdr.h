#ifndef KDNPdmWksCtxOpenCatalogForEditCmdHdr_h
#define KDNPdmWksCtxOpenCatalogForEditCmdHdr_h
// The PDM-window context entry "open catalog for edit": starts KDNOpenCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenCatalogForEditCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenCatalogForEditCmdHdr);
};

#endif
