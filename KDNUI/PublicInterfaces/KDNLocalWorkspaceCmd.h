#ifndef KDNLocalWorkspaceCmd_h
#define KDNLocalWorkspaceCmd_h
// The local workspace: opens the dialog that lists what the exchange folder
// holds and ends; the dialog lives on by itself.

#include "KDNCmd.h"

class KDNLocalWorkspaceCmd : public KDNCmd {
 public:
  KDNLocalWorkspaceCmd();
  ~KDNLocalWorkspaceCmd() override;

  HRESULT Execute() override;
};

#endif
