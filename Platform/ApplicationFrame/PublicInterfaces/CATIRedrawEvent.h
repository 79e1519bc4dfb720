#ifndef CATIRedrawEvent_h
#define CATIRedrawEvent_h
// Asks for a product's node to be redrawn. Nothing is drawn in the stand-in:
// the requests are counted. Offered by products (late type "ASMPRODUCT").
// ---- every component ----
// Offered by every other component too (an extension of the late type
// "CATBaseUnknown", CATMetaClass.h), for example by the nodes of a
// navigation tree: GetRedrawCount is the number of Redraw calls on that
// component since it was made (one count per component, whichever handle
// asked).
// ---- end ----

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
