#ifndef CATIWorkbenchAddin_h
#define CATIWorkbenchAddin_h
// An add-in of a workbench: when the workbench is set up it is asked first
// for its commands (it makes its command headers) and then for its toolbar.

#include "CATMacForIUnknown.h"

class CATCmdContainer;

extern const IID IID_CATIWorkbenchAddin;

class CATIWorkbenchAddin : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Makes the add-in's command headers.
  virtual void CreateCommands() = 0;
  // The add-in's toolbar (one reference, handed over to the workbench), or
  // null for none.
  virtual CATCmdContainer* CreateToolbars() = 0;
};

CATDeclareHandler(CATIWorkbenchAddin, CATBaseUnknown);

#endif
