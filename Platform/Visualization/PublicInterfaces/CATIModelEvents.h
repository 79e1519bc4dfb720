#ifndef CATIModelEvents_h
#define CATIModelEvents_h
// Sends model events of an object to the visualisation.
//
// Stand-in rule: offered by every component (an extension of the late type
// "CATBaseUnknown"); a CATModify dispatched for an object makes the
// visualisation manager show the representations waiting for that object's
// rebuild (CATVisManager::AttachOnRebuild).

#include "CATMacForIUnknown.h"

class CATNotification;

extern const IID IID_CATIModelEvents;

class CATIModelEvents : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void Dispatch(CATNotification& iNotification) = 0;
};

CATDeclareHandler(CATIModelEvents, CATBaseUnknown);

#endif
