#ifndef KDNPdmWksCtxUpdateParentCmpRelCmdHdr_h
#define KDNPdmWksCtxUpdateParentCmpRelCmdHdr_h
// The PDM-window context entry "update parent cmp rel": starts KDNUpdateSubCmpRelsCmd with the argument its creator
// passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxUpdateParentCmpRelCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxUpdateParentCmpRelCmdHdr);
};

#endif
