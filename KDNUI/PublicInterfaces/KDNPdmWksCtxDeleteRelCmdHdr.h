#ifndef KDNPdmWksCtxDeleteRelCmdHdr_h
#define KDNPdmWksCtxDeleteRelCmdHdr_h
// The PDM-window context entry "delete rel": starts KDNDeleteRelationCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDeleteRelCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDeleteRelCmdHdr);
};

#endif
