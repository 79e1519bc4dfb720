#ifndef KDNLogoutCmd_h
#define KDNLogoutCmd_h
// The logout command: asks for confirmation, sends the logout to the PDM
// server and clears the session. A failing logout request is traced; the
// session is cleared all the same.
//
// DeleteSessionData is the one place where the session ends: it first
// cancels a running asynchronous request (its program is stopped and its
// answer discarded), then empties the PDM node container and the load
// registry, clears the login flag (also without the session event
// publisher) and publishes LoginExpired, and forgets the login data and the
// session attributes. It never fails; each failing step is traced.

#include "KDNCmd.h"

class KDNLogoutCmd : public KDNCmd {
 public:
  KDNLogoutCmd();
  ~KDNLogoutCmd() override;

  HRESULT Execute() override;

  static void DeleteSessionData();

 protected:
  // The logout runs whatever the cached attributes are.
  unsigned char CheckCachedCatiaAttributes() override;
};

#endif
