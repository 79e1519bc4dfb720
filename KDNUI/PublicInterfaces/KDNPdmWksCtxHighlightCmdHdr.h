#ifndef KDNPdmWksCtxHighlightCmdHdr_h
#define KDNPdmWksCtxHighlightCmdHdr_h
// The PDM-window context entry "highlight": starts KDNHighlightCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxHighlightCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxHighlightCmdHdr);
};

#endif
