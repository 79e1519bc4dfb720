#ifndef KDNGenWksCtxOpenInArasCmdHdr_h
#define KDNGenWksCtxOpenInArasCmdHdr_h
// A picked node opened in the PDM web client.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxOpenInArasCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxOpenInArasCmdHdr);
};

#endif
