#ifndef KDNGenWksCtxHighlightCmdHdr_h
#define KDNGenWksCtxHighlightCmdHdr_h
// Highlight of a picked product's PDM nodes.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxHighlightCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxHighlightCmdHdr);
};

#endif
