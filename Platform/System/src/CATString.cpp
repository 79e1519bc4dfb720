// Narrow text.

#include "CATString.h"

#include <cstring>

CATString::CATString(const char* iText) {
  if (iText) _text = iText;
}

// Copying stops at the first zero byte or after iLength bytes, whichever comes first, so iText
// needs no terminator within iLength.
CATString::CATString(const char* iText, size_t iLength) {
  if (iText) _text.assign(iText, strnlen(iText, iLength));
}

CATString& CATString::operator=(const char* iText) {
  if (iText)
    _text = iText;
  else
    _text.clear();
  return *this;
}

CATString& CATString::Append(const CATString& iOther) {
  _text += iOther._text;
  return *this;
}

CATString& CATString::Append(const char* iText) {
  if (iText) _text += iText;
  return *this;
}

CATString operator+(const CATString& iA, const CATString& iB) {
  CATString result(iA);
  result.Append(iB);
  return result;
}

// std::string::compare promises only a sign, so the result is narrowed to exactly -1, 0 or 1.
int CATString::Compare(const CATString& iOther) const noexcept {
  int c = _text.compare(iOther._text);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A null iB equals the empty text.
bool operator==(const CATString& iA, const char* iB) noexcept { return iA._text == (iB ? iB : ""); }
