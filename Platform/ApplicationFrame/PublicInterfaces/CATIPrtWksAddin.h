#ifndef CATIPrtWksAddin_h
#define CATIPrtWksAddin_h
// An add-in of the part workbench: set up with it, after the general workshop's add-ins
// (CATAfrWorkbenchSetup.h).

#include "CATIWorkbenchAddin.h"

extern const IID IID_CATIPrtWksAddin;

class CATIPrtWksAddin : public CATIWorkbenchAddin {
  CATDeclareInterface;
};

CATDeclareHandler(CATIPrtWksAddin, CATIWorkbenchAddin);

#endif
