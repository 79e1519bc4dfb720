#ifndef CATCommandSelector_h
#define CATCommandSelector_h
// The command selector of the session: the activation requests and the
// delayed destructions of the commands (CATCommand.h), carried out by the
// event loop (CATApplication::RunUntilIdle, RunFor), and the record of what
// it did for the host and the tests.
//
// In each turn the loop first carries out every queued destruction (only
// when it is not itself running inside a callback: a nested run leaves them
// for the outer one), then activates the next queued command, then fires one
// due time-out. Activation requests run in the order they were made. A
// command that asks for its end while its activation is queued is activated
// all the same, and its end is queued when its Activate returns; a command
// that asked for its end before it asked for activation, or was destroyed,
// is not activated. The pending destructions count those waiting for their
// activation.
//
// Process-wide; the session's main thread uses it.

#include <string>
#include <vector>

class CATCommand;

class CATCommandSelector {
 public:
  // One thing the selector did with a command, named by its name (its class
  // when it has none).
  struct Event {
    enum Kind {
      Started,    // activated (Activate called)
      Cancelled,  // cancelled for a new exclusive command (Cancel called)
      Ended       // a started command asked for its end, or was destroyed
    };
    Kind kind;
    std::string command;
  };

  // The command active in exclusive mode; null when none is.
  static CATCommand* GetActiveCommand();
  // Queued activations and destructions not carried out yet.
  static int GetPendingActivationCount();
  static int GetPendingDestructionCount();
  // Whether the loop has nothing of the selector's to do.
  static bool IsIdle();

  // Hands out what happened since the last call (oldest first) and forgets it.
  static std::vector<Event> TakeRecord();

  // Who follows the commands the selector starts and cancels (a host that
  // judges what a user's action started): called with the command just
  // before its Activate (Started) or its Cancel (Cancelled). One at a time;
  // null ends it.
  typedef void (*Observer)(Event::Kind iKind, CATCommand* iCommand, void* iData);
  static void SetObserver(Observer iObserver, void* iData);

  // ---- used by the event loop and the commands ----
  // Carries out the queued destructions (unless called inside a callback of
  // the loop); how many.
  static int DestroyPending();
  // Activates the next queued command; whether one was.
  static bool ActivateNext();
  // Marks the loop as running a callback (nested: counted) and back.
  static void EnterCallback();
  static void LeaveCallback();
  static void RequestActivation(CATCommand* iCommand, bool iExclusive);
  static void RequestDestruction(CATCommand* iCommand);
  // A command being destroyed leaves every queue.
  static void Forget(CATCommand* iCommand);
};

#endif
