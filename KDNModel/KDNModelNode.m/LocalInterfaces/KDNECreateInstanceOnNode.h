#ifndef KDNECreateInstanceOnNode_h
#define KDNECreateInstanceOnNode_h
// The factory of the late type "KDNNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnNode();
  ~KDNECreateInstanceOnNode() override;
  // A new KDNNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
