#ifndef CATToolsOptionsDialog_h
#define CATToolsOptionsDialog_h
// CATIA's Tools/Options dialog (titled "Options") showing the page of one
// settings editor, made by name through the manager of the Tools/Options
// pages (CATUserSettingsManager.h). The page is a frame of the dialog named
// after its editor; the editor builds it (BuildEditor) and loads its values
// (SetUserSettingsValue).
//
// The buttons: OK commits the editor and ends the dialog; Cancel and the
// close box cancel it and end the dialog; the push button "ResetButton"
// ("Reset") resets the editor's settings and leaves the dialog open. At its
// end the dialog tells the editor (CloseWindowFromEditor) and releases it.
// Without an editor of that name the dialog has no page.

#include "CATDlgDialog.h"
#include "CATIUserSettings.h"
#include "CATString.h"

class CATDlgFrame;
class CATDlgPushButton;

class CATToolsOptionsDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  CATToolsOptionsDialog(CATDialog* iParent, const CATString& iEditorName);

  CATIUserSettings* GetEditor() const { return _editor; }
  CATDialog* GetPage() const;

 protected:
  ~CATToolsOptionsDialog() override;
  void OnEnd() override;

 private:
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData);
  void OnCancel(CATCommand*, CATNotification*, CATCommandClientData);
  void OnReset(CATCommand*, CATNotification*, CATCommandClientData);
  void Close();

  CATIUserSettings* _editor = nullptr;
  CATDlgFrame* _page = nullptr;
  CATDlgPushButton* _reset = nullptr;
  bool _closed = false;
};

#endif
