#ifndef CATDlgDialogDriver_h
#define CATDlgDialogDriver_h
// The user in front of the dialog windows of a session without a user
// interface (the host or a test): the record of the windows (CATDlgDialog)
// made, shown, hidden and ended, and the look-up of a window by name under
// the application window, whose buttons the user then presses
// (CATDlgDialog::FireNotification).
//
// Process-wide; the session's main thread uses it.

#include <vector>

#include "CATString.h"

class CATDlgDialog;

class CATDlgDialogDriver {
 public:
  struct Event {
    enum Kind { Made, Shown, Hidden, Ended };
    Kind kind;
    CATString name;
  };

  // Hands out what happened since the last call (oldest first) and forgets it.
  static std::vector<Event> TakeEvents();
  // The first window of that name (in the order they were made, depth first)
  // under the application window; null without frame or window.
  static CATDlgDialog* FindDialog(const CATString& iName);

  // ---- used by the windows ----
  static void Record(Event::Kind iKind, const CATString& iName);
};

#endif
