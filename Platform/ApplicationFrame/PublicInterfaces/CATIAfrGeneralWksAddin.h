#ifndef CATIAfrGeneralWksAddin_h
#define CATIAfrGeneralWksAddin_h
// An add-in of every workbench (the general workshop): set up with each
// workbench (CATAfrWorkbenchSetup.h).

#include "CATIWorkbenchAddin.h"

extern const IID IID_CATIAfrGeneralWksAddin;

class CATIAfrGeneralWksAddin : public CATIWorkbenchAddin {
  CATDeclareInterface;
};

CATDeclareHandler(CATIAfrGeneralWksAddin, CATIWorkbenchAddin);

#endif
