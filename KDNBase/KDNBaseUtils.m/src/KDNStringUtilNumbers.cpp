// String conversions: the reader of numbers stored as text.

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "KDNStringUtil.h"

int KDNStringUtil::ReadFiniteNumber(const CATUnicodeString& usText, double* pdValue) {
  if (pdValue == NULL) return 0;
  const std::u16string& units = usText.GetUnits();
  size_t iBegin = 0, iEnd = units.size();
  while (iBegin < iEnd && (units[iBegin] == u' ' || units[iBegin] == u'\t')) iBegin++;
  while (iEnd > iBegin && (units[iEnd - 1] == u' ' || units[iEnd - 1] == u'\t')) iEnd--;
  if (iBegin == iEnd) return 0;

  // Only the characters of a decimal number are let through; this keeps out
  // "nan", "inf" and the hexadecimal forms before the conversion sees them.
  std::string text;
  text.reserve(iEnd - iBegin);
  for (size_t i = iBegin; i < iEnd; i++) {
    const char16_t unit = units[i];
    const bool bDigit = unit >= u'0' && unit <= u'9';
    if (!bDigit && unit != u'.' && unit != u'e' && unit != u'E' && unit != u'+' && unit != u'-') return 0;
    text.push_back(static_cast<char>(unit));
  }
  // The conversion takes no leading "+"; a second sign is left to it to refuse.
  size_t iStart = 0;
  if (text[0] == '+') {
    iStart = 1;
    if (text.size() == 1 || text[1] == '-' || text[1] == '+') return 0;
  }
  const char* const pFirst = text.data() + iStart;
  const char* const pLast = text.data() + text.size();
  // A digit must come before the exponent: ".e5" and "e5" are no numbers.
  double dValue = 0.0;
  const std::from_chars_result read = std::from_chars(pFirst, pLast, dValue, std::chars_format::general);
  if (read.ec != std::errc() || read.ptr != pLast || !std::isfinite(dValue)) return 0;
  *pdValue = dValue;
  return 1;
}
