// Combo boxes: lines, one selected line, the field.

#include "CATDlgCombo.h"

#include "CATNotification.h"

// Keeps the lines of a combo box, the index of the selected one (-1 for none) and the text of the
// field. Selecting a line copies its text into the field, and of the methods here only SetSelect
// notifies, when asked to.
CATImplementClassNotCreatable(CATDlgCombo, Implementation, CATDialog, CATNull);

CATDlgCombo::CATDlgCombo(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _select(new CATNotification()), _modify(new CATNotification()) {}

CATDlgCombo::~CATDlgCombo() {
  _select->Release();
  _modify->Release();
}

void CATDlgCombo::SetLine(const CATUnicodeString& iText, int iLine, CATULong iMode) {
  const int count = GetLineCount();
  if (iMode == CATDlgDataModify) {
    // Modifying never adds a line: an index out of range is ignored, whereas an insertion out of
    // range appends.
    if (iLine >= 0 && iLine < count) _lines[iLine] = iText;
    return;
  }
  if (iLine < 0 || iLine >= count) {
    _lines.push_back(iText);
    return;
  }
  _lines.insert(_lines.begin() + iLine, iText);
  if (_selected >= iLine) ++_selected;
}

void CATDlgCombo::GetLine(CATUnicodeString& oText, int iLine) const {
  oText = iLine >= 0 && iLine < GetLineCount() ? _lines[iLine] : CATUnicodeString();
}

void CATDlgCombo::ClearLine(int iLine) {
  if (iLine < 0)
    _lines.clear();
  else if (iLine < GetLineCount())
    _lines.erase(_lines.begin() + iLine);
  else
    return;
  // Removing any line drops the selection, even if another line was selected.
  _selected = -1;
}

void CATDlgCombo::SetSelect(int iLine, int iNotify) {
  if (iLine < -1 || iLine >= GetLineCount()) return;
  _selected = iLine;
  if (iLine >= 0) _field = _lines[iLine];
  if (iNotify) SendOwnNotification(_select, "select");
}

void CATDlgCombo::SetSelect(const CATUnicodeString& iText, int iNotify) {
  // The first of equal lines wins; without a match nothing changes and nothing is sent.
  for (int i = 0; i < GetLineCount(); ++i)
    if (_lines[i] == iText) {
      SetSelect(i, iNotify);
      return;
    }
}
