#ifndef KDNPdmWksCtxOpenInNewWndCmdHdr_h
#define KDNPdmWksCtxOpenInNewWndCmdHdr_h
// The PDM-window context entry "open in new wnd": starts KDNOpenInNewWndCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxOpenInNewWndCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxOpenInNewWndCmdHdr);
};

#endif
