#ifndef KDNLocalSaveCmd_h
#define KDNLocalSaveCmd_h
// The local save: saves the documents of the CATIA windows and writes the
// client session file "KDNSessionContent.kdn" into the exchange folder (the
// login user, the context product, the windows' files, the load registry and
// the PDM node container), from which the local restore brings the session
// back without the PDM server. Nothing is written while no window is open.
// Errors are shown by the caught-error prompt; the command always ends
// itself.

#include "KDNCmd.h"

class KDNLocalSaveCmd : public KDNCmd {
 public:
  KDNLocalSaveCmd();
  ~KDNLocalSaveCmd() override;

  HRESULT Execute() override;
};

#endif
