#ifndef KDNPdmWksCtxCheckOutAllCmdHdr_h
#define KDNPdmWksCtxCheckOutAllCmdHdr_h
// The PDM-window context entry "check out all": starts KDNCheckOutCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCheckOutAllCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCheckOutAllCmdHdr);
};

#endif
