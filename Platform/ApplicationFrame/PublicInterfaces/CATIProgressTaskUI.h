#ifndef CATIProgressTaskUI_h
#define CATIProgressTaskUI_h
// The progress window of a scheduled task, as the task sees it: the range of
// its positions, the comment shown and the current position, and whether the
// user pressed the window's cancel button (IsInterrupted: S_OK and TRUE
// once asked for). The stand-in's window records every call in order
// (CATTaskController::GetRecord).

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATIProgressTaskUI {
 public:
  virtual ~CATIProgressTaskUI() = default;
  virtual HRESULT SetRange(int iMin, int iMax) = 0;
  virtual HRESULT SetComment(const CATUnicodeString& iComment) = 0;
  virtual HRESULT SetProgress(int iPosition) = 0;
  virtual HRESULT IsInterrupted(CATBoolean* oInterrupted) = 0;
};

#endif
