/*
 * Command header that declares no SetAvailability, so the inherited one applies.
 */
#ifndef KDNGenWksQueryCmdHdr_h
#define KDNGenWksQueryCmdHdr_h
// The query dialog.

#include "KDNCmdHdrFamily.h"

class KDNGenWksQueryCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksQueryCmdHdr);
};

#endif
