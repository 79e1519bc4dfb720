// Text editors: one text in lines, the password editor's stars, the input
// callback.

#include "CATDlgEditor.h"

#include <string>

#include "CATNotification.h"

// Keeps an editor's text as one string with a line feed between lines, and splits it into numbered
// lines when a caller asks for them. Line edits split the real text, change the vector and join it
// again, while reads go through GetText, which gives stars for a password editor. Full
// replacements pass through ReplaceText, which blanks the old characters and forgets the cached
// line count; an append to a plain editor updates both in place.
CATImplementClassNotCreatable(CATDlgEditor, Implementation, CATDialog, CATNull);

namespace {

std::vector<std::u16string> EditorLines(const std::u16string& iText) {
  std::vector<std::u16string> lines;
  // An empty text has no lines, but a trailing line feed opens one: "a\n" gives "a" and "".
  if (iText.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = iText.find(u'\n', start);
    if (end == std::u16string::npos) {
      lines.push_back(iText.substr(start));
      return lines;
    }
    lines.push_back(iText.substr(start, end - start));
    start = end + 1;
  }
}

CATUnicodeString EditorJoin(const std::vector<std::u16string>& iLines) {
  std::u16string text;
  for (size_t i = 0; i < iLines.size(); ++i) {
    // The separator goes before each line but the first, so splitting and joining keep the text. A
    // single empty line joins to the empty text, which then counts as zero lines.
    if (i) text += u'\n';
    text += iLines[i];
  }
  return CATUnicodeString(std::u16string_view(text));
}

}  // namespace

CATDlgEditor::CATDlgEditor(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle),
      _modify(new CATNotification()),
      _focusIn(new CATNotification()),
      _focusOut(new CATNotification()) {}

CATDlgEditor::~CATDlgEditor() {
  // The last text is blanked too, not just the ones replaced earlier.
  ReplaceText(CATUnicodeString());
  for (CATNotification* pNotification : {_modify, _focusIn, _focusOut}) pNotification->Release();
}

void CATDlgEditor::ReplaceText(const CATUnicodeString& iText) {
  // The old text is overwritten before it goes: a password leaves no copy
  // behind in the editor.
  const int length = _text.GetLengthInChar();
  if (length > 0) _text.ReplaceSubString(0, length, CATUnicodeString(CATUnicodeChar(' '), length));
  _text = iText;
  // -1 means not counted; GetLineCount splits the text at its next call.
  _lineCount = -1;
}

void CATDlgEditor::SetText(const CATUnicodeString& iText, int iNotify) {
  ReplaceText(iText);
  if (iNotify) SendOwnNotification(_modify, "modify");
}

CATUnicodeString CATDlgEditor::GetText() const {
  if (!IsPassword()) return _text;
  return CATUnicodeString(CATUnicodeChar('*'), _text.GetLengthInChar());
}

void CATDlgEditor::SetLine(const CATUnicodeString& iText, int iLine) {
  // Appending to a plain editor extends the text in place: an output that
  // grows line by line costs its length once, not once per line.
  if (!IsPassword() && (iLine < 0 || iLine >= GetLineCount())) {
    const int count = GetLineCount();
    if (count > 0) _text += CATUnicodeChar('\n');
    _text += iText;
    // Appending an empty line to an empty text leaves it empty, hence 0 lines and not 1.
    _lineCount = _text.GetLengthInChar() == 0 ? 0 : count + 1;
    return;
  }
  std::vector<std::u16string> lines = EditorLines(_text.GetUnits());
  if (iLine < 0 || iLine >= static_cast<int>(lines.size()))
    lines.push_back(iText.GetUnits());
  else
    lines[iLine] = iText.GetUnits();
  ReplaceText(EditorJoin(lines));
}

void CATDlgEditor::GetLine(CATUnicodeString& oText, int iLine) const {
  const std::vector<std::u16string> lines = EditorLines(GetText().GetUnits());
  oText = iLine >= 0 && iLine < static_cast<int>(lines.size()) ? CATUnicodeString(std::u16string_view(lines[iLine]))
                                                               : CATUnicodeString();
}

int CATDlgEditor::GetLineCount() const {
  if (_lineCount < 0) _lineCount = static_cast<int>(EditorLines(_text.GetUnits()).size());
  return _lineCount;
}

void CATDlgEditor::ClearLine(int iLine) {
  if (iLine < 0) {
    ReplaceText(CATUnicodeString());
    return;
  }
  std::vector<std::u16string> lines = EditorLines(_text.GetUnits());
  if (iLine >= static_cast<int>(lines.size())) return;
  lines.erase(lines.begin() + iLine);
  ReplaceText(EditorJoin(lines));
}

void CATDlgEditor::SetInputCallback(CATDlgEditorInputCallback iFunction, void* iData) {
  _inputCallback = iFunction;
  // Removing the function drops its data too.
  _inputData = iFunction ? iData : nullptr;
}
