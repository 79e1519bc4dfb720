#ifndef KDNQueryCmd_h
#define KDNQueryCmd_h
// The query command: shows the session's query dialog, made on first use
// (KDNUserInterfaceUtil::GetQueryDialogPtr) and otherwise shown again as it
// was left, then ends. The dialog belongs to the session, not to the command.

#include "KDNCmd.h"

class KDNQueryCmd : public KDNCmd {
 public:
  KDNQueryCmd();
  ~KDNQueryCmd() override;

  HRESULT Execute() override;
};

#endif
