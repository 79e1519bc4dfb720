// The widgets of lines: combos (one selected line and a field), selector
// lists and multi-column lists (lines or cells, and a selection kept in
// ascending order).

#include <algorithm>
#include <cctype>
#include <string>

#include "CATDlgCombo.h"
#include "CATDlgMultiList.h"
#include "CATDlgSelectorList.h"
#include "CATNotification.h"

// Stores the lines, cells and selections of three kinds of list widget and keeps selected indexes
// pointing at the same lines while lines come and go. Combos and selector lists insert through
// ListPutLine and shift their selection by the index it returns; multi-column lists overwrite or
// append cells per column and count as many lines as their longest column has. Selections of the
// two list kinds are built by ListSelection, sorted and without duplicates, because IsSelected
// searches them by bisection. Setters notify when the caller asks for it, after the new state is
// in place.
CATImplementClassNotCreatable(CATDlgCombo, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgSelectorList, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgMultiList, Implementation, CATDialog, CATNull);

namespace {

// Puts the text among the lines as SetLine says (CATDlgCombo.h); the number
// of the line inserted before others, -1 when none was.
int ListPutLine(std::vector<CATUnicodeString>& ioLines, const CATUnicodeString& iText, int iLine, CATULong iMode) {
  const int count = static_cast<int>(ioLines.size());
  // Modify mode never adds a line: an index out of range is ignored.
  if (iMode == CATDlgDataModify) {
    if (iLine >= 0 && iLine < count) ioLines[iLine] = iText;
    return -1;
  }
  if (iLine < 0 || iLine >= count) {
    ioLines.push_back(iText);
    return -1;
  }
  ioLines.insert(ioLines.begin() + iLine, iText);
  return iLine;
}

// Below 0 when a goes before b, 0 for equal texts, above 0 otherwise: whole
// numbers by value, other texts alphabetically without regard to case, then
// by their bytes.
int ListCompareTexts(const std::string& a, const std::string& b) {
  // Accepts an optional minus and 1 to 18 digits. The limit keeps std::stoll within the range of
  // long long; a lone "-" or a longer number is compared as text.
  auto WholeNumber = [](const std::string& text) {
    size_t start = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (text.size() <= start || text.size() - start > 18) return false;
    for (size_t i = start; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    return true;
  };
  if (WholeNumber(a) && WholeNumber(b)) {
    const long long na = std::stoll(a), nb = std::stoll(b);
    // Equal values written differently, such as "7" and "007", go on to the text comparison.
    if (na != nb) return na < nb ? -1 : 1;
  }
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    const int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one text begins with the other, the shorter goes first: "Part" before "part1".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

CATUnicodeString ListLine(const std::vector<CATUnicodeString>& iLines, int iLine) {
  // An index out of range reads as an empty text, the same answer as for an empty line.
  return iLine >= 0 && iLine < static_cast<int>(iLines.size()) ? iLines[iLine] : CATUnicodeString();
}

// The lines of iLines that exist among iCount, ascending, at most one for a
// list of one selection.
std::vector<int> ListSelection(const int* iLines, int iCount, int iLineCount, bool iMultiple) {
  std::vector<int> selection;
  for (int i = 0; iLines && i < iCount; ++i) {
    // Numbers of lines that do not exist are skipped before the single-selection test, so {9, 4,
    // 1} among 5 lines gives {4} in a list of one selection.
    if (iLines[i] < 0 || iLines[i] >= iLineCount) continue;
    selection.push_back(iLines[i]);
    if (!iMultiple) break;
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first: {4, 1, 1}
  // becomes {1, 4}.
  std::sort(selection.begin(), selection.end());
  selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
  return selection;
}

// Returns the full size of the selection even when oLines is null or too short, so a caller can
// ask for the size first and copy afterwards.
int ListCopySelection(const std::vector<int>& iSelection, int* oLines, int iSize) {
  for (int i = 0; oLines && i < iSize && i < static_cast<int>(iSelection.size()); ++i) oLines[i] = iSelection[i];
  return static_cast<int>(iSelection.size());
}

// The selection after line iLine was removed (-1: every line).
void ListRemoveLine(std::vector<int>& ioSelection, int iLine) {
  if (iLine < 0) {
    ioSelection.clear();
    return;
  }
  std::vector<int> kept;
  for (int line : ioSelection)
    if (line != iLine) kept.push_back(line > iLine ? line - 1 : line);
  ioSelection.swap(kept);
}

}  // namespace

// ---- combos ----

CATDlgCombo::CATDlgCombo(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle),
      _select(new CATNotification()),
      _modify(new CATNotification()),
      _singleClick(new CATNotification()) {}

CATDlgCombo::~CATDlgCombo() {
  _select->Release();
  _modify->Release();
  _singleClick->Release();
}

void CATDlgCombo::SetLine(const CATUnicodeString& iText, int iLine, CATULong iMode) {
  const int inserted = ListPutLine(_lines, iText, iLine, iMode);
  // A line inserted at or before the selected one pushes it down: selected 2, inserted at 1, gives
  // 3. With nothing selected, -1 is below any insert index and stays.
  if (inserted >= 0 && _selected >= inserted) ++_selected;
}

void CATDlgCombo::GetLine(CATUnicodeString& oText, int iLine) const { oText = ListLine(_lines, iLine); }

void CATDlgCombo::ClearLine(int iLine) {
  if (iLine < 0)
    _lines.clear();
  else if (iLine < GetLineCount())
    _lines.erase(_lines.begin() + iLine);
  else
    return;
  // Removing any line drops the selection, even when another line was selected. The field keeps
  // its text.
  _selected = -1;
}

void CATDlgCombo::SetSelect(int iLine, int iNotify) {
  // -1 is accepted and deselects; the field then keeps what it held. Other numbers out of range
  // change nothing and send nothing.
  if (iLine < -1 || iLine >= GetLineCount()) return;
  _selected = iLine;
  if (iLine >= 0) _field = _lines[iLine];
  if (iNotify) SendOwnNotification(_select, "select");
}

void CATDlgCombo::SetSelect(const CATUnicodeString& iText, int iNotify) {
  // The first equal line wins, so later duplicates cannot be selected by text. Without a match the
  // selection stays and nothing is sent.
  for (int i = 0; i < GetLineCount(); ++i)
    if (_lines[i] == iText) {
      SetSelect(i, iNotify);
      return;
    }
}

// ---- selector lists ----

CATDlgSelectorList::CATDlgSelectorList(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _select(new CATNotification()), _activate(new CATNotification()) {}

CATDlgSelectorList::~CATDlgSelectorList() {
  _select->Release();
  _activate->Release();
}

void CATDlgSelectorList::SetLine(const CATUnicodeString& iText, int iLine, CATULong iMode) {
  const int inserted = ListPutLine(_lines, iText, iLine, iMode);
  if (inserted < 0) return;
  // Shifting every index from the insert point on by one keeps the selection ascending.
  for (int& line : _selection)
    if (line >= inserted) ++line;
}

void CATDlgSelectorList::GetLine(CATUnicodeString& oText, int iLine) const { oText = ListLine(_lines, iLine); }

void CATDlgSelectorList::ClearLine(int iLine) {
  // This test must precede the removal: past it, iLine is either negative, which clears
  // everything, or an existing line.
  if (iLine >= GetLineCount()) return;
  if (iLine < 0)
    _lines.clear();
  else
    _lines.erase(_lines.begin() + iLine);
  ListRemoveLine(_selection, iLine);
}

void CATDlgSelectorList::SetSelect(const int* iLines, int iCount, int iNotify) {
  // The new selection replaces the old one, so a null array or a count of 0 deselects all. The
  // notification does not depend on whether anything changed.
  _selection = ListSelection(iLines, iCount, GetLineCount(), IsMultipleSelection());
  if (iNotify) SendOwnNotification(_select, "select");
}

int CATDlgSelectorList::GetSelect(int* oLines, int iSize) const { return ListCopySelection(_selection, oLines, iSize); }

bool CATDlgSelectorList::IsSelected(int iLine) const {
  // The search relies on the ascending order that SetSelect, SetLine and ClearLine keep.
  return std::binary_search(_selection.begin(), _selection.end(), iLine);
}

// ---- multi-column lists ----

CATDlgMultiList::CATDlgMultiList(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle),
      _select(new CATNotification()),
      _activate(new CATNotification()),
      _cellModify(new CATNotification()),
      _columnActivate(new CATNotification()) {}

CATDlgMultiList::~CATDlgMultiList() {
  for (CATNotification* pNotification : {_select, _activate, _cellModify, _columnActivate}) pNotification->Release();
}

void CATDlgMultiList::SetColumnTitles(int iCount, const CATUnicodeString* iTitles) {
  if (iCount < 0) return;
  // Columns that remain keep their cells and settings; those past the new count go with their
  // cells.
  _columns.resize(static_cast<size_t>(iCount));
  for (int i = 0; i < iCount; ++i) _columns[i].title = iTitles ? iTitles[i] : CATUnicodeString();
  // Counted after the resize, since the longest column may have gone and selected rows past the
  // new end must be dropped.
  const int lines = GetLineCount();
  _selection.erase(std::remove_if(_selection.begin(), _selection.end(), [lines](int row) { return row >= lines; }),
                   _selection.end());
}

CATUnicodeString CATDlgMultiList::GetColumnTitle(int iColumn) const {
  return iColumn >= 0 && iColumn < GetColumnCount() ? _columns[iColumn].title : CATUnicodeString();
}

void CATDlgMultiList::SetColumnEditable(int iColumn, int iEditable) {
  if (iColumn >= 0 && iColumn < GetColumnCount()) _columns[iColumn].editable = iEditable != 0;
}

bool CATDlgMultiList::IsColumnEditable(int iColumn) const {
  return iColumn >= 0 && iColumn < GetColumnCount() && _columns[iColumn].editable;
}

void CATDlgMultiList::SetColumnTextWidth(int iColumn, int iWidth) {
  if (iColumn >= 0 && iColumn < GetColumnCount()) _columns[iColumn].textWidth = iWidth;
}

int CATDlgMultiList::GetColumnTextWidth(int iColumn) const {
  return iColumn >= 0 && iColumn < GetColumnCount() ? _columns[iColumn].textWidth : 0;
}

void CATDlgMultiList::SetColumnPixelWidth(int iColumn, int iWidth) {
  if (iColumn >= 0 && iColumn < GetColumnCount()) _columns[iColumn].pixelWidth = iWidth;
}

int CATDlgMultiList::GetColumnPixelWidth(int iColumn) const {
  return iColumn >= 0 && iColumn < GetColumnCount() ? _columns[iColumn].pixelWidth : 0;
}

void CATDlgMultiList::SetColumnVisibility(int iColumn, CATULong iVisibility) {
  if (iColumn >= 0 && iColumn < GetColumnCount()) _columns[iColumn].visibility = iVisibility;
}

CATULong CATDlgMultiList::GetColumnVisibility(int iColumn) const {
  return iColumn >= 0 && iColumn < GetColumnCount() ? _columns[iColumn].visibility : 0;
}

void CATDlgMultiList::PutCell(int iColumn, const Cell& iCell, int iRow, CATULong iMode) {
  if (iColumn < 0 || iColumn >= GetColumnCount()) return;
  // A write may break the order, so the next sort of that column ascends again.
  _sortedAscendingBy = -1;
  std::vector<Cell>& cells = _columns[iColumn].cells;
  const int count = static_cast<int>(cells.size());
  // An existing cell is overwritten in both modes; unlike the lines of a combo, cells are never
  // inserted between others.
  if (iRow >= 0 && iRow < count) {
    cells[iRow] = iCell;
    return;
  }
  if (iMode == CATDlgDataModify) return;
  // A row past the end is reached with empty cells: row 5 in a column of 2 cells resizes it to 5,
  // and the append then lands at index 5. A negative row appends directly.
  if (iRow > count) cells.resize(static_cast<size_t>(iRow));
  cells.push_back(iCell);
}

void CATDlgMultiList::SetColumnItem(int iColumn, const CATUnicodeString& iText, int iRow, CATULong iMode) {
  PutCell(iColumn, Cell{iText, CATString()}, iRow, iMode);
}

void CATDlgMultiList::SetColumnItem(int iColumn, const CATUnicodeString& iText, const CATString& iIconName, int iRow,
                                    CATULong iMode) {
  PutCell(iColumn, Cell{iText, iIconName}, iRow, iMode);
}

// Returns 1 for a cell that exists, even an empty one, and 0 with an empty text otherwise. A row
// of the list may have no cell in a shorter column.
int CATDlgMultiList::GetColumnItem(int iColumn, CATUnicodeString& oText, int iRow) const {
  oText = CATUnicodeString();
  if (iColumn < 0 || iColumn >= GetColumnCount() || iRow < 0) return 0;
  const std::vector<Cell>& cells = _columns[iColumn].cells;
  if (iRow >= static_cast<int>(cells.size())) return 0;
  oText = cells[iRow].text;
  return 1;
}

CATString CATDlgMultiList::GetColumnItemIcon(int iColumn, int iRow) const {
  if (iColumn < 0 || iColumn >= GetColumnCount() || iRow < 0) return CATString();
  const std::vector<Cell>& cells = _columns[iColumn].cells;
  return iRow < static_cast<int>(cells.size()) ? cells[iRow].icon : CATString();
}

int CATDlgMultiList::GetLineCount() const {
  size_t lines = 0;
  // Columns may differ in length: with 3, 1 and 0 cells the list has 3 lines.
  for (const Column& column : _columns) lines = std::max(lines, column.cells.size());
  return static_cast<int>(lines);
}

void CATDlgMultiList::ClearLine(int iRow) {
  if (iRow >= GetLineCount()) return;
  _sortedAscendingBy = -1;
  for (Column& column : _columns) {
    if (iRow < 0)
      column.cells.clear();
    else if (iRow < static_cast<int>(column.cells.size()))
      column.cells.erase(column.cells.begin() + iRow);
  }
  ListRemoveLine(_selection, iRow);
}

// Sorts row numbers by the texts of one column, then rearranges every column by that order, so the
// cells of a row stay together. In order, the index is the new row and the value the old one.
// Sorting the same column again, with no cell change between, reverses the direction.
void CATDlgMultiList::SortColumn(int iColumn, std::vector<int>* oPreviousRows) {
  if (oPreviousRows) oPreviousRows->clear();
  if (iColumn < 0 || iColumn >= GetColumnCount()) return;
  const int lines = GetLineCount();
  std::vector<int> order(static_cast<size_t>(lines));
  for (int i = 0; i < lines; ++i) order[i] = i;
  // Each row's text once, not at every comparison.
  const std::vector<Cell>& key = _columns[iColumn].cells;
  std::vector<std::string> texts(static_cast<size_t>(lines));
  // Rows past the end of the key column keep an empty text and sort as such.
  for (int row = 0; row < lines && row < static_cast<int>(key.size()); ++row)
    texts[row] = key[row].text.ConvertToStdString();
  const bool descending = _sortedAscendingBy == iColumn;
  // The stable sort leaves rows that compare equal in their current order, in both directions.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int compared = ListCompareTexts(texts[a], texts[b]);
    return descending ? compared > 0 : compared < 0;
  });
  for (Column& column : _columns) {
    const int count = static_cast<int>(column.cells.size());
    std::vector<Cell> sorted;
    size_t filled = 0;  // the rows up to the last one the column has a cell in
    for (int row : order) {
      // Rows without a cell here get an empty one for now. With cells A and B, the order 2, 0, 1
      // gives an empty cell, A, B, and all three stay; the order 1, 0, 2 gives B, A and an empty
      // cell that the resize cuts off.
      sorted.push_back(row < count ? column.cells[row] : Cell());
      if (row < count) filled = sorted.size();
    }
    // A column keeps no cells past its last one.
    sorted.resize(filled);
    column.cells.swap(sorted);
  }
  // Walking the new rows upwards builds the selection already sorted. With old row 0 selected and
  // the order 2, 0, 1, new row 1 is selected.
  std::vector<int> selection;
  for (int row = 0; row < lines; ++row)
    if (std::binary_search(_selection.begin(), _selection.end(), order[row])) selection.push_back(row);
  _selection.swap(selection);
  // The contextual line was a row number of the old order.
  _contextualLine = -1;
  // After a descending sort no column is marked, so a third sort ascends again.
  _sortedAscendingBy = descending ? -1 : iColumn;
  // Entry i is the old number of the row now at i, which lets a caller move data it keeps per row.
  // For a column that does not exist the vector comes back empty.
  if (oPreviousRows) oPreviousRows->assign(order.begin(), order.end());
}

void CATDlgMultiList::SetSelect(const int* iRows, int iCount, int iNotify) {
  _selection = ListSelection(iRows, iCount, GetLineCount(), IsMultipleSelection());
  if (iNotify) SendOwnNotification(_select, "select");
}

int CATDlgMultiList::GetSelect(int* oRows, int iSize) const { return ListCopySelection(_selection, oRows, iSize); }

bool CATDlgMultiList::IsSelected(int iRow) const {
  return std::binary_search(_selection.begin(), _selection.end(), iRow);
}
