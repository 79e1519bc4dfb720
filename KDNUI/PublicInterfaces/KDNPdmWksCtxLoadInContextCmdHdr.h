#ifndef KDNPdmWksCtxLoadInContextCmdHdr_h
#define KDNPdmWksCtxLoadInContextCmdHdr_h
// The PDM-window context entry "load in context": starts KDNLoadInContextCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxLoadInContextCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxLoadInContextCmdHdr);
};

#endif
