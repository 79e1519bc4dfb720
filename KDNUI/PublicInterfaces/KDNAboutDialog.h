#ifndef KDNAboutDialog_h
#define KDNAboutDialog_h
// The about box: a picture, a separator and two text lines, the first with
// this program's version and the version of the PDM server module the
// session is connected to ("?" before a login), the second with the
// product's notice. The server version is read once, by Build; the box does
// not follow a later login. Its only action is closing: the Close button and
// the window's close box end it.
//
// Texts: the catalogue "KDNAboutDialog".
//
// Main (dialog) thread only.

#include "KDNDialog.h"

class CATDlgLabel;
class CATDlgSeparator;

class KDNAboutDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNAboutDialog();

  // The widgets and the callbacks.
  void Build();

  // The dialog callback; the command's own Cancel stays as it is.
  using KDNDialog::Cancel;
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAboutDialog() override;

 private:
  CATDlgLabel* m_pPictureLabel = nullptr;
  CATDlgSeparator* m_pSeparator = nullptr;
  CATDlgLabel* m_pTextLine1Label = nullptr;
  CATDlgLabel* m_pTextLine2Label = nullptr;
};

#endif
