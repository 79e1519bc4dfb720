#ifndef KDNPdmWksCtxSelectNodesCmdHdr_h
#define KDNPdmWksCtxSelectNodesCmdHdr_h
// The PDM-window context entry "select nodes": starts KDNSelectNodesCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxSelectNodesCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxSelectNodesCmdHdr);
};

#endif
