#ifndef KDNPdmWksCtxCompareStructureCmdHdr_h
#define KDNPdmWksCtxCompareStructureCmdHdr_h
// The PDM-window context entry "compare structure": starts KDNCompareStructureCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCompareStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCompareStructureCmdHdr);
};

#endif
