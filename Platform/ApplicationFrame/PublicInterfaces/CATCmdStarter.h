#ifndef CATCmdStarter_h
#define CATCmdStarter_h
// A menu item that starts a command: it carries the identifier of the command
// header whose command runs when the item is picked (CATCmdAccess.h for
// names, chains and ownership).

#include "CATCmdAccess.h"

class CATCmdStarter : public CATCmdAccess {
  CATDeclareClass;

 public:
  CATCmdStarter(const CATString& iName, int iPersistence = 0);

  // Binds the item to the command header iHeaderId (iFlags is accepted as the
  // callers pass it, 0). A later call binds it anew.
  void SetCommand(const CATString& iHeaderId, int iFlags = 0);
  // The header identifier; empty while the item is bound to none.
  const CATString& GetCommand() const { return _command; }

 protected:
  ~CATCmdStarter() override;

 private:
  CATString _command;
};

#endif
