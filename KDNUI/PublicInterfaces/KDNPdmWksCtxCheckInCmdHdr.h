#ifndef KDNPdmWksCtxCheckInCmdHdr_h
#define KDNPdmWksCtxCheckInCmdHdr_h
// The PDM-window context entry "check in": starts KDNCheckInCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCheckInCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCheckInCmdHdr);
};

#endif
