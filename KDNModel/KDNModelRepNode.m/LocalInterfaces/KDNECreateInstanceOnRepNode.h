#ifndef KDNECreateInstanceOnRepNode_h
#define KDNECreateInstanceOnRepNode_h
// The factory of the late type "KDNRepNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnRepNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnRepNode();
  ~KDNECreateInstanceOnRepNode() override;
  // A new KDNRepNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
