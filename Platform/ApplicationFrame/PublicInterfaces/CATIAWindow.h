#ifndef CATIAWindow_h
#define CATIAWindow_h
// The automation view of a frame window (every CATFrmWindow offers it): its
// caption, which is the window's base name. Strings are automation strings
// (CATBSTR, as CATAutomationTypes.h gives them): the caption handed out is a
// new buffer that the caller frees with CATFreeString.

#include "CATMacForIUnknown.h"

typedef char16_t* CATBSTR;

extern const IID IID_CATIAWindow;

class CATIAWindow : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT get_Caption(CATBSTR& oCaption) = 0;
  virtual HRESULT put_Caption(const CATBSTR& iCaption) = 0;
};

CATDeclareHandler(CATIAWindow, CATBaseUnknown);

#endif
