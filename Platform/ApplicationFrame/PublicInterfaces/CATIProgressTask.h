#ifndef CATIProgressTask_h
#define CATIProgressTask_h
// A task that runs under a progress window (CATTaskController::Schedule). The
// controller calls PerformTask once with the window's UI; the task reports
// its range, comments and positions there. The catalogue name and the icon
// name a window would show; a null output fails.

#include "CATMacForIUnknown.h"
#include "CATString.h"

class CATIProgressTaskUI;

extern const IID IID_CATIProgressTask;

class CATIProgressTask : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT PerformTask(CATIProgressTaskUI* iUI, void* iUserData) = 0;
  virtual HRESULT GetCatalogName(CATString* oCatalogName) = 0;
  virtual HRESULT GetIcon(CATString* oIconName) = 0;
};

CATDeclareHandler(CATIProgressTask, CATBaseUnknown);

#endif
