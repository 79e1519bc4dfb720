#ifndef CATTaskController_h
#define CATTaskController_h
// Runs a task under a modal progress window. Schedule calls the task's
// PerformTask once, synchronously, with the window's UI, and returns when it
// has ended, with its result; the window does not run the event loop. The
// arguments after the task (modal, data handed to PerformTask,
// interruptible, background, delay, interrupt mode) are kept as the callers
// pass them; the data is handed on.
//
// The stand-in's window writes one record line per event: "task <catalogue>"
// at the start, "range <min>-<max>", "comment <text>", "progress <n>",
// "interrupted" when the cancel was asked for, "end <hex result>". The host
// presses the cancel button with RequestInterrupt: the next window (or the
// one running) then answers IsInterrupted with TRUE; the request is used up
// by the window that saw it.

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"

class CATIProgressTask;

class CATTaskController {
 public:
  static HRESULT Schedule(CATIProgressTask* iTask, CATBoolean iModal, void* iUserData, CATBoolean iInterruptible,
                          CATBoolean iBackground, double iDelay, int iInterruptMode);

  // ---- the stand-in's record and test switches ----
  // The lines written since the last ClearRecord, appended to the list.
  static void GetRecord(CATListValCATUnicodeString* oLines);
  static void ClearRecord();
  // The number of tasks Schedule has run since the last ClearRecord.
  static int GetScheduledCount();
  // The user presses the progress window's cancel button.
  static void RequestInterrupt();
  // The next iCount calls of Schedule fail with E_FAIL and run nothing.
  static void FailNextSchedule(int iCount = 1);
  // Clears the record, the interrupt request and the test switch.
  static void Reset();
};

#endif
