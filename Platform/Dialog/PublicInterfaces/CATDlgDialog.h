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
// The buttons a window has come from its style: CATDlgWndBtnOKCancel gives
// OK and Cancel, CATDlgWndBtnOKApplyCancel OK, Apply and Cancel,
// CATDlgWndBtnClose Close; several of these bits give all their buttons. A
// window whose style names no button set has all four. The close box is
// always there. Other style bits are kept as given (GetStyle). A button the
// window does not have cannot be pressed, nor a disabled one, nor any once
// the window was asked to end (RequestDelayedDestruction): a person can no
// longer reach it, while the program can still call it.
//
// The default button: the one the Return key presses (SetDefaultButton with
// CATDlgWndOK); a window has none until it names one.
//
// Titles of the OK and Cancel buttons: a dialog may give them texts of its
// own (SetOKTitle, SetCANCELTitle); until then the window shows the
// toolkit's "OK" and "Cancel". The titles set are in the dump of the window.
//
// Texts: GetResourceFilename names the catalogue of the window's texts at a
// level of its class tree, 0 being the window's own class; a dialog class
// overrides it to put its own catalogue before those of its bases.
//
// Every window made, shown, hidden and ended is recorded (CATDlgDialogDriver.h).

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATNotification;

// The button sets of a window's style.
const CATDlgStyle CATDlgWndBtnOKCancel = 0x2000000ULL;
const CATDlgStyle CATDlgWndBtnOKApplyCancel = 0x8000000ULL;
const CATDlgStyle CATDlgWndBtnClose = 0x10000000ULL;
// The OK button, named as the default button.
const CATULong CATDlgWndOK = 0x400;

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
  // The close of the dialog's frame inside CATIA's document area (the
  // frame's own close box, not the dialog's): a notification of its own.
  CATNotification* GetDiaMDICLOSENotification() const { return _mdiClose; }

  // Sensitivity of the buttons (CATDlgEnable or CATDlgDisable; other values
  // are ignored); all start enabled.
  void SetOKSensitivity(CATULong iState);
  void SetAPPLYSensitivity(CATULong iState);
  void SetCANCELSensitivity(CATULong iState);
  void SetCLOSESensitivity(CATULong iState);
  // The button the Return key presses: CATDlgWndOK; any other value leaves
  // the window without a default button.
  void SetDefaultButton(CATULong iButton) { _defaultButton = iButton == CATDlgWndOK ? iButton : 0; }
  // The name of the default button as FireNotification takes it ("OK");
  // null when the window has none.
  const char* GetDefaultButtonName() const { return _defaultButton == CATDlgWndOK ? "OK" : nullptr; }
  CATULong GetDefaultButton() const { return _defaultButton; }
  // The text the OK or Cancel button shows instead of the toolkit's own.
  void SetOKTitle(const CATUnicodeString& iTitle) { _okTitle = iTitle; }
  void SetCANCELTitle(const CATUnicodeString& iTitle) { _cancelTitle = iTitle; }
  // The title set for "OK" or "Cancel"; empty when none was set, and for
  // any other name.
  CATUnicodeString GetButtonTitle(const char* iName) const;
  // Moves the focus to a widget of the dialog (the field that had it is
  // left first, as when the person clicks elsewhere).
  void SetFocusOn(CATDialog* iWidget);
  // The sensitivity of the button named as in FireNotification ("WindowClose"
  // and "MDIClose" are always enabled); 0 for an unknown name and for a button the window's
  // style does not give.
  CATULong GetButtonSensitivity(const char* iName) const;
  // Whether the window's style gives the button ("OK", "Apply", "Cancel",
  // "Close"; "WindowClose" and "MDIClose" always).
  bool HasButton(const char* iName) const;
  // Why a person could not press the button now, as a line of text: no such
  // button, the button disabled, the window hidden or ending; empty when the
  // button can be pressed.
  CATUnicodeString WhyNotPressable(const char* iName) const;

  // The catalogue of the window's texts at iLevel: "CATDlgDialog" at 0,
  // "CATDialog" at 1, none (empty) above.
  virtual CATString GetResourceFilename(int iLevel = 0) const;

  // ---- the user of a session without user interface ----
  // Presses "OK", "Apply", "Cancel" or "Close", or closes the window
  // ("WindowClose") or its frame in the document area ("MDIClose"): publishes its notification (EmitNotification). S_OK when
  // published; E_INVALIDARG for another name or a button the style does not
  // give; E_ACCESSDENIED, nothing published, while the window is hidden, the
  // button disabled or the window ending (the user could not press it).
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
  CATNotification* _mdiClose;
  CATULong _okSensitivity = CATDlgEnable;
  CATULong _applySensitivity = CATDlgEnable;
  CATULong _cancelSensitivity = CATDlgEnable;
  CATULong _closeSensitivity = CATDlgEnable;
  CATULong _defaultButton = 0;
  CATUnicodeString _okTitle;
  CATUnicodeString _cancelTitle;
  bool _endRecorded = false;
};

#endif
