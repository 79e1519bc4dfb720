#ifndef CATIWorkshop_h
#define CATIWorkshop_h
// The workshop of a document type: the application makes it when a window
// of that type first becomes the current one (CATAfrWorkshopSetup.h), asks it
// for its commands (it declares its command headers), then for its access
// tree, and by the names it gives makes its workbenches and add-ins.

#include "CATMacForIUnknown.h"

class CATCmdWorkshop;

extern const IID IID_CATIWorkshop;

class CATIWorkshop : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Declares the workshop's command headers.
  virtual void CreateCommands() = 0;
  // The workshop's access tree (one reference, handed over), or null.
  virtual CATCmdWorkshop* CreateWorkshop() = 0;
  // The name of the interface the workshop's workbenches implement.
  virtual const char* GetWorkbenchInterface() = 0;
  // The name of the interface the workshop's add-ins implement.
  virtual const char* GetAddinInterface() = 0;
};

CATDeclareHandler(CATIWorkshop, CATBaseUnknown);

#endif
