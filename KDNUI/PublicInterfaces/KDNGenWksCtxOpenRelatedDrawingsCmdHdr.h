#ifndef KDNGenWksCtxOpenRelatedDrawingsCmdHdr_h
#define KDNGenWksCtxOpenRelatedDrawingsCmdHdr_h
// The drawings related to a picked node opened.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxOpenRelatedDrawingsCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxOpenRelatedDrawingsCmdHdr);
};

#endif
