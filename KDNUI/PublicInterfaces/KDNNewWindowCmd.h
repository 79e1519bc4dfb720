#ifndef KDNNewWindowCmd_h
#define KDNNewWindowCmd_h
// The new-window command: a new, empty document of the program's own type in
// a PDM window of its own, in which the user then queries or loads PDM
// objects. Earlier PDM windows stay open. When the document cannot be made
// the command base shows the error and ends the command.

#include "KDNCmd.h"

class KDNNewWindowCmd : public KDNCmd {
 public:
  KDNNewWindowCmd();
  ~KDNNewWindowCmd() override;

  HRESULT Execute() override;
};

#endif
