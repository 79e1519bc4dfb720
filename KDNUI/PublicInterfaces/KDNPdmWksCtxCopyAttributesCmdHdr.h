#ifndef KDNPdmWksCtxCopyAttributesCmdHdr_h
#define KDNPdmWksCtxCopyAttributesCmdHdr_h
// The PDM-window context entry "copy attributes": starts KDNCopyAttributesCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCopyAttributesCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxCopyAttributesCmdHdr);
};

#endif
