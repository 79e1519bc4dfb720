#ifndef KDNISynchronizePartManager_h
#define KDNISynchronizePartManager_h
// The synchronise-part manager as the update run, the update request record,
// the dialogs and the update utilities see it: one run of the part
// synchronisation that precedes the upload of an update PDM. Implemented on
// the late type KDNSyncPartMgr; the operations are declared together with
// that implementation.

#include "CATMacForIUnknown.h"
#include "IUnknown.h"

extern const IID IID_KDNISynchronizePartManager;

class KDNISynchronizePartManager : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(KDNISynchronizePartManager, CATBaseUnknown);

#endif
