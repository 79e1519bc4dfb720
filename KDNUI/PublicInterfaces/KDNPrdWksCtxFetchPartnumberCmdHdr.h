#ifndef KDNPrdWksCtxFetchPartnumberCmdHdr_h
#define KDNPrdWksCtxFetchPartnumberCmdHdr_h
// The part number of a picked product fetched from PDM.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxFetchPartnumberCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxFetchPartnumberCmdHdr);
};

#endif
