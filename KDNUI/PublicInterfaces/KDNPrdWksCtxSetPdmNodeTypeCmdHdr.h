#ifndef KDNPrdWksCtxSetPdmNodeTypeCmdHdr_h
#define KDNPrdWksCtxSetPdmNodeTypeCmdHdr_h
// One PDM node type (and state) set on a picked product; one header per type and state.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxSetPdmNodeTypeCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxSetPdmNodeTypeCmdHdr);

 public:
  // The form with a title: the node type's display name.
  KDNPrdWksCtxSetPdmNodeTypeCmdHdr(const CATString& iHeaderId, const CATString& iClassName,
                                   const CATUnicodeString& iTitle, void* iArgument);
};

#endif
