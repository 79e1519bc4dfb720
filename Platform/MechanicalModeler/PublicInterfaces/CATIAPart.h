#ifndef CATIAPart_h
#define CATIAPart_h
// The automation view of a part (the part object of a Part document). The
// part object answers CATIPrtPart as well, which gives its product.

#include "CATMacForIUnknown.h"

extern const IID IID_CATIAPart;

class CATIAPart : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(CATIAPart, CATBaseUnknown);

#endif
