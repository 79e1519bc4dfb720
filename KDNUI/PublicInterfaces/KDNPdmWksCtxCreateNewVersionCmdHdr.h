#ifndef KDNPdmWksCtxCreateNewVersionCmdHdr_h
#define KDNPdmWksCtxCreateNewVersionCmdHdr_h
// The PDM-window context entry "create new version": starts KDNReviseCmd with the argument its creator passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCreateNewVersionCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCreateNewVersionCmdHdr);
};

#endif
