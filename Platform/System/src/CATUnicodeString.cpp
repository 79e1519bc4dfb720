// Unicode text kept as UTF-16 code units; narrow form UTF-8.

#include "CATUnicodeString.h"

#include <locale.h>
#include <pthread.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "CATString.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t iUnit) { return iUnit >= 0xD800 && iUnit <= 0xDBFF; }
bool IsLowSurrogate(char32_t iUnit) { return iUnit >= 0xDC00 && iUnit <= 0xDFFF; }

void AppendCodePoint(std::u16string& ioUnits, char32_t iCodePoint) {
  if (iCodePoint < 0x10000) {
    ioUnits.push_back(static_cast<char16_t>(iCodePoint));
  } else {
    iCodePoint -= 0x10000;
    ioUnits.push_back(static_cast<char16_t>(0xD800 + (iCodePoint >> 10)));
    ioUnits.push_back(static_cast<char16_t>(0xDC00 + (iCodePoint & 0x3FF)));
  }
}

// Widens ASCII bytes into units. ASCII throughout is checked and widened in
// blocks (a short text in two overlapping blocks); returns how many bytes were
// widened, fewer than iByteCount when a block holds a byte that is not ASCII
// (the bytes from there on are left to the caller).
size_t WidenASCII(const unsigned char* iText, size_t iByteCount, char16_t* oUnits) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  if (iByteCount >= 16) {
    for (; i + 16 <= iByteCount; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iText + i));
      if (_mm_movemask_epi8(bytes) != 0) return i;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits + i), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    if (i < iByteCount) {
      // The last sixteen bytes, overlapping those already widened.
      const size_t last = iByteCount - 16;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iText + last));
      if (_mm_movemask_epi8(bytes) != 0) return i;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits + last), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits + last + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    return iByteCount;
  }
  if (iByteCount >= 8) {
    const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(iText));
    const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(iText + iByteCount - 8));
    if (_mm_movemask_epi8(_mm_or_si128(head, tail)) != 0) return 0;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits), _mm_unpacklo_epi8(head, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(oUnits + iByteCount - 8), _mm_unpacklo_epi8(tail, zero));
    return iByteCount;
  }
#endif
  for (; i < iByteCount; ++i) {
    if (iText[i] >= 0x80) return i;
    oUnits[i] = iText[i];
  }
  return i;
}

// Decodes UTF-8; every maximal ill-formed subsequence becomes one U+FFFD.
// No byte gives more than one unit (a four-byte sequence gives two), so the
// units are written into room made once for as many units as bytes.
void AppendUTF8(std::u16string& ioUnits, const char* iText, size_t iByteCount) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(iText);
  const unsigned char* end = p + iByteCount;
  const size_t start = ioUnits.size();
  ioUnits.resize(start + iByteCount);
  char16_t* const first = ioUnits.data() + start;
  // Most texts are ASCII throughout.
  const size_t widened = WidenASCII(p, iByteCount, first);
  if (widened == iByteCount) return;
  char16_t* out = first + widened;
  p += widened;
  while (p < end) {
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if (word & 0x8080808080808080ULL) break;
      for (int k = 0; k < 8; ++k) out[k] = p[k];
      out += 8;
      p += 8;
    }
    while (p < end && *p < 0x80) *out++ = *p++;
    if (p == end) break;
    const unsigned char b = *p;
    int need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      *out++ = kReplacement;
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < need; ++i) {
      unsigned char c = p < end ? *p : 0;
      unsigned char min = i == 0 ? lo : 0x80;
      unsigned char max = i == 0 ? hi : 0xBF;
      if (p >= end || c < min || c > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
      ++p;
    }
    if (!ok) {
      *out++ = kReplacement;
    } else if (cp < 0x10000) {
      *out++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  const size_t written = static_cast<size_t>(out - first);
  ioUnits.resize(start + written);
  // Texts of mostly wider characters keep no room they do not use.
  if (written < iByteCount / 2) ioUnits.shrink_to_fit();
}

// The units of a UTF-8 text: ASCII throughout (most texts) widened as the
// units are made, the rest decoded.
std::u16string UnitsOfUTF8(const char* iText, size_t iByteCount) {
  std::u16string units(iByteCount, u'\0');
  if (WidenASCII(reinterpret_cast<const unsigned char*>(iText), iByteCount, units.data()) == iByteCount) return units;
  units.clear();
  AppendUTF8(units, iText, iByteCount);
  return units;
}

// Calls iVisit(codePoint) for each character; unpaired surrogates are passed
// through as they are.
template <class F>
void ForEachCodePoint(const std::u16string& iUnits, F&& iVisit) {
  const size_t n = iUnits.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t u = iUnits[i];
    if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(iUnits[i + 1])) {
      iVisit(0x10000 + ((u - 0xD800) << 10) + (iUnits[i + 1] - 0xDC00));
      ++i;
    } else {
      iVisit(u);
    }
  }
}

size_t UTF8Length(const std::u16string& iUnits) {
  size_t n = 0;
  ForEachCodePoint(iUnits, [&](char32_t cp) {
    if (cp < 0x80)
      n += 1;
    else if (cp < 0x800)
      n += 2;
    else if (cp < 0x10000)
      n += 3;  // lone surrogates are written as U+FFFD, also 3 bytes
    else
      n += 4;
  });
  return n;
}

void EncodeUTF8(const std::u16string& iUnits, std::string& oText) {
  oText.clear();
  // ASCII throughout (most texts): narrowed in one pass, eight units at a
  // time where it can; any other unit starts over on the general road.
  const size_t n = iUnits.size();
  oText.resize(n);
  char* out = &oText[0];
  size_t i = 0;
  bool ascii = true;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iUnits.data() + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), zero)) != 0xFFFF) {
      ascii = false;
      break;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
  }
#endif
  for (; ascii && i < n; ++i) {
    if (iUnits[i] >= 0x80) {
      ascii = false;
      break;
    }
    out[i] = static_cast<char>(iUnits[i]);
  }
  if (ascii) return;
  oText.clear();
  oText.reserve(UTF8Length(iUnits));
  ForEachCodePoint(iUnits, [&](char32_t cp) {
    if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) cp = kReplacement;
    if (cp < 0x80) {
      oText.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      oText.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      oText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      oText.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      oText.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      oText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      oText.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      oText.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      oText.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      oText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  });
}

// The UTF-8 form in a zero-terminated array of its own (new[]): ASCII
// throughout (most texts) is narrowed straight into it.
char* NarrowCopy(const std::u16string& iUnits) {
  const size_t n = iUnits.size();
  size_t i = 0;
  for (; i < n; ++i)
    if (iUnits[i] >= 0x80) break;
  if (i == n) {
    char* out = new char[n + 1];
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<char>(iUnits[k]);
    out[n] = 0;
    return out;
  }
  std::string text;
  EncodeUTF8(iUnits, text);
  char* out = new char[text.size() + 1];
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

std::u16string FromUTF8(const char* iText) {
  return iText ? UnitsOfUTF8(iText, std::strlen(iText)) : std::u16string();
}

// ---- Letter case -------------------------------------------------------------

// The locale whose character tables give the Unicode case mappings. It is
// built once and only read afterwards.
locale_t UnicodeLocale() {
  static const locale_t s_locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
    return l;
  }();
  return s_locale;
}

char32_t MapCase(char32_t iCodePoint, bool iUpper) {
  if (iCodePoint < 0x80) {
    if (iUpper && iCodePoint >= 'a' && iCodePoint <= 'z') return iCodePoint - 32;
    if (!iUpper && iCodePoint >= 'A' && iCodePoint <= 'Z') return iCodePoint + 32;
    return iCodePoint;
  }
  locale_t l = UnicodeLocale();
  if (!l || IsHighSurrogate(iCodePoint) || IsLowSurrogate(iCodePoint)) return iCodePoint;
  wint_t mapped = iUpper ? towupper_l(static_cast<wint_t>(iCodePoint), l) : towlower_l(static_cast<wint_t>(iCodePoint), l);
  return static_cast<char32_t>(mapped);
}

char32_t FoldCase(char32_t iCodePoint) { return MapCase(MapCase(iCodePoint, true), false); }

std::u16string MapCaseAll(const std::u16string& iUnits, bool iUpper) {
  std::u16string out;
  out.reserve(iUnits.size());
  ForEachCodePoint(iUnits, [&](char32_t cp) { AppendCodePoint(out, MapCase(cp, iUpper)); });
  return out;
}

// The character starting at ioIndex; moves ioIndex past it.
char32_t NextCodePoint(const std::u16string& iUnits, size_t& ioIndex) {
  char32_t u = iUnits[ioIndex++];
  if (IsHighSurrogate(u) && ioIndex < iUnits.size() && IsLowSurrogate(iUnits[ioIndex]))
    return 0x10000 + ((u - 0xD800) << 10) + (iUnits[ioIndex++] - 0xDC00);
  return u;
}

bool EqualIgnoringCase(const std::u16string& iA, const std::u16string& iB) {
  size_t i = 0, j = 0;
  while (i < iA.size() && j < iB.size()) {
    char32_t a = NextCodePoint(iA, i);
    char32_t b = NextCodePoint(iB, j);
    if (a != b && FoldCase(a) != FoldCase(b)) return false;
  }
  return i == iA.size() && j == iB.size();
}

// ---- Numbers -----------------------------------------------------------------

enum class NumKind { Signed, Unsigned, Floating };

// A format split around its one conversion.
struct ParsedFormat {
  std::string before;  // literal text before the conversion, as written
  std::string after;   // literal text after the conversion, as written
  std::string flags;   // printf flags
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
  char conversion = 0;
};

constexpr int kMaxWidth = 4096;

bool ReadNumber(const char*& ioP, int& oValue) {
  if (*ioP < '0' || *ioP > '9') return false;
  long v = 0;
  while (*ioP >= '0' && *ioP <= '9') {
    v = v * 10 + (*ioP - '0');
    if (v > kMaxWidth) return false;
    ++ioP;
  }
  oValue = static_cast<int>(v);
  return true;
}

void SkipLengthModifier(const char*& ioP) {
  if (ioP[0] == 'I' && ioP[1] == '6' && ioP[2] == '4') {
    ioP += 3;
  } else if (ioP[0] == 'I' && ioP[1] == '3' && ioP[2] == '2') {
    ioP += 3;
  } else if ((ioP[0] == 'h' && ioP[1] == 'h') || (ioP[0] == 'l' && ioP[1] == 'l')) {
    ioP += 2;
  } else if (*ioP && std::strchr("hlLqjztI", *ioP)) {
    ++ioP;
  }
}

// Splits a printf (iScan false) or scanf (iScan true) format holding exactly
// one conversion. "%%" may appear in the literal text.
bool ParseFormat(const char* iFormat, bool iScan, ParsedFormat& oFormat) {
  if (!iFormat) return false;
  const char* p = iFormat;
  bool found = false;
  std::string* literal = &oFormat.before;
  while (*p) {
    if (*p != '%') {
      literal->push_back(*p++);
      continue;
    }
    if (p[1] == '%') {
      literal->append("%%");
      p += 2;
      continue;
    }
    if (found) return false;  // a second conversion
    found = true;
    ++p;
    if (!iScan) {
      while (*p && std::strchr("-+ #0'", *p)) oFormat.flags.push_back(*p++);
    }
    if (*p >= '0' && *p <= '9') {
      if (!ReadNumber(p, oFormat.width)) return false;
      if (iScan && oFormat.width == 0) return false;
    }
    if (!iScan && *p == '.') {
      ++p;
      oFormat.precision = 0;
      if (*p >= '0' && *p <= '9' && !ReadNumber(p, oFormat.precision)) return false;
    }
    SkipLengthModifier(p);
    if (!*p || !std::strchr("diuoxXfFeEgGaA", *p)) return false;
    oFormat.conversion = *p++;
    literal = &oFormat.after;
  }
  return found;
}

NumKind ConversionKind(char iConversion) {
  if (iConversion == 'd' || iConversion == 'i') return NumKind::Signed;
  if (std::strchr("uoxX", iConversion)) return NumKind::Unsigned;
  return NumKind::Floating;
}

template <class T>
constexpr const char* LengthModifier() {
  if constexpr (std::is_floating_point_v<T>) return "";
  else if constexpr (sizeof(T) == sizeof(long long) && std::is_same_v<std::make_signed_t<T>, long long>) return "ll";
  else if constexpr (std::is_same_v<std::make_signed_t<T>, long>) return "l";
  else return "";
}

template <class T>
int FormatNumber(T iValue, const char* iFormat, std::u16string& oUnits) {
  ParsedFormat f;
  if (!ParseFormat(iFormat, false, f)) return 0;
  NumKind kind = ConversionKind(f.conversion);
  if (std::is_floating_point_v<T> != (kind == NumKind::Floating)) return 0;
  char conversion = f.conversion;
  if (kind != NumKind::Floating && f.conversion != 'o' && f.conversion != 'x' && f.conversion != 'X' &&
      f.flags.find('#') != std::string::npos)
    return 0;  // '#' has no meaning for decimal integers
  if constexpr (std::is_unsigned_v<T>) {
    if (kind == NumKind::Signed) conversion = 'u';  // print the true value
  }
  std::string format = f.before + "%" + f.flags;
  if (f.width >= 0) format += std::to_string(f.width);
  if (f.precision >= 0) format += "." + std::to_string(f.precision);
  format += LengthModifier<T>();
  format.push_back(conversion);
  format += f.after;

  char small[128];
  int n;
  std::string big;
  const char* text = small;
  auto print = [&](char* buffer, size_t size) {
    if constexpr (std::is_floating_point_v<T>) {
      return std::snprintf(buffer, size, format.c_str(), static_cast<double>(iValue));
    } else if constexpr (std::is_signed_v<T>) {
      if (kind == NumKind::Unsigned) return std::snprintf(buffer, size, format.c_str(), static_cast<std::make_unsigned_t<T>>(iValue));
      return std::snprintf(buffer, size, format.c_str(), iValue);
    } else {
      return std::snprintf(buffer, size, format.c_str(), iValue);
    }
  };
  n = print(small, sizeof(small));
  if (n >= static_cast<int>(sizeof(small))) {
    big.resize(static_cast<size_t>(n) + 1);
    n = print(big.data(), big.size());
    text = big.c_str();
  }
  if (n < 0) return 0;
  oUnits.clear();
  AppendUTF8(oUnits, text, static_cast<size_t>(n));
  return 1;
}

bool IsScanBlank(char iC) { return iC == ' ' || iC == '\t' || iC == '\n' || iC == '\v' || iC == '\f' || iC == '\r'; }

// Matches the literal text of a scanf format at ioP.
bool MatchLiteral(const std::string& iLiteral, const char*& ioP) {
  for (size_t i = 0; i < iLiteral.size(); ++i) {
    char c = iLiteral[i];
    if (IsScanBlank(c)) {
      while (IsScanBlank(*ioP)) ++ioP;
    } else if (c == '%') {  // "%%"
      ++i;
      while (IsScanBlank(*ioP)) ++ioP;
      if (*ioP != '%') return false;
      ++ioP;
    } else {
      if (*ioP != c) return false;
      ++ioP;
    }
  }
  return true;
}

int DigitValue(char iC) {
  if (iC >= '0' && iC <= '9') return iC - '0';
  if (iC >= 'a' && iC <= 'f') return iC - 'a' + 10;
  if (iC >= 'A' && iC <= 'F') return iC - 'A' + 10;
  return 99;
}

// Reads an integer from the field [iP, iEnd). Returns false when no digit
// was read or the magnitude exceeds 64 bits.
bool ScanInteger(const char* iP, const char* iEnd, char iConversion, bool& oNegative, unsigned long long& oMagnitude) {
  oNegative = false;
  if (iP < iEnd && (*iP == '+' || *iP == '-')) {
    oNegative = *iP == '-';
    ++iP;
  }
  int base = 10;
  if (iConversion == 'o') base = 8;
  if (iConversion == 'x' || iConversion == 'X') base = 16;
  bool hexPrefix = iEnd - iP >= 3 && iP[0] == '0' && (iP[1] == 'x' || iP[1] == 'X') && DigitValue(iP[2]) < 16;
  if (iConversion == 'i') {
    if (hexPrefix)
      base = 16;
    else if (iP < iEnd && *iP == '0')
      base = 8;
  }
  if (base == 16 && hexPrefix) iP += 2;
  unsigned long long value = 0;
  bool any = false;
  for (; iP < iEnd && DigitValue(*iP) < base; ++iP) {
    unsigned d = static_cast<unsigned>(DigitValue(*iP));
    if (value > (std::numeric_limits<unsigned long long>::max() - d) / static_cast<unsigned>(base)) return false;
    value = value * static_cast<unsigned>(base) + d;
    any = true;
  }
  oMagnitude = value;
  return any;
}

template <class T>
int ScanNumber(const std::string& iText, const char* iFormat, T* oValue) {
  if (!oValue) return 0;
  ParsedFormat f;
  if (!ParseFormat(iFormat, true, f)) return 0;
  NumKind kind = ConversionKind(f.conversion);
  if (std::is_floating_point_v<T> != (kind == NumKind::Floating)) return 0;

  const char* p = iText.c_str();
  if (!MatchLiteral(f.before, p)) return 0;
  while (IsScanBlank(*p)) ++p;
  size_t available = std::strlen(p);
  size_t fieldLength = f.width > 0 ? std::min(available, static_cast<size_t>(f.width)) : available;
  if (fieldLength == 0) return 0;

  if constexpr (std::is_floating_point_v<T>) {
    std::string field(p, fieldLength);
    char* end = nullptr;
    errno = 0;
    // A float is read as a float: rounded once, straight from the text, so
    // that a text that rounds to FLT_MAX (its shortest form "3.4028235e38")
    // is read, and one that rounds to infinity is out of range. Values too
    // small for the type read as denormals or zero.
    T value;
    if constexpr (std::is_same_v<T, float>)
      value = std::strtof(field.c_str(), &end);
    else
      value = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) return 0;
    if (errno == ERANGE && std::isinf(value)) return 0;
    *oValue = value;
    return 1;
  } else {
    bool negative = false;
    unsigned long long magnitude = 0;
    if (!ScanInteger(p, p + fieldLength, f.conversion, negative, magnitude)) return 0;
    using U = std::make_unsigned_t<T>;
    if (kind == NumKind::Unsigned) {
      // No sign for unsigned conversions; the bits are stored as they are.
      if (negative || magnitude > std::numeric_limits<U>::max()) return 0;
      *oValue = static_cast<T>(static_cast<U>(magnitude));
      return 1;
    }
    if (std::is_unsigned_v<T>) {
      if ((negative && magnitude != 0) || magnitude > std::numeric_limits<U>::max()) return 0;
      *oValue = static_cast<T>(magnitude);
      return 1;
    }
    const unsigned long long maxPositive = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (!negative) {
      if (magnitude > maxPositive) return 0;
      *oValue = static_cast<T>(magnitude);
    } else {
      if (magnitude > maxPositive + 1) return 0;
      // -(magnitude) computed without overflow
      *oValue = magnitude == 0 ? T(0) : static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
    }
    return 1;
  }
}

}  // namespace

// ---- Shared texts ---------------------------------------------------------------

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepRooms = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepRooms = false;
#else
constexpr bool kKeepRooms = true;
#endif
#else
constexpr bool kKeepRooms = true;
#endif

// The rooms of texts given back on a thread, taken again by the next texts
// made there (strings are made and ended by the hundred thousand). Not kept
// in builds with the address sanitizer, which must see every room. The rooms
// are plain data in the static TLS block, read without a call to the loader;
// the rooms a thread keeps are freed when it ends (a key's destructor, set
// once per thread), and texts ended after that free their rooms at once.
struct SharedRooms {
  static constexpr int kMostKept = 4096;
  void* first;
  int kept;
  bool registered;
  bool ended;
};
thread_local SharedRooms t_rooms __attribute__((tls_model("initial-exec"))) = {nullptr, 0, false, false};

void FreeRooms(void* iRooms) {
  SharedRooms* rooms = static_cast<SharedRooms*>(iRooms);
  rooms->ended = true;
  while (rooms->first) {
    void* next = *static_cast<void**>(rooms->first);
    ::operator delete(rooms->first);
    rooms->first = next;
  }
  rooms->kept = 0;
}

pthread_key_t RoomsKey() {
  static const pthread_key_t s_key = [] {
    pthread_key_t key;
    pthread_key_create(&key, FreeRooms);
    return key;
  }();
  return s_key;
}

}  // namespace

CATUnicodeString::Shared* CATUnicodeString::NewShared(std::u16string&& iUnits) {
  void* room = nullptr;
  if (kKeepRooms) {
    SharedRooms& rooms = t_rooms;
    if (rooms.first) {
      room = rooms.first;
      rooms.first = *static_cast<void**>(room);
      --rooms.kept;
    }
  }
  if (!room) room = ::operator new(sizeof(Shared));
  Shared* shared = static_cast<Shared*>(room);
  ::new (&shared->refs) std::atomic<long>(1);
  ::new (&shared->narrow) std::atomic<char*>(nullptr);
  ::new (&shared->units) std::u16string(std::move(iUnits));
  return shared;
}

void CATUnicodeString::Drop(Shared* iShared) noexcept {
  // The last sharer needs no atomic exchange: nobody else can make a copy.
  if (iShared->refs.load(std::memory_order_acquire) != 1 &&
      iShared->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
    return;
  if (char* narrow = iShared->narrow.load(std::memory_order_acquire)) delete[] narrow;
  iShared->units.~basic_string();
  if (kKeepRooms) {
    SharedRooms& rooms = t_rooms;
    if (!rooms.ended && rooms.kept < SharedRooms::kMostKept) {
      if (!rooms.registered) {
        rooms.registered = true;
        pthread_setspecific(RoomsKey(), &rooms);
      }
      *reinterpret_cast<void**>(iShared) = rooms.first;
      rooms.first = iShared;
      ++rooms.kept;
      return;
    }
  }
  ::operator delete(iShared);
}

const std::u16string& CATUnicodeString::NoUnits() noexcept {
  // Never destroyed: strings may still be read while the process ends.
  static const std::u16string* const s_none = new std::u16string();
  return *s_none;
}

void CATUnicodeString::Share(Shared* iShared) noexcept {
  if (iShared) iShared->refs.fetch_add(1, std::memory_order_relaxed);
  Shared* old = _shared;
  _shared = iShared;
  if (old) Drop(old);
}

std::u16string& CATUnicodeString::Edit() {
  if (!_shared) {
    _shared = NewShared(std::u16string());
  } else if (_shared->refs.load(std::memory_order_acquire) != 1) {
    Shared* mine = NewShared(std::u16string(_shared->units));
    Drop(_shared);
    _shared = mine;
  } else if (char* cached = _shared->narrow.load(std::memory_order_acquire)) {
    _shared->narrow.store(nullptr, std::memory_order_relaxed);
    delete[] cached;
  }
  return _shared->units;
}

void CATUnicodeString::Adopt(std::u16string&& iUnits) {
  if (Unique()) {
    // The text's own units are kept where they are (a reference to them
    // stays valid): only their content is replaced.
    Edit().swap(iUnits);
    return;
  }
  Shared* old = _shared;
  _shared = iUnits.empty() ? nullptr : NewShared(std::move(iUnits));
  if (old) Drop(old);
}

// ---- Construction -------------------------------------------------------------

CATUnicodeString::CATUnicodeString(AdoptUnits, std::u16string&& iUnits)
    : _shared(iUnits.empty() ? nullptr : NewShared(std::move(iUnits))) {}

CATUnicodeString::CATUnicodeString(const char* iUTF8) : _shared(nullptr) {
  if (iUTF8 && *iUTF8) _shared = NewShared(UnitsOfUTF8(iUTF8, std::strlen(iUTF8)));
}

CATUnicodeString::CATUnicodeString(const char* iUTF8, size_t iByteCount) : _shared(nullptr) {
  if (iUTF8 && iByteCount) _shared = NewShared(UnitsOfUTF8(iUTF8, iByteCount));
}

CATUnicodeString::CATUnicodeString(const CATString& iString) : _shared(nullptr) {
  std::u16string units;
  AppendUTF8(units, iString.CastToCharPtr(), static_cast<size_t>(iString.MaxLength()));
  if (!units.empty()) _shared = NewShared(std::move(units));
}

CATUnicodeString::CATUnicodeString(const CATUnicodeChar& iChar, size_t iCount) : _shared(nullptr) {
  if (iCount) _shared = NewShared(std::u16string(iCount, iChar.GetUnit()));
}

CATUnicodeString::CATUnicodeString(std::u16string_view iUnits) : _shared(nullptr) {
  if (!iUnits.empty()) _shared = NewShared(std::u16string(iUnits));
}

CATUnicodeString& CATUnicodeString::operator=(const CATUnicodeString& iOther) {
  if (_shared == iOther._shared) return *this;  // itself, or the same text
  if (Unique()) {
    // A text of its own keeps its units where they are, as a reference to
    // them expects: the other's units are copied in.
    Edit().assign(iOther.GetUnits());
    return *this;
  }
  Share(iOther._shared);
  return *this;
}

CATUnicodeString& CATUnicodeString::operator=(CATUnicodeString&& iOther) noexcept {
  if (this == &iOther) return *this;
  if (Unique() && iOther.Unique()) {
    // Both texts their own: the units move into this string's, which stay
    // where they are; the other's room goes with the old text.
    std::swap(_shared->units, iOther._shared->units);
    char* mine = _shared->narrow.load(std::memory_order_relaxed);
    _shared->narrow.store(iOther._shared->narrow.load(std::memory_order_relaxed), std::memory_order_relaxed);
    iOther._shared->narrow.store(mine, std::memory_order_relaxed);
  } else if (Unique() && !iOther._shared) {
    Edit().clear();
    return *this;
  } else if (Unique()) {
    // This text is its own and the other's is shared: the other's units are
    // copied into this string's, which stay where they are (as a copy
    // assignment keeps them). Only when there is no room for the copy does
    // this string take the other's text instead.
    try {
      Edit().assign(iOther._shared->units);
    } catch (...) {
      std::swap(_shared, iOther._shared);
    }
  } else {
    std::swap(_shared, iOther._shared);
  }
  Shared* old = iOther._shared;
  iOther._shared = nullptr;
  if (old) Drop(old);
  return *this;
}

CATUnicodeString& CATUnicodeString::operator=(const char* iUTF8) {
  BuildFromChar(iUTF8);
  return *this;
}

void CATUnicodeString::Reset() noexcept {
  if (Unique()) {
    if (char* cached = _shared->narrow.load(std::memory_order_acquire)) {
      _shared->narrow.store(nullptr, std::memory_order_relaxed);
      delete[] cached;
    }
    _shared->units.clear();
    return;
  }
  Shared* old = _shared;
  _shared = nullptr;
  if (old) Drop(old);
}

// ---- Length -------------------------------------------------------------------

int CATUnicodeString::GetLengthInChar() const noexcept { return static_cast<int>(View().size()); }

int CATUnicodeString::GetLengthInByte() const { return static_cast<int>(UTF8Length(GetUnits())); }

int CATUnicodeString::IsNull() const noexcept { return View().empty() ? 1 : 0; }

// ---- Narrow and wide forms ------------------------------------------------------

const char* CATUnicodeString::ConvertToChar() const {
  if (!_shared) return "";
  char* cached = _shared->narrow.load(std::memory_order_acquire);
  if (cached) return cached;
  char* built = NarrowCopy(_shared->units);
  char* expected = nullptr;
  if (_shared->narrow.compare_exchange_strong(expected, built, std::memory_order_acq_rel, std::memory_order_acquire))
    return built;
  delete[] built;  // another reader was first
  return expected;
}

const char* CATUnicodeString::CastToCharPtr() const { return ConvertToChar(); }

void CATUnicodeString::BuildFromChar(const char* iUTF8) { Adopt(FromUTF8(iUTF8)); }

void CATUnicodeString::BuildFromUTF8(const char* iUTF8, size_t iByteCount) {
  Adopt(iUTF8 ? UnitsOfUTF8(iUTF8, iByteCount) : std::u16string());
}

void CATUnicodeString::ConvertToUTF8(char* oUTF8, size_t* oByteCount) const {
  std::string text;
  EncodeUTF8(GetUnits(), text);
  if (oUTF8) std::memcpy(oUTF8, text.data(), text.size());
  if (oByteCount) *oByteCount = text.size();
}

std::string CATUnicodeString::ConvertToStdString() const {
  std::string text;
  EncodeUTF8(GetUnits(), text);
  return text;
}

void CATUnicodeString::BuildFromWChar(const wchar_t* iWString) {
  std::u16string units;
  if (iWString) {
    for (const wchar_t* p = iWString; *p; ++p) {
      char32_t cp = static_cast<char32_t>(*p);
      if (cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)) cp = kReplacement;
      AppendCodePoint(units, cp);
    }
  }
  Adopt(std::move(units));
}

void CATUnicodeString::ConvertToWChar(wchar_t* oWString, int* oLength) const {
  int n = 0;
  ForEachCodePoint(GetUnits(), [&](char32_t cp) {
    if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) cp = kReplacement;
    if (oWString) oWString[n] = static_cast<wchar_t>(cp);
    ++n;
  });
  if (oWString) oWString[n] = 0;
  if (oLength) *oLength = n;
}

void CATUnicodeString::BuildFromUCChar(const CATUC2Bytes* iUnits, int iCount) {
  std::u16string units;
  if (iUnits && iCount > 0) {
    units.resize(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) units[static_cast<size_t>(i)] = static_cast<char16_t>(iUnits[i]);
  }
  Adopt(std::move(units));
}

// ---- Numbers ------------------------------------------------------------------------

#define KDN_BUILD_FROM_NUM(TYPE)                                          \
  int CATUnicodeString::BuildFromNum(TYPE iValue, const char* iFormat) { \
    std::u16string units;                                                 \
    if (!FormatNumber<TYPE>(iValue, iFormat, units)) return 0;            \
    Adopt(std::move(units));                                              \
    return 1;                                                             \
  }
KDN_BUILD_FROM_NUM(int)
KDN_BUILD_FROM_NUM(unsigned int)
KDN_BUILD_FROM_NUM(long)
KDN_BUILD_FROM_NUM(unsigned long)
KDN_BUILD_FROM_NUM(long long)
KDN_BUILD_FROM_NUM(unsigned long long)
KDN_BUILD_FROM_NUM(double)
#undef KDN_BUILD_FROM_NUM

#define KDN_CONVERT_TO_NUM(TYPE)                                                 \
  int CATUnicodeString::ConvertToNum(TYPE* oValue, const char* iFormat) const { \
    return ScanNumber<TYPE>(ConvertToStdString(), iFormat, oValue);             \
  }
KDN_CONVERT_TO_NUM(int)
KDN_CONVERT_TO_NUM(unsigned int)
KDN_CONVERT_TO_NUM(long)
KDN_CONVERT_TO_NUM(unsigned long)
KDN_CONVERT_TO_NUM(long long)
KDN_CONVERT_TO_NUM(unsigned long long)
KDN_CONVERT_TO_NUM(double)
KDN_CONVERT_TO_NUM(float)
#undef KDN_CONVERT_TO_NUM

// ---- Comparison ----------------------------------------------------------------------

int CATUnicodeString::Compare(const CATUnicodeString& iOther) const {
  if (View() == iOther.View()) return 2;
  return EqualIgnoringCase(GetUnits(), iOther.GetUnits()) ? 1 : 0;
}

int CATUnicodeString::SortCompare(const CATUnicodeString& iOther) const noexcept {
  int c = View().compare(iOther.View());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool operator==(const CATUnicodeString& iA, const char* iB) {
  // ASCII is compared in place; the rest is decoded first.
  const std::u16string_view units = iA.View();
  const unsigned char* b = reinterpret_cast<const unsigned char*>(iB ? iB : "");
  size_t i = 0;
  for (; b[i] && b[i] < 0x80; ++i)
    if (i >= units.size() || units[i] != b[i]) return false;
  if (!b[i]) return i == units.size();
  return units == FromUTF8(iB);
}
bool operator!=(const CATUnicodeString& iA, const char* iB) { return !(iA == iB); }
bool operator==(const char* iA, const CATUnicodeString& iB) { return iB == iA; }
bool operator!=(const char* iA, const CATUnicodeString& iB) { return !(iB == iA); }

// ---- Access and substrings ---------------------------------------------

CATUnicodeChar CATUnicodeString::operator[](size_t iIndex) const {
  const std::u16string_view units = View();
  if (iIndex >= units.size()) {
    std::fprintf(stderr, "CATUnicodeString::operator[]: index %lld outside a text of %zu units\n",
                 static_cast<long long>(static_cast<std::make_signed_t<size_t>>(iIndex)), units.size());
    std::abort();
  }
  return CATUnicodeChar(units[iIndex]);
}

CATUnicodeString CATUnicodeString::SubString(int iFirst, int iLength) const {
  const int size = GetLengthInChar();
  if (iFirst < 0) iFirst = 0;
  if (iLength <= 0 || iFirst >= size) return CATUnicodeString();
  int count = std::min(iLength, size - iFirst);
  if (count == size) return *this;  // the whole text
  return CATUnicodeString(View().substr(static_cast<size_t>(iFirst), static_cast<size_t>(count)));
}

int CATUnicodeString::SearchSubString(const CATUnicodeString& iSubString, int iFirst, CATSearchMode iMode) const {
  const std::u16string_view units = View();
  const std::u16string_view pattern = iSubString.View();
  if (pattern.empty()) return -1;
  if (iFirst < 0) iFirst = 0;
  if (static_cast<size_t>(iFirst) >= units.size()) return -1;
  size_t found;
  if (iMode == CATSearchModeBackward) {
    found = units.rfind(pattern);
    if (found != std::u16string_view::npos && found < static_cast<size_t>(iFirst)) found = std::u16string_view::npos;
  } else {
    found = units.find(pattern, static_cast<size_t>(iFirst));
  }
  return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

CATUnicodeString& CATUnicodeString::ReplaceSubString(int iPosition, int iLength, const CATUnicodeString& iReplacing) {
  const int size = GetLengthInChar();
  if (iPosition < 0) iPosition = 0;
  if (iPosition > size) iPosition = size;
  if (iLength < 0) iLength = 0;
  if (iLength > size - iPosition) iLength = size - iPosition;
  const size_t position = static_cast<size_t>(iPosition), length = static_cast<size_t>(iLength);
  if (Unique() && iReplacing._shared != _shared) {
    Edit().replace(position, length, iReplacing.View());
    return *this;
  }
  // A shared text (or iReplacing is this very text): the result is made
  // aside, from units that stay as they are until it is done.
  const std::u16string_view units = View();
  const std::u16string_view replacing = iReplacing.View();
  std::u16string out;
  out.reserve(units.size() - length + replacing.size());
  out.append(units.substr(0, position)).append(replacing).append(units.substr(position + length));
  Adopt(std::move(out));
  return *this;
}

int CATUnicodeString::ReplaceSubString(const CATUnicodeString& iSubString, const CATUnicodeString& iReplacing) {
  int position = SearchSubString(iSubString);
  if (position < 0) return -1;
  ReplaceSubString(position, iSubString.GetLengthInChar(), iReplacing);
  return position;
}

int CATUnicodeString::ReplaceAll(const CATUnicodeString& iSubString, const CATUnicodeString& iReplacing) {
  if (iSubString.View().empty()) return 0;
  // Copies: either may be this very text, which is replaced below.
  const std::u16string pattern(iSubString.View());
  const std::u16string replacing(iReplacing.View());
  const std::u16string_view units = View();
  std::u16string out;
  int count = 0;
  size_t from = 0;
  for (;;) {
    size_t found = units.find(pattern, from);
    if (found == std::u16string_view::npos) break;
    out.append(units.substr(from, found - from));
    out.append(replacing);
    from = found + pattern.size();
    ++count;
  }
  if (count == 0) return 0;
  out.append(units.substr(from));
  Adopt(std::move(out));
  return count;
}

CATUnicodeString CATUnicodeString::Strip(CATStripMode iMode, CATUnicodeChar iChar) const {
  const std::u16string_view units = View();
  size_t first = 0, last = units.size();
  const char16_t c = iChar.GetUnit();
  if (iMode == CATStripModeLeading || iMode == CATStripModeBoth)
    while (first < last && units[first] == c) ++first;
  if (iMode == CATStripModeTrailing || iMode == CATStripModeBoth)
    while (last > first && units[last - 1] == c) --last;
  if (first == 0 && last == units.size()) return *this;  // nothing to strip
  return CATUnicodeString(units.substr(first, last - first));
}

void CATUnicodeString::ToUpper() {
  if (_shared) Adopt(MapCaseAll(_shared->units, true));
}

void CATUnicodeString::ToLower() {
  if (_shared) Adopt(MapCaseAll(_shared->units, false));
}

CATUnicodeString& CATUnicodeString::Append(const CATUnicodeString& iOther) {
  if (!iOther._shared) return *this;
  if (!_shared) {
    Share(iOther._shared);  // the empty text and another: that other
    return *this;
  }
  if (Unique()) {
    // Appending a string to itself is fine: the units grow in place.
    Edit().append(iOther._shared->units);
    return *this;
  }
  std::u16string units;
  units.reserve(_shared->units.size() + iOther._shared->units.size());
  units.append(_shared->units).append(iOther._shared->units);
  Adopt(std::move(units));
  return *this;
}

CATUnicodeString& CATUnicodeString::Append(const char* iUTF8) {
  if (!iUTF8 || !*iUTF8) return *this;
  const size_t bytes = std::strlen(iUTF8);
  if (Unique()) {
    if (!_shared->narrow.load(std::memory_order_acquire)) {
      AppendUTF8(Edit(), iUTF8, bytes);
      return *this;
    }
    // The bytes may be this string's own UTF-8 form, which the change drops:
    // they are decoded first.
    std::u16string more;
    AppendUTF8(more, iUTF8, bytes);
    Edit().append(more);
    return *this;
  }
  std::u16string units;
  units.reserve(View().size() + bytes);
  units.append(View());
  AppendUTF8(units, iUTF8, bytes);
  Adopt(std::move(units));
  return *this;
}

CATUnicodeString& CATUnicodeString::operator+=(const CATUnicodeString& iOther) { return Append(iOther); }
CATUnicodeString& CATUnicodeString::operator+=(const char* iUTF8) { return Append(iUTF8); }
CATUnicodeString& CATUnicodeString::operator+=(CATUnicodeChar iChar) {
  if (Unique() || !_shared) {
    Edit().push_back(iChar.GetUnit());
    return *this;
  }
  std::u16string units;
  units.reserve(_shared->units.size() + 1);
  units.append(_shared->units).push_back(iChar.GetUnit());
  Adopt(std::move(units));
  return *this;
}

CATUnicodeString operator+(const CATUnicodeString& iA, const CATUnicodeString& iB) {
  if (!iB._shared) return iA;
  if (!iA._shared) return iB;
  std::u16string units;
  units.reserve(iA._shared->units.size() + iB._shared->units.size());
  units.append(iA._shared->units).append(iB._shared->units);
  return CATUnicodeString(CATUnicodeString::AdoptUnits{}, std::move(units));
}

CATUnicodeString operator+(const CATUnicodeString& iA, const char* iB) {
  const size_t bytes = iB ? std::strlen(iB) : 0;
  if (!bytes) return iA;
  std::u16string units;
  units.reserve(iA.View().size() + bytes);
  units.append(iA.View());
  AppendUTF8(units, iB, bytes);
  return CATUnicodeString(CATUnicodeString::AdoptUnits{}, std::move(units));
}

CATUnicodeString operator+(const char* iA, const CATUnicodeString& iB) {
  const size_t bytes = iA ? std::strlen(iA) : 0;
  if (!bytes) return iB;
  std::u16string units;
  units.reserve(bytes + iB.View().size());
  AppendUTF8(units, iA, bytes);
  units.append(iB.View());
  return CATUnicodeString(CATUnicodeString::AdoptUnits{}, std::move(units));
}

CATUnicodeString& CATUnicodeString::Insert(int iPosition, const CATUnicodeString& iOther) {
  return ReplaceSubString(iPosition, 0, iOther);
}

void CATUnicodeString::Resize(int iLength, CATUnicodeChar iPadding, int iRightPadding) {
  if (iLength < 0) iLength = 0;
  const size_t length = static_cast<size_t>(iLength);
  const size_t size = View().size();
  if (length == size) {
    // Nothing changes but the UTF-8 form, built again when asked for.
    if (Unique()) Edit();
    return;
  }
  if (!Unique() && length < size) {
    Adopt(std::u16string(View().substr(0, length)));
    return;
  }
  std::u16string& units = Edit();
  if (length <= units.size()) {
    units.resize(length);
  } else if (iRightPadding) {
    units.append(length - units.size(), iPadding.GetUnit());
  } else {
    units.insert(0, length - units.size(), iPadding.GetUnit());
  }
}

size_t CATUnicodeString::Hash() const noexcept { return std::hash<std::u16string_view>()(View()); }
