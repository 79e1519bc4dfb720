#ifndef KDNLogoutCmd_h
#define KDNLogoutCmd_h
// The logout command: asks for confirmation (with a stronger warning when
// documents loaded from PDM have changes not saved in PDM), sends the logout
// to the PDM server and clears the session. A failing logout request is
// traced; the session is cleared all the same.
//
// DeleteSessionData is the one place where the session ends: it first
// cancels a running asynchronous request (its program is stopped and its
// answer discarded), closes the PDM windows and the program's dialogs,
// empties the PDM node container, the load registry and the CAD-to-BOM
// mapping, clears the login flag (also without the session event publisher)
// and publishes LoginExpired, and forgets the login data and the session
// attributes. It never fails; each failing step is traced.
//
// LoginExpired is the answer to a server that reports the session expired:
// while a user is logged in it asks whether to log in again; Yes opens the
// login dialog for the kept user (the session stays until that login
// succeeds or is cancelled), No ends the session. It asks once per expiry:
// while the login dialog it opened is open, a further call (another caller
// meeting the same expiry) asks nothing.

#include "KDNCmd.h"

class KDNLoginDialog;

class KDNLogoutCmd : public KDNCmd {
 public:
  KDNLogoutCmd();
  ~KDNLogoutCmd() override;

  HRESULT Execute() override;

  static void DeleteSessionData();
  static void LoginExpired();
  // A login dialog is destroyed (the one LoginExpired opened is then no
  // longer pending).
  static void LoginDialogEnded(const KDNLoginDialog* pLoginDialog);

  // *pbExist: an open CATPart, CATProduct or CATDrawing loaded from PDM must
  // be saved in PDM, or a part or product of it is modified.
  static HRESULT DirtyCATIAFilesExistInSession(unsigned char* pbExist);
  // Closes every PDM window of the session.
  static HRESULT CloseAllKDNWindows();
  // Deletes the information list and ends every open dialog of the program.
  static HRESULT CloseAllKDNDialogs();

 protected:
  // The logout runs whatever the cached attributes are.
  unsigned char CheckCachedCatiaAttributes() override;
};

#endif
