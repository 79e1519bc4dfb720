#ifndef CATICkeFunctionFactory_h
#define CATICkeFunctionFactory_h
// The knowledge function factory (CATCkeGlobalFunctions::GetFunctionFactory).

#include "CATICkeParm.h"
#include "CATIParmPublisher.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATICkeFunctionFactory;

class CATICkeFunctionFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Puts the parameter into the publisher's parameter set; E_FAIL for a null
  // parameter or publisher.
  virtual HRESULT AddToParameterSet(const CATICkeParm_var& iParm, const CATIParmPublisher_var& iPublisher) = 0;
};

CATDeclareHandler(CATICkeFunctionFactory, CATBaseUnknown);

#endif
