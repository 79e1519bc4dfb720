#ifndef CATDlgMultiList_h
#define CATDlgMultiList_h
// A list of rows in columns: each cell holds a text and an icon name. The
// columns are made by SetColumnTitles and are filled one cell at a time: a
// cell added to a column goes to the row given, or after the column's last
// cell, so that the rows grow as the cells of their columns come in. The
// list's line count is that of its longest column; missing cells are empty.
//
// The person selects one row or, with the style CATDlgLstMultisel, several;
// the selection is handed out in ascending order. Editable columns let the
// person change a cell's text (CATDlgWidgetDriver.h). The program's SetSelect
// sends the select notification only when asked; a person's selection sends
// it always, a double click (activation) the select and then the activate
// notification, a changed cell the cell-modify notification, a click on a
// column title the column-activate notification (GetSelectedColumn then
// names the column). A right click on a row sends a
// CATDlgListContextualLineNotification (its class, for callbacks set by
// class name) naming the row; the list's contextual menu
// (CATDlgContextualMenu.h) then opens.
//
// SortColumn orders the rows by the texts of one column: ascending, or
// descending when the rows were sorted ascending by that column last and
// have not changed since (so a second sort of a column reverses it). Texts
// that are both whole numbers compare by value, others alphabetically
// without regard to case (then by their bytes); rows of equal texts keep
// their order. The rows move whole, their selection with them; the sort
// sends no notification.

#include <vector>

#include "CATDialog.h"
#include "CATString.h"
#include "CATUnicodeString.h"

class CATNotification;

class CATDlgMultiList : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgMultiList(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // Makes iCount columns with these titles; columns made before keep their
  // cells when the count stays, columns beyond the new count go.
  void SetColumnTitles(int iCount, const CATUnicodeString* iTitles);
  int GetColumnCount() const { return static_cast<int>(_columns.size()); }
  CATUnicodeString GetColumnTitle(int iColumn) const;
  // Column settings (columns counted from 0; other numbers are ignored).
  void SetColumnEditable(int iColumn, int iEditable);
  bool IsColumnEditable(int iColumn) const;
  void SetColumnTextWidth(int iColumn, int iWidth);
  int GetColumnTextWidth(int iColumn) const;
  void SetColumnPixelWidth(int iColumn, int iWidth);
  int GetColumnPixelWidth(int iColumn) const;
  void SetColumnVisibility(int iColumn, CATULong iVisibility);
  CATULong GetColumnVisibility(int iColumn) const;

  // Puts a cell into column iColumn (a column that does not exist: nothing).
  // CATDlgDataAdd: row -1 or a row past the column's last cell appends the
  // cell after that last cell (empty cells fill a gap up to the row given);
  // a row inside the column replaces the cell. CATDlgDataModify replaces the
  // cell of an existing row only. An icon name comes with the second form.
  void SetColumnItem(int iColumn, const CATUnicodeString& iText, int iRow = -1, CATULong iMode = CATDlgDataAdd);
  void SetColumnItem(int iColumn, const CATUnicodeString& iText, const CATString& iIconName, int iRow,
                     CATULong iMode = CATDlgDataAdd);
  // The text of a cell; 1 when the cell exists, else 0 and the empty text.
  int GetColumnItem(int iColumn, CATUnicodeString& oText, int iRow) const;
  // The icon name of a cell; empty when it has none.
  CATString GetColumnItemIcon(int iColumn, int iRow) const;
  int GetLineCount() const;
  // Removes row iRow from every column, or every row with -1, with its
  // selection.
  void ClearLine(int iRow = -1);
  // Sorts the rows by column iColumn (a column that does not exist:
  // nothing). oPreviousRows, when given, receives for each row after the
  // sort the number it had before, so that a caller keeping one record per
  // row can follow.
  void SortColumn(int iColumn, std::vector<int>* oPreviousRows = nullptr);

  // The selection, as in a selector list (CATDlgSelectorList.h).
  void SetSelect(const int* iRows, int iCount, int iNotify = 1);
  int GetSelectCount() const { return static_cast<int>(_selection.size()); }
  int GetSelect(int* oRows, int iSize) const;
  void ClearSelect() { _selection.clear(); }
  bool IsSelected(int iRow) const;

  void SetVisibleTextWidth(int iWidth) { _visibleWidth = iWidth; }
  int GetVisibleTextWidth() const { return _visibleWidth; }
  void SetVisibleLineCount(int iCount) { _visibleLines = iCount; }
  int GetVisibleLineCount() const { return _visibleLines; }
  // The number of columns shown side by side without scrolling.
  void SetVisibleColumnCount(int iCount) { _visibleColumns = iCount; }
  int GetVisibleColumnCount() const { return _visibleColumns; }

  bool IsMultipleSelection() const { return HasStyle(CATDlgLstMultisel); }

  // One object each, living as long as the list.
  CATNotification* GetListSelectNotification() const { return _select; }
  CATNotification* GetListActivateNotification() const { return _activate; }
  CATNotification* GetListCellModifyNotification() const { return _cellModify; }
  CATNotification* GetListColumnActivateNotification() const { return _columnActivate; }
  // The column whose title was clicked last; -1 before any click.
  int GetSelectedColumn() const { return _selectedColumn; }
  // The row of the last right click; -1 before any.
  int GetContextualLine() const { return _contextualLine; }

 protected:
  ~CATDlgMultiList() override;

 private:
  struct Cell {
    CATUnicodeString text;
    CATString icon;
  };
  struct Column {
    CATUnicodeString title;
    bool editable = false;
    int textWidth = 0;
    int pixelWidth = 0;
    CATULong visibility = CATDlgShow;
    std::vector<Cell> cells;
  };
  void PutCell(int iColumn, const Cell& iCell, int iRow, CATULong iMode);

  std::vector<Column> _columns;
  std::vector<int> _selection;  // ascending
  int _visibleWidth = 0;
  int _visibleLines = 0;
  int _visibleColumns = 0;
  CATNotification* _select;
  CATNotification* _activate;
  CATNotification* _cellModify;
  CATNotification* _columnActivate;
  int _selectedColumn = -1;
  int _contextualLine = -1;
  // The column the rows were sorted ascending by last, while they have not
  // changed since; -1 otherwise.
  int _sortedAscendingBy = -1;
  friend class CATDlgWidgetDriver;
};

#endif
