#ifndef CATDlgSelectorList_h
#define CATDlgSelectorList_h
// A list of lines of which the person selects one or, with the style
// CATDlgLstMultisel, several. The selection is a set of line numbers,
// handed out in ascending order; numbers outside the lines are ignored.
//
// The program's SetSelect sends the select notification only when asked; a
// person selecting lines (CATDlgWidgetDriver.h) sends it always, and a double
// click (activation) sends the select and then the activate notification.

#include <vector>

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATNotification;

class CATDlgSelectorList : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgSelectorList(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // Lines counted from 0, placed as in a combo (CATDlgCombo.h): the
  // selection moves with the lines it holds.
  void SetLine(const CATUnicodeString& iText, int iLine = -1, CATULong iMode = CATDlgDataAdd);
  void GetLine(CATUnicodeString& oText, int iLine) const;
  int GetLineCount() const { return static_cast<int>(_lines.size()); }
  // Removes line iLine, or every line with -1, with its selection.
  void ClearLine(int iLine = -1);

  // Replaces the selection by the iCount lines of iLines (a list of one
  // selection keeps the first line that exists); iNotify other than 0 sends
  // the select notification.
  void SetSelect(const int* iLines, int iCount, int iNotify = 1);
  int GetSelectCount() const { return static_cast<int>(_selection.size()); }
  // Writes up to iSize selected lines into oLines, in ascending order, and
  // answers the number of selected lines.
  int GetSelect(int* oLines, int iSize) const;
  void ClearSelect() { _selection.clear(); }
  bool IsSelected(int iLine) const;

  // The first line shown (counted from 0): kept, not applied; a number below
  // 0 counts as 0.
  void SetFirstLine(int iLine) { _firstLine = iLine < 0 ? 0 : iLine; }
  int GetFirstLine() const { return _firstLine; }

  void SetVisibleTextWidth(int iWidth) { _visibleWidth = iWidth; }
  int GetVisibleTextWidth() const { return _visibleWidth; }
  void SetVisibleTextHeight(int iHeight) { _visibleHeight = iHeight; }
  int GetVisibleTextHeight() const { return _visibleHeight; }

  bool IsMultipleSelection() const { return HasStyle(CATDlgLstMultisel); }

  // One object each, living as long as the list.
  CATNotification* GetListSelectNotification() const { return _select; }
  CATNotification* GetListActivateNotification() const { return _activate; }

 protected:
  ~CATDlgSelectorList() override;

 private:
  std::vector<CATUnicodeString> _lines;
  std::vector<int> _selection;  // ascending
  int _firstLine = 0;
  int _visibleWidth = 0;
  int _visibleHeight = 0;
  CATNotification* _select;
  CATNotification* _activate;
};

#endif
