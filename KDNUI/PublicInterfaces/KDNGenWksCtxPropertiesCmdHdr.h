#ifndef KDNGenWksCtxPropertiesCmdHdr_h
#define KDNGenWksCtxPropertiesCmdHdr_h
// PDM properties of a picked node.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxPropertiesCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxPropertiesCmdHdr);
};

#endif
