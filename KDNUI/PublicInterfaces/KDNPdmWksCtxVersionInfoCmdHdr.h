#ifndef KDNPdmWksCtxVersionInfoCmdHdr_h
#define KDNPdmWksCtxVersionInfoCmdHdr_h
// The PDM-window context entry "version info": starts KDNVersionInfoCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxVersionInfoCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxVersionInfoCmdHdr);
};

#endif
