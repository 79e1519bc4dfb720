#ifndef KDNPdmWksCtxDuplicateStructureCmdHdr_h
#define KDNPdmWksCtxDuplicateStructureCmdHdr_h
// The PDM-window context entry "duplicate structure": starts KDNDuplicateCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDuplicateStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDuplicateStructureCmdHdr);
};

#endif
