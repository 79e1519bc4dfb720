#ifndef KDNPdmWksCtxExpandMultiCmdHdr_h
#define KDNPdmWksCtxExpandMultiCmdHdr_h
// The PDM-window context entry "expand multi": starts KDNExpandCmd with its own copy of the relation's expand
// information; titled by its creator.

#include "KDNCmdHdrFamily.h"
#include "KDNExpDlgRelExpandInfo.h"

class KDNPdmWksCtxExpandMultiCmdHdr : public KDNCmdHdr {
  KDNDeclareOwningCmdHdr(KDNPdmWksCtxExpandMultiCmdHdr, CATString, KDNExpDlgRelExpandInfo);
};

#endif
