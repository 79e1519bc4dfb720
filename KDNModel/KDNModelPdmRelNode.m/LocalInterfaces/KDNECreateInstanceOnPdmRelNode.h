#ifndef KDNECreateInstanceOnPdmRelNode_h
#define KDNECreateInstanceOnPdmRelNode_h
// The factory of the late type "KDNPdmRelNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnPdmRelNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnPdmRelNode();
  ~KDNECreateInstanceOnPdmRelNode() override;
  // A new KDNPdmRelNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
