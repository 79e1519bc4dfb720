#ifndef CATDlgNotifyDriver_h
#define CATDlgNotifyDriver_h
// The user in front of the message boxes of a session without a user
// interface (a test or a script): the answers to give, in order, and the
// record of every box shown (CATDlgNotify::DisplayBlocked).
//
// Process-wide; the session's main thread uses it.

#include <vector>

#include "CATDlgUtility.h"
#include "CATString.h"
#include "CATUnicodeString.h"

class CATDlgNotifyDriver {
 public:
  // The answers of CATDlgNotify::DisplayBlocked.
  enum Answer { Closed = 0, OK = 1, Cancel = 2, Yes = 3, No = 4 };

  // One box shown: its name, style, title and text, and the answer it got.
  struct Box {
    CATString name;
    CATDlgStyle style = 0;
    CATUnicodeString title;
    CATUnicodeString text;
    int answer = Closed;
  };

  // Queues the answer for the next box shown.
  static void QueueAnswer(int iAnswer);
  // The number of answers still queued.
  static int QueuedAnswers();
  // Hands out the boxes shown since the last call (oldest first) and forgets them.
  static std::vector<Box> TakeShownBoxes();
  // Forgets the queued answers and the boxes shown.
  static void Reset();
};

#endif
