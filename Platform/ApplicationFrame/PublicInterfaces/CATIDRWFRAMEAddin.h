#ifndef CATIDRWFRAMEAddin_h
#define CATIDRWFRAMEAddin_h
// An add-in of the drawing workbench: set up with it, after the general workshop's add-ins
// (CATAfrWorkbenchSetup.h).

#include "CATIWorkbenchAddin.h"

extern const IID IID_CATIDRWFRAMEAddin;

class CATIDRWFRAMEAddin : public CATIWorkbenchAddin {
  CATDeclareInterface;
};

CATDeclareHandler(CATIDRWFRAMEAddin, CATIWorkbenchAddin);

#endif
