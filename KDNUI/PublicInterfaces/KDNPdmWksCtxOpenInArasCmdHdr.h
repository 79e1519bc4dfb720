#ifndef KDNPdmWksCtxOpenInArasCmdHdr_h
#define KDNPdmWksCtxOpenInArasCmdHdr_h
// The PDM-window context entry "open in aras": starts KDNOpenInArasCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenInArasCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenInArasCmdHdr);
};

#endif
