#ifndef KDNGenWksCtxSetSyncInfoToNodeCmdHdr_h
#define KDNGenWksCtxSetSyncInfoToNodeCmdHdr_h
// Synchronisation information set on a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxSetSyncInfoToNodeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxSetSyncInfoToNodeCmdHdr);
};

#endif
