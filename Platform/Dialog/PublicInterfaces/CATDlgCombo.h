#ifndef CATDlgCombo_h
#define CATDlgCombo_h
// A combo box: a list of lines that drops down, one selected line or none,
// and the field that shows a text. Selecting a line (the program's SetSelect
// or the person's choice) sets the field to the line's text; SetField
// changes the field only and keeps the selection; ClearLine removes lines and
// the selection and keeps the field. With the style CATDlgCmbEntry the person
// may also type a text of their own into the field (CATDlgWidgetDriver.h).
//
// The program's changes send the select notification only when asked
// (iNotify other than 0). A person choosing a line sends it always, followed
// by the single-click notification; a person typing sends the modify
// notification when leaving the field.

#include <vector>

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATNotification;

class CATDlgCombo : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgCombo(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // Lines counted from 0. CATDlgDataAdd inserts at iLine (-1 or past the
  // last line: appends); CATDlgDataModify replaces line iLine (a line that
  // does not exist: nothing). A selected line keeps its selection when lines
  // are inserted before it.
  void SetLine(const CATUnicodeString& iText, int iLine = -1, CATULong iMode = CATDlgDataAdd);
  // The text of line iLine; empty for a line that does not exist.
  void GetLine(CATUnicodeString& oText, int iLine) const;
  int GetLineCount() const { return static_cast<int>(_lines.size()); }
  // Removes line iLine, or every line with -1; either way no line stays
  // selected, and the field keeps its text.
  void ClearLine(int iLine = -1);

  // Selects line iLine and shows its text in the field; -1 selects none and
  // keeps the field; other numbers outside the lines change nothing. iNotify
  // other than 0 sends the select notification (also when the line was
  // selected already).
  void SetSelect(int iLine, int iNotify = 1);
  // Selects the first line of that text, as above; a text that is no line
  // changes nothing.
  void SetSelect(const CATUnicodeString& iText, int iNotify = 1);
  // The selected line; -1 for none.
  int GetSelect() const { return _selected; }
  // No line selected; the field keeps its text.
  void ClearSelect() { _selected = -1; }

  // The field's text.
  void SetField(const CATUnicodeString& iText) { _field = iText; }
  const CATUnicodeString& GetField() const { return _field; }

  // Sizes in characters and lines; kept, not applied.
  void SetVisibleTextWidth(int iWidth) { _visibleWidth = iWidth; }
  int GetVisibleTextWidth() const { return _visibleWidth; }
  void SetVisibleTextHeight(int iHeight) { _visibleHeight = iHeight; }
  int GetVisibleTextHeight() const { return _visibleHeight; }
  void SetDropDownTextWidth(int iWidth) { _dropDownWidth = iWidth; }
  int GetDropDownTextWidth() const { return _dropDownWidth; }

  // Whether the person may type a text that is no line (CATDlgCmbEntry).
  bool IsEntryAllowed() const { return HasStyle(CATDlgCmbEntry); }

  // One object each, living as long as the combo.
  CATNotification* GetComboSelectNotification() const { return _select; }
  CATNotification* GetComboModifyNotification() const { return _modify; }
  CATNotification* GetComboSingleClickNotification() const { return _singleClick; }

 protected:
  ~CATDlgCombo() override;

 private:
  std::vector<CATUnicodeString> _lines;
  int _selected = -1;
  CATUnicodeString _field;
  int _visibleWidth = 0;
  int _visibleHeight = 0;
  int _dropDownWidth = 0;
  CATNotification* _select;
  CATNotification* _modify;
  CATNotification* _singleClick;
};

#endif
