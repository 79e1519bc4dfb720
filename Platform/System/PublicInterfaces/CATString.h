#ifndef CATString_h
#define CATString_h
// Narrow text: a zero-terminated sequence of bytes (identifiers, resource and
// catalogue names, method names). No encoding is assumed; comparisons are by
// byte, as unsigned char.

#include <cstddef>
#include <functional>
#include <string>

class CATString {
 public:
  CATString() = default;
  // A null pointer gives the empty text.
  CATString(const char* iText);
  // The first iLength bytes of iText (stopping at a zero byte).
  CATString(const char* iText, size_t iLength);
  CATString(const CATString&) = default;
  CATString(CATString&&) noexcept = default;
  CATString& operator=(const CATString&) = default;
  CATString& operator=(CATString&&) noexcept = default;
  CATString& operator=(const char* iText);
  ~CATString() = default;

  // The text, zero-terminated; valid until the string is next modified.
  const char* CastToCharPtr() const noexcept { return _text.c_str(); }
  // Number of bytes, without the terminating zero.
  int MaxLength() const noexcept { return static_cast<int>(_text.size()); }
  int IsNull() const noexcept { return _text.empty(); }

  CATString& Append(const CATString& iOther);
  CATString& Append(const char* iText);
  CATString& operator+=(const CATString& iOther) { return Append(iOther); }
  CATString& operator+=(const char* iText) { return Append(iText); }
  friend CATString operator+(const CATString& iA, const CATString& iB);

  // strcmp order: -1, 0 or 1.
  int Compare(const CATString& iOther) const noexcept;

  friend bool operator==(const CATString& iA, const CATString& iB) noexcept { return iA._text == iB._text; }
  friend bool operator!=(const CATString& iA, const CATString& iB) noexcept { return iA._text != iB._text; }
  friend bool operator<(const CATString& iA, const CATString& iB) noexcept { return iA._text < iB._text; }
  friend bool operator==(const CATString& iA, const char* iB) noexcept;
  friend bool operator!=(const CATString& iA, const char* iB) noexcept { return !(iA == iB); }

  const std::string& GetStdString() const noexcept { return _text; }

 private:
  std::string _text;
};

namespace std {
template <>
struct hash<CATString> {
  size_t operator()(const CATString& iString) const noexcept { return std::hash<std::string>()(iString.GetStdString()); }
};
}  // namespace std

#endif
