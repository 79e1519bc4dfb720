#ifndef CATDlgEditor_h
#define CATDlgEditor_h
// A text editor: one text, whose lines are its parts between line feeds
// ("\n"). Styles (CATDlgUtility.h): CATDlgEdtPassword shows one "*" per
// character, CATDlgEdtMultiline allows several lines, CATDlgEdtReadOnly keeps
// the user from changing the text.
//
// The program's writes (SetText, SetLine, ClearLine) change the text and call
// nothing, unless SetText is asked to notify. A person's change
// (CATDlgWidgetDriver.h) first calls the input callback with the whole new
// text; when the person leaves the field the editor sends its modify
// notification (when the text was changed) and then its focus-out
// notification.
//
// A password editor keeps the real text to itself: GetText, GetLine and the
// driver's dump show the stars; only the input callback receives the real
// text, so that the program keeps the password where it wants it.

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATNotification;

// The input callback: the editor's whole text after the person's change, and
// the data given with it. The answer is not used.
typedef int (*CATDlgEditorInputCallback)(const CATUnicodeString& iText, void* iData);

class CATDlgEditor : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgEditor(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // Replaces the whole text; iNotify other than 0 then sends the modify
  // notification.
  void SetText(const CATUnicodeString& iText, int iNotify = 0);
  // The text as the editor shows it (stars for a password editor).
  CATUnicodeString GetText() const;

  // The lines: none for the empty text. SetLine replaces line iLine (counted
  // from 0) or, with -1 or a number past the last line, appends a line;
  // ClearLine removes line iLine, or every line with -1.
  void SetLine(const CATUnicodeString& iText, int iLine = -1);
  void GetLine(CATUnicodeString& oText, int iLine) const;
  int GetLineCount() const;
  void ClearLine(int iLine = -1);
  // The first line shown (counted from 0): kept, not applied; a number below
  // 0 counts as 0.
  void SetFirstLine(int iLine) { _firstLine = iLine < 0 ? 0 : iLine; }
  int GetFirstLine() const { return _firstLine; }

  // The visible size in characters and lines, and the most characters the
  // user may enter (0: no limit); kept, not applied.
  void SetVisibleTextWidth(int iWidth) { _visibleWidth = iWidth; }
  int GetVisibleTextWidth() const { return _visibleWidth; }
  void SetVisibleTextHeight(int iHeight) { _visibleHeight = iHeight; }
  int GetVisibleTextHeight() const { return _visibleHeight; }
  void SetMaxLength(int iLength) { _maxLength = iLength; }
  int GetMaxLength() const { return _maxLength; }

  // One input callback per editor; a null function removes it.
  void SetInputCallback(CATDlgEditorInputCallback iFunction, void* iData);
  CATDlgEditorInputCallback GetInputCallback() const { return _inputCallback; }

  bool IsPassword() const { return HasStyle(CATDlgEdtPassword); }
  bool IsMultiline() const { return HasStyle(CATDlgEdtMultiline); }
  bool IsReadOnly() const { return HasStyle(CATDlgEdtReadOnly); }

  // One object each, living as long as the editor.
  CATNotification* GetEditModifyNotification() const { return _modify; }
  CATNotification* GetEditFocusInNotification() const { return _focusIn; }
  CATNotification* GetEditFocusOutNotification() const { return _focusOut; }

 protected:
  ~CATDlgEditor() override;

 private:
  friend class CATDlgWidgetDriver;
  // The real text, whatever the editor shows.
  const CATUnicodeString& RealText() const { return _text; }
  void ReplaceText(const CATUnicodeString& iText);

  CATUnicodeString _text;
  // The number of lines of _text, -1 when not known.
  mutable int _lineCount = -1;
  int _firstLine = 0;
  int _visibleWidth = 0;
  int _visibleHeight = 0;
  int _maxLength = 0;
  CATDlgEditorInputCallback _inputCallback = nullptr;
  void* _inputData = nullptr;
  CATNotification* _modify;
  CATNotification* _focusIn;
  CATNotification* _focusOut;
};

#endif
