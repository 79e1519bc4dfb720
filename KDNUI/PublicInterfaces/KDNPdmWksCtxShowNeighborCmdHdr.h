#ifndef KDNPdmWksCtxShowNeighborCmdHdr_h
#define KDNPdmWksCtxShowNeighborCmdHdr_h
// The PDM-window context entry "show neighbor": starts KDNShowNeighborCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxShowNeighborCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxShowNeighborCmdHdr);
};

#endif
