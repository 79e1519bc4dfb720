#ifndef KDNGenWksCtxUpdateItemCmdHdr_h
#define KDNGenWksCtxUpdateItemCmdHdr_h
// Update of a picked item.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxUpdateItemCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxUpdateItemCmdHdr);
};

#endif
