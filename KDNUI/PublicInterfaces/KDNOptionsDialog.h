#ifndef KDNOptionsDialog_h
#define KDNOptionsDialog_h
// The program's options page (KDNPropertyPageDlg) in a dialog of its own,
// opened by the options command. The page writes the user's changes into the
// settings repository "KDNOptions" as they are made; OK saves the repository,
// Cancel (also the dialog's close and the window's close box) rolls it back
// to its last committed values and commits them. When OK finds the
// show-relations option changed since the page was loaded, every PDM window
// is redrawn with or without relations. Without the setting controller the
// dialog still opens: OK saves nothing, Cancel restores nothing.
//
// Texts: the catalogue "KDNOptionsDialog".
//
// Main (dialog) thread only.

#include "CATDlgDialog.h"
#include "CATIIniSettingManagment.h"

class KDNPropertyPageDlg;

class KDNOptionsDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNOptionsDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The page, loaded from the repository, and the callbacks.
  void Build();

  void OnOKNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCANCELNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNOptionsDialog() override;

 private:
  HRESULT ApplyOK();
  void End();

  KDNPropertyPageDlg* m_pPropertyPage = nullptr;
  CATIIniSettingManagment* m_pSettingController = nullptr;
  // The page's show-relations state the PDM windows show: as loaded by Build.
  unsigned char m_bShowRelationsAtBuild = 0;
};

#endif
