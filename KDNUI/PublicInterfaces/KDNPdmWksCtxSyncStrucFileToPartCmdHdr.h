#ifndef KDNPdmWksCtxSyncStrucFileToPartCmdHdr_h
#define KDNPdmWksCtxSyncStrucFileToPartCmdHdr_h
// The PDM-window context entry "sync struc file to part": starts KDNSyncStrucFileToPartCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxSyncStrucFileToPartCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxSyncStrucFileToPartCmdHdr);
};

#endif
