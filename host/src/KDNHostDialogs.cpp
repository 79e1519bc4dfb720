// The script lines that fill and read a dialog's widgets.

#include "KDNHostDialogs.h"

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <ostream>

#include "CATDlgCheckButton.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgSelectorList.h"
#include "CATDlgWidgetDriver.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNHostDialogView.h"
#include "KDNHostOutput.h"
#include "KDNHostPrivateFile.h"
#include "KDNHostScript.h"

namespace {

const char* const kDialogUsage =
    "usage: dialog NAME set|commit|select|type|check|choose|row|activate|column|cell|menu|press|help FIELD ...";

bool DialogsOneOf(const std::string& iWord, std::initializer_list<const char*> iWords) {
  for (const char* pcWord : iWords)
    if (iWord == pcWord) return true;
  return false;
}

bool DialogsIsNumber(const std::string& iText) {
  if (iText.empty() || iText.size() > 9) return false;
  for (const char c : iText)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "R[,R...]" (with a "#" in front of each when bHash) as numbers; false
// when the text is not such a list.
bool DialogsNumbers(const std::string& iText, bool bHash, std::vector<int>* pNumbers) {
  pNumbers->clear();
  size_t iStart = 0;
  for (;;) {
    const size_t iComma = iText.find(',', iStart);
    std::string Item = iText.substr(iStart, iComma == std::string::npos ? std::string::npos : iComma - iStart);
    if (bHash) {
      if (Item.empty() || Item[0] != '#') return false;
      Item.erase(0, 1);
    }
    if (!DialogsIsNumber(Item)) return false;
    pNumbers->push_back(std::stoi(Item));
    if (iComma == std::string::npos) return true;
    iStart = iComma + 1;
  }
}

// The usage of one dialog verb.
const char* DialogsVerbUsage(const std::string& iVerb) {
  if (iVerb == "set") return "usage: dialog NAME set FIELD TEXT|@FILE";
  if (iVerb == "commit") return "usage: dialog NAME commit FIELD";
  if (iVerb == "select") return "usage: dialog NAME select FIELD TEXT|\"#LINE[,#LINE...]\"";
  if (iVerb == "type") return "usage: dialog NAME type FIELD TEXT";
  if (iVerb == "check") return "usage: dialog NAME check FIELD on|off";
  if (iVerb == "choose") return "usage: dialog NAME choose FIELD ITEM";
  if (iVerb == "row") return "usage: dialog NAME row FIELD ROW[,ROW...]";
  if (iVerb == "activate") return "usage: dialog NAME activate FIELD ROW";
  if (iVerb == "column") return "usage: dialog NAME column FIELD COLUMN";
  if (iVerb == "cell") return "usage: dialog NAME cell FIELD ROW COLUMN TEXT";
  if (iVerb == "menu") return "usage: dialog NAME menu FIELD ROW ITEM";
  if (iVerb == "press") return "usage: dialog NAME press OK|Apply|Cancel|Close|WindowClose|MDIClose|Return|WIDGET";
  if (iVerb == "help") return "usage: dialog NAME help WIDGET";
  return nullptr;
}

int DialogsArgumentCount(const std::string& iVerb) {
  if (iVerb == "commit" || iVerb == "press" || iVerb == "help") return 3;
  if (iVerb == "cell") return 6;
  if (iVerb == "menu") return 5;
  return 4;
}

KDNHostOutcome DialogsDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome DialogsFailed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }
KDNHostOutcome DialogsDriverFailed() { return DialogsFailed(CATDlgWidgetDriver::LastError()); }

// A label's text as a field's name: without blanks around it and its colon.
std::string DialogsLabelText(const CATDialog* pLabel) {
  std::string Text = pLabel->GetTitle().ConvertToStdString();
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == ':')) Text.pop_back();
  while (!Text.empty() && Text.front() == ' ') Text.erase(0, 1);
  return Text;
}

// The shown label the grid places beside a widget: in its row, ending just
// left of it, else in the row above, in its column (a label over the
// field); null when there is none.
const CATDialog* DialogsGridLabelOf(const CATDialog* pFather, const CATDialog* pWidget) {
  const CATDlgGridConstraints& Place = pWidget->GetGridConstraints();
  const CATDialog* pAbove = nullptr;
  for (int i = 1; i <= pFather->GetChildCount(); i++) {
    const CATDialog* pChild = pFather->GetChildFromChildNumber(i);
    if (pChild == pWidget || !dynamic_cast<const CATDlgLabel*>(pChild) || pChild->GetVisibility() != CATDlgShow ||
        DialogsLabelText(pChild).empty())
      continue;
    const CATDlgGridConstraints& Cell = pChild->GetGridConstraints();
    if (Cell.row == Place.row && Cell.column + Cell.width == Place.column) return pChild;
    if (Cell.row + Cell.height == Place.row && Cell.column == Place.column && !pAbove) pAbove = pChild;
  }
  return pAbove;
}

// A field's label: the one the grid places beside it or over it, else the
// label just before it among its father's children; null when there is
// none.
const CATDialog* DialogsLabelWidgetOf(const CATDialog* pWidget) {
  const CATDialog* pFather = pWidget ? pWidget->GetFather() : nullptr;
  if (!pFather || dynamic_cast<const CATDlgLabel*>(pWidget)) return nullptr;
  if (const CATDialog* pBeside = DialogsGridLabelOf(pFather, pWidget)) return pBeside;
  // Hidden widgets between the label and the field are not seen.
  const CATDialog* pBefore = nullptr;
  for (int i = 1; i <= pFather->GetChildCount(); i++) {
    const CATDialog* pChild = pFather->GetChildFromChildNumber(i);
    if (pChild == pWidget) break;
    if (pChild->GetVisibility() == CATDlgShow) pBefore = pChild;
  }
  return dynamic_cast<const CATDlgLabel*>(pBefore) ? pBefore : nullptr;
}

// The text of a field's label; "" when there is none.
std::string DialogsLabelOf(const CATDialog* pWidget) {
  const CATDialog* pLabel = DialogsLabelWidgetOf(pWidget);
  return pLabel ? DialogsLabelText(pLabel) : std::string();
}

// The title of the nearest frame around a widget that has one ("" for none):
// what a list without a title or label of its own is known by.
std::string DialogsFrameTitleOf(const CATDialog* pWidget) {
  for (const CATDialog* pFrame = pWidget ? pWidget->GetFather() : nullptr; pFrame; pFrame = pFrame->GetFather()) {
    if (dynamic_cast<const CATDlgDialog*>(pFrame)) break;
    const std::string Title = pFrame->GetTitle().ConvertToStdString();
    if (!Title.empty()) return Title;
  }
  return std::string();
}

// The text of the label on the grid cell just left of a check button (the
// option it switches); "" when there is none. The button's own title only
// tells its state ("Yes", "No").
std::string DialogsOptionLabelOf(const CATDialog* pWidget) {
  if (!dynamic_cast<const CATDlgCheckButton*>(pWidget) || !pWidget->GetFather()) return std::string();
  const CATDialog* pFather = pWidget->GetFather();
  const CATDlgGridConstraints& Place = pWidget->GetGridConstraints();
  for (int i = 1; i <= pFather->GetChildCount(); i++) {
    const CATDialog* pChild = pFather->GetChildFromChildNumber(i);
    if (!dynamic_cast<const CATDlgLabel*>(pChild)) continue;
    const CATDlgGridConstraints& Cell = pChild->GetGridConstraints();
    if (Cell.row != Place.row || Cell.column + Cell.width != Place.column) continue;
    std::string Text = pChild->GetTitle().ConvertToStdString();
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == ':')) Text.pop_back();
    if (!Text.empty()) return Text;
  }
  return std::string();
}

// The text shown on the grid cell just right of a check button that has no
// name and no title (a list's line box, known by the line's text beside it);
// "" for any other widget.
std::string DialogsLineTextOf(const CATDialog* pWidget) {
  if (!dynamic_cast<const CATDlgCheckButton*>(pWidget) || !pWidget->GetFather() ||
      *pWidget->GetName().CastToCharPtr() || *pWidget->GetResourceID().CastToCharPtr() ||
      pWidget->GetTitle().GetLengthInChar() > 0)
    return std::string();
  const CATDialog* pFather = pWidget->GetFather();
  const CATDlgGridConstraints& Place = pWidget->GetGridConstraints();
  for (int i = 1; i <= pFather->GetChildCount(); i++) {
    const CATDialog* pChild = pFather->GetChildFromChildNumber(i);
    const CATDlgGridConstraints& Cell = pChild->GetGridConstraints();
    if (Cell.row != Place.row || Cell.column != Place.column + Place.width) continue;
    if (const CATDlgEditor* pEditor = dynamic_cast<const CATDlgEditor*>(pChild))
      return pEditor->GetText().ConvertToStdString();
    if (dynamic_cast<const CATDlgLabel*>(pChild)) return DialogsLabelText(pChild);
  }
  return std::string();
}

// What the user reads for a dialog, a widget or a menu entry in a summary:
// its title in quotes (for a check button the option beside it), for a field
// without one the label before it, else the name the script gives it.
std::string DialogsSeen(const CATDialog* pObject, const std::string& iName) {
  const std::string Line = DialogsLineTextOf(pObject);
  if (!Line.empty()) return "the box of \"" + Line + "\"";
  std::string Title = DialogsOptionLabelOf(pObject);
  if (Title.empty() && pObject) Title = pObject->GetTitle().ConvertToStdString();
  if (Title.empty()) Title = DialogsLabelOf(pObject);
  if (Title.empty() && dynamic_cast<const CATDlgMultiList*>(pObject)) return "the list";
  // A selector list without either is known by the frame it stands in.
  if (Title.empty() && dynamic_cast<const CATDlgSelectorList*>(pObject)) {
    const std::string Frame = DialogsFrameTitleOf(pObject);
    return Frame.empty() ? "the list" : "the list \"" + Frame + "\"";
  }
  return Title.empty() ? iName : "\"" + Title + "\"";
}

// A row as the user finds it in a list: its number and the text of its first
// shown, filled cell ("row 0 (BIKE-100)").
std::string DialogsRowSeen(const CATDialog* pWidget, const std::string& iRow) {
  const CATDlgMultiList* pList = dynamic_cast<const CATDlgMultiList*>(pWidget);
  std::string Text;
  const int iNumber = std::atoi(iRow.c_str());
  if (pList && iNumber >= 0 && iNumber < pList->GetLineCount()) {
    for (int iColumn = 0; iColumn < pList->GetColumnCount() && Text.empty(); iColumn++) {
      if (pList->GetColumnVisibility(iColumn) != CATDlgShow) continue;
      CATUnicodeString usCell;
      if (pList->GetColumnItem(iColumn, usCell, iNumber)) Text = usCell.ConvertToStdString();
    }
  }
  return Text.empty() ? "row " + iRow : "row " + iRow + " (" + Text + ")";
}

// The text of a file for a field, without its last line feed; false with
// the reason when it cannot be read. A password field's file must be the
// user's own and readable by no one else. The text is never printed.
bool DialogsReadFieldFile(const std::string& iPath, bool bPassword, std::string* pText, std::string* pProblem) {
  std::string Text;
  if (!KDNHostPrivateFile::Read(iPath, bPassword, bPassword ? "the password file" : "the file", &Text, pProblem))
    return false;
  if (!Text.empty() && Text.back() == '\n') Text.pop_back();
  if (!Text.empty() && Text.back() == '\r') Text.pop_back();
  *pText = Text;
  std::fill(Text.begin(), Text.end(), ' ');
  return true;
}

// The dialog and the widget a line names.
struct DialogsTarget {
  CATDlgDialog* pDialog = nullptr;
  CATDialog* pWidget = nullptr;
};

bool DialogsFind(const std::string& iDialog, const std::string& iPath, DialogsTarget* pTarget,
                 KDNHostOutcome* pFailure) {
  pTarget->pDialog = CATDlgWidgetDriver::FindLiveDialog(iDialog.c_str());
  if (!pTarget->pDialog) {
    *pFailure = DialogsFailed("no dialog " + iDialog + " is open");
    return false;
  }
  if (iPath.empty()) return true;
  pTarget->pWidget = CATDlgWidgetDriver::FindWidget(pTarget->pDialog, iPath);
  if (!pTarget->pWidget) {
    *pFailure = DialogsDriverFailed();
    return false;
  }
  return true;
}

KDNHostOutcome DialogsOutcome(HRESULT hr, const std::string& iSummary) {
  return SUCCEEDED(hr) ? DialogsDone(iSummary) : DialogsDriverFailed();
}

std::string DialogsNumbersText(const std::vector<int>& iNumbers) {
  std::string Text;
  for (int i : iNumbers) Text += (Text.empty() ? "" : ",") + std::to_string(i);
  return Text;
}

KDNHostOutcome DialogsSet(const std::string& iName, const std::string& iField, const std::string& iValue,
                          const DialogsTarget& iTarget, bool bTyped) {
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(iTarget.pWidget);
  const bool bFromFile = !iValue.empty() && iValue[0] == '@';
  if (pEditor && pEditor->IsPassword() && !bFromFile)
    return DialogsFailed("the password field " + iField + " takes its text from a file only: dialog " + iName +
                         " set " + iField + " @FILE");
  std::string Text = iValue;
  std::string Problem;
  if (bFromFile && !DialogsReadFieldFile(iValue.substr(1), pEditor && pEditor->IsPassword(), &Text, &Problem))
    return DialogsFailed(Problem);
  if (pEditor && pEditor->IsMultiline())
    for (char& c : Text)
      if (c == '|') c = '\n';
  if (!pEditor && !bTyped)
    return DialogsFailed(iField + " is no editor: a combo takes \"select\" or \"type\", a list \"select\" or \"row\"");
  const HRESULT hr = CATDlgWidgetDriver::Type(iTarget.pWidget, CATUnicodeString(Text.c_str(), Text.size()));
  const size_t iLength = static_cast<size_t>(CATUnicodeString(Text.c_str(), Text.size()).GetLengthInChar());
  std::fill(Text.begin(), Text.end(), ' ');
  if (FAILED(hr)) return DialogsDriverFailed();
  const std::string Where = DialogsSeen(iTarget.pWidget, iField) + " typed in " + DialogsSeen(iTarget.pDialog, iName);
  // A password's length is as secret as the password.
  if (bFromFile && pEditor && pEditor->IsPassword()) return DialogsDone(Where + " from a file");
  if (bFromFile) return DialogsDone(Where + " from a file (" + std::to_string(iLength) + " characters)");
  return DialogsDone(Where);
}

KDNHostOutcome DialogsSelect(const std::string& iName, const std::string& iField, const std::string& iValue,
                             const DialogsTarget& iTarget) {
  std::vector<int> Lines;
  if (!iValue.empty() && iValue[0] == '#' && DialogsNumbers(iValue, true, &Lines)) {
    const HRESULT hr = Lines.size() == 1 ? CATDlgWidgetDriver::Select(iTarget.pWidget, Lines[0])
                                         : CATDlgWidgetDriver::SelectRows(iTarget.pWidget, Lines);
    return DialogsOutcome(hr, "line " + DialogsNumbersText(Lines) + " of " + DialogsSeen(iTarget.pWidget, iField) +
                                  " selected in " + DialogsSeen(iTarget.pDialog, iName));
  }
  const std::string Where = DialogsSeen(iTarget.pWidget, iField) + " selected in " + DialogsSeen(iTarget.pDialog, iName);
  const HRESULT hr = CATDlgWidgetDriver::Select(iTarget.pWidget, CATUnicodeString(iValue.c_str()));
  return DialogsOutcome(hr, "\"" + iValue + "\" of " + Where);
}

KDNHostOutcome DialogsPress(const std::string& iName, const std::string& iWidget) {
  if (iWidget == "Return") {
    // The Return key: the window's default button.
    DialogsTarget Target;
    KDNHostOutcome Failure;
    if (!DialogsFind(iName, "", &Target, &Failure)) return Failure;
    const std::string Seen = DialogsSeen(Target.pDialog, iName);
    const char* pcButton = Target.pDialog->GetDefaultButtonName();
    if (!pcButton) return DialogsFailed("Return does nothing in " + Seen + ": it has no default button");
    const std::string Refusal = Target.pDialog->WhyNotPressable(pcButton).ConvertToStdString();
    const HRESULT hr = CATDlgWidgetDriver::PressReturn(Target.pDialog);
    const std::string Of = std::string("Return cannot press ") + pcButton + " of " + Seen;
    if (FAILED(hr) && !Refusal.empty()) return DialogsFailed(Of + ": " + Refusal);
    if (FAILED(hr)) return DialogsFailed(Of);
    return DialogsDone(std::string("Return pressed ") + pcButton + " in " + Seen);
  }
  if (DialogsOneOf(iWidget, {"OK", "Apply", "Cancel", "Close", "WindowClose", "MDIClose"})) {
    DialogsTarget Target;
    KDNHostOutcome Failure;
    if (!DialogsFind(iName, "", &Target, &Failure)) return Failure;
    // Why a person could not press it: no such button in the window's style.
    const std::string Refusal = Target.pDialog->WhyNotPressable(iWidget.c_str()).ConvertToStdString();
    const std::string Seen = DialogsSeen(Target.pDialog, iName);
    const HRESULT hr = CATDlgWidgetDriver::Press(Target.pDialog, iWidget.c_str());
    const std::string Button = iWidget == "WindowClose" ? "The window's close button"
                               : iWidget == "MDIClose" ? "The close button of the window's frame"
                                                       : iWidget;
    const std::string Of = Button + " of " + (Seen == iName ? "the dialog " + iName : Seen) + " cannot be pressed";
    if (hr == E_ACCESSDENIED) return DialogsFailed(Of + ": the dialog is hidden or the button disabled");
    if (FAILED(hr) && !Refusal.empty()) return DialogsFailed(Of + ": " + Refusal);
    if (FAILED(hr)) return DialogsFailed(Of);
    if (iWidget == "WindowClose") return DialogsDone(Seen + " closed");
    if (iWidget == "MDIClose") return DialogsDone(Seen + " closed with its frame");
    return DialogsDone(iWidget + " pressed in " + Seen);
  }
  DialogsTarget Target;
  KDNHostOutcome Failure;
  if (!DialogsFind(iName, iWidget, &Target, &Failure)) return Failure;
  const std::string Where = DialogsSeen(Target.pWidget, iWidget) + " pressed in " + DialogsSeen(Target.pDialog, iName);
  return DialogsOutcome(CATDlgWidgetDriver::Press(Target.pWidget), Where);
}

KDNHostOutcome DialogsRunVerb(const std::vector<std::string>& iArguments);

// A dialog that replaced itself with a successor of its name (a field change
// the server answered, a step of a run): the next lines reach the successor.
KDNHostOutcome DialogsRunDialog(const std::vector<std::string>& iArguments) {
  CATBaseUnknown_var spBefore(CATDlgWidgetDriver::FindLiveDialog(iArguments[0].c_str()));
  KDNHostOutcome Outcome = DialogsRunVerb(iArguments);
  CATDlgDialog* pAfter = CATDlgWidgetDriver::FindLiveDialog(iArguments[0].c_str());
  if (!!spBefore && pAfter && spBefore != CATBaseUnknown_var(pAfter))
    Outcome.text += " (" + DialogsSeen(pAfter, iArguments[0]) + " opened in its place)";
  return Outcome;
}

KDNHostOutcome DialogsRunVerb(const std::vector<std::string>& iArguments) {
  const std::string& Name = iArguments[0];
  const std::string& Verb = iArguments[1];
  const std::string& Field = iArguments[2];
  if (Verb == "press") return DialogsPress(Name, Field);
  DialogsTarget Target;
  KDNHostOutcome Failure;
  const std::string Path = Verb == "choose" ? Field + "/" + iArguments[3] : Field;
  if (!DialogsFind(Name, Path, &Target, &Failure)) return Failure;
  if (Verb == "set") return DialogsSet(Name, Field, iArguments[3], Target, false);
  if (Verb == "type") return DialogsSet(Name, Field, iArguments[3], Target, true);
  if (Verb == "select") return DialogsSelect(Name, Field, iArguments[3], Target);
  // Named as the user reads them, before the change (it may end the dialog).
  const std::string In = " in " + DialogsSeen(Target.pDialog, Name);
  const std::string Seen = DialogsSeen(Target.pWidget, Field);
  if (Verb == "commit") return DialogsOutcome(CATDlgWidgetDriver::Commit(Target.pWidget), "left " + Seen + In);
  if (Verb == "help") {
    // What the user reads with the pointer on the widget: its tooltip, the
    // status bar's help line, and its "What's This?" text.
    auto Shown = [](const CATUnicodeString& usText) {
      return usText.GetLengthInChar() > 0 ? "\"" + usText.ConvertToStdString() + "\"" : std::string("none");
    };
    return DialogsDone("the help of " + Seen + In + ": tooltip " + Shown(Target.pWidget->GetShortHelp()) +
                       ", help line " + Shown(Target.pWidget->GetHelp()) + ", What's This " +
                       Shown(Target.pWidget->GetLongHelp()));
  }
  if (Verb == "check") return DialogsOutcome(CATDlgWidgetDriver::Check(Target.pWidget, iArguments[3] == "on"), Seen + " " + iArguments[3] + In);
  if (Verb == "choose") {
    const CATDialog* pFrame = CATDlgWidgetDriver::FindWidget(Target.pDialog, Field);
    // A frame without a title or a name the user could tell is left out.
    const std::string Frame = DialogsSeen(pFrame, Field);
    return DialogsOutcome(CATDlgWidgetDriver::Choose(Target.pWidget), DialogsSeen(Target.pWidget, iArguments[3]) +
                                                                          (Frame.empty() ? "" : " of " + Frame) +
                                                                          " chosen" + In);
  }
  std::vector<int> Rows;
  if (Verb == "row") {
    DialogsNumbers(iArguments[3], false, &Rows);
    return DialogsOutcome(CATDlgWidgetDriver::SelectRows(Target.pWidget, Rows),
                          (Rows.size() == 1 ? DialogsRowSeen(Target.pWidget, std::to_string(Rows[0]))
                                            : "row " + DialogsNumbersText(Rows)) +
                              " of " + Seen + " selected" + In);
  }
  if (Verb == "activate")
    return DialogsOutcome(CATDlgWidgetDriver::Activate(Target.pWidget, std::stoi(iArguments[3])),
                          DialogsRowSeen(Target.pWidget, iArguments[3]) + " of " + Seen + " activated" + In);
  if (Verb == "column") {
    const CATDlgMultiList* pList = dynamic_cast<const CATDlgMultiList*>(Target.pWidget);
    const CATUnicodeString usTitle = pList ? pList->GetColumnTitle(std::stoi(iArguments[3])) : CATUnicodeString();
    const std::string Column =
        usTitle.GetLengthInChar() > 0 && usTitle.ConvertToStdString().find_first_not_of(' ') != std::string::npos
            ? "column \"" + usTitle.ConvertToStdString() + "\""
            : "column " + iArguments[3];
    return DialogsOutcome(CATDlgWidgetDriver::ClickColumnTitle(Target.pWidget, std::stoi(iArguments[3])),
                          "the title of " + Column + " of " + Seen + " clicked" + In);
  }
  if (Verb == "menu") {
    // A right click on the row fills the row's menu; then its item is chosen.
    const std::string Row = DialogsRowSeen(Target.pWidget, iArguments[3]);
    if (FAILED(CATDlgWidgetDriver::ContextMenu(Target.pWidget, std::stoi(iArguments[3])))) return DialogsDriverFailed();
    const std::string Item = DialogsSeen(CATDlgWidgetDriver::FindMenuItem(Target.pWidget, iArguments[4]), iArguments[4]);
    return DialogsOutcome(CATDlgWidgetDriver::ChooseMenuItem(Target.pWidget, iArguments[4]),
                          Item + " chosen in the menu of " + Row + " of " + Seen + In);
  }
  // cell FIELD ROW COLUMN TEXT
  return DialogsOutcome(CATDlgWidgetDriver::SetCell(Target.pWidget, std::stoi(iArguments[3]), std::stoi(iArguments[4]),
                                                    CATUnicodeString(iArguments[5].c_str())),
                        "row " + iArguments[3] + ", column " + iArguments[4] + " of " + Seen + " changed" + In);
}

// The user logs in again in the login dialog that an expired session
// opened: the password typed from the file, then OK. The summary says in PDM
// terms whether the session goes on.
KDNHostOutcome DialogsReLogin(const std::string& iPasswordFile) {
  const char* const pcLogin = "KDNLoginDialog";
  if (!CATDlgWidgetDriver::FindLiveDialog(pcLogin))
    return DialogsFailed("no login dialog is open: the session did not offer to log in again");
  CATUnicodeString usUser;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE);
  CATError::CATCleanLastError();
  KDNHostOutcome Outcome = DialogsRunDialog({pcLogin, "set", "KDNLoginPassword", iPasswordFile});
  if (!Outcome.bSucceeded) return Outcome;
  Outcome = DialogsRunDialog({pcLogin, "press", "OK"});
  if (!Outcome.bSucceeded) return Outcome;
  // A login that was sent ends the dialog; one that stays open was not sent
  // (its form is not complete).
  if (CATDlgWidgetDriver::FindLiveDialog(pcLogin))
    return DialogsFailed("the login was not sent: the login dialog is still open");
  if (!KDNGlobVarsUtil::GetLoginOk())
    return DialogsFailed("the login was refused: the session is not logged in");
  return DialogsDone("logged in again to PDM as " + usUser.ConvertToStdString());
}

KDNHostOutcome DialogsExpect(const std::vector<std::string>& iArguments) {
  const std::string& What = iArguments[0];
  DialogsTarget Target;
  KDNHostOutcome Failure;
  if (!DialogsFind(iArguments[1], iArguments[2], &Target, &Failure)) return Failure;
  // The widget as the user reads it: its title or label, else the script's name.
  const std::string Seen = DialogsSeen(Target.pWidget, iArguments[2]);
  if (What == "field") {
    const std::string Shown = CATDlgWidgetDriver::ShownValue(Target.pWidget);
    if (Shown != iArguments[3])
      return DialogsFailed("expected " + Seen + " to show \"" + iArguments[3] + "\", it shows \"" + Shown + "\"");
    return DialogsDone(Seen + " shows \"" + Shown + "\"");
  }
  bool bSensitive = true;
  for (const CATDialog* pObject = Target.pWidget; pObject; pObject = pObject->GetFather())
    if (pObject->GetSensitivity() != CATDlgEnable) bSensitive = false;
  const char* pcState = bSensitive ? "sensitive" : "insensitive";
  if (bSensitive != (What == "sensitive")) return DialogsFailed("expected " + Seen + " " + What + ", it is " + pcState);
  return DialogsDone(Seen + " is " + pcState);
}

KDNHostOutcome DialogsDump(const std::vector<std::string>& iArguments, std::ostream& out) {
  DialogsTarget Target;
  KDNHostOutcome Failure;
  if (!DialogsFind(iArguments[1], "", &Target, &Failure)) return Failure;
  if (!KDNHostOutput::IsVerbose()) return KDNHostDialogView::Print(Target.pDialog, iArguments[1], out);
  const std::string Tree = CATDlgWidgetDriver::Dump(Target.pDialog);
  size_t iCount = 0;
  size_t iStart = 0;
  while (iStart < Tree.size()) {
    const size_t iEnd = Tree.find('\n', iStart);
    out << "  " << Tree.substr(iStart, iEnd - iStart) << "\n";
    iCount++;
    iStart = iEnd == std::string::npos ? Tree.size() : iEnd + 1;
  }
  return DialogsDone(std::to_string(iCount - 1) + (iCount == 2 ? " widget" : " widgets") + " in " +
                     DialogsSeen(Target.pDialog, iArguments[1]));
}

// ---- windows ----

// The size a restored window gets back.
const int kRestoredWidth = 800;
const int kRestoredHeight = 600;

bool DialogsMinimized(const CATFrmWindow* iWindow) {
  const CATDlgRectDimensions Rect = iWindow->GetRectDimensions();
  return Rect.width <= 0 || Rect.height <= 0;
}

std::string DialogsWindowName(const CATFrmWindow* iWindow) { return iWindow->GetBaseName().ConvertToStdString(); }

// The windows of the layout of that name, in the layout's order.
std::vector<CATFrmWindow*> DialogsWindowsNamed(const CATFrmLayout* iLayout, const std::string& iName) {
  const CATListPtrCATFrmWindow Windows = iLayout->GetWindowList();
  std::vector<CATFrmWindow*> Named;
  for (int i = 1; i <= Windows.Size(); i++)
    if (DialogsWindowName(Windows[i]) == iName) Named.push_back(Windows[i]);
  return Named;
}

// The window of the layout named NAME or, where several share the name,
// NAME#N (the N-th in the layout's order).
CATFrmWindow* DialogsFindWindow(const std::string& iName, KDNHostOutcome* pFailure) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) {
    *pFailure = DialogsFailed("no window layout: the session has no frame");
    return nullptr;
  }
  std::vector<CATFrmWindow*> Named = DialogsWindowsNamed(pLayout, iName);
  if (Named.size() > 1) {
    *pFailure = DialogsFailed(iName + " is ambiguous: " + std::to_string(Named.size()) +
                              " windows of that name (add #1 to #" + std::to_string(Named.size()) + ")");
    return nullptr;
  }
  if (Named.size() == 1) return Named[0];
  const size_t iHash = iName.rfind('#');
  if (iHash != std::string::npos && iHash > 0 && DialogsIsNumber(iName.substr(iHash + 1))) {
    const int iIndex = std::stoi(iName.substr(iHash + 1));
    Named = DialogsWindowsNamed(pLayout, iName.substr(0, iHash));
    if (iIndex >= 1 && iIndex <= static_cast<int>(Named.size())) return Named[iIndex - 1];
  }
  *pFailure = DialogsFailed("no window " + iName + " is open");
  return nullptr;
}

KDNHostOutcome DialogsWindow(const std::vector<std::string>& iArguments) {
  KDNHostOutcome Failure;
  CATFrmWindow* pWindow = DialogsFindWindow(iArguments[0], &Failure);
  if (!pWindow) return Failure;
  const std::string& What = iArguments[1];
  CATDlgRectDimensions Rect = pWindow->GetRectDimensions();
  if (What == "hide") {
    pWindow->SetVisibility(4);
    return DialogsDone(iArguments[0] + " hidden");
  }
  if (What == "minimize") {
    Rect.width = 0;
    Rect.height = 0;
    pWindow->SetRectDimensions(Rect);
    return DialogsDone(iArguments[0] + " minimized");
  }
  if (What == "activate" && pWindow->GetVisibility() != 2)
    return DialogsFailed(iArguments[0] + " is hidden: the user cannot activate it (restore it first)");
  // Restored, and activating a minimised window restores it too.
  pWindow->SetVisibility(2);
  if (DialogsMinimized(pWindow)) {
    Rect.width = kRestoredWidth;
    Rect.height = kRestoredHeight;
    pWindow->SetRectDimensions(Rect);
  }
  if (What == "restore") return DialogsDone(iArguments[0] + " restored");
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  return DialogsDone(iArguments[0] + " is the current window");
}

KDNHostOutcome DialogsDumpWindows(std::ostream& out) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return DialogsFailed("no window layout: the session has no frame");
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    const CATFrmWindow* pWindow = Windows[i];
    const CATDlgRectDimensions Rect = pWindow->GetRectDimensions();
    out << "  " << i << ". \"" << DialogsWindowName(pWindow) << "\"" << (pWindow == pLayout->GetCurrentWindow() ? " current" : "")
        << (pWindow->GetVisibility() != 2 ? " hidden" : "") << (DialogsMinimized(pWindow) ? " minimized" : "") << " "
        << Rect.width << "x" << Rect.height << "\n";
  }
  return DialogsDone(std::to_string(Windows.Size()) + (Windows.Size() == 1 ? " window" : " windows"));
}

}  // namespace

bool KDNHostDialogs::IsDialogLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "dialog" || iVerb == "window" || iVerb == "close" || iVerb == "relogin") return true;
  if (iArguments.empty()) return false;
  if (iVerb == "expect") return DialogsOneOf(iArguments[0], {"field", "sensitive", "insensitive"});
  if (iVerb == "dump") return DialogsOneOf(iArguments[0], {"dialog", "windows"});
  return false;
}

std::string KDNHostDialogs::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  const size_t iCount = iArguments.size();
  if (iVerb == "expect") {
    if (iArguments[0] == "field") return iCount == 4 ? "" : "usage: expect field DIALOG FIELD VALUE";
    return iCount == 3 ? "" : "usage: expect sensitive|insensitive DIALOG WIDGET";
  }
  if (iVerb == "window")
    return iCount == 2 && !iArguments[0].empty() && DialogsOneOf(iArguments[1], {"hide", "minimize", "restore", "activate"})
               ? ""
               : "usage: window NAME hide|minimize|restore|activate";
  if (iVerb == "close") return iCount == 1 ? "" : "usage: close NAME";
  if (iVerb == "relogin")
    return iCount == 1 && iArguments[0].size() > 1 && iArguments[0][0] == '@' ? "" : "usage: relogin @FILE";
  if (iVerb == "dump" && iArguments[0] == "windows") return iCount == 1 ? "" : "usage: dump windows";
  if (iVerb == "dump") return iCount == 2 ? "" : "usage: dump dialog NAME";
  if (iCount < 2) return kDialogUsage;
  const std::string& Verb = iArguments[1];
  const char* pcUsage = DialogsVerbUsage(Verb);
  if (!pcUsage) return kDialogUsage;
  // A frame of radio buttons may have no name (the set-PDM-type dialog's):
  // "" names it.
  if (static_cast<int>(iCount) != DialogsArgumentCount(Verb) || (iArguments[2].empty() && Verb != "choose"))
    return pcUsage;
  std::vector<int> Numbers;
  if (Verb == "check" && !DialogsOneOf(iArguments[3], {"on", "off"})) return pcUsage;
  if (Verb == "set" && iArguments[3] == "@") return "the file to read the text from is missing after \"@\"";
  if (Verb == "row" && !DialogsNumbers(iArguments[3], false, &Numbers)) return pcUsage;
  if ((Verb == "activate" || Verb == "menu" || Verb == "column") && !DialogsIsNumber(iArguments[3])) return pcUsage;
  if (Verb == "menu" && iArguments[4].empty()) return pcUsage;
  if (Verb == "cell" && (!DialogsIsNumber(iArguments[3]) || !DialogsIsNumber(iArguments[4]))) return pcUsage;
  return "";
}

bool KDNHostDialogs::MasksArgument(const std::string& iVerb, const std::vector<std::string>& iArguments,
                                   size_t iIndex) {
  if (iVerb != "dialog" || iIndex != 3 || iArguments.size() < 4) return false;
  if (!DialogsOneOf(iArguments[1], {"set", "type"}) || (!iArguments[3].empty() && iArguments[3][0] == '@'))
    return false;
  const std::string& Field = iArguments[2];
  const std::string Last = Field.substr(Field.rfind('/') == std::string::npos ? 0 : Field.rfind('/') + 1);
  return DialogsOneOf(Last, {"KDNLoginPassword", "Password"});
}

CATFrmWindow* KDNHostDialogs::FindWindow(const std::string& iName, KDNHostOutcome* pFailure) {
  return DialogsFindWindow(iName, pFailure);
}

void KDNHostDialogs::Start() { CATDlgWidgetDriver::SetRecording(true); }

void KDNHostDialogs::End() {
  CATDlgWidgetDriver::Commit();
  CATDlgWidgetDriver::SetRecording(false);
}

KDNHostOutcome KDNHostDialogs::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  if (iLine.verb == "expect") return DialogsExpect(iLine.arguments);
  if (iLine.verb == "window") return DialogsWindow(iLine.arguments);
  if (iLine.verb == "close") return DialogsRunDialog({iLine.arguments[0], "press", "WindowClose"});
  if (iLine.verb == "relogin") return DialogsReLogin(iLine.arguments[0]);
  if (iLine.verb == "dump" && iLine.arguments[0] == "windows") return DialogsDumpWindows(out);
  if (iLine.verb == "dump") return DialogsDump(iLine.arguments, out);
  return DialogsRunDialog(iLine.arguments);
}

void KDNHostDialogs::PrintRecord(std::ostream& out) {
  // The person's change is the action line itself and a refusal its
  // failure: what the widgets sent is printed, with the internals.
  const bool bVerbose = KDNHostOutput::IsVerbose();
  for (const std::string& Line : CATDlgWidgetDriver::TakeRecord())
    if (bVerbose && Line.rfind("notification ", 0) == 0) out << "  " << Line << "\n";
}

// ---- the dialog as the user sees it ----

std::string KDNHostDialogView::SeenOf(const CATDialog* pObject, const std::string& iName) {
  return DialogsSeen(pObject, iName);
}

std::string KDNHostDialogView::LabelOf(const CATDialog* pWidget) { return DialogsLabelOf(pWidget); }

const CATDialog* KDNHostDialogView::LabelWidgetOf(const CATDialog* pWidget) { return DialogsLabelWidgetOf(pWidget); }

std::string KDNHostDialogView::OptionOf(const CATDialog* pWidget) {
  std::string Text = DialogsOptionLabelOf(pWidget);
  if (Text.empty() && pWidget) Text = pWidget->GetTitle().ConvertToStdString();
  if (Text.empty()) Text = DialogsLabelOf(pWidget);
  if (Text.empty()) Text = DialogsLineTextOf(pWidget);
  return Text;
}
