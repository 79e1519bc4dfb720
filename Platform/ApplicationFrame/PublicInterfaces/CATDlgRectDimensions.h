#ifndef CATDlgRectDimensions_h
#define CATDlgRectDimensions_h
// A rectangle of a window or widget, in pixels. A minimised window has no
// width or no height (0 or less). The dialog toolkit's widgets (CATDialog.h)
// and the frame's windows (CATFrmWindow.h) keep one each.

struct CATDlgRectDimensions {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

#endif
