#ifndef KDNSetSessionConfigCmd_h
#define KDNSetSessionConfigCmd_h
// The set-session-configuration command: opens the PDM session
// configuration dialog on the schema's form "PdmSessionConfig" and ends; the
// dialog lives on by itself.

#include "KDNCmd.h"

class KDNSetSessionConfigCmd : public KDNCmd {
 public:
  KDNSetSessionConfigCmd();
  ~KDNSetSessionConfigCmd() override;

  // A schema without the form, or a dialog that could not be made: an
  // internal error. A dialog whose build failed has shown its error and
  // ended; its failure ends the command without a dialog.
  HRESULT Execute() override;
};

#endif
