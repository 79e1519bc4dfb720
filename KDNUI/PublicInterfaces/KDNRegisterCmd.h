#ifndef KDNRegisterCmd_h
#define KDNRegisterCmd_h
// The register command of the general toolbar: it opens nothing and only
// ends; what the user sees are the command base's steps around it (the
// information list of the last action emptied).
//
// Made by class name ("KDNRegisterCmd") from the general toolbar's header;
// runs as a command and ends itself. Main thread only.

#include "KDNCmd.h"

class KDNRegisterCmd : public KDNCmd {
 public:
  KDNRegisterCmd();
  ~KDNRegisterCmd() override;
  KDNRegisterCmd(const KDNRegisterCmd&) = delete;
  KDNRegisterCmd& operator=(const KDNRegisterCmd&) = delete;

  HRESULT Execute() override;
};

#endif
