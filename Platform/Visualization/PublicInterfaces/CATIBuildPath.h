#ifndef CATIBuildPath_h
#define CATIBuildPath_h
// An object that builds its own path (CATPathElement) within a context path,
// such as the UI-active path of an editor.

#include "CATMacForIUnknown.h"

class CATPathElement;

extern const IID IID_CATIBuildPath;

class CATIBuildPath : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new path (one reference, the caller releases it) from the context's
  // root down to the object, in *oPath. The context is read, not changed. A
  // failure leaves *oPath null.
  virtual HRESULT ExtractPathElement(CATPathElement* iContext, CATPathElement** oPath) = 0;
};

CATDeclareHandler(CATIBuildPath, CATBaseUnknown);

#endif
