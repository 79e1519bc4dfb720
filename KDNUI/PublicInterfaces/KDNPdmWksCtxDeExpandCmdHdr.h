#ifndef KDNPdmWksCtxDeExpandCmdHdr_h
#define KDNPdmWksCtxDeExpandCmdHdr_h
// The PDM-window context entry "de expand": starts KDNDeExpandCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDeExpandCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDeExpandCmdHdr);
};

#endif
