#ifndef KDNPdmWksCtxAddTempCmdHdr_h
#define KDNPdmWksCtxAddTempCmdHdr_h
// The PDM-window context entry "add temp": starts KDNAddTempCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxAddTempCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxAddTempCmdHdr);
};

#endif
