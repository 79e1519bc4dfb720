#ifndef KDNPdmWksCtxCustomExpandCmdHdr_h
#define KDNPdmWksCtxCustomExpandCmdHdr_h
// The PDM-window context entry "custom expand": starts KDNCustomExpandCmd with the schema's PDM tree.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCustomExpandCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCustomExpandCmdHdr);

 public:
  // Titled, with the schema's PDM tree as the argument (not owned).
  KDNPdmWksCtxCustomExpandCmdHdr(const CATString& iHeaderId, const CATString& iClassName, const CATString& iTitle, void* iArgument);
};

#endif
