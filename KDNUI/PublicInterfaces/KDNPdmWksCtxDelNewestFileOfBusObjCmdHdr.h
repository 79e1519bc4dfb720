#ifndef KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr_h
#define KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr_h
// The PDM-window context entry "del newest file of bus obj": starts KDNDelNewestFileOfBusObjCmd.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr);
};

#endif
