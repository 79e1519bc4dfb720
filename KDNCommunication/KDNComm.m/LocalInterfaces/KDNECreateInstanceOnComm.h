#ifndef KDNECreateInstanceOnComm_h
#define KDNECreateInstanceOnComm_h
// The factory of the late type "KDNComm": CATInstantiateComponent asks it for
// every new communication component.

#include "CATICreateInstance.h"

class KDNECreateInstanceOnComm : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnComm();
  ~KDNECreateInstanceOnComm() override;

  // *oppv: a new KDNComm holding its first reference; E_OUTOFMEMORY when it
  // could not be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
