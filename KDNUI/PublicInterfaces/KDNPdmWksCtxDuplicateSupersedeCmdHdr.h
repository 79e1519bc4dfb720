#ifndef KDNPdmWksCtxDuplicateSupersedeCmdHdr_h
#define KDNPdmWksCtxDuplicateSupersedeCmdHdr_h
// The PDM-window context entry "duplicate supersede": starts KDNDuplicateCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDuplicateSupersedeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDuplicateSupersedeCmdHdr);
};

#endif
