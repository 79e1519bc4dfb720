#ifndef KDNSpecialQueryDialog_h
#define KDNSpecialQueryDialog_h
// The special query: the compact query dialog of the
// set-configuration-information command over one PDM class (the
// configuration expressions). The command hands it the relations to change
// and the configuration action (SetInputData); a double click on a result
// line writes the configuration information onto those relations with the
// picked object as configuration object and ends the dialog. Cancel, Close
// and the close box end it without writing. Picking lines of several
// objects tells the user to pick one and keeps the dialog open.
//
// Made with new, built once, shown by its creator. Main thread only.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNQueryDialog.h"

class KDNSchemaObject;

class KDNSpecialQueryDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNSpecialQueryDialog(const CATUnicodeString& usQueryClassName, const CATString& iName, CATDlgStyle iStyle);

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  HRESULT Build() override;
  // Hides the window and ends it; nothing is written.
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;
  void SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;

  virtual HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                          int iAttributeFrameWidth, bool bIsFirst);
  // No button of the dialog reaches it: checks the pick and ends the dialog
  // without writing.
  virtual void OnApplyPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The relations to change and the configuration action; a second call
  // replaces both.
  void SetInputData(const CATListValCATBaseUnknown_var& InputNodes, const CATUnicodeString& usAction);
  const CATListValCATBaseUnknown_var& GetInputNodes() const { return m_ListOfInputNodes; }
  const CATUnicodeString& GetAction() const { return m_usAction; }

 protected:
  ~KDNSpecialQueryDialog() override;

 private:
  CATUnicodeString m_usQueryClassName;
  CATListValCATBaseUnknown_var m_ListOfInputNodes;
  CATUnicodeString m_usAction;
};

#endif
