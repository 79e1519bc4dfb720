#ifndef KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr_h
#define KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr_h
// The PDM-window context entry "unlink and del newest file of bus obj": starts KDNUnlinkAndDelNewestFileOfBusObjCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr);
};

#endif
