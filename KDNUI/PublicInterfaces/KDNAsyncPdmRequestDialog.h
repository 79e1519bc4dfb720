#ifndef KDNAsyncPdmRequestDialog_h
#define KDNAsyncPdmRequestDialog_h
// The window of a running asynchronous PDM request: one line of text, OK and
// Cancel. It takes no part in the request: the asynchronous request manager
// starts, polls and ends the request without it.
//
// There is at most one per session, owned by the session object (KDNIGlobal:
// CreateAsyncPdmRequestDialog makes it by class name, the creation function
// of this class constructing and building it, and shows it;
// DeleteAsyncPdmRequestDialog ends it). Everybody else reaches it through
// KDNGlobVarsUtil::CreateAsyncPdmRequestDialog and DeleteAsyncPdmRequestDialog.
//
// Cancel cancels the session's running request (its CancelPdmRequest removes
// the marker file; the manager's next poll ends the request) and leaves the
// window open: the request's end deletes it. Without a running request Cancel
// only closes the window. OK, the dialog's Close and the window's close box
// close the window; the request goes on. A failure is shown by the common
// error display and the window is closed.
//
// Texts: the catalogue "KDNAsyncPdmRequestDialog".
//
// Main (dialog) thread only.

#include "KDNDialog.h"

class CATDlgLabel;

class KDNAsyncPdmRequestDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNAsyncPdmRequestDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The text line and the callbacks; called once, right after construction.
  void Build();

  // The dialog callback; the command's own Cancel stays as it is.
  using KDNDialog::Cancel;
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void Close(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNAsyncPdmRequestDialog() override;

 private:
  CATDlgLabel* m_pTextLine1Label = nullptr;
};

#endif
