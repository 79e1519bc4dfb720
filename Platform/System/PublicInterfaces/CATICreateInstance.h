#ifndef CATICreateInstance_h
#define CATICreateInstance_h
// The factory of a late type: a code extension of the late type implementing
// this interface. CATInstantiateComponent (CATMetaClass.h) asks the late type's
// own factory, when it has one, for the new object; otherwise it calls the
// registered constructor of the late type's implementation class.
//
//   class XECreateInstanceOnX : public CATICreateInstance {  // code extension of X
//     HRESULT CreateInstance(void** oppv) override;   // *oppv = (CATBaseUnknown*) new X
//   };
//
// CreateInstance stores the new implementation object, as a CATBaseUnknown
// pointer holding the one reference it starts with, and returns S_OK; on failure
// it returns the failure (E_OUTOFMEMORY when the object could not be allocated)
// and leaves *oppv alone.

#include "CATMacForIUnknown.h"

extern const IID IID_CATICreateInstance;

class CATICreateInstance : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT CreateInstance(void** oppv) = 0;
};

CATDeclareHandler(CATICreateInstance, CATBaseUnknown);

#endif
