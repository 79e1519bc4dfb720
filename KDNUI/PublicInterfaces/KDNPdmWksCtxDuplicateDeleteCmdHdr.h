#ifndef KDNPdmWksCtxDuplicateDeleteCmdHdr_h
#define KDNPdmWksCtxDuplicateDeleteCmdHdr_h
// The PDM-window context entry "duplicate delete": starts KDNDuplicateCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDuplicateDeleteCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDuplicateDeleteCmdHdr);
};

#endif
