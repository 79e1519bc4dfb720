#ifndef KDNPropertyPageDlg_h
#define KDNPropertyPageDlg_h
// The program's options page: the check buttons of the user options of the
// settings repository "KDNOptions", shown in the program's own options dialog.
// A change of a button is written into the repository at once (in memory;
// whoever hosts the page saves or rolls it back) and reaches the process
// state, so that what the session does follows it.
//
// The page offers, for now, the option that decides whether PDM windows
// show the relations between their objects: the check button
// "CbShowRelations" in the frame "ShowRelations", key "UseShowRelations"
// (the integer 1 checks it).
//
// Texts: the catalogue "KDNPropertyPageDlg".
//
// Main (dialog) thread only.

#include "CATDlgFrame.h"

class CATDlgCheckButton;

class KDNPropertyPageDlg : public CATDlgFrame {
 public:
  explicit KDNPropertyPageDlg(CATDialog* iParent);

  // The frames, buttons and callbacks.
  HRESULT Build();
  // Sets the buttons from the repository; with bWriteBack each value read
  // is also written back (and so reaches the process state again).
  HRESULT ValueSettings(unsigned char bWriteBack);
  // 1 when the show-relations button is checked, else 0.
  HRESULT GetShowRelationsState(unsigned char* pbShowRelations) const;

  void ShowRelationsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  virtual CATString GetResourceFilename(int iLevel = 0) const;

 protected:
  ~KDNPropertyPageDlg() override;

 private:
  CATDlgCheckButton* m_pCbShowRelations = nullptr;
};

#endif
