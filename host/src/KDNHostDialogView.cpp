// A dialog as its user reads it.

#include "KDNHostDialogView.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgContainer.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgLock.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotify.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATDlgSeparator.h"
#include "CATDlgWidgetDriver.h"
#include "CATDlgTabContainer.h"

namespace {

std::string ViewPlain(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

// Without the blanks around it.
std::string ViewTrimmed(std::string iText) {
  while (!iText.empty() && (iText.back() == ' ' || iText.back() == '\t')) iText.pop_back();
  // A text of blanks alone is emptied by the loop above, so iStart stays 0 and the result is "".
  // For "  OK " the right blank goes first, then iStart stops at 2 and "OK" is left.
  size_t iStart = 0;
  while (iStart < iText.size() && (iText[iStart] == ' ' || iText[iStart] == '\t')) iStart++;
  return iText.substr(iStart);
}

std::string ViewQuoted(const std::string& iText) { return CATDlgWidgetDriver::Quoted(iText); }

std::string ViewJoined(const std::vector<std::string>& iParts, const char* pcSeparator) {
  return CATDlgWidgetDriver::Joined(iParts, pcSeparator);
}

// Tests the widget's own visibility, not that of the frames around it. Take and Walk don't go
// below a hidden widget, which is what leaves out everything inside one.
bool ViewShown(const CATDialog* pWidget) { return pWidget->GetVisibility() == CATDlgShow; }

// Whether the user can use the widget: it and every frame around it
// enabled.
bool ViewEnabled(const CATDialog* pWidget) {
  // The climb starts at the widget itself, so one disabled frame at any level up to the dialog is
  // enough to disable it.
  for (const CATDialog* pObject = pWidget; pObject; pObject = pObject->GetFather()) {
    if (pObject->GetSensitivity() != CATDlgEnable) return false;
    // Tested after the sensitivity, so a disabled dialog still disables its widgets, while
    // whatever is father to the dialog has no say.
    if (dynamic_cast<const CATDlgDialog*>(pObject)) break;
  }
  return true;
}

// The kinds that may claim a label or a mark in Take. A push button is not among them, so a label
// in front of one keeps a line of its own.
bool ViewIsField(const CATDialog* pWidget) {
  return dynamic_cast<const CATDlgEditor*>(pWidget) || dynamic_cast<const CATDlgCombo*>(pWidget) ||
         dynamic_cast<const CATDlgCheckButton*>(pWidget) || dynamic_cast<const CATDlgRadioButton*>(pWidget) ||
         dynamic_cast<const CATDlgSelectorList*>(pWidget) || dynamic_cast<const CATDlgMultiList*>(pWidget) ||
         dynamic_cast<const CATDlgLock*>(pWidget);
}

// Turns the widget tree into lines in two passes. Take first notes which labels belong to fields,
// then Walk writes the lines and skips those labels. The passes can't be merged, since a label
// usually comes before its field among the children and would be written before the field could
// claim it. Made for one use: Lines adds to m_Lines without clearing it, so a second call would
// repeat the dialog.
class DialogView {
 public:
  explicit DialogView(CATDlgDialog* pDialog) : m_pDialog(pDialog) { Take(pDialog); }

  std::vector<std::string> Lines() {
    m_Lines.push_back("dialog " + KDNHostDialogView::SeenOf(m_pDialog, m_pDialog->GetName().CastToCharPtr()));
    Walk(m_pDialog, 1);
    // Comes after Walk, whose last step writes the pending buttons, so the window's own buttons
    // start a new line at the bottom.
    WindowButtons();
    return m_Lines;
  }

 private:
  // The labels the fields take, and the short texts the grid places just
  // right of a field (a required field's "*"), which end its line.
  void Take(const CATDialog* pObject) {
    // Children are numbered from 1, unlike the lines, rows and columns read further down, which
    // start at 0.
    for (int i = 1; i <= pObject->GetChildCount(); i++) {
      const CATDialog* pChild = pObject->GetChildFromChildNumber(i);
      if (!ViewShown(pChild)) continue;
      if (ViewIsField(pChild)) {
        // Two fields may find the same label; the set keeps it once and both still show its text,
        // as each looks it up again when written.
        if (const CATDialog* pLabel = KDNHostDialogView::LabelWidgetOf(pChild)) m_Taken.insert(pLabel);
        if (const CATDialog* pMark = MarkOf(pObject, pChild)) m_Taken.insert(pMark);
      }
      Take(pChild);
    }
  }

  // Finds the mark by grid position: an editor in row 2, column 1, width 2 has its mark in row 2,
  // column 3. After trimming the text must be one to three bytes long, so a longer label there
  // stays a line of its own. The first match in child order wins.
  static const CATDialog* MarkOf(const CATDialog* pFather, const CATDialog* pField) {
    const CATDlgGridConstraints& Place = pField->GetGridConstraints();
    for (int i = 1; i <= pFather->GetChildCount(); i++) {
      const CATDialog* pChild = pFather->GetChildFromChildNumber(i);
      if (pChild == pField || !dynamic_cast<const CATDlgLabel*>(pChild) || !ViewShown(pChild)) continue;
      const CATDlgGridConstraints& Cell = pChild->GetGridConstraints();
      const std::string Text = ViewTrimmed(ViewPlain(pChild->GetTitle()));
      if (Cell.row == Place.row && Cell.column == Place.column + Place.width && !Text.empty() && Text.size() <= 3)
        return pChild;
    }
    return nullptr;
  }

  // Looks the mark up with the same MarkOf that Take used, so a label dropped as a mark reappears
  // here. With everything applying, the line ends in " * (read-only) (disabled)".
  std::string Suffix(const CATDialog* pField) const {
    std::string Text;
    if (const CATDialog* pFather = pField->GetFather())
      if (const CATDialog* pMark = MarkOf(pFather, pField)) Text += " " + ViewTrimmed(ViewPlain(pMark->GetTitle()));
    if (const CATDlgEditor* pEditor = dynamic_cast<const CATDlgEditor*>(pField))
      if (pEditor->IsReadOnly()) Text += " (read-only)";
    if (!ViewEnabled(pField)) Text += " (disabled)";
    return Text;
  }

  // A field by its label; a list without one as "list", any other field by
  // the name a script gives it.
  // A field without a label of its own is shown by its kind: the user sees
  // a text box or a choice, never the name the program gave the widget.
  static std::string NameOf(const CATDialog* pField, const char* pcKind) {
    const std::string Label = KDNHostDialogView::LabelOf(pField);
    return Label.empty() ? std::string(pcKind) : Label;
  }

  static std::string OptionOf(const CATDialog* pButton) {
    const std::string Text = KDNHostDialogView::OptionOf(pButton);
    return Text.empty() ? std::string("(an option without text)") : Text;
  }

  // Pending buttons are written first, or they would land below a widget that follows them. Depth
  // 2 gives four blanks.
  void Add(int iDepth, const std::string& iLine) {
    FlushButtons();
    m_Lines.push_back(std::string(static_cast<size_t>(iDepth) * 2, ' ') + iLine);
  }

  void FlushButtons() {
    if (m_Buttons.empty()) return;
    // A moved-from vector has no guaranteed content, hence the explicit clear that follows.
    const std::vector<std::string> Buttons = std::move(m_Buttons);
    m_Buttons.clear();
    // Indented by the depth the buttons were queued at, which may differ from that of the line
    // about to be added.
    m_Lines.push_back(std::string(static_cast<size_t>(m_iButtonDepth) * 2, ' ') + ViewJoined(Buttons, " "));
  }

  // Queues the button instead of writing it, so that neighbours share one line, as in "[Update
  // (disabled)] [Close]". The line is written by the next Add, by a button of another depth or at
  // the end of a Walk.
  void Button(int iDepth, const std::string& iTitle, bool bEnabled) {
    if (!m_Buttons.empty() && m_iButtonDepth != iDepth) FlushButtons();
    m_iButtonDepth = iDepth;
    m_Buttons.push_back("[" + iTitle + (bEnabled ? "" : " (disabled)") + "]");
  }

  void Walk(const CATDialog* pObject, int iDepth) {
    for (int i = 1; i <= pObject->GetChildCount(); i++) {
      CATDialog* pChild = pObject->GetChildFromChildNumber(i);
      if (!ViewShown(pChild) || m_Taken.count(pChild)) continue;
      Show(pChild, iDepth);
    }
    // Ends the button line with its frame. An untitled frame is walked at its father's depth, so
    // the depth test in Button alone would let its buttons run together with those after it.
    FlushButtons();
  }

  // Writes one widget by the first kind that matches; what matches none is treated as a frame. A
  // new widget kind therefore needs its test above the frame part, or just its title and children
  // are shown.
  void Show(CATDialog* pWidget, int iDepth) {
    if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pWidget)) return Editor(pEditor, iDepth);
    if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pWidget)) {
      std::vector<std::string> Choices;
      for (int i = 0; i < pCombo->GetLineCount(); i++) {
        CATUnicodeString usLine;
        pCombo->GetLine(usLine, i);
        Choices.push_back(ViewQuoted(ViewPlain(usLine)));
      }
      // The field's current text comes first and the list follows, for example: Object type: "CAD"
      // (choices "CAD", "Document"). A combo without lines has no choices part.
      return Add(iDepth, NameOf(pCombo, "choice") + ": " + ViewQuoted(ViewPlain(pCombo->GetField())) +
                             (Choices.empty() ? "" : " (choices " + ViewJoined(Choices, ", ") + ")") + Suffix(pCombo));
    }
    if (CATDlgCheckButton* pCheck = dynamic_cast<CATDlgCheckButton*>(pWidget))
      return Add(iDepth, std::string(pCheck->GetState() == CATDlgCheck ? "[x] " : "[ ] ") +
                             OptionOf(pCheck) + Suffix(pCheck));
    if (CATDlgRadioButton* pRadio = dynamic_cast<CATDlgRadioButton*>(pWidget))
      return Add(iDepth, std::string(pRadio->GetState() == CATDlgCheck ? "(o) " : "( ) ") +
                             OptionOf(pRadio) + Suffix(pRadio));
    if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(pWidget)) return SelectorList(pList, iDepth);
    if (CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(pWidget)) return MultiList(pMulti, iDepth);
    // Labels claimed by a field were already skipped in Walk, so those arriving here stand alone.
    if (dynamic_cast<CATDlgLabel*>(pWidget)) {
      const std::string Text = ViewTrimmed(ViewPlain(pWidget->GetTitle()));
      if (!Text.empty()) Add(iDepth, Text);
      return;
    }
    if (dynamic_cast<CATDlgPushButton*>(pWidget))
      return Button(iDepth, ViewTrimmed(ViewPlain(pWidget->GetTitle())), ViewEnabled(pWidget));
    if (CATDlgLock* pLock = dynamic_cast<CATDlgLock*>(pWidget))
      return Add(iDepth, NameOf(pLock, "lock") + ": " + (pLock->IsLocked() ? "locked" : "unlocked") + Suffix(pLock));
    if (CATDlgTabContainer* pTabs = dynamic_cast<CATDlgTabContainer*>(pWidget)) return Tabs(pTabs, iDepth);
    if (CATDlgNotify* pBox = dynamic_cast<CATDlgNotify*>(pWidget)) return Add(iDepth, ViewPlain(pBox->GetText()));
    // What only a right click opens, what only draws, other windows.
    if (dynamic_cast<CATDlgSeparator*>(pWidget) || dynamic_cast<CATDlgContextualMenu*>(pWidget) ||
        dynamic_cast<CATDlgSubMenu*>(pWidget) || dynamic_cast<CATDlgPushItem*>(pWidget) ||
        dynamic_cast<CATDlgSeparatorItem*>(pWidget) || dynamic_cast<CATDlgDialog*>(pWidget))
      return;
    // A frame, a container: a title of its own heads what it holds.
    const std::string Title = ViewTrimmed(ViewPlain(pWidget->GetTitle()));
    // Without a title the children stay at the same depth, as the user sees no frame to set them
    // apart. A titled widget without children becomes a plain line with no colon. Walking a
    // childless widget still writes the pending buttons.
    if (Title.empty() || pWidget->GetChildCount() == 0) {
      if (pWidget->GetChildCount() == 0 && !Title.empty()) Add(iDepth, Title);
      return Walk(pWidget, iDepth);
    }
    // The child count includes hidden children, so a titled frame whose contents are all hidden
    // still shows its heading.
    Add(iDepth, Title + ":");
    Walk(pWidget, iDepth + 1);
  }

  void Editor(CATDlgEditor* pEditor, int iDepth) {
    const std::string Name = NameOf(pEditor, "text");
    if (!pEditor->IsMultiline()) return Add(iDepth, Name + ": " + ViewQuoted(ViewPlain(pEditor->GetText())) + Suffix(pEditor));
    std::vector<std::string> Lines;
    for (int i = 0; i < pEditor->GetLineCount(); i++) {
      CATUnicodeString usLine;
      pEditor->GetLine(usLine, i);
      Lines.push_back(ViewPlain(usLine));
    }
    // Blank lines only space the text out.
    Lines.erase(std::remove_if(Lines.begin(), Lines.end(), [](const std::string& iLine) { return ViewTrimmed(iLine).empty(); }),
                Lines.end());
    // Tested after the blank lines are removed, so a text of nothing but blank lines counts as
    // empty too.
    Add(iDepth, Name + ":" + (Lines.empty() ? " (empty)" : "") + Suffix(pEditor));
    // The bar tells lines of the text from lines of widgets.
    for (const std::string& Line : Lines) Add(iDepth + 1, "| " + Line);
  }

  void SelectorList(CATDlgSelectorList* pList, int iDepth) {
    // Read directly and not through NameOf, because the label is added after the word "list" and
    // doesn't replace it.
    const std::string Label = KDNHostDialogView::LabelOf(pList);
    Add(iDepth, "list" + (Label.empty() ? std::string() : " " + ViewQuoted(Label)) + ":" +
                    (pList->GetLineCount() == 0 ? " empty" : "") + Suffix(pList));
    for (int i = 0; i < pList->GetLineCount(); i++) {
      CATUnicodeString usLine;
      pList->GetLine(usLine, i);
      Add(iDepth + 1, ViewQuoted(ViewPlain(usLine)) + (pList->IsSelected(i) ? " (selected)" : ""));
    }
  }

  void MultiList(CATDlgMultiList* pList, int iDepth) {
    // The real numbers of the shown columns. With column 1 of three hidden it holds 0 and 2, and
    // the rows below read their cells by it, so cells stay in line with the titles.
    std::vector<int> Columns;
    std::vector<std::string> Titles;
    for (int c = 0; c < pList->GetColumnCount(); c++) {
      if (pList->GetColumnVisibility(c) != CATDlgShow) continue;
      Columns.push_back(c);
      Titles.push_back(ViewQuoted(ViewTrimmed(ViewPlain(pList->GetColumnTitle(c)))));
    }
    const std::string Label = KDNHostDialogView::LabelOf(pList);
    Add(iDepth, "list" + (Label.empty() ? std::string() : " " + ViewQuoted(Label)) + ": columns " +
                    ViewJoined(Titles, ", ") + (pList->GetLineCount() == 0 ? ", no rows" : "") + Suffix(pList));
    for (int r = 0; r < pList->GetLineCount(); r++) {
      std::vector<std::string> Cells;
      for (const int c : Columns) {
        CATUnicodeString usCell;
        pList->GetColumnItem(c, usCell, r);
        const CATString Icon = pList->GetColumnItemIcon(c, r);
        Cells.push_back(ViewQuoted(ViewPlain(usCell)) + (Icon.IsNull() ? "" : std::string(" icon ") + Icon.CastToCharPtr()));
      }
      // The row number counts from 0 and is the one the script's "dialog NAME row" takes.
      Add(iDepth + 1, "row " + std::to_string(r) + (pList->IsSelected(r) ? " (selected)" : "") + ": " + ViewJoined(Cells, ", "));
    }
  }

  void Tabs(CATDlgTabContainer* pTabs, int iDepth) {
    std::vector<std::string> Titles;
    CATDlgTabPage* pShown = nullptr;
    for (int i = 1; i <= pTabs->GetChildCount(); i++) {
      CATDlgTabPage* pPage = dynamic_cast<CATDlgTabPage*>(pTabs->GetChildFromChildNumber(i));
      // Children that are no tab page, and hidden pages, get no title here.
      if (!pPage || !ViewShown(pPage)) continue;
      Titles.push_back(ViewQuoted(ViewTrimmed(ViewPlain(pPage->GetTitle()))) + (pPage->IsSelected() ? " (shown)" : ""));
      if (pPage->IsSelected()) pShown = pPage;
    }
    Add(iDepth, "tabs " + ViewJoined(Titles, ", "));
    // The contents of the other pages are left out, since the user sees their titles alone. With
    // no shown page selected, the titles are all there is.
    if (pShown) Walk(pShown, iDepth + 1);
  }

  // The buttons the window's style gives it, by the titles they show.
  void WindowButtons() {
    const CATDlgStyle Style = m_pDialog->GetStyle();
    // A style with none of these button sets adds no line.
    if (!(Style & (CATDlgWndBtnOKCancel | CATDlgWndBtnOKApplyCancel | CATDlgWndBtnClose))) return;
    // This order fixes how the buttons are listed; HasButton drops those the window lacks.
    for (const char* pcButton : {"OK", "Apply", "Cancel", "Close"}) {
      if (!m_pDialog->HasButton(pcButton)) continue;
      const CATUnicodeString usTitle = m_pDialog->GetButtonTitle(pcButton);
      // A button without a title of its own goes by its name.
      Button(1, usTitle.IsNull() ? std::string(pcButton) : ViewPlain(usTitle),
             m_pDialog->GetButtonSensitivity(pcButton) == CATDlgEnable);
    }
    FlushButtons();
  }

  CATDlgDialog* m_pDialog;
  // Labels and marks already shown on a field's line, known by widget and not by text, so another
  // label with the same words is still written.
  std::set<const CATDialog*> m_Taken;
  std::vector<std::string> m_Lines;
  std::vector<std::string> m_Buttons;
  // Has a meaning only while m_Buttons holds something; Button sets it with each one it queues.
  int m_iButtonDepth = 1;
};

}  // namespace

KDNHostOutcome KDNHostDialogView::Print(CATDlgDialog* pDialog, const std::string& iName, std::ostream& out) {
  const std::string Title = SeenOf(pDialog, iName);
  // A hidden dialog is an answer and not a failure, so the script line succeeds without printing a
  // line.
  if (!ViewShown(pDialog)) return KDNHostOutcome{true, Title + " is hidden: the user does not see it"};
  const std::vector<std::string> Lines = DialogView(pDialog).Lines();
  for (const std::string& Line : Lines) out << "  " << Line << "\n";
  // The count includes the "dialog" heading: a dialog with two widget lines and no button line
  // reports 3.
  return KDNHostOutcome{true, Title + " as the user sees it, " + std::to_string(Lines.size()) + " lines"};
}
