#ifndef KDNQueryForInsertDialog_h
#define KDNQueryForInsertDialog_h
// The query dialog of the insert and replace commands: the PDM search window
// (KDNQueryDialog) made with the command's name and style, which keeps
// whether a found object is to be inserted below the product selected in
// CATIA or is to replace the selected instance (SetInsertReplace). It is not
// the session's shared query dialog: it ends itself when the user closes it.
//
// So far the dialog searches as the query dialog does and keeps the mode;
// taking a found object into the selected product is not part of it yet.
//
// Made with new, built once (Build), shown by its creator. Main thread only.

#include "KDNQueryDialog.h"

enum KDNInsertReplaceMode { KDN_INSERTREPLACE_INSERT = 1, KDN_INSERTREPLACE_REPLACE = 2 };

class KDNQueryForInsertDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNQueryForInsertDialog(const CATString& iName, CATDlgStyle iStyle);

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  // Hides the window and ends it.
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;

  void SetInsertReplace(int iMode) { m_iInsertReplace = iMode; }
  int GetInsertReplace() const { return m_iInsertReplace; }

 protected:
  ~KDNQueryForInsertDialog() override;

 private:
  int m_iInsertReplace = 0;
};

#endif
