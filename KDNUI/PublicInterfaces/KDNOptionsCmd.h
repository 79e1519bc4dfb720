#ifndef KDNOptionsCmd_h
#define KDNOptionsCmd_h
// The options command: opens the options dialog and ends; the dialog lives
// on by itself.

#include "KDNCmd.h"

class KDNOptionsCmd : public KDNCmd {
 public:
  KDNOptionsCmd();
  ~KDNOptionsCmd() override;

  HRESULT Execute() override;
};

#endif
