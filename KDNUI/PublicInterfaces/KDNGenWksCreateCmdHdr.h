#ifndef KDNGenWksCreateCmdHdr_h
#define KDNGenWksCreateCmdHdr_h
// Creation of PDM items.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCreateCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCreateCmdHdr);
};

#endif
