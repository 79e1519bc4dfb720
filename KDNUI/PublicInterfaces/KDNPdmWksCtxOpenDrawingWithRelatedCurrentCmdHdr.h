#ifndef KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr_h
#define KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr_h
// The PDM-window context entry "open drawing with related current": starts KDNOpenCmd with the argument its creator
// passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr);
};

#endif
