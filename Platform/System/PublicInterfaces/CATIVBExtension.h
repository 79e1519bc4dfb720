#ifndef CATIVBExtension_h
#define CATIVBExtension_h
// How the automation layer gets the interface through which macros use an
// object it created by late type: a code extension of the object's late type
// implementing this interface. GetDispatchInterface sets *oInterface to the
// automation interface (one reference the caller releases) and returns S_OK,
// or returns a failure with *oInterface null: the macro then gets no object.
// The first argument is the layer's own and is not looked at.

#include "CATIABase.h"

extern const IID IID_CATIVBExtension;

class CATIVBExtension : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) = 0;
};

CATDeclareHandler(CATIVBExtension, CATBaseUnknown);

#endif
