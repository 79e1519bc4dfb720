#ifndef KDNLocalRestoreCmd_h
#define KDNLocalRestoreCmd_h
// The local restore: reads the client session file "KDNSessionContent.kdn"
// of the exchange folder back into a CATIA without open windows, for the
// user and context product that saved it: reopens the saved documents (after
// asking whether to go on without those that no longer exist), restores the
// load registry and the PDM node container, and registers the reopened
// drawings with their PDM file objects again.
//
// Nothing changes until the whole file has been checked: the user, the
// context product, the elements "session" and "ht", and the load registry,
// which is read into a registry of its own first. A restore that stops after
// it began to open documents closes the documents it opened (their windows
// only, for a document that was in the session before), leaves the load
// registry as it was and the node container as it was when that was empty;
// the user is told the error (caught-error prompt) and which documents had
// been opened and were closed again. The command always ends itself.

#include "KDNCmd.h"

class KDNLocalRestoreCmd : public KDNCmd {
 public:
  KDNLocalRestoreCmd();
  ~KDNLocalRestoreCmd() override;

  HRESULT Execute() override;
};

#endif
