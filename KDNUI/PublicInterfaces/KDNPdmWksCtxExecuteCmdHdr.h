#ifndef KDNPdmWksCtxExecuteCmdHdr_h
#define KDNPdmWksCtxExecuteCmdHdr_h
// The PDM-window context entry "execute": starts KDNExecuteCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxExecuteCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxExecuteCmdHdr);
};

#endif
