#ifndef CATDlgDialog_h
#define CATDlgDialog_h
// A dialog window: a title, buttons (OK, Apply, Cancel, Close) and a window
// close box, each with its notification, which the dialog publishes when the
// user presses the button or closes the window:
//
//   AddAnalyseNotificationCB(this, GetDiaOKNotification(),
//                            (CATCommandMethod)&MyDialog::OnOK, NULL);
//
// Without a user interface the host (or a test) is the user: FireNotification
// presses a button by name. A window starts hidden; it is shown with
// SetVisibility(CATDlgShow). Nothing else happens on a press: the callbacks
// decide whether the window hides or ends.
//
// Every window made, shown, hidden and ended is recorded (CATDlgDialogDriver.h).

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATNotification;

class CATDlgDialog : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  void SetVisibility(CATULong iState) override;

  // The notifications of the buttons and of the window's close box: one
  // object each, living as long as the dialog.
  CATNotification* GetDiaOKNotification() const { return _ok; }
  CATNotification* GetDiaAPPLYNotification() const { return _apply; }
  CATNotification* GetDiaCANCELNotification() const { return _cancel; }
  CATNotification* GetDiaCLOSENotification() const { return _close; }
  CATNotification* GetWindCloseNotification() const { return _windClose; }

  // Sensitivity of the buttons (CATDlgEnable or CATDlgDisable; other values
  // are ignored); all start enabled.
  void SetOKSensitivity(CATULong iState);
  void SetAPPLYSensitivity(CATULong iState);
  void SetCANCELSensitivity(CATULong iState);
  void SetCLOSESensitivity(CATULong iState);
  // The sensitivity of the button named as in FireNotification ("WindowClose"
  // is always enabled); 0 for an unknown name.
  CATULong GetButtonSensitivity(const char* iName) const;

  // ---- the user of a session without user interface ----
  // Presses "OK", "Apply", "Cancel" or "Close", or closes the window
  // ("WindowClose"): publishes its notification (EmitNotification). S_OK when
  // published; E_INVALIDARG for another name; E_ACCESSDENIED, nothing
  // published, while the window is hidden or the button disabled (the user
  // could not press it).
  HRESULT FireNotification(const char* iName);

 protected:
  ~CATDlgDialog() override;
  void OnEnd() override;

 private:
  CATNotification* NotificationNamed(const char* iName) const;
  CATULong* SensitivityNamed(const char* iName);
  void RecordEnd();

  CATNotification* _ok;
  CATNotification* _apply;
  CATNotification* _cancel;
  CATNotification* _close;
  CATNotification* _windClose;
  CATULong _okSensitivity = CATDlgEnable;
  CATULong _applySensitivity = CATDlgEnable;
  CATULong _cancelSensitivity = CATDlgEnable;
  CATULong _closeSensitivity = CATDlgEnable;
  bool _endRecorded = false;
};

#endif
