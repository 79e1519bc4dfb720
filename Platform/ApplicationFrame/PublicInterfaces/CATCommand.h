#ifndef CATCommand_h
#define CATCommand_h
// A command of the session: the object that receives the time-outs of the
// application's event loop (CATApplication.h), that the command selector
// activates, and whose member functions are called back when some work it
// waits for has ended.
//
// Life. A command is made with new (one reference, the creation reference)
// and ends with RequestDelayedDestruction: the request is queued and carried
// out only when control is back in the event loop (never inside a callback,
// a dispatch or a message box), so a command may go on using itself after it
// asked for its end. Asking again changes nothing. A command whose
// activation is still queued when its end is requested (one handed over to
// the loop as soon as it is made) is activated first: its Activate runs, and
// its end is queued when Activate returns and carried out when control is
// back in the loop. Carrying out the request
// gives back the creation reference (the object goes with its last
// reference). Destroying a command also drops every time-out still pending
// for it and every notification callback set by it or on it, and takes it
// out of the selector's queues, so nothing ever calls back a destroyed
// command.
//
// Status changes (the command selector). RequestStatusChange with the
// exclusive-mode request (CATCommandMsgRequestExclusiveMode, value 0) queues
// the command for activation; the loop activates it later: a command that is
// active in exclusive mode is first cancelled (its Cancel), then the new one
// becomes the active command and its Activate is called. The active command
// stays active until it requests its end (or is destroyed). The shared-mode
// request (value 1) activates the command the same way without touching the
// active one. CATCommandSelector.h gives what the selector did.
//
// Notifications. SendNotification hands a notification to a receiver at once:
// the callbacks set on the receiver (AddAnalyseNotificationCB) for that
// sender and notification are called instead of its AnalyseNotification;
// otherwise AnalyseNotification decides whether the notification goes on to
// the receiver's father (CATNotifTransmitToFather), and so on up the tree.
// EmitNotification starts the same walk at the sender itself, for the
// notifications a command publishes about itself (a dialog's OK).

#include <string>

#include "CATEventSubscriber.h"
#include "CATMetaClass.h"
#include "CATString.h"

class CATNotification;

// The status change a command asks of the selector.
enum CATCommandMsg { CATCommandMsgRequestExclusiveMode = 0, CATCommandMsgRequestSharedMode = 1 };

// What Activate, Desactivate and Cancel answer.
enum CATStatusChangeRC { CATStatusChangeRCCompleted = 0, CATStatusChangeRCAborted = 1 };

// What AnalyseNotification answers: whether the notification goes on to the
// father.
enum CATNotifPropagationMode { CATNotifTransmitToFather = 0, CATNotifDontTransmitToFather = 1 };

class CATCommand;
typedef void* CATCommandClientData;
// A notification callback: the command that sent (or published) the
// notification, the notification, the data given with the callback.
typedef void (CATCommand::*CATCommandMethod)(CATCommand* iPublisher, CATNotification* iNotification,
                                             CATCommandClientData iData);

class CATCommand : public CATEventSubscriber {
  CATDeclareClass;

 public:
  CATCommand();
  ~CATCommand() override;

  // ---- the command tree ----
  // A command under iFather (null: a root), named iName. The father is not
  // owned and must outlive the command.
  CATCommand(CATCommand* iFather, const CATString& iName);
  // The father command; null for a root.
  CATCommand* GetFather() const { return _father; }
  // The name the command was made with (empty when none was given).
  const CATString& GetName() const { return _name; }
  // ---- end of the command tree ----

  // ---- status changes ----
  // Asks the selector for activation (see above); any other value asks
  // nothing. The command and the notification of the request are not used.
  void RequestStatusChange(CATCommandMsg iMessage, CATCommand* iCommand = nullptr,
                           CATNotification* iNotification = nullptr);
  // The mode the last request asked for (its CATCommandMsg value); -1 while
  // the command has asked for none.
  int GetRequestedStatusChange() const { return _requestedStatusChange; }
  // Called by the selector (and by code that drives a command itself). The
  // plain command does nothing and answers completed; a command that must
  // end when it is cancelled or deactivated requests its end itself.
  virtual CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification);
  virtual CATStatusChangeRC Desactivate(CATCommand* iFromClient, CATNotification* iNotification);
  virtual CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification);
  // ---- end of status changes ----

  // ---- life ----
  // Queues the end of the command (see above); idempotent.
  virtual void RequestDelayedDestruction();
  // Whether the end was requested (queued or carried out already).
  CATBoolean IsDestructionRequested() const { return _destructionRequested; }
  // ---- end of life ----

  // ---- notifications ----
  // Hands the notification to the receiver at once (see above), with this
  // command as the sender; a null receiver or notification sends nothing.
  // The notification stays the sender's.
  void SendNotification(CATCommand* iReceiver, CATNotification* iNotification);
  // Hands one of this command's own notifications to the callbacks set for
  // it on this command, else on to the father as SendNotification does.
  void EmitNotification(CATNotification* iNotification);
  // What a command does with a notification that no callback took: nothing,
  // and it goes on to the father, unless a derived command says otherwise.
  virtual CATNotifPropagationMode AnalyseNotification(CATCommand* iSender, CATNotification* iNotification);
  // Calls iMethod of this command when iNotification (this very object)
  // reaches this command from iPublisher (null: from any sender); its number
  // (never 0), or 0 when iNotification or iMethod is null.
  CATCallback AddAnalyseNotificationCB(CATCommand* iPublisher, CATNotification* iNotification,
                                       CATCommandMethod iMethod, CATCommandClientData iData);
  // The same for every notification of the class iNotificationClass (or a
  // class derived from it).
  CATCallback AddAnalyseNotificationCB(CATCommand* iPublisher, const char* iNotificationClass,
                                       CATCommandMethod iMethod, CATCommandClientData iData);
  // Removes the callback of that number (set by this command); 0 and numbers
  // of other commands are ignored.
  void RemoveAnalyseNotificationCB(CATCallback iCallback);
  // The number of notification callbacks set by this command.
  int GetAnalyseNotificationCBCount() const;
  // Moves the command under another father (null: a root), to which the
  // notifications no callback takes go on. (A dialog object stays in its
  // window's tree.)
  void SetFather(CATCommand* iFather) { _father = iFather; }
  // ---- end of notifications ----

 protected:
  // Called when the end of the command is carried out, before the creation
  // reference is given back (a dialog leaves its parent and ends its
  // children here).
  virtual void OnEnd();
  // Carries out the end now (once, whether it was requested or not): OnEnd,
  // then the creation reference is given back.
  void EndNow();

 private:
  CATCommand(const CATCommand&) = delete;
  CATCommand& operator=(const CATCommand&) = delete;

  friend class CATCommandSelector;
  // Calls the callbacks set on this command for the notification coming
  // from iSender; whether there was one.
  bool RunAnalyseCallbacks(CATCommand* iSender, CATNotification* iNotification);
  // The walk of SendNotification from iReceiver up.
  static void Deliver(CATCommand* iSender, CATCommand* iReceiver, CATNotification* iNotification);

  CATCommand* _father = nullptr;
  CATString _name;
  CATBoolean _destructionRequested = FALSE;
  CATBoolean _ended = FALSE;
  int _requestedStatusChange = -1;
};

#endif
