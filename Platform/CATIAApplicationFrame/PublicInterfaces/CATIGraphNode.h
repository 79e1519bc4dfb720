#ifndef CATIGraphNode_h
#define CATIGraphNode_h
// The display of a navigator node: its icon (by name), its colour (a colour
// number of the frame's palette) and two on/off display switches that
// accompany a colouring, in this order of operations; its text lines, the
// masks laid over its icon and its UI-active mark. The stand-in draws
// nothing: the node records what was set (CATNavigNode.h).

#include "CATMacForIUnknown.h"

class CATListValCATUnicodeString;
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
  // ---- text, masks and the UI-active mark ----
  // Replaces the node's text lines (until the next refresh reads the shown
  // object's own lines again).
  virtual void SetText(const CATListValCATUnicodeString& iLines) = 0;
  // The UI-active mark: 1 when the node shows the object being edited, else
  // 0 (at start).
  virtual int GetUIActive() = 0;
  virtual void SetUIActive(int iActive) = 0;
  // Takes every mask off the icon.
  virtual void ClearMasks() = 0;
  // Lays the image file iMaskPath (a full path) over the icon at (iX, iY),
  // drawn with iMode; masks are kept in the order they were added.
  virtual void AddMask(const CATUnicodeString& iMaskPath, int iX, int iY, int iMode) = 0;
  // ---- end ----
};

CATDeclareHandler(CATIGraphNode, CATBaseUnknown);

#endif
