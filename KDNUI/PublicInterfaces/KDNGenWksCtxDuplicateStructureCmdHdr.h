#ifndef KDNGenWksCtxDuplicateStructureCmdHdr_h
#define KDNGenWksCtxDuplicateStructureCmdHdr_h
// Duplicate of a picked structure.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxDuplicateStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxDuplicateStructureCmdHdr);
};

#endif
