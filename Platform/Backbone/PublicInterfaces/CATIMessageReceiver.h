#ifndef CATIMessageReceiver_h
#define CATIMessageReceiver_h
// The handler a receiving application associates with the bus for a message
// class; the bus calls it from the session's loop for every such message.

#include "CATMacForIUnknown.h"

class CATICommMsg;

extern const IID IID_CATIMessageReceiver;

class CATIMessageReceiver : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void HandleMessage(CATICommMsg* iMessage) = 0;
};

CATDeclareHandler(CATIMessageReceiver, CATBaseUnknown);

#endif
