#ifndef CATIPrtPart_h
#define CATIPrtPart_h
// The part object of a Part document (the root feature of its part container).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIPrtPart;

class CATIPrtPart : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The part's features, bodies and geometry are reached through
  // CATIPartRequest and CATISpecObject; the interface itself marks the part.

  // ---- the product the part belongs to ----
  // The root product of the part's document; null when there is none.
  virtual CATBaseUnknown_var GetProduct() { return CATBaseUnknown_var(); }
  // ---- end ----
};

CATDeclareHandler(CATIPrtPart, CATBaseUnknown);

#endif
