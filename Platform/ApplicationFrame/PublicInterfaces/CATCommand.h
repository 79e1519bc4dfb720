#ifndef CATCommand_h
#define CATCommand_h
// A command of the session: the object that receives the time-outs of the
// application's event loop (CATApplication.h) and whose member functions are
// called back when some work it waits for has ended.
//
// So far its life (destroying a command cancels every time-out still
// pending for it, so the loop never calls back a destroyed command) and its
// place in the command tree: a father and a name.

#include "CATEventSubscriber.h"
#include "CATMetaClass.h"
#include "CATString.h"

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

 private:
  CATCommand(const CATCommand&) = delete;
  CATCommand& operator=(const CATCommand&) = delete;

  CATCommand* _father = nullptr;
  CATString _name;
};

#endif
