#ifndef KDNECreateInstanceOnPdmNode_h
#define KDNECreateInstanceOnPdmNode_h
// The factory of the late type "KDNPdmNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnPdmNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnPdmNode();
  ~KDNECreateInstanceOnPdmNode() override;
  // A new KDNPdmNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
