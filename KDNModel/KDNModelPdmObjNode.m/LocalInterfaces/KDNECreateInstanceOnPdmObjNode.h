#ifndef KDNECreateInstanceOnPdmObjNode_h
#define KDNECreateInstanceOnPdmObjNode_h
// The factory of the late type "KDNPdmObjNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnPdmObjNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnPdmObjNode();
  ~KDNECreateInstanceOnPdmObjNode() override;
  // A new KDNPdmObjNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
