#ifndef CATUnicodeChar_h
#define CATUnicodeChar_h
// One UTF-16 code unit of a CATUnicodeString.
//
// A character outside the Basic Multilingual Plane takes two units (a surrogate
// pair) in a string; a CATUnicodeChar is always a single unit.

typedef unsigned short CATUC2Bytes;

class CATUnicodeChar {
 public:
  constexpr CATUnicodeChar() noexcept : _unit(0) {}
  // An ASCII character (a byte of 0x80 and above stands for U+0080..U+00FF).
  constexpr CATUnicodeChar(char iChar) noexcept : _unit(static_cast<unsigned char>(iChar)) {}
  constexpr CATUnicodeChar(char16_t iUnit) noexcept : _unit(iUnit) {}
  constexpr explicit CATUnicodeChar(CATUC2Bytes iUnit, int) noexcept : _unit(static_cast<char16_t>(iUnit)) {}

  constexpr char16_t GetUnit() const noexcept { return _unit; }
  constexpr CATUC2Bytes GetUCChar() const noexcept { return static_cast<CATUC2Bytes>(_unit); }

  // The unit as a narrow character when it is ASCII, otherwise '?'.
  constexpr char ConvertToChar() const noexcept {
    return _unit < 0x80 ? static_cast<char>(_unit) : '?';
  }

  // Whether the unit is a control character: the Unicode category Cc, that is
  // U+0000 to U+001F (tab, line feed and carriage return among them), DEL and
  // U+0080 to U+009F.
  constexpr int IsCntrl() const noexcept { return _unit < 0x20 || (_unit >= 0x7F && _unit <= 0x9F); }

  constexpr bool operator==(const CATUnicodeChar& iOther) const noexcept { return _unit == iOther._unit; }
  constexpr bool operator!=(const CATUnicodeChar& iOther) const noexcept { return _unit != iOther._unit; }
  constexpr bool operator<(const CATUnicodeChar& iOther) const noexcept { return _unit < iOther._unit; }
  constexpr bool operator<=(const CATUnicodeChar& iOther) const noexcept { return _unit <= iOther._unit; }
  constexpr bool operator>(const CATUnicodeChar& iOther) const noexcept { return _unit > iOther._unit; }
  constexpr bool operator>=(const CATUnicodeChar& iOther) const noexcept { return _unit >= iOther._unit; }

 private:
  char16_t _unit;
};

#endif
