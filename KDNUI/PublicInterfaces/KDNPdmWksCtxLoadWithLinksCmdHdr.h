#ifndef KDNPdmWksCtxLoadWithLinksCmdHdr_h
#define KDNPdmWksCtxLoadWithLinksCmdHdr_h
// The PDM-window context entry "load with links": starts KDNLoadAllStructureCmd with the argument its creator
// passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxLoadWithLinksCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxLoadWithLinksCmdHdr);
};

#endif
