// The person in front of the widgets: addresses, changes in the toolkit's
// order, refusals and the record.

#include "CATDlgWidgetDriver.h"

#include <map>

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATDlgTabContainer.h"

namespace {

// Plays a person working the widgets: it finds them by path, checks that they can be reached,
// changes them and sends the notifications such an action causes. Most actions validate the
// request, leave the focused field through LeaveFocusFor, record a line, change the widget
// silently and then send. One process-wide state holds the live objects, the focus, the record and
// the last error. Handlers may end or disable widgets while a notification runs, so pointers are
// looked up among the live objects again and references are held across sends.
struct WidgetDriverState {
  // Every object alive, with the number of its making (newest highest).
  std::map<const CATDialog*, unsigned long long> alive;
  unsigned long long made = 0;
  // The field with the focus, and whether the person changed it.
  CATDialog* focus = nullptr;
  // Set by typing and read when the focus leaves: it decides whether modify is sent.
  bool focusChanged = false;
  bool recording = false;
  std::vector<std::string> record;
  std::string lastError;
};

WidgetDriverState& DriverState() {
  // Never deleted, so objects destroyed late in the process can still be looked up and forgotten.
  static WidgetDriverState* s_state = new WidgetDriverState();  // lives as long as the process
  return *s_state;
}

// The name the object is found by: its name, or its resource identifier
// when it was made without name; empty when it has neither.
std::string DriverOwnName(const CATDialog* iObject) {
  const char* pcName = iObject->GetName().CastToCharPtr();
  return *pcName ? pcName : iObject->GetResourceID().CastToCharPtr();
}

// The nameless objects below iParent, in tree order, up to iUntil; whether
// iUntil was met (its place is then *pCount).
bool DriverCountNameless(const CATDialog* iParent, const CATDialog* iUntil, int* pCount) {
  for (int i = 1; i <= iParent->GetChildCount(); ++i) {
    const CATDialog* pChild = iParent->GetChildFromChildNumber(i);
    // Counted before the comparison, so iUntil includes itself and places start at 1. An object
    // comes before its own children: a nameless frame is #1 and a nameless button inside it #2.
    if (DriverOwnName(pChild).empty()) ++*pCount;
    if (pChild == iUntil || DriverCountNameless(pChild, iUntil, pCount)) return true;
  }
  return false;
}

// The name a script gives the object: its own name, or "#N" for the N-th
// object without name of its dialog (as FindWidget takes it).
std::string DriverAddressName(const CATDialog* iObject) {
  std::string name = DriverOwnName(iObject);
  if (!name.empty()) return name;
  // Climbs to the nearest dialog, or to the topmost object when there is none, because FindWidget
  // counts from the object it is given.
  const CATDialog* pRoot = iObject;
  while (pRoot->GetFather() && !dynamic_cast<const CATDlgDialog*>(pRoot)) pRoot = pRoot->GetFather();
  int count = 0;
  // The root itself has no place below itself, so a nameless dialog keeps an empty address.
  if (pRoot == iObject || !DriverCountNameless(pRoot, iObject, &count)) return name;
  return "#" + std::to_string(count);
}

void DriverRecord(const std::string& iLine) {
  WidgetDriverState& state = DriverState();
  if (state.recording) state.record.push_back(iLine);
}

HRESULT DriverSucceed() {
  // Clearing the text here keeps LastError from showing the reason of an earlier call.
  DriverState().lastError.clear();
  return S_OK;
}

HRESULT DriverFail(HRESULT iResult, const std::string& iReason) {
  DriverState().lastError = iReason;
  return iResult;
}

HRESULT DriverGone() { return DriverFail(E_INVALIDARG, "the widget is gone"); }

// A refusal also goes into the record, as something the person ran into; DriverFail alone sets
// just the last error.
HRESULT DriverRefuse(HRESULT iResult, const std::string& iReason) {
  DriverRecord("refused: " + iReason);
  return DriverFail(iResult, iReason);
}

std::string DriverQuoted(const CATUnicodeString& iText) { return "\"" + iText.ConvertToStdString() + "\""; }

// A person reaches only a widget that is shown and enabled, with every
// parent.
HRESULT DriverReachable(const CATDialog* iWidget) {
  if (iWidget->IsShownAndEnabled()) return S_OK;
  // The widget or any of its parents may be the hidden one. Hidden takes precedence over
  // insensitive in the reason.
  bool hidden = false;
  for (const CATDialog* pObject = iWidget; pObject; pObject = pObject->GetFather())
    if (pObject->GetVisibility() != CATDlgShow) hidden = true;
  return DriverRefuse(E_ACCESSDENIED, DriverAddressName(iWidget) + (hidden ? " is hidden" : " is insensitive"));
}

// The widget's kind must be T, it must be alive, and a person must reach it.
template <class T>
T* DriverUsable(CATDialog* iWidget, const char* iKind, HRESULT* oResult) {
  // Must come before the cast and the name, since both read the object.
  if (!CATDlgWidgetDriver::IsAlive(iWidget)) {
    *oResult = DriverGone();
    return nullptr;
  }
  T* pWidget = dynamic_cast<T*>(iWidget);
  const std::string name = DriverAddressName(iWidget);
  if (!pWidget) {
    *oResult = DriverFail(E_INVALIDARG, name + " is not " + iKind);
    return nullptr;
  }
  // The reason is already set and recorded by DriverReachable.
  if (FAILED(*oResult = DriverReachable(iWidget))) return nullptr;
  *oResult = S_OK;
  return pWidget;
}

std::string DriverLinesText(const std::vector<int>& iRows) {
  std::string text;
  for (int row : iRows) text += (text.empty() ? "" : ",") + std::to_string(row);
  return text;
}

}  // namespace

// ---- the focus ----

// The person leaves the field with the focus: modify when it was changed,
// then focus-out.
void CATDlgWidgetDriver::LeaveFocus() {
  // The focus is cleared before anything is sent: a handler that moves the focus or commits finds
  // no field to leave, and modify is not sent twice.
  WidgetDriverState& state = DriverState();
  CATDialog* pField = state.focus;
  const bool changed = state.focusChanged;
  state.focus = nullptr;
  state.focusChanged = false;
  if (!pField) return;
  // The reference keeps the object's memory valid while its handlers run, even if they end the
  // widget.
  CATBaseUnknown_var hold(pField);
  if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField)) {
    if (changed) CATDlgWidgetDriver::Send(pEditor, pEditor->GetEditModifyNotification(), "modify");
    if (CATDlgWidgetDriver::IsAlive(pEditor))
      CATDlgWidgetDriver::Send(pEditor, pEditor->GetEditFocusOutNotification(), "focus-out");
  } else if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pField)) {
    // A combo gets modify but no focus-out.
    if (changed) CATDlgWidgetDriver::Send(pCombo, pCombo->GetComboModifyNotification(), "modify");
  }
}

// The person moves to iField: the field that had the focus is left first.
void CATDlgWidgetDriver::Focus(CATDialog* iField) {
  WidgetDriverState& state = DriverState();
  // Staying in the field sends nothing and keeps its changed mark, so several edits in a row lead
  // to one modify.
  if (state.focus == iField) return;
  LeaveFocus();
  // The handlers of the field just left may have ended the new one. No field has the focus then.
  if (!IsAlive(iField)) return;
  // Set before focus-in goes out, so a handler that asks GetFocus gets the new field.
  state.focus = iField;
  state.focusChanged = false;
  if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(iField))
    CATDlgWidgetDriver::Send(pEditor, pEditor->GetEditFocusInNotification(), "focus-in");
}

CATDialog* CATDlgWidgetDriver::GetFocus() { return DriverState().focus; }

HRESULT CATDlgWidgetDriver::LeaveFocusFor(CATDialog* iWidget) {
  // Taken first, because the widget can no longer be asked once it has gone.
  const std::string name = DriverAddressName(iWidget);
  CATBaseUnknown_var hold(iWidget);
  LeaveFocus();
  // Handlers of the field left may have ended, hidden or disabled the target, so both tests run
  // again here.
  if (!IsAlive(iWidget)) return DriverFail(E_INVALIDARG, name + " went when the focus left the field before");
  return DriverReachable(iWidget);
}

// ---- the objects alive ----

void CATDlgWidgetDriver::Send(CATDialog* iWidget, CATNotification* iNotification, const char* iKind) {
  iWidget->SendOwnNotification(iNotification, iKind);
}

void CATDlgWidgetDriver::Remember(const CATDialog* iObject) {
  WidgetDriverState& state = DriverState();
  // Numbers start at 1, which lets FindLiveDialog begin its search for the highest at 0.
  state.alive[iObject] = ++state.made;
}

void CATDlgWidgetDriver::Forget(const CATDialog* iObject) {
  WidgetDriverState& state = DriverState();
  state.alive.erase(iObject);
  // The field is going, so the focus is dropped without modify or focus-out.
  if (state.focus == iObject) {
    state.focus = nullptr;
    state.focusChanged = false;
  }
}

bool CATDlgWidgetDriver::IsAlive(const CATDialog* iObject) {
  // Compares the address alone and never follows it, so a stale pointer may be passed.
  return iObject && DriverState().alive.count(iObject) != 0;
}

void CATDlgWidgetDriver::RecordNotification(const CATDialog* iObject, const char* iKind) {
  DriverRecord(std::string("notification ") + (iKind ? iKind : "?") + " of " + DriverAddressName(iObject));
}

void CATDlgWidgetDriver::SetRecording(bool iOn) {
  WidgetDriverState& state = DriverState();
  state.recording = iOn;
  // Switching off discards lines not yet taken; call TakeRecord first to keep them.
  if (!iOn) state.record.clear();
}

std::vector<std::string> CATDlgWidgetDriver::TakeRecord() {
  std::vector<std::string> record;
  record.swap(DriverState().record);
  return record;
}

const std::string& CATDlgWidgetDriver::LastError() { return DriverState().lastError; }

// ---- finding ----

CATDlgDialog* CATDlgWidgetDriver::FindLiveDialog(const char* iName) {
  CATDlgDialog* pNewest = nullptr;
  unsigned long long newest = 0;
  // The map is ordered by address, not by age, so all entries are compared by number to find the
  // newest dialog of the name.
  for (const auto& entry : DriverState().alive) {
    CATDlgDialog* pDialog = dynamic_cast<CATDlgDialog*>(const_cast<CATDialog*>(entry.first));
    // A dialog that waits for its destruction is passed over, so an older one of the same name can
    // be found.
    if (!pDialog || pDialog->IsDestructionRequested() || pDialog->GetName() != CATString(iName)) continue;
    if (entry.second > newest) {
      newest = entry.second;
      pNewest = pDialog;
    }
  }
  if (!pNewest) DriverFail(E_INVALIDARG, std::string("no dialog ") + (iName ? iName : "") + " is open");
  return pNewest;
}

namespace {

void DriverCollectNamed(CATDialog* iParent, const std::string& iName, std::vector<CATDialog*>& oFound) {
  for (int i = 1; i <= iParent->GetChildCount(); ++i) {
    CATDialog* pChild = iParent->GetChildFromChildNumber(i);
    // Matches at every depth, each object before its children. This order is what #N counts.
    if (DriverOwnName(pChild) == iName) oFound.push_back(pChild);
    DriverCollectNamed(pChild, iName, oFound);
  }
}

}  // namespace

// Each step searches the whole tree below the object found before, not just its children:
// "Frame/OK#2" finds the one Frame anywhere in the dialog and then the second OK anywhere below
// it.
CATDialog* CATDlgWidgetDriver::FindWidget(CATDialog* iDialog, const std::string& iPath) {
  if (!iDialog || !IsAlive(iDialog)) {
    DriverFail(E_INVALIDARG, "the dialog is gone");
    return nullptr;
  }
  CATDialog* pFound = iDialog;
  std::string walked;
  size_t start = 0;
  for (;;) {
    const size_t slash = iPath.find('/', start);
    std::string step = iPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    walked += (walked.empty() ? "" : "/") + step;
    // "#N" at the end picks the N-th of the name; "#N" alone the N-th
    // without name.
    int index = 0;
    const size_t hash = step.rfind('#');
    // Only digits after the last # make an index. "A#" and "A#b" are taken as plain names.
    if (hash != std::string::npos && hash + 1 < step.size() &&
        step.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
      index = std::stoi(step.substr(hash + 1));
      // What stays is the bare name. For "#3" it is empty, which matches the objects without a
      // name.
      step.erase(hash);
    }
    std::vector<CATDialog*> named;
    DriverCollectNamed(pFound, step, named);
    // A step whose last # comes first must carry a number from 1 on: "#0" is refused here, while
    // "A#0" counts as plain "A".
    if (named.empty() || (index > 0 && index > static_cast<int>(named.size())) || (hash == 0 && index == 0)) {
      DriverFail(E_INVALIDARG, "no widget " + walked + " in " + iDialog->GetName().CastToCharPtr());
      return nullptr;
    }
    // A name found several times is refused rather than resolved to the first, so a script never
    // acts on a widget by chance.
    if (index == 0 && named.size() > 1) {
      DriverFail(E_INVALIDARG, walked + " is ambiguous: " + std::to_string(named.size()) + " widgets of that name in " +
                                   iDialog->GetName().CastToCharPtr() + " (add #1 to #" +
                                   std::to_string(named.size()) + ")");
      return nullptr;
    }
    // Indexes in a path start at 1, those of the vector at 0.
    pFound = named[index > 0 ? index - 1 : 0];
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  DriverSucceed();
  return pFound;
}

// ---- a person's changes ----

HRESULT CATDlgWidgetDriver::Type(CATDialog* iWidget, const CATUnicodeString& iText) {
  // Nothing is asked of an object that ended: its pointer may be stale.
  if (!IsAlive(iWidget)) return DriverGone();
  if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(iWidget)) {
    HRESULT hr = S_OK;
    if (!DriverUsable<CATDlgCombo>(iWidget, "a combo", &hr)) return hr;
    if (!pCombo->IsEntryAllowed())
      return DriverRefuse(E_ACCESSDENIED, DriverAddressName(pCombo) + " takes no typed text: choose one of its lines");
    Focus(pCombo);
    DriverRecord("type " + DriverAddressName(pCombo) + " " + DriverQuoted(iText));
    // Typed text is not a chosen line, so the selection goes before the field takes the text.
    pCombo->ClearSelect();
    pCombo->SetField(iText);
    // No modify is sent yet; it follows when the focus leaves the combo.
    DriverState().focusChanged = true;
    return DriverSucceed();
  }
  HRESULT hr = S_OK;
  CATDlgEditor* pEditor = DriverUsable<CATDlgEditor>(iWidget, "an editor", &hr);
  if (!pEditor) return hr;
  // Typing replaces the whole text: over "abc" it is an edit at position 0 that removes 3
  // characters.
  return Edit(pEditor, 0, pEditor->RealText().GetLengthInChar(), iText);
}

// Replaces iRemoved characters at iPosition by iInserted, as one action of the person. The request
// is checked against the text before the focus moves and again after, because focus-in handlers
// may change the text, the sensitivity or the editor's existence.
HRESULT CATDlgWidgetDriver::Edit(CATDialog* iWidget, int iPosition, int iRemoved, const CATUnicodeString& iInserted) {
  HRESULT hr = S_OK;
  CATDlgEditor* pEditor = DriverUsable<CATDlgEditor>(iWidget, "an editor", &hr);
  if (!pEditor) return hr;
  const std::string name = DriverAddressName(pEditor);
  if (pEditor->IsReadOnly()) return DriverRefuse(E_ACCESSDENIED, name + " is read-only");
  if (!pEditor->IsMultiline() && iInserted.GetUnits().find(u'\n') != std::u16string::npos)
    return DriverRefuse(E_INVALIDARG, name + " holds one line only");
  // Subtracting the position instead of adding the two numbers avoids an overflow. In a text of 5,
  // position 3 allows 2 removed characters, not 3; position 5 with 0 removed appends.
  const auto outside = [iPosition, iRemoved](int iLength) {
    return iPosition < 0 || iRemoved < 0 || iPosition > iLength || iRemoved > iLength - iPosition;
  };
  const auto noCharacters = [&]() {
    return DriverFail(E_INVALIDARG, "no characters " + std::to_string(iPosition) + " to " +
                                        std::to_string(iPosition + iRemoved) + " in " + name);
  };
  if (outside(pEditor->RealText().GetLengthInChar())) return noCharacters();
  // The person clicks into the field first; the edit applies to the text it
  // holds then.
  CATBaseUnknown_var hold(pEditor);
  Focus(pEditor);
  if (!IsAlive(pEditor)) return DriverFail(E_INVALIDARG, name + " went when it got the focus");
  if (FAILED(hr = DriverReachable(pEditor))) return hr;
  const std::u16string& before = pEditor->RealText().GetUnits();
  if (outside(static_cast<int>(before.size()))) return noCharacters();
  // The edit works on a copy, since before refers to the editor's own text.
  std::u16string after = before;
  after.replace(static_cast<size_t>(iPosition), static_cast<size_t>(iRemoved), iInserted.GetUnits());
  const CATUnicodeString text{std::u16string_view(after)};
  // The working copy of the new text is overwritten once it is not needed.
  std::fill(after.begin(), after.end(), u' ');
  // An edit that changes nothing calls nothing (the person typed nothing).
  if (text == pEditor->RealText()) return DriverSucceed();
  // ReplaceText sends nothing. As in a real field, modify waits until the focus leaves.
  pEditor->ReplaceText(text);
  DriverState().focusChanged = true;
  // GetText gives stars for a password editor, so the line shows their number and not the
  // characters. It shows the whole text after the edit, not the inserted part.
  DriverRecord("type " + name + " " + DriverQuoted(pEditor->GetText()));
  // Runs last, when the text and the changed mark are in place, once per edit that changed
  // something. It receives the real text, also from a password editor.
  if (CATDlgEditorInputCallback pCallback = pEditor->GetInputCallback()) pCallback(text, pEditor->_inputData);
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Commit(CATDialog* iWidget) {
  // A widget without the focus has nothing pending, which counts as success. Null commits
  // whichever field has the focus.
  if (iWidget && iWidget != DriverState().focus) return DriverSucceed();
  LeaveFocus();
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Select(CATDialog* iWidget, int iLine) {
  // Nothing is asked of an object that ended: its pointer may be stale.
  if (!IsAlive(iWidget)) return DriverGone();
  HRESULT hr = S_OK;
  if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iWidget))
    return SelectRows(pList, std::vector<int>{iLine});
  CATDlgCombo* pCombo = DriverUsable<CATDlgCombo>(iWidget, "a combo or a selector list", &hr);
  if (!pCombo) return hr;
  const std::string name = DriverAddressName(pCombo);
  if (iLine < 0 || iLine >= pCombo->GetLineCount())
    return DriverRefuse(E_INVALIDARG, name + " has no line #" + std::to_string(iLine) + " (" +
                                          std::to_string(pCombo->GetLineCount()) + " lines)");
  if (FAILED(hr = LeaveFocusFor(pCombo))) return hr;
  CATUnicodeString line;
  pCombo->GetLine(line, iLine);
  DriverRecord("select " + name + " #" + std::to_string(iLine) + " " + DriverQuoted(line));
  // Changes the selection silently; the notification is sent below, where a reference is held and
  // the widget can be tested before single-click.
  pCombo->SetSelect(iLine, 0);
  CATBaseUnknown_var hold(pCombo);
  CATDlgWidgetDriver::Send(pCombo, pCombo->GetComboSelectNotification(), "select");
  // The click that chose the line follows, unless the select ended the combo.
  if (CATDlgWidgetDriver::IsAlive(pCombo))
    CATDlgWidgetDriver::Send(pCombo, pCombo->GetComboSingleClickNotification(), "single-click");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Select(CATDialog* iWidget, const CATUnicodeString& iShownText) {
  // Nothing is asked of an object that ended: its pointer may be stale.
  if (!IsAlive(iWidget)) return DriverGone();
  int count = 0;
  std::vector<CATUnicodeString> lines;
  if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(iWidget)) {
    count = pCombo->GetLineCount();
    // The texts are copied, so the comparison below is the same for both kinds of widget.
    for (int i = 0; i < count; ++i) pCombo->GetLine(lines.emplace_back(), i);
  } else if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iWidget)) {
    count = pList->GetLineCount();
    for (int i = 0; i < count; ++i) pList->GetLine(lines.emplace_back(), i);
  } else {
    HRESULT hr = S_OK;
    // Called for its failure: the widget is neither kind, so the cast fails and hr receives the
    // reason.
    DriverUsable<CATDlgCombo>(iWidget, "a combo or a selector list", &hr);
    return hr;
  }
  for (int i = 0; i < count; ++i)
    if (lines[i] == iShownText) return Select(iWidget, i);
  HRESULT hr = S_OK;
  // Any live widget passes this cast, so what remains is the test that a person can reach it. A
  // hidden list is thus reported as hidden, not as lacking the line.
  if (!DriverUsable<CATDialog>(iWidget, "a widget", &hr)) return hr;
  return DriverRefuse(E_INVALIDARG, DriverAddressName(iWidget) + " has no line " + DriverQuoted(iShownText));
}

namespace {

// The rows, checked against a list of iLines lines of one or several
// selections; the reason when they cannot be selected.
std::string DriverRowsRefused(const std::vector<int>& iRows, int iLines, bool iMultiple) {
  // An empty vector passes both tests: it deselects everything. A missing row is reported before
  // too many rows are.
  for (int row : iRows)
    if (row < 0 || row >= iLines)
      return "has no line #" + std::to_string(row) + " (" + std::to_string(iLines) + " lines)";
  if (!iMultiple && iRows.size() > 1) return "takes one selected line only";
  return std::string();
}

}  // namespace

HRESULT CATDlgWidgetDriver::SelectRows(CATDialog* iWidget, const std::vector<int>& iRows) {
  // Nothing is asked of an object that ended: its pointer may be stale.
  if (!IsAlive(iWidget)) return DriverGone();
  HRESULT hr = S_OK;
  CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iWidget);
  CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(iWidget);
  if (!pList && !pMulti) {
    // Neither kind of list, so this call is made for the reason it sets.
    DriverUsable<CATDlgSelectorList>(iWidget, "a list", &hr);
    return hr;
  }
  if (!DriverUsable<CATDialog>(iWidget, "a list", &hr)) return hr;
  const std::string name = DriverAddressName(iWidget);
  const std::string refused = pList ? DriverRowsRefused(iRows, pList->GetLineCount(), pList->IsMultipleSelection())
                                    : DriverRowsRefused(iRows, pMulti->GetLineCount(), pMulti->IsMultipleSelection());
  if (!refused.empty()) return DriverRefuse(E_INVALIDARG, name + " " + refused);
  // Comes after the checks, so a refused selection leaves the focus and its pending modify
  // untouched.
  if (FAILED(hr = LeaveFocusFor(iWidget))) return hr;
  DriverRecord("select " + name + " rows " + (iRows.empty() ? std::string("none") : DriverLinesText(iRows)));
  CATBaseUnknown_var hold(iWidget);
  // SetSelect reads a null array as no rows.
  const int* pRows = iRows.empty() ? nullptr : iRows.data();
  if (pList) {
    // Silent, since select is sent right after. The list stores the rows sorted, while the record
    // shows them in the order asked.
    pList->SetSelect(pRows, static_cast<int>(iRows.size()), 0);
    CATDlgWidgetDriver::Send(pList, pList->GetListSelectNotification(), "select");
  } else {
    pMulti->SetSelect(pRows, static_cast<int>(iRows.size()), 0);
    CATDlgWidgetDriver::Send(pMulti, pMulti->GetListSelectNotification(), "select");
  }
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Check(CATDialog* iWidget, bool iOn) {
  // Nothing is asked of an object that ended: its pointer may be stale.
  if (!IsAlive(iWidget)) return DriverGone();
  if (dynamic_cast<CATDlgRadioButton*>(iWidget)) {
    if (!iOn)
      return DriverRefuse(E_INVALIDARG, DriverAddressName(iWidget) +
                                            " is a radio button: a person unchecks it by choosing another");
    // Choose does the checks, the record and the change for radio buttons.
    return Choose(iWidget);
  }
  HRESULT hr = S_OK;
  CATDlgCheckButton* pButton = DriverUsable<CATDlgCheckButton>(iWidget, "a check button", &hr);
  if (!pButton) return hr;
  const std::string name = DriverAddressName(pButton);
  // The state is compared after this, since handlers of the field left may change the button.
  if (FAILED(hr = LeaveFocusFor(pButton))) return hr;
  const CATULong state = iOn ? CATDlgCheck : CATDlgUncheck;
  // A person clicks only a button that is not in the state wanted already.
  if (pButton->GetState() == state) return DriverSucceed();
  DriverRecord("check " + name + (iOn ? " on" : " off"));
  pButton->SetState(state, 1);
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Choose(CATDialog* iWidget) {
  HRESULT hr = S_OK;
  // The page must be alive before the cast reads it. Everything that is not a live tab page goes
  // on to the radio button branch, which also reports widgets that are gone.
  if (CATDlgTabPage* pPage = IsAlive(iWidget) ? dynamic_cast<CATDlgTabPage*>(iWidget) : nullptr) {
    CATDlgTabContainer* pTabs = dynamic_cast<CATDlgTabContainer*>(pPage->GetFather());
    // The container must be reachable; the page itself is not tested.
    if (!pTabs || FAILED(hr = DriverReachable(pTabs))) return pTabs ? hr : DriverFail(E_INVALIDARG, "no tabs");
    if (FAILED(hr = LeaveFocusFor(pTabs))) return hr;
    // Choosing the page already shown still leaves the focused field, but records and sends
    // nothing.
    if (pPage->IsSelected()) return DriverSucceed();
    DriverRecord("choose " + DriverAddressName(pPage));
    CATBaseUnknown_var hold(pTabs);
    // SetSelectedPage sends select itself, after the page has changed.
    pTabs->SetSelectedPage(pPage, 1);
    return DriverSucceed();
  }
  CATDlgRadioButton* pButton = DriverUsable<CATDlgRadioButton>(iWidget, "a radio button", &hr);
  if (!pButton) return hr;
  const std::string name = DriverAddressName(pButton);
  if (FAILED(hr = LeaveFocusFor(pButton))) return hr;
  if (pButton->GetState() == CATDlgCheck) return DriverSucceed();
  DriverRecord("choose " + name);
  pButton->SetState(CATDlgCheck, 1);
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Activate(CATDialog* iWidget, int iRow) {
  // Activation selects the row first, so handlers get select and then activate, and the checks of
  // SelectRows apply here too.
  const HRESULT hr = SelectRows(iWidget, std::vector<int>{iRow});
  // When the select handler ended the widget, hr is a success and activate is left out.
  if (FAILED(hr) || !IsAlive(iWidget)) return hr;
  DriverRecord("activate " + DriverAddressName(iWidget) + " row " + std::to_string(iRow));
  CATBaseUnknown_var hold(iWidget);
  if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iWidget))
    CATDlgWidgetDriver::Send(pList, pList->GetListActivateNotification(), "activate");
  else if (CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(iWidget))
    CATDlgWidgetDriver::Send(pMulti, pMulti->GetListActivateNotification(), "activate");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::ClickColumnTitle(CATDialog* iWidget, int iColumn) {
  HRESULT hr = S_OK;
  CATDlgMultiList* pList = DriverUsable<CATDlgMultiList>(iWidget, "a multi-column list", &hr);
  if (!pList) return hr;
  const std::string name = DriverAddressName(pList);
  if (iColumn < 0 || iColumn >= pList->GetColumnCount())
    return DriverRefuse(E_INVALIDARG, name + " has no column " + std::to_string(iColumn));
  // A hidden column has no title to click.
  if (pList->GetColumnVisibility(iColumn) == CATDlgHide)
    return DriverRefuse(E_INVALIDARG, "column " + std::to_string(iColumn) + " of " + name + " is hidden");
  if (FAILED(hr = LeaveFocusFor(pList))) return hr;
  DriverRecord("column title " + name + " column " + std::to_string(iColumn));
  CATBaseUnknown_var hold(pList);
  // Set before the send, so the handler can tell which column was clicked. The driver does not
  // sort; that is left to the handler.
  pList->_selectedColumn = iColumn;
  CATDlgWidgetDriver::Send(pList, pList->GetListColumnActivateNotification(), "column-activate");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::ContextMenu(CATDialog* iWidget, int iRow) {
  HRESULT hr = S_OK;
  CATDlgMultiList* pList = DriverUsable<CATDlgMultiList>(iWidget, "a multi-column list", &hr);
  if (!pList) return hr;
  const std::string name = DriverAddressName(pList);
  if (iRow < 0 || iRow >= pList->GetLineCount())
    return DriverRefuse(E_INVALIDARG, name + " has no row " + std::to_string(iRow));
  if (FAILED(hr = LeaveFocusFor(pList))) return hr;
  DriverRecord("context menu " + name + " row " + std::to_string(iRow));
  CATBaseUnknown_var hold(pList);
  // The row is available both from the list and from the notification while handlers run.
  pList->_contextualLine = iRow;
  // Made for each call because it carries the row. The reference from new is given back after the
  // send.
  CATDlgListContextualLineNotification* pNotification = new CATDlgListContextualLineNotification(iRow);
  CATDlgWidgetDriver::Send(pList, pNotification, "contextual-line");
  pNotification->Release();
  return DriverSucceed();
}

CATDialog* CATDlgWidgetDriver::FindMenuItem(CATDialog* iWidget, const std::string& iItem) {
  CATDialog* pMenu = nullptr;
  // The first contextual menu among the direct children is used; without one the result is null.
  for (int i = 1; iWidget && i <= iWidget->GetChildCount() && !pMenu; ++i)
    pMenu = dynamic_cast<CATDlgContextualMenu*>(iWidget->GetChildFromChildNumber(i));
  // The path of names through the sub-menus, each among the children only.
  CATDialog* pFound = pMenu;
  size_t iStart = 0;
  // "Edit/Copy" looks for Edit among the menu's children, then for Copy among those of Edit. A
  // missing step makes pFound null and ends the loop. After a trailing slash iStart equals the
  // length, and an empty name is looked up.
  while (pFound && iStart <= iItem.size()) {
    const size_t iSlash = iItem.find('/', iStart);
    const std::string part = iItem.substr(iStart, iSlash == std::string::npos ? std::string::npos : iSlash - iStart);
    CATDialog* pChild = nullptr;
    for (int i = 1; i <= pFound->GetChildCount() && !pChild; ++i) {
      CATDialog* pCandidate = pFound->GetChildFromChildNumber(i);
      // Menu entries are found by their name alone, without the resource identifier or the #N form
      // that FindWidget accepts.
      if (part == pCandidate->GetName().CastToCharPtr()) pChild = pCandidate;
    }
    pFound = pChild;
    if (iSlash == std::string::npos) break;
    iStart = iSlash + 1;
  }
  return pFound;
}

HRESULT CATDlgWidgetDriver::ChooseMenuItem(CATDialog* iWidget, const std::string& iItem) {
  HRESULT hr = S_OK;
  CATDlgMultiList* pList = DriverUsable<CATDlgMultiList>(iWidget, "a multi-column list", &hr);
  if (!pList) return hr;
  const std::string name = DriverAddressName(pList);
  // Looked up here as well, so that a missing menu and a missing item get different reasons.
  CATDialog* pMenu = nullptr;
  for (int i = 1; i <= pList->GetChildCount() && !pMenu; ++i)
    pMenu = dynamic_cast<CATDlgContextualMenu*>(pList->GetChildFromChildNumber(i));
  if (!pMenu) return DriverRefuse(E_INVALIDARG, name + " has no contextual menu");
  // The cast turns sub-menus and separators into null, so they are refused like an item that does
  // not exist.
  CATDlgPushItem* pItem = dynamic_cast<CATDlgPushItem*>(FindMenuItem(pList, iItem));
  if (!pItem) return DriverRefuse(E_INVALIDARG, "the contextual menu of " + name + " has no item " + iItem);
  if (pItem->GetSensitivity() != CATDlgEnable)
    return DriverRefuse(E_ACCESSDENIED, "the item " + iItem + " of the contextual menu of " + name + " is insensitive");
  DriverRecord("menu " + name + " item " + iItem);
  CATBaseUnknown_var hold(pItem);
  CATDlgWidgetDriver::Send(pItem, pItem->GetMenuIActivateNotification(), "activate");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::SetCell(CATDialog* iWidget, int iRow, int iColumn, const CATUnicodeString& iText) {
  HRESULT hr = S_OK;
  CATDlgMultiList* pList = DriverUsable<CATDlgMultiList>(iWidget, "a multi-column list", &hr);
  if (!pList) return hr;
  const std::string name = DriverAddressName(pList);
  // The row is checked against the longest column, so a cell missing at the end of a shorter
  // column can still be set.
  if (iColumn < 0 || iColumn >= pList->GetColumnCount() || iRow < 0 || iRow >= pList->GetLineCount())
    return DriverRefuse(E_INVALIDARG, name + " has no cell at row " + std::to_string(iRow) + ", column " +
                                          std::to_string(iColumn));
  if (!pList->IsColumnEditable(iColumn))
    return DriverRefuse(E_ACCESSDENIED, name + ": column " + std::to_string(iColumn) + " is not editable");
  if (FAILED(hr = LeaveFocusFor(pList))) return hr;
  DriverRecord("cell " + name + " row " + std::to_string(iRow) + " column " + std::to_string(iColumn) + " " +
               DriverQuoted(iText));
  // Add mode is needed for such a missing cell, as modify would ignore it; an existing cell is
  // overwritten either way. The icon is read back and passed on because the whole cell is
  // replaced.
  pList->SetColumnItem(iColumn, iText, pList->GetColumnItemIcon(iColumn, iRow), iRow, CATDlgDataAdd);
  CATBaseUnknown_var hold(pList);
  CATDlgWidgetDriver::Send(pList, pList->GetListCellModifyNotification(), "cell-modify");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Press(CATDialog* iWidget) {
  HRESULT hr = S_OK;
  CATDlgPushButton* pButton = DriverUsable<CATDlgPushButton>(iWidget, "a push button", &hr);
  if (!pButton) return hr;
  const std::string name = DriverAddressName(pButton);
  if (FAILED(hr = LeaveFocusFor(pButton))) return hr;
  DriverRecord("press " + name);
  // The handler may end the button or its dialog; the reference lasts until the send returns.
  CATBaseUnknown_var hold(pButton);
  CATDlgWidgetDriver::Send(pButton, pButton->GetPushBActivateNotification(), "activate");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::Press(CATDlgDialog* iDialog, const char* iButton) {
  if (!iDialog || !IsAlive(iDialog)) return DriverFail(E_INVALIDARG, "the dialog is gone");
  const std::string button = iButton ? iButton : "";
  const std::string name = iDialog->GetName().CastToCharPtr();
  // A sensitivity of 0 means that the dialog has no such button, as opposed to one that is
  // disabled.
  if (iDialog->GetButtonSensitivity(iButton) == 0) return DriverRefuse(E_INVALIDARG, name + " has no button " + button);
  if (iDialog->GetVisibility() != CATDlgShow || iDialog->GetButtonSensitivity(iButton) != CATDlgEnable)
    return DriverRefuse(E_ACCESSDENIED,
                        button + " of " + name + " cannot be pressed: the dialog is hidden or the button disabled");
  // Taken before the focus leaves, since handlers of that field can already end the dialog.
  CATBaseUnknown_var hold(iDialog);
  HRESULT hr = LeaveFocusFor(iDialog);
  if (FAILED(hr)) return hr;
  DriverRecord("press " + button + " of " + name);
  // The dialog may still decline the button; its result is then returned as a refusal, after the
  // press was recorded.
  hr = iDialog->FireNotification(iButton);
  if (FAILED(hr)) return DriverRefuse(hr, button + " of " + name + " cannot be pressed");
  return DriverSucceed();
}

HRESULT CATDlgWidgetDriver::PressReturn(CATDlgDialog* iDialog) {
  if (!iDialog || !IsAlive(iDialog)) return DriverFail(E_INVALIDARG, "the dialog is gone");
  const char* pcButton = iDialog->GetDefaultButtonName();
  if (!pcButton)
    return DriverRefuse(E_INVALIDARG, std::string(iDialog->GetName().CastToCharPtr()) + " has no default button");
  // The default button goes through the same checks, focus change and record as a button pressed
  // by name.
  return Press(iDialog, pcButton);
}
