#ifndef KDNSuperDebugCmd_h
#define KDNSuperDebugCmd_h
// The trace switch: full tracing (super-debug mode) switched on or off
// while the session runs, from the two headers of the general workshop (the
// on header's argument is the value 1 itself). A plain command of the
// session: none of the program's command steps apply. It ends after the
// switch.
//
// Made by class name ("KDNSuperDebugCmd"). Main thread only.

#include "CATCommand.h"

class KDNSuperDebugCmd : public CATCommand {
 public:
  explicit KDNSuperDebugCmd(bool bSwitchOn);
  ~KDNSuperDebugCmd() override;
  KDNSuperDebugCmd(const KDNSuperDebugCmd&) = delete;
  KDNSuperDebugCmd& operator=(const KDNSuperDebugCmd&) = delete;

  CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Desactivate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;

 private:
  bool m_bSwitchOn;
};

#endif
