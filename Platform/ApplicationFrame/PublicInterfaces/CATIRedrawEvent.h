#ifndef CATIRedrawEvent_h
#define CATIRedrawEvent_h
// Asks for a product's node to be redrawn. Nothing is drawn in the stand-in:
// the requests are counted. Offered by products (late type "ASMPRODUCT").

#include "CATMacForIUnknown.h"

extern const IID IID_CATIRedrawEvent;

class CATIRedrawEvent : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void Redraw() = 0;
  // How often Redraw was asked for this object.
  virtual int GetRedrawCount() const = 0;
};

CATDeclareHandler(CATIRedrawEvent, CATBaseUnknown);

#endif
