#ifndef CATIPrtContainer_h
#define CATIPrtContainer_h
// The root container of a Part document: it holds the part object with its
// features. Only Part documents' root containers offer it.

#include "CATISpecObject.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIPrtContainer;

class CATIPrtContainer : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The part object (a CATISpecObject whose document is the Part document).
  virtual CATISpecObject_var GetPart() = 0;
};

CATDeclareHandler(CATIPrtContainer, CATBaseUnknown);

#endif
