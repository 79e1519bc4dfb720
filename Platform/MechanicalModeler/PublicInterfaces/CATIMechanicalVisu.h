#ifndef CATIMechanicalVisu_h
#define CATIMechanicalVisu_h
// The display state of a mechanical feature such as a body.

#include "CATMacForIUnknown.h"

extern const IID IID_CATIMechanicalVisu;

class CATIMechanicalVisu : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The hide state: 0 when the feature is shown, 1 when it is hidden.
  virtual HRESULT GetHideState(int& oHidden) = 0;
};

CATDeclareHandler(CATIMechanicalVisu, CATBaseUnknown);

#endif
