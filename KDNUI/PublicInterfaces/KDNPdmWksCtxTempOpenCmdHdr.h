#ifndef KDNPdmWksCtxTempOpenCmdHdr_h
#define KDNPdmWksCtxTempOpenCmdHdr_h
// The PDM-window context entry "temp open": starts KDNTempOpenCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxTempOpenCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxTempOpenCmdHdr);
};

#endif
