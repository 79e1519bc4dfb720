#ifndef KDNPdmWksCtxCheckInAllCmdHdr_h
#define KDNPdmWksCtxCheckInAllCmdHdr_h
// The PDM-window context entry "check in all": starts KDNCheckInCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCheckInAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCheckInAllCmdHdr);
};

#endif
