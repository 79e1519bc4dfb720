#ifndef KDNLoginDialog_h
#define KDNLoginDialog_h
// The login dialog, as far as the login command needs it today: built on
// CATIA's application window and never shown, it confirms a login with the
// login data stored in the session (a previous login of the session, the
// external API's SetLoginData). Its OK action sends the login to the PDM
// server, reads the session settings and publishes LoginOK and ends itself;
// a failed login shows its error, publishes LoginFailed, forgets the stored
// login data and keeps the dialog. Cancel clears the session and ends it.
// The login flag is set or cleared by the dialog itself, so that a session
// without the session event publisher keeps its login state too.

#include "CATDlgDialog.h"

class CATCallbackManager;

class KDNLoginDialog : public CATDlgDialog {
 public:
  // On the application window of the frame; Create answers null without one.
  static KDNLoginDialog* Create();

  HRESULT Build();
  void DiaOKNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DiaCANCELNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 private:
  explicit KDNLoginDialog(CATDialog* iParent);
  ~KDNLoginDialog() override;
  // The login request with the stored login data.
  static HRESULT SendLogin();
};

#endif
