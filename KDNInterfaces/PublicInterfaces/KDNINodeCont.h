#ifndef KDNINodeCont_h
#define KDNINodeCont_h
// The common base of the two node-container interfaces KDNIPdmNodeCont and
// KDNIRepNodeCont; it has no operations of its own.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

extern ExportedByKDNInterfaces const IID IID_KDNINodeCont;

class ExportedByKDNInterfaces KDNINodeCont : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(KDNINodeCont, CATBaseUnknown);

#endif
