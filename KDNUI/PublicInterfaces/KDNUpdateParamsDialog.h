#ifndef KDNUpdateParamsDialog_h
#define KDNUpdateParamsDialog_h
// The dialog of the parameters of an update: while it is open, the results
// and messages of the update's steps are written into its output text
// instead of the information list. At most one is open; it is the open one
// from its construction to its destruction.
//
// So far the dialog is the window alone: it has no output text yet, so
// UpdateDialog has nothing to rewrite.

#include "CATDlgDialog.h"
#include "CATUnicodeString.h"

class KDNUpdateParamsDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  // A dialog named iName with the window style iStyle under iParent; it
  // becomes the open update-parameters dialog.
  KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle);

  // The open update-parameters dialog in *ppDialog, null when none. A null
  // out pointer fails.
  static HRESULT GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppDialog);

  // Refreshes the dialog from the update manager; the three texts (each
  // optional) are results to show; with bUpdateOutput the output text is
  // rewritten from the collected results and messages.
  virtual HRESULT UpdateDialog(const CATUnicodeString* pusText1, const CATUnicodeString* pusText2,
                               const CATUnicodeString* pusText3, unsigned char bFlag, unsigned char bUpdateOutput);

 protected:
  ~KDNUpdateParamsDialog() override;

 private:
  static KDNUpdateParamsDialog* s_pOpenDialog;
};

#endif
