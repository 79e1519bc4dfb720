#ifndef CATIGraphNode_h
#define CATIGraphNode_h
// The display of a navigator node: its icon (by name), its colour (a colour
// number of the frame's palette) and two on/off display switches that
// accompany a colouring, in this order of operations. The stand-in draws
// nothing: the node records what was set (CATNavigNode.h).

#include "CATMacForIUnknown.h"

class CATUnicodeString;

extern const IID IID_CATIGraphNode;

class CATIGraphNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void SetPixelImage(const CATUnicodeString& iIconName) = 0;
  virtual void SetColor(unsigned int iColor) = 0;
  // The first switch: the colour is used for the node's text.
  virtual void SetColorUsed(CATBoolean iOn) = 0;
  // The second switch: the colour is shown (set before the first one when a
  // colour is switched on or off).
  virtual void SetColorShown(CATBoolean iOn) = 0;
};

CATDeclareHandler(CATIGraphNode, CATBaseUnknown);

#endif
