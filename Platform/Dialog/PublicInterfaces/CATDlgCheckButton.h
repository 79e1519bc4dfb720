#ifndef CATDlgCheckButton_h
#define CATDlgCheckButton_h
// A check button: checked (CATDlgCheck) or not (CATDlgUncheck), with its
// title. The program's SetState sends the modify notification only when
// asked; a person checking or unchecking it (CATDlgWidgetDriver.h) sends it
// always.

#include "CATDialog.h"

class CATNotification;

class CATDlgCheckButton : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgCheckButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // CATDlgCheck or CATDlgUncheck; other values change nothing. iNotify other
  // than 0 sends the modify notification.
  void SetState(CATULong iState, int iNotify = 1);
  // CATDlgCheck or CATDlgUncheck; unchecked at first.
  CATULong GetState() const { return _state; }

  // One object, living as long as the button.
  CATNotification* GetChkBModifyNotification() const { return _modify; }

 protected:
  ~CATDlgCheckButton() override;

 private:
  CATULong _state = CATDlgUncheck;
  CATNotification* _modify;
};

#endif
