#ifndef KDNPdmWksCtxCheckOutCmdHdr_h
#define KDNPdmWksCtxCheckOutCmdHdr_h
// The PDM-window context entry "check out": starts KDNCheckOutCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCheckOutCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCheckOutCmdHdr);
};

#endif
