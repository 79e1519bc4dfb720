#ifndef KDNSessionCmd_h
#define KDNSessionCmd_h
// The session command: opens a new session dialog (the list views of the
// query dialogs' results) and ends; the dialog lives on by itself.

#include "KDNCmd.h"

class KDNSessionCmd : public KDNCmd {
 public:
  KDNSessionCmd();
  ~KDNSessionCmd() override;

  HRESULT Execute() override;
};

#endif
