#ifndef KDNPdmWksCtxReviseCmdHdr_h
#define KDNPdmWksCtxReviseCmdHdr_h
// The PDM-window context entry "revise": starts KDNReviseCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxReviseCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxReviseCmdHdr);
};

#endif
