#ifndef CATINavigElement_h
#define CATINavigElement_h
// A navigator node as an element of the navigator's graph: the two ways to
// bring it up to date with the object it shows (CATNavigController.h tells
// what a refresh does). Both are counted on the node (CATNavigNode.h).

#include "CATMacForIUnknown.h"

class CATNavigController;

extern const IID IID_CATINavigElement;

class CATINavigElement : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Refreshes the element's display.
  virtual void Update() = 0;
  // The same, asked with a mode (0: the element alone); counted apart.
  virtual void ProcessUpdate(int iMode) = 0;
  // The controller of the graph the element belongs to (no reference; null
  // once the element was dropped).
  virtual CATNavigController* GetNavigController() = 0;
};

CATDeclareHandler(CATINavigElement, CATBaseUnknown);

#endif
