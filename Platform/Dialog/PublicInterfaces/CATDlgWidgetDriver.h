#ifndef CATDlgWidgetDriver_h
#define CATDlgWidgetDriver_h
// The person in front of the widgets of a session without a user interface
// (a test or the host): finds a dialog and its widgets by name, makes the
// changes a person makes, in the order the toolkit makes them, and reads
// back what the widgets show.
//
// What a person's change does:
//   - typing into an editor calls its input callback with the whole new
//     text; the modify and focus-out notifications follow when the person
//     leaves the field: at Commit, or at the next change made elsewhere
//     (another field, a line chosen, a button pressed);
//   - choosing a line of a combo sets its field and sends the select
//     notification; typing into a combo with the entry style sets the field,
//     selects no line, and sends the modify notification on leaving;
//   - checking a check button, choosing a radio button, selecting lines or
//     rows, changing a cell send the widget's modify, select or cell-modify
//     notification; activating (double clicking) a row selects it and sends
//     select, then activate; pressing a push button sends activate.
// A change a person could not make is refused, nothing changes and the
// answer is a failure with its reason (LastError): E_ACCESSDENIED for a
// widget that is hidden or insensitive (itself or a parent), a read-only
// editor, a combo without the entry style, a column that is not editable;
// E_INVALIDARG for a line, row, column or button that does not exist, a
// widget of another kind, several lines of a list of one selection.
//
// Addresses. A dialog is found by name among the dialogs alive (not asked to
// end); the newest wins when several share the name. A widget is found in
// its dialog by a path of names separated by "/": each name is looked for
// among all the widgets below the one found so far (the dialog first), and
// must be unique there unless "#N" follows it (the N-th of that name, from 1,
// in tree order). A widget made without name is found by its resource
// identifier; one that has neither by "#N" alone, the N-th of those below
// the one found so far, in tree order (a line's unnamed check button:
// "#2", or "InnerFrame/#2"), and the record and the refusals name it so,
// counted in its dialog.
//
// The record (SetRecording): every change made, every notification a widget
// sent and every refusal, as lines a person can read. A password editor's
// text always appears as its stars.
//
// Process-wide; the session's main thread uses it.

#include <string>
#include <vector>

#include "CATUnicodeString.h"

class CATDialog;
class CATDlgDialog;
class CATDlgEditor;
class CATNotification;

class CATDlgWidgetDriver {
 public:
  // ---- finding ----
  static CATDlgDialog* FindLiveDialog(const char* iName);
  // The widget at iPath in iDialog; null, with the reason in LastError
  // ("no widget ...", "... is ambiguous: ..."), when there is none or more
  // than one.
  static CATDialog* FindWidget(CATDialog* iDialog, const std::string& iPath);
  // Whether the object was made and has not ended yet.
  static bool IsAlive(const CATDialog* iObject);

  // ---- a person's changes ----
  // Types the whole new text into an editor or an entry combo (the lines of
  // a multi-line editor separated by "\n").
  static HRESULT Type(CATDialog* iWidget, const CATUnicodeString& iText);
  // Edits an editor's text where a person puts the cursor: replaces
  // iRemoved characters from iPosition (counted from 0, in the real text,
  // also of a password editor) by iInserted; a paste over the whole text is
  // Edit(e, 0, length, text). The editor gets the focus first; an edit that
  // leaves the text as it was calls nothing.
  static HRESULT Edit(CATDialog* iWidget, int iPosition, int iRemoved, const CATUnicodeString& iInserted);
  // Leaves the field that has the focus (modify if it was changed, then
  // focus-out); iWidget, when given, must be that field or nothing happens.
  static HRESULT Commit(CATDialog* iWidget = nullptr);
  // Chooses line iLine (from 0) of a combo or of a selector list.
  static HRESULT Select(CATDialog* iWidget, int iLine);
  // Chooses the first line showing iShownText of a combo or a selector list.
  static HRESULT Select(CATDialog* iWidget, const CATUnicodeString& iShownText);
  // Replaces the selection of a selector list or a multi-column list.
  static HRESULT SelectRows(CATDialog* iWidget, const std::vector<int>& iRows);
  // Checks or unchecks a check button; checks a radio button (Choose).
  static HRESULT Check(CATDialog* iWidget, bool iOn);
  // Chooses a radio button, or the page of a tab container.
  static HRESULT Choose(CATDialog* iWidget);
  // Double clicks row iRow of a selector list or a multi-column list.
  static HRESULT Activate(CATDialog* iWidget, int iRow);
  // Clicks the title of column iColumn of a multi-column list: the list's
  // GetSelectedColumn then names the column, and it sends its
  // column-activate notification. Refused for a column the list does not
  // have or does not show.
  static HRESULT ClickColumnTitle(CATDialog* iWidget, int iColumn);
  // Right clicks row iRow of a multi-column list: the list sends its
  // CATDlgListContextualLineNotification (GetContextualLine then names the
  // row), which fills its contextual menu.
  static HRESULT ContextMenu(CATDialog* iWidget, int iRow);
  // Chooses the push item named iItem (a name, or a path of names through
  // sub-menus separated by "/") of the list's contextual menu: its activate
  // notification. Refused for an item that does not exist or is insensitive.
  static HRESULT ChooseMenuItem(CATDialog* iWidget, const std::string& iItem);
  // The entry named iItem (as ChooseMenuItem takes it) of the contextual
  // menu of the multi-column list iWidget; null when there is none.
  static CATDialog* FindMenuItem(CATDialog* iWidget, const std::string& iItem);
  // Changes the text of a cell of an editable column.
  static HRESULT SetCell(CATDialog* iWidget, int iRow, int iColumn, const CATUnicodeString& iText);
  // Presses a push button.
  static HRESULT Press(CATDialog* iWidget);
  // Presses a button of a dialog window ("OK", "Apply", "Cancel", "Close",
  // "WindowClose"; CATDlgDialog::FireNotification), leaving the focused
  // field first.
  static HRESULT Press(CATDlgDialog* iDialog, const char* iButton);
  // Presses the Return key in the window: its default button, as Press
  // presses it; refused (E_INVALIDARG) when the window has none.
  static HRESULT PressReturn(CATDlgDialog* iDialog);

  // The field or button that has the focus (null: none).
  static CATDialog* GetFocus();

  // The reason of the last failure of the driver; empty after a success.
  static const std::string& LastError();

  // ---- reading ----
  // What the widget shows, as a script compares it: an editor's text (lines
  // joined by "|"), a combo's field, the selected lines of a selector list
  // (joined by "|"), the selected rows of a multi-column list ("0,2"), "on"
  // or "off" for a check or radio button, the chosen radio button's name or
  // the checked buttons' names (joined by "|") of a frame of buttons, a
  // label's or button's title.
  static std::string ShownValue(CATDialog* iWidget);
  // Every object of the tree from iRoot, one line each in tree order,
  // indented two blanks per level: kind, name in quotes, "hidden",
  // "insensitive" and "read-only" where they apply, and after a colon what it
  // shows.
  static std::string Dump(CATDialog* iRoot);
  // The forms the dumps write texts in: in quotes with quotes, backslashes
  // and line feeds escaped; parts joined by a separator.
  static std::string Quoted(const std::string& iText);
  static std::string Joined(const std::vector<std::string>& iParts, const char* iSeparator);

  // ---- the record ----
  static void SetRecording(bool iOn);
  // Hands out the lines recorded since the last call and forgets them.
  static std::vector<std::string> TakeRecord();

 private:
  friend class CATDialog;
  friend class CATDlgDialog;
  // Called by every object when it is made, and when it ends or goes.
  static void Remember(const CATDialog* iObject);
  static void Forget(const CATDialog* iObject);
  static void RecordNotification(const CATDialog* iObject, const char* iKind);
  // Sends one of the widget's own notifications.
  static void Send(CATDialog* iWidget, CATNotification* iNotification, const char* iKind);
  // The person leaves the field with the focus; moves to iField.
  static void LeaveFocus();
  static void Focus(CATDialog* iField);
  // Leaves the field with the focus before a person's change of iWidget; a
  // failure when the callbacks that ran meanwhile ended the widget or put it
  // out of reach.
  static HRESULT LeaveFocusFor(CATDialog* iWidget);
};

#endif
