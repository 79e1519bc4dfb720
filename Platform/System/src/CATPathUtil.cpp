// The path separator and the check of names that come from outside.

#include "CATPathUtil.h"

#include "CATUnicodeString.h"

namespace {

// "." and ".." stand for a folder itself and its parent; "..." has length 3 and passes as an
// ordinary name.
bool IsDotName(std::size_t iLength, bool iAllDots) { return iAllDots && (iLength == 1 || iLength == 2); }

}  // namespace

bool CATIsSinglePathComponent(std::string_view iName) {
  if (iName.empty()) return false;
  bool allDots = true;
  for (std::size_t i = 0; i < iName.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(iName[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    // C1 controls U+0080..U+009F are encoded as 0xC2 0x80..0x9F.
    if (c == 0xC2 && i + 1 < iName.size()) {
      unsigned char next = static_cast<unsigned char>(iName[i + 1]);
      // 0xC2 0x85 is refused but 0xC2 0xA9 passes; the bytes are not otherwise checked as UTF-8.
      if (next >= 0x80 && next <= 0x9F) return false;
    }
    if (c != '.') allDots = false;
  }
  return !IsDotName(iName.size(), allDots);
}

bool CATIsSinglePathComponent(const char* iName) {
  // The null test must come first, since building a string_view from a null pointer is undefined.
  return iName != nullptr && CATIsSinglePathComponent(std::string_view(iName));
}

// Keeps the byte version's rules; a C1 control is one UTF-16 unit here, so no look ahead is
// needed.
bool CATIsSinglePathComponent(const CATUnicodeString& iName) {
  const std::u16string& units = iName.GetUnits();
  if (units.empty()) return false;
  bool allDots = true;
  for (char16_t u : units) {
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == u'/' || u == u'\\') return false;
    if (u != u'.') allDots = false;
  }
  return !IsDotName(units.size(), allDots);
}
