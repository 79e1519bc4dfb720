#ifndef KDNLocalWorkspaceDialog_h
#define KDNLocalWorkspaceDialog_h
// The local-workspace dialog, as far as the local-workspace command needs it
// today: on CATIA's application window, Build lists the names of the files in
// the exchange folder (sorted); OK, Close, Cancel and the window's close box
// end it.

#include "CATDlgDialog.h"
#include "CATListOfCATUnicodeString.h"

class KDNLocalWorkspaceDialog : public CATDlgDialog {
 public:
  // Null when there is no application window to carry the dialog.
  static KDNLocalWorkspaceDialog* Create();

  HRESULT Build();
  // The file names Build listed.
  const CATListValCATUnicodeString& GetListedFiles() const { return m_Files; }

  void CloseNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 private:
  explicit KDNLocalWorkspaceDialog(CATDialog* iParent);
  ~KDNLocalWorkspaceDialog() override;

  CATListValCATUnicodeString m_Files;
};

#endif
