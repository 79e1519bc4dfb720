#ifndef KDNPdmWksCtxOpenCmdHdr_h
#define KDNPdmWksCtxOpenCmdHdr_h
// The PDM-window context entry "open": starts KDNOpenCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenCmdHdr);
};

#endif
