/*
 * Command header whose availability follows the base class, with no override here.
 */
#ifndef KDNGenWksSessionCmdHdr_h
#define KDNGenWksSessionCmdHdr_h
// The session command.

#include "KDNCmdHdrFamily.h"

class KDNGenWksSessionCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksSessionCmdHdr);
};

#endif
