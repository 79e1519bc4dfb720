#ifndef KDNPdmWksCtxDuplicateCmdHdr_h
#define KDNPdmWksCtxDuplicateCmdHdr_h
// The PDM-window context entry "duplicate": starts KDNDuplicateCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDuplicateCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDuplicateCmdHdr);
};

#endif
