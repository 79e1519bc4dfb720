#ifndef CATI3DCompass_h
#define CATI3DCompass_h
// The 3D compass of an editor (CATFrmEditor::GetCompass). Nothing is drawn:
// whether it is shown is the state the host and the tests read.

#include "CATMacForIUnknown.h"

extern const IID IID_CATI3DCompass;

class CATI3DCompass : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Show() = 0;
  virtual HRESULT Hide() = 0;
  // 1 while shown (a compass starts shown), else 0.
  virtual int IsShown() = 0;
};

CATDeclareHandler(CATI3DCompass, CATBaseUnknown);

#endif
