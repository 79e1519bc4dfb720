#ifndef KDNECreateInstanceOnRepNodeCont_h
#define KDNECreateInstanceOnRepNodeCont_h
// The factory of the late type "KDNRepNodeCont" (code extension, CATICreateInstance).

#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNECreateInstanceOnRepNodeCont : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnRepNodeCont();
  ~KDNECreateInstanceOnRepNodeCont() override;
  // A new KDNRepNodeCont into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
