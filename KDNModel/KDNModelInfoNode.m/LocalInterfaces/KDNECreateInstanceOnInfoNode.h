#ifndef KDNECreateInstanceOnInfoNode_h
#define KDNECreateInstanceOnInfoNode_h
// The factory of the late type "KDNInfoNode" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnInfoNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnInfoNode();
  ~KDNECreateInstanceOnInfoNode() override;
  // A new KDNInfoNode into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
