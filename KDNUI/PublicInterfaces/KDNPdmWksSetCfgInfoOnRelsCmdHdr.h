#ifndef KDNPdmWksSetCfgInfoOnRelsCmdHdr_h
#define KDNPdmWksSetCfgInfoOnRelsCmdHdr_h
// The PDM-window context entry "set cfg info on rels": starts KDNSetCfgInfoOnRelsCmd with its own copy of the action
// name; titled by its creator.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksSetCfgInfoOnRelsCmdHdr : public KDNCmdHdr {
  KDNDeclareOwningCmdHdr(KDNPdmWksSetCfgInfoOnRelsCmdHdr, CATUnicodeString, CATUnicodeString);
};

#endif
