#ifndef CATDlgPushButton_h
#define CATDlgPushButton_h
// A push button: a title or an icon; a person pressing it
// (CATDlgWidgetDriver.h) sends its activate notification.

#include "CATDialog.h"

class CATNotification;

class CATDlgPushButton : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgPushButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  void SetIconName(const CATString& iIconName) { _iconName = iIconName; }
  const CATString& GetIconName() const { return _iconName; }

  // One object, living as long as the button.
  CATNotification* GetPushBActivateNotification() const { return _activate; }

 protected:
  ~CATDlgPushButton() override;

 private:
  CATString _iconName;
  CATNotification* _activate;
};

#endif
