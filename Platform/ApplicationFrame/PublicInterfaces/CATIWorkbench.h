#ifndef CATIWorkbench_h
#define CATIWorkbench_h
// A workbench of a workshop: asked for its commands and its access tree when
// its workshop is set up; it names the interface its add-ins implement. A
// program's workbench interface derives from this one.

#include <vector>

#include "CATMacForIUnknown.h"

class CATCmdContainer;

extern const IID IID_CATIWorkbench;

class CATIWorkbench : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Declares the workbench's command headers.
  virtual void CreateCommands() = 0;
  // The workbench's access tree (one reference, handed over), or null.
  virtual CATCmdContainer* CreateWorkbench() = 0;
  // The name of the interface the workbench's add-ins implement.
  virtual const char* GetAddinInterface() = 0;
  // Names further interfaces of add-ins the workbench accepts (appended).
  virtual void GetCustomInterfaces(std::vector<const char*>* oDefaultInterfaces,
                                   std::vector<const char*>* oCustomInterfaces) = 0;
};

CATDeclareHandler(CATIWorkbench, CATBaseUnknown);

#endif
