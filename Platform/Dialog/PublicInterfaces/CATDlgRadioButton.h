#ifndef CATDlgRadioButton_h
#define CATDlgRadioButton_h
// A radio button: checked (CATDlgCheck) or not (CATDlgUncheck). The radio
// buttons of one parent (a frame) are exclusive: checking one unchecks the
// others, by the program or by a person. The program's SetState sends the
// modify notification of the button it checks or unchecks only when asked; a
// person choosing a button (CATDlgWidgetDriver.h) sends that button's
// notification always.

#include "CATDialog.h"

class CATNotification;

class CATDlgRadioButton : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgRadioButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // CATDlgCheck (unchecking the other radio buttons of the parent, without
  // notification) or CATDlgUncheck; other values change nothing. iNotify
  // other than 0 sends the modify notification of this button.
  void SetState(CATULong iState, int iNotify = 1);
  CATULong GetState() const { return _state; }

  // One object, living as long as the button.
  CATNotification* GetRadBModifyNotification() const { return _modify; }

 protected:
  ~CATDlgRadioButton() override;

 private:
  CATULong _state = CATDlgUncheck;
  CATNotification* _modify;
};

#endif
