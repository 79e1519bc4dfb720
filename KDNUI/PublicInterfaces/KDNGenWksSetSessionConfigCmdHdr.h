/*
 * Command header that adds only the macro's declarations and keeps the inherited SetAvailability.
 */
#ifndef KDNGenWksSetSessionConfigCmdHdr_h
#define KDNGenWksSetSessionConfigCmdHdr_h
// The session's configuration.

#include "KDNCmdHdrFamily.h"

class KDNGenWksSetSessionConfigCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksSetSessionConfigCmdHdr);
};

#endif
