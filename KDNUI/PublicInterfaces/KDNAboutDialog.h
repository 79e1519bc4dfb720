#ifndef KDNAboutDialog_h
#define KDNAboutDialog_h
// The about box, as far as the about command needs it today: on CATIA's
// application window, Build sets its version line (the client's and the PDM
// server's version) and its second text line; OK, Close and the window's
// close box end it.

#include "CATDlgDialog.h"
#include "CATUnicodeString.h"

class KDNAboutDialog : public CATDlgDialog {
 public:
  // Null when there is no application window to carry the box.
  static KDNAboutDialog* Create();

  HRESULT Build();
  const CATUnicodeString& GetVersionLine() const { return m_usVersionLine; }
  const CATUnicodeString& GetSecondLine() const { return m_usSecondLine; }

  void CloseNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 private:
  explicit KDNAboutDialog(CATDialog* iParent);
  ~KDNAboutDialog() override;

  CATUnicodeString m_usVersionLine;
  CATUnicodeString m_usSecondLine;
};

#endif
