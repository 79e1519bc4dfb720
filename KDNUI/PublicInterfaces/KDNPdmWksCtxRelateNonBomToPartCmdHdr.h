#ifndef KDNPdmWksCtxRelateNonBomToPartCmdHdr_h
#define KDNPdmWksCtxRelateNonBomToPartCmdHdr_h
// The PDM-window context entry "relate non bom to part": starts KDNRelateNonBomToPartCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxRelateNonBomToPartCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxRelateNonBomToPartCmdHdr);
};

#endif
