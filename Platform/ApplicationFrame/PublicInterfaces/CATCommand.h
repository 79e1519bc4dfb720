#ifndef CATCommand_h
#define CATCommand_h
// A command of the session: the object that receives the time-outs of the
// application's event loop (CATApplication.h) and whose member functions are
// called back when some work it waits for has ended.
//
// So far its life (destroying a command cancels every time-out still
// pending for it, so the loop never calls back a destroyed command) and its
// place in the command tree: a father and a name; and the notifications one
// command sends another.

#include "CATEventSubscriber.h"
#include "CATMetaClass.h"
#include "CATString.h"

class CATNotification;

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

  // ---- notifications ----
  // Hands the notification to the receiver at once (its AnalyseNotification,
  // with this command as the sender); a null receiver or notification sends
  // nothing. The notification stays the sender's.
  void SendNotification(CATCommand* iReceiver, CATNotification* iNotification);
  // What a command does with a notification sent to it: nothing, unless a
  // derived command says otherwise.
  virtual void AnalyseNotification(CATCommand* iSender, CATNotification* iNotification);
  // ---- end of notifications ----

 private:
  CATCommand(const CATCommand&) = delete;
  CATCommand& operator=(const CATCommand&) = delete;

  CATCommand* _father = nullptr;
  CATString _name;
};

#endif
