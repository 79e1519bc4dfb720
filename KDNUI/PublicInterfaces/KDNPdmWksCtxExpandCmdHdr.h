#ifndef KDNPdmWksCtxExpandCmdHdr_h
#define KDNPdmWksCtxExpandCmdHdr_h
// The PDM-window context entry "expand": starts KDNExpandCmd with its own copy of the relation's expand information;
// titled by its creator.

#include "KDNCmdHdrFamily.h"
#include "KDNExpDlgRelExpandInfo.h"

class KDNPdmWksCtxExpandCmdHdr : public KDNCmdHdr {
  KDNDeclareOwningCmdHdr(KDNPdmWksCtxExpandCmdHdr, CATString, KDNExpDlgRelExpandInfo);
};

#endif
