// The viewer of a window.

#include "CATViewer.h"

// Keeps the background colour as four floats; a null pointer skips its component, so a caller may
// ask for only some.
void CATViewer::GetBackgroundColor(float* oRed, float* oGreen, float* oBlue, float* oAlpha) const {
  if (oRed) *oRed = _red;
  if (oGreen) *oGreen = _green;
  if (oBlue) *oBlue = _blue;
  if (oAlpha) *oAlpha = _alpha;
}

void CATViewer::SetBackgroundColor(float iRed, float iGreen, float iBlue, float iAlpha) {
  _red = iRed;
  _green = iGreen;
  _blue = iBlue;
  _alpha = iAlpha;
}
