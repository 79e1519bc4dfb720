#ifndef KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr_h
#define KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr_h
// The PDM-window context entry "open drawing with related": starts KDNOpenCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr);
};

#endif
