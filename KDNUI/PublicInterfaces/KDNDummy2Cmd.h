#ifndef KDNDummy2Cmd_h
#define KDNDummy2Cmd_h
// A command that does nothing but end itself when it is activated. The
// update-parameters dialog starts one when it is closed, so that the
// command selector takes the place of the ended update; CATIA makes it by
// the name "KDNDummy2Cmd" through fctCreateKDNDummy2Cmd.

#include "CATCommand.h"
#include "CATListValCATBaseUnknown_var.h"

class KDNDummy2Cmd : public CATCommand {
 public:
  // A bare command: no father, no name.
  KDNDummy2Cmd();
  ~KDNDummy2Cmd() override;
  // Asks for its own delayed destruction; answers completed.
  CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification) override;

 private:
  KDNDummy2Cmd(const KDNDummy2Cmd&) = delete;
  KDNDummy2Cmd& operator=(const KDNDummy2Cmd&) = delete;
  CATListValCATBaseUnknown_var m_Objects;
};

// Makes the command and asks the selector to activate it in shared mode;
// the argument is not used.
CATCommand* fctCreateKDNDummy2Cmd(void* iArgument);

#endif
