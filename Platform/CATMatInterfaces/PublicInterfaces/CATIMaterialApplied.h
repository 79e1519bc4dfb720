#ifndef CATIMaterialApplied_h
#define CATIMaterialApplied_h
// A material applied to a support: it leads to the material object (a feature
// whose name is the material's name).

#include "CATISpecObject.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIMaterialApplied;

class CATIMaterialApplied : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The material object: S_OK with it, or E_FAIL with a null handle when the
  // material behind the application is missing (a broken link).
  virtual HRESULT GetMaterial(CATISpecObject_var& oMaterial) = 0;
};

CATDeclareHandler(CATIMaterialApplied, CATBaseUnknown);

#endif
