#ifndef CATCommand_h
#define CATCommand_h
// A command of the session: the object that receives the time-outs of the
// application's event loop (CATApplication.h) and whose member functions are
// called back when some work it waits for has ended.
//
// So far only its life: destroying a command cancels every time-out still
// pending for it, so the loop never calls back a destroyed command.

#include "CATEventSubscriber.h"
#include "CATMetaClass.h"

class CATCommand : public CATEventSubscriber {
  CATDeclareClass;

 public:
  CATCommand();
  ~CATCommand() override;

 private:
  CATCommand(const CATCommand&) = delete;
  CATCommand& operator=(const CATCommand&) = delete;
};

#endif
