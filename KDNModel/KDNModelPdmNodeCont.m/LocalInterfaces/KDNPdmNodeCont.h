#ifndef KDNPdmNodeCont_h
#define KDNPdmNodeCont_h
// The late type "KDNPdmNodeCont": the session's PDM node container, and its
// factory (code extension, CATICreateInstance). The principal object has no
// data of its own; everything lives in KDNEPdmNodeContOnPdmNodeCont.

#include "CATBaseUnknown.h"
#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNPdmNodeCont : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNPdmNodeCont();
  ~KDNPdmNodeCont() override;

 private:
  KDNPdmNodeCont(const KDNPdmNodeCont&) = delete;
  KDNPdmNodeCont& operator=(const KDNPdmNodeCont&) = delete;
};

class KDNECreateInstanceOnPdmNodeCont : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnPdmNodeCont();
  ~KDNECreateInstanceOnPdmNodeCont() override;
  // A new KDNPdmNodeCont into *oppv (as CATBaseUnknown*, one reference);
  // E_OUTOFMEMORY, *oppv untouched, when it cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
