#ifndef CATDlgUtility_h
#define CATDlgUtility_h
// Style bits of the dialog toolkit's windows, message boxes and widgets, the
// values of visibility, sensitivity and check states, the modes of adding
// lines, and the grid and rectangle records of a widget's place.
//
// A style is a set of bits; several are combined with "|". The same bit
// means different things on different widgets (0x40000 is the password
// editor, the drop-down combo and the list of several selectable lines).

typedef unsigned long long CATDlgStyle;
typedef unsigned long CATULong;

// Visibility (CATDialog::SetVisibility) and sensitivity (SetSensitivity).
const CATULong CATDlgShow = 2;
const CATULong CATDlgHide = 4;
const CATULong CATDlgEnable = 0x8;
const CATULong CATDlgDisable = 0x10;

// The window keeps the rest of the application waiting while it is open.
const CATDlgStyle CATDlgWndModal = 0x200ULL;

// Buttons of a message box. A box without a button bit has the toolkit's
// default button, OK.
const CATDlgStyle CATDlgNfyOK = 0x100000ULL;
const CATDlgStyle CATDlgNfyOKCancel = 0x200000ULL;
const CATDlgStyle CATDlgNfyYesNo = 0x400000ULL;
const CATDlgStyle CATDlgNfyYesNoCancel = 0x800000ULL;

// Icons of a message box (none: no icon).
const CATDlgStyle CATDlgNfyQuestion = 0x2000000ULL;
const CATDlgStyle CATDlgNfyInformation = 0x4000000ULL;
const CATDlgStyle CATDlgNfyWarning = 0x8000000ULL;
const CATDlgStyle CATDlgNfyError = 0x10000000ULL;

// ---- widgets ----

// Editor (CATDlgEditor.h): the text shows one "*" per character; several
// lines; the user cannot change the text.
const CATDlgStyle CATDlgEdtPassword = 0x40000ULL;
const CATDlgStyle CATDlgEdtMultiline = 0x80000ULL;
const CATDlgStyle CATDlgEdtReadOnly = 0x4000000ULL;

// Combo (CATDlgCombo.h): a list that drops down; the user may also type a
// text that is not among the lines.
const CATDlgStyle CATDlgCmbDropDown = 0x40000ULL;
const CATDlgStyle CATDlgCmbEntry = 0x100000ULL;

// Selector list (CATDlgSelectorList.h) and multi-column list
// (CATDlgMultiList.h): the user may select several lines. 0x80000 on a
// multi-column list shows its column titles.
const CATDlgStyle CATDlgLstMultisel = 0x40000ULL;
const CATDlgStyle CATDlgLstTitles = 0x80000ULL;

// Separator (CATDlgSeparator.h).
const CATDlgStyle CATDlgSepHorizontal = 0x40000ULL;
const CATDlgStyle CATDlgSepVertical = 0x80000ULL;

// Frame (CATDlgFrame.h): no title shown; a frame laid out on a grid.
const CATDlgStyle CATDlgFraNoTitle = 0x1ULL;
const CATDlgStyle CATDlgFraNoFrame = 0x40000ULL;
const CATDlgStyle CATDlgGridLayout = 0x80000ULL;

// The state of a check button or a radio button (SetState, GetState).
const CATULong CATDlgCheck = 0x40000;
const CATULong CATDlgUncheck = 0x80000;

// How SetLine and SetColumnItem place a text: CATDlgDataAdd inserts a new
// line at the line number given (-1 or a number past the last line: at the
// end); CATDlgDataModify replaces the text of that line.
const CATULong CATDlgDataAdd = 0x40;
const CATULong CATDlgDataModify = 0x80;

// Grid justification (SetGridConstraints): attachments to the sides of the
// grid cell, combined with "|"; CATDlgGridConstant keeps the widget's width.
const CATULong CATGRID_LEFT = 0x2;
const CATULong CATGRID_RIGHT = 0x4;
const CATULong CATGRID_TOP = 0x8;
const CATULong CATGRID_BOTTOM = 0x10;
const CATULong CATGRID_4SIDES = 0x1E;
const CATULong CATGRID_CONSTANT = 0x20;

// The place of a widget on its parent's grid: row and column of its first
// cell, how many columns and rows it spans, and its justification.
struct CATDlgGridConstraints {
  int row = 0;
  int column = 0;
  int width = 1;
  int height = 1;
  CATULong justification = 0;
};

// A rectangle of a window or widget.
#include "CATDlgRectDimensions.h"

#endif
