#ifndef CATIMaterialSupport_h
#define CATIMaterialSupport_h
// An object a material can be applied to (a part or a body).

#include "CATIMaterialApplied.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIMaterialSupport;

class CATIMaterialSupport : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The material applied to this support: S_OK with the applied material, or
  // E_FAIL with a null handle when none is applied.
  virtual HRESULT GetAppliedMaterial(CATIMaterialApplied_var& oApplied) = 0;
};

CATDeclareHandler(CATIMaterialSupport, CATBaseUnknown);

#endif
