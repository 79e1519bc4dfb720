#ifndef KDNPdmWksCtxRelateToPartCmdHdr_h
#define KDNPdmWksCtxRelateToPartCmdHdr_h
// The PDM-window context entry "relate to part": starts KDNRelateToPartCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxRelateToPartCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxRelateToPartCmdHdr);
};

#endif
