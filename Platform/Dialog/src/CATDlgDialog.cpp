// Dialog windows without a user interface: buttons pressed by name, and the
// record of the windows made, shown, hidden and ended.

#include "CATDlgDialog.h"
#include "CATDlgWidgetDriver.h"

#include <cstring>
#include <string>

#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgDocument.h"
#include "CATNotification.h"

// Models a dialog window as plain state: its visibility, a sensitivity per button, and a
// notification per button and way of closing. A press goes by name: NotificationNamed finds the
// notification, HasButton checks the name against the style, and FireNotification emits only if
// the window and the button allow it. A dialog starts hidden, so it must be shown before a press
// can succeed. Making, showing, hiding and ending go into one process-wide event list, which
// TakeEvents hands over and empties.
CATImplementClassNotCreatable(CATDlgDialog, Implementation, CATDialog, CATNull);

namespace {

// Allocated and never deleted, so a dialog destroyed while the program exits can still record its
// end.
std::vector<CATDlgDialogDriver::Event>& DialogEvents() {
  static std::vector<CATDlgDialogDriver::Event>* s_events = new std::vector<CATDlgDialogDriver::Event>();
  return *s_events;
}

// Depth first: a child is tested, then everything below it, then the next child. Of two dialogs
// with the same name, one nested under an earlier child is found before a later sibling. Objects
// that are not dialogs are searched through as well.
CATDlgDialog* FindDialogUnder(const CATDialog* iParent, const CATString& iName) {
  for (int i = 1; i <= iParent->GetChildCount(); ++i) {
    CATDialog* pChild = iParent->GetChildFromChildNumber(i);
    CATDlgDialog* pDialog = dynamic_cast<CATDlgDialog*>(pChild);
    if (pDialog && pDialog->GetName() == iName) return pDialog;
    if (CATDlgDialog* pFound = FindDialogUnder(pChild, iName)) return pFound;
  }
  return nullptr;
}

}  // namespace

// ---- the driver ----

std::vector<CATDlgDialogDriver::Event> CATDlgDialogDriver::TakeEvents() {
  std::vector<Event> events;
  events.swap(DialogEvents());
  return events;
}

// Reaches only dialogs below the application document; without a frame or its window the answer is
// null.
CATDlgDialog* CATDlgDialogDriver::FindDialog(const CATString& iName) {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgDocument* pWindow = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  return pWindow ? FindDialogUnder(pWindow, iName) : nullptr;
}

void CATDlgDialogDriver::Record(Event::Kind iKind, const CATString& iName) {
  DialogEvents().push_back({iKind, iName});
}

// ---- the windows ----

CATDlgDialog::CATDlgDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle),
      _ok(new CATNotification()),
      _apply(new CATNotification()),
      _cancel(new CATNotification()),
      _close(new CATNotification()),
      _windClose(new CATNotification()),
      _mdiClose(new CATNotification()) {
  // SetVisibility records changes, so the starting state is set through InitVisibility.
  InitVisibility(CATDlgHide);
  CATDlgDialogDriver::Record(CATDlgDialogDriver::Event::Made, GetName());
}

CATDlgDialog::~CATDlgDialog() {
  // Covers a dialog destroyed without having passed through OnEnd; the flag in RecordEnd keeps the
  // event to one per dialog.
  RecordEnd();
  for (CATNotification* pNotification : {_ok, _apply, _cancel, _close, _windClose, _mdiClose}) pNotification->Release();
}

void CATDlgDialog::RecordEnd() {
  if (_endRecorded) return;
  _endRecorded = true;
  CATDlgDialogDriver::Record(CATDlgDialogDriver::Event::Ended, GetName());
}

void CATDlgDialog::OnEnd() {
  // Recorded before the base class runs, because that ends the children: a dialog's Ended event
  // thus comes before those of the dialogs below it.
  RecordEnd();
  CATDialog::OnEnd();
}

void CATDlgDialog::SetVisibility(CATULong iState) {
  const CATULong before = GetVisibility();
  CATDialog::SetVisibility(iState);
  // The base class ignores states other than show and hide, so the state is compared and not the
  // argument. Showing a dialog twice records one Shown event.
  if (GetVisibility() != before)
    CATDlgDialogDriver::Record(
        GetVisibility() == CATDlgShow ? CATDlgDialogDriver::Event::Shown : CATDlgDialogDriver::Event::Hidden,
        GetName());
}

// Null for WindowClose and MDIClose as well, which have no sensitivity of their own;
// GetButtonSensitivity answers for them before coming here.
CATULong* CATDlgDialog::SensitivityNamed(const char* iName) {
  if (!iName) return nullptr;
  if (std::strcmp(iName, "OK") == 0) return &_okSensitivity;
  if (std::strcmp(iName, "Apply") == 0) return &_applySensitivity;
  if (std::strcmp(iName, "Cancel") == 0) return &_cancelSensitivity;
  if (std::strcmp(iName, "Close") == 0) return &_closeSensitivity;
  return nullptr;
}

// The names are matched exactly, case included: "Ok" gives null. A new name must be added here
// first, since HasButton, FireNotification and WhyNotPressable all depend on this lookup.
CATNotification* CATDlgDialog::NotificationNamed(const char* iName) const {
  if (!iName) return nullptr;
  if (std::strcmp(iName, "OK") == 0) return _ok;
  if (std::strcmp(iName, "Apply") == 0) return _apply;
  if (std::strcmp(iName, "Cancel") == 0) return _cancel;
  if (std::strcmp(iName, "Close") == 0) return _close;
  if (std::strcmp(iName, "WindowClose") == 0) return _windClose;
  if (std::strcmp(iName, "MDIClose") == 0) return _mdiClose;
  return nullptr;
}

void CATDlgDialog::SetOKSensitivity(CATULong iState) {
  // Any other value is ignored and the button keeps its state; the other sensitivity setters do
  // the same.
  if (iState == CATDlgEnable || iState == CATDlgDisable) _okSensitivity = iState;
}

void CATDlgDialog::SetAPPLYSensitivity(CATULong iState) {
  if (iState == CATDlgEnable || iState == CATDlgDisable) _applySensitivity = iState;
}

void CATDlgDialog::SetCANCELSensitivity(CATULong iState) {
  if (iState == CATDlgEnable || iState == CATDlgDisable) _cancelSensitivity = iState;
}

// Only OK and Cancel have a stored title; other names, and null, give an empty text.
CATUnicodeString CATDlgDialog::GetButtonTitle(const char* iName) const {
  if (iName && std::strcmp(iName, "OK") == 0) return _okTitle;
  if (iName && std::strcmp(iName, "Cancel") == 0) return _cancelTitle;
  return CATUnicodeString();
}

void CATDlgDialog::SetFocusOn(CATDialog* iWidget) { CATDlgWidgetDriver::Focus(iWidget); }

void CATDlgDialog::SetCLOSESensitivity(CATULong iState) {
  if (iState == CATDlgEnable || iState == CATDlgDisable) _closeSensitivity = iState;
}

bool CATDlgDialog::HasButton(const char* iName) const {
  // Also turns away a null name, which the comparisons below could not take.
  if (!NotificationNamed(iName)) return false;
  // The two window closings do not depend on the style.
  if (std::strcmp(iName, "WindowClose") == 0 || std::strcmp(iName, "MDIClose") == 0) return true;
  const CATDlgStyle style = GetStyle();
  const bool okCancel = (style & CATDlgWndBtnOKCancel) != 0;
  const bool okApplyCancel = (style & CATDlgWndBtnOKApplyCancel) != 0;
  const bool close = (style & CATDlgWndBtnClose) != 0;
  // A style without a button set: the window of the session's older dialogs,
  // which has every button.
  if (!okCancel && !okApplyCancel && !close) return true;
  // With only CATDlgWndBtnOKCancel set, OK and Cancel are there while Apply and Close are not.
  if (std::strcmp(iName, "Close") == 0) return close;
  if (std::strcmp(iName, "Apply") == 0) return okApplyCancel;
  return okCancel || okApplyCancel;  // OK and Cancel
}

CATULong CATDlgDialog::GetButtonSensitivity(const char* iName) const {
  // 0 stands for a button the dialog does not have, as distinct from a disabled one.
  if (!HasButton(iName)) return 0;
  if (std::strcmp(iName, "WindowClose") == 0 || std::strcmp(iName, "MDIClose") == 0) return CATDlgEnable;
  // The cast is needed because SensitivityNamed hands out a writable pointer; the state is only
  // read here.
  const CATULong* pState = const_cast<CATDlgDialog*>(this)->SensitivityNamed(iName);
  return pState ? *pState : 0;
}

CATUnicodeString CATDlgDialog::WhyNotPressable(const char* iName) const {
  const std::string button = iName ? iName : "";
  const std::string name = GetName().CastToCharPtr();
  std::string reason;
  // The first reason that applies is given, and an empty text means the button can be pressed. The
  // tests match the refusals of FireNotification, so a change to one belongs in the other.
  if (!NotificationNamed(iName))
    reason = "there is no button " + button;
  else if (!HasButton(iName))
    reason = name + " has no button " + button;
  else if (IsDestructionRequested())
    reason = name + " is closing";
  else if (GetVisibility() != CATDlgShow)
    reason = name + " is hidden";
  else if (GetButtonSensitivity(iName) != CATDlgEnable)
    reason = button + " of " + name + " is insensitive";
  return reason.c_str();
}

CATString CATDlgDialog::GetResourceFilename(int iLevel) const {
  if (iLevel == 0) return "CATDlgDialog";
  if (iLevel == 1) return "CATDialog";
  // The empty name ends the chain: CATDialog::GetTitle asks level after level and stops at the
  // first empty one.
  return "";
}

HRESULT CATDlgDialog::FireNotification(const char* iName) {
  CATNotification* pNotification = NotificationNamed(iName);
  // An unknown or absent button gives E_INVALIDARG; one that exists but cannot be pressed now,
  // because the dialog is closing or hidden or the button insensitive, gives E_ACCESSDENIED.
  if (!pNotification || !HasButton(iName)) return E_INVALIDARG;
  if (IsDestructionRequested() || GetVisibility() != CATDlgShow || GetButtonSensitivity(iName) != CATDlgEnable)
    return E_ACCESSDENIED;
  // Held while the callbacks run: one of them may end the dialog.
  CATBaseUnknown_var hold(this);
  // The notification gets a reference of its own for the time of the emission, since the dialog's
  // destructor releases the one it holds.
  pNotification->AddRef();
  EmitNotification(pNotification);
  pNotification->Release();
  return S_OK;
}
