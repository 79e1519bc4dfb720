#ifndef KDNPdmWksCtxUpdateSubCmpRelsCmdHdr_h
#define KDNPdmWksCtxUpdateSubCmpRelsCmdHdr_h
// The PDM-window context entry "update sub cmp rels": starts KDNUpdateSubCmpRelsCmd with the argument its creator
// passes.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxUpdateSubCmpRelsCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxUpdateSubCmpRelsCmdHdr);
};

#endif
