#ifndef KDNPdmWksCtxCusActionCmdHdr_h
#define KDNPdmWksCtxCusActionCmdHdr_h
// The PDM-window context entry "cus action": starts KDNCusCtxActionCmd with its own copy of the action name; titled
// by its creator.

#include "KDNCmdHdrFamily.h"

class KDNPdmWksCtxCusActionCmdHdr : public KDNCmdHdr {
  KDNDeclareOwningCmdHdr(KDNPdmWksCtxCusActionCmdHdr, CATUnicodeString, CATUnicodeString);
};

#endif
