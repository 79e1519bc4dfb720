#ifndef KDNPdmWksCtxLoadStructureCmdHdr_h
#define KDNPdmWksCtxLoadStructureCmdHdr_h
// The PDM-window context entry "load structure": starts KDNLoadAllStructureCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxLoadStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxLoadStructureCmdHdr);
};

#endif
