#ifndef KDNIBackboneReceiverInt_h
#define KDNIBackboneReceiverInt_h
// The backbone receiver of the session (late type "KDNBackboneReceiver"):
// Create declares the application "KDNBackboneReceiver" on the bus and takes
// every "KDNBackboneMessage" addressed to it from then on.

#include "CATMacForIUnknown.h"

extern const IID IID_KDNIBackboneReceiverInt;

class KDNIBackboneReceiverInt : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Create() = 0;
};

CATDeclareHandler(KDNIBackboneReceiverInt, CATBaseUnknown);

#endif
