// What the widgets show, as a script compares it and as a dump prints it.

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgContainer.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgLock.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotify.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATDlgSeparator.h"
#include "CATDlgTabContainer.h"
#include "CATDlgWidgetDriver.h"

namespace {

std::string DumpPlain(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

std::string DumpQuoted(const CATUnicodeString& iText) { return CATDlgWidgetDriver::Quoted(iText.ConvertToStdString()); }

std::string DumpJoined(const std::vector<std::string>& iParts, const char* iSeparator) {
  return CATDlgWidgetDriver::Joined(iParts, iSeparator);
}

std::vector<std::string> DumpCheckedButtons(const CATDialog* iFrame, bool* oHasButtons) {
  std::vector<std::string> checked;
  *oHasButtons = false;
  for (int i = 1; i <= iFrame->GetChildCount(); ++i) {
    const CATDialog* pChild = iFrame->GetChildFromChildNumber(i);
    CATULong state = 0;
    if (const CATDlgCheckButton* pCheck = dynamic_cast<const CATDlgCheckButton*>(pChild))
      state = pCheck->GetState();
    else if (const CATDlgRadioButton* pRadio = dynamic_cast<const CATDlgRadioButton*>(pChild))
      state = pRadio->GetState();
    else
      continue;
    *oHasButtons = true;
    if (state == CATDlgCheck) checked.push_back(pChild->GetName().CastToCharPtr());
  }
  return checked;
}

const char* DumpKind(const CATDialog* iObject) {
  if (dynamic_cast<const CATDlgEditor*>(iObject)) return "editor";
  if (dynamic_cast<const CATDlgCombo*>(iObject)) return "combo";
  if (dynamic_cast<const CATDlgCheckButton*>(iObject)) return "check";
  if (dynamic_cast<const CATDlgRadioButton*>(iObject)) return "radio";
  if (dynamic_cast<const CATDlgSelectorList*>(iObject)) return "list";
  if (dynamic_cast<const CATDlgMultiList*>(iObject)) return "multilist";
  if (dynamic_cast<const CATDlgLabel*>(iObject)) return "label";
  if (dynamic_cast<const CATDlgPushButton*>(iObject)) return "button";
  if (dynamic_cast<const CATDlgSeparator*>(iObject)) return "separator";
  if (dynamic_cast<const CATDlgLock*>(iObject)) return "lock";
  if (dynamic_cast<const CATDlgTabContainer*>(iObject)) return "tabs";
  if (dynamic_cast<const CATDlgTabPage*>(iObject)) return "tab";
  if (dynamic_cast<const CATDlgFrame*>(iObject)) return "frame";
  if (dynamic_cast<const CATDlgContainer*>(iObject)) return "container";
  if (dynamic_cast<const CATDlgNotify*>(iObject)) return "box";
  if (dynamic_cast<const CATDlgDialog*>(iObject)) return "dialog";
  if (dynamic_cast<const CATDlgContextualMenu*>(iObject)) return "menu";
  if (dynamic_cast<const CATDlgSubMenu*>(iObject)) return "submenu";
  if (dynamic_cast<const CATDlgPushItem*>(iObject)) return "item";
  if (dynamic_cast<const CATDlgSeparatorItem*>(iObject)) return "separator";
  if (dynamic_cast<const CATDlgDocument*>(iObject)) return "window";
  return "object";
}

// What the object shows after the colon of its dump line; empty for nothing.
std::string DumpValue(CATDialog* iObject) {
  if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(iObject)) return DumpQuoted(pEditor->GetText());
  if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(iObject)) {
    std::vector<std::string> lines;
    for (int i = 0; i < pCombo->GetLineCount(); ++i) {
      CATUnicodeString line;
      pCombo->GetLine(line, i);
      lines.push_back(DumpQuoted(line) + (i == pCombo->GetSelect() ? "*" : ""));
    }
    return DumpQuoted(pCombo->GetField()) + " lines [" + DumpJoined(lines, ", ") + "]";
  }
  if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iObject)) {
    std::vector<std::string> lines;
    for (int i = 0; i < pList->GetLineCount(); ++i) {
      CATUnicodeString line;
      pList->GetLine(line, i);
      lines.push_back(DumpQuoted(line) + (pList->IsSelected(i) ? "*" : ""));
    }
    return "[" + DumpJoined(lines, ", ") + "]";
  }
  if (CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(iObject)) {
    std::vector<std::string> titles;
    for (int c = 0; c < pMulti->GetColumnCount(); ++c)
      titles.push_back(DumpQuoted(pMulti->GetColumnTitle(c)) + (pMulti->IsColumnEditable(c) ? " editable" : ""));
    std::string text = "columns [" + DumpJoined(titles, ", ") + "]";
    for (int r = 0; r < pMulti->GetLineCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < pMulti->GetColumnCount(); ++c) {
        CATUnicodeString cell;
        pMulti->GetColumnItem(c, cell, r);
        const CATString icon = pMulti->GetColumnItemIcon(c, r);
        cells.push_back(DumpQuoted(cell) + (icon.IsNull() ? "" : std::string(" icon ") + icon.CastToCharPtr()));
      }
      text += "; row " + std::to_string(r) + (pMulti->IsSelected(r) ? "*" : "") + " [" + DumpJoined(cells, ", ") + "]";
    }
    return text;
  }
  if (CATDlgCheckButton* pCheck = dynamic_cast<CATDlgCheckButton*>(iObject))
    return pCheck->GetState() == CATDlgCheck ? "on" : "off";
  if (CATDlgRadioButton* pRadio = dynamic_cast<CATDlgRadioButton*>(iObject))
    return pRadio->GetState() == CATDlgCheck ? "on" : "off";
  if (dynamic_cast<CATDlgSeparator*>(iObject) || dynamic_cast<CATDlgDocument*>(iObject)) return std::string();
  if (CATDlgLock* pLock = dynamic_cast<CATDlgLock*>(iObject)) {
    std::vector<std::string> governed;
    for (CATDialog* pDialog : pLock->GetAssociatedDialogs()) governed.push_back(DumpQuoted(pDialog->GetName().CastToCharPtr()));
    return std::string(pLock->IsLocked() ? "locked" : "unlocked") + " [" + DumpJoined(governed, ", ") + "]";
  }
  if (CATDlgTabPage* pPage = dynamic_cast<CATDlgTabPage*>(iObject)) {
    const std::string title = iObject->GetTitle().IsNull() ? std::string() : DumpQuoted(iObject->GetTitle());
    return pPage->IsSelected() ? (title.empty() ? std::string("shown") : title + " shown") : title;
  }
  if (CATDlgNotify* pBox = dynamic_cast<CATDlgNotify*>(iObject)) return DumpQuoted(pBox->GetText());
  return iObject->GetTitle().IsNull() ? std::string() : DumpQuoted(iObject->GetTitle());
}

void DumpTree(CATDialog* iObject, int iDepth, std::string& ioText) {
  std::string line(static_cast<size_t>(iDepth) * 2, ' ');
  const char* pcName = iObject->GetName().CastToCharPtr();
  line += std::string(DumpKind(iObject)) + " \"" + pcName + "\"";
  if (!*pcName && !iObject->GetResourceID().IsNull())
    line += std::string(" (resource ") + iObject->GetResourceID().CastToCharPtr() + ")";
  if (iObject->GetVisibility() != CATDlgShow) line += " hidden";
  if (iObject->GetSensitivity() != CATDlgEnable) line += " insensitive";
  if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(iObject)) {
    if (pEditor->IsPassword()) line += " password";
    if (pEditor->IsReadOnly()) line += " read-only";
  }
  if (iObject->IsDestructionRequested()) line += " ending";
  if (const CATDlgDialog* pDialog = dynamic_cast<const CATDlgDialog*>(iObject)) {
    // The window's buttons that show a title of the program's own.
    std::vector<std::string> titled;
    for (const char* pcButton : {"OK", "Cancel"}) {
      const CATUnicodeString title = pDialog->GetButtonTitle(pcButton);
      if (!title.IsNull() && pDialog->HasButton(pcButton))
        titled.push_back(std::string(pcButton) + " " + DumpQuoted(title));
    }
    if (!titled.empty()) line += " buttons [" + DumpJoined(titled, ", ") + "]";
  }
  const std::string value = DumpValue(iObject);
  if (!value.empty()) line += ": " + value;
  ioText += line + "\n";
  for (int i = 1; i <= iObject->GetChildCount(); ++i) DumpTree(iObject->GetChildFromChildNumber(i), iDepth + 1, ioText);
}

}  // namespace

std::string CATDlgWidgetDriver::Quoted(const std::string& iText) {
  std::string quoted = "\"";
  for (char c : iText) {
    if (c == '"' || c == '\\')
      quoted += std::string("\\") + c;
    else if (c == '\n')
      quoted += "\\n";
    else
      quoted += c;
  }
  return quoted + "\"";
}

std::string CATDlgWidgetDriver::Joined(const std::vector<std::string>& iParts, const char* iSeparator) {
  std::string text;
  for (size_t i = 0; i < iParts.size(); ++i) text += (i ? iSeparator : "") + iParts[i];
  return text;
}

std::string CATDlgWidgetDriver::ShownValue(CATDialog* iWidget) {
  if (!IsAlive(iWidget)) return std::string();
  if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(iWidget)) {
    std::vector<std::string> lines;
    for (int i = 0; i < pEditor->GetLineCount(); ++i) {
      CATUnicodeString line;
      pEditor->GetLine(line, i);
      lines.push_back(DumpPlain(line));
    }
    return DumpJoined(lines, "|");
  }
  if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(iWidget)) return DumpPlain(pCombo->GetField());
  if (CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(iWidget)) {
    std::vector<std::string> lines;
    for (int i = 0; i < pList->GetLineCount(); ++i)
      if (pList->IsSelected(i)) {
        CATUnicodeString line;
        pList->GetLine(line, i);
        lines.push_back(DumpPlain(line));
      }
    return DumpJoined(lines, "|");
  }
  if (CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(iWidget)) {
    std::vector<std::string> rows;
    for (int r = 0; r < pMulti->GetLineCount(); ++r)
      if (pMulti->IsSelected(r)) rows.push_back(std::to_string(r));
    return DumpJoined(rows, ",");
  }
  if (CATDlgCheckButton* pCheck = dynamic_cast<CATDlgCheckButton*>(iWidget))
    return pCheck->GetState() == CATDlgCheck ? "on" : "off";
  if (CATDlgRadioButton* pRadio = dynamic_cast<CATDlgRadioButton*>(iWidget))
    return pRadio->GetState() == CATDlgCheck ? "on" : "off";
  bool hasButtons = false;
  const std::vector<std::string> checked = DumpCheckedButtons(iWidget, &hasButtons);
  if (hasButtons) return DumpJoined(checked, "|");
  return DumpPlain(iWidget->GetTitle());
}

std::string CATDlgWidgetDriver::Dump(CATDialog* iRoot) {
  std::string text;
  if (IsAlive(iRoot)) DumpTree(iRoot, 0, text);
  return text;
}
