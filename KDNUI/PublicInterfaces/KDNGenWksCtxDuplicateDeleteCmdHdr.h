#ifndef KDNGenWksCtxDuplicateDeleteCmdHdr_h
#define KDNGenWksCtxDuplicateDeleteCmdHdr_h
// Duplicate and delete of a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxDuplicateDeleteCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxDuplicateDeleteCmdHdr);
};

#endif
