#ifndef CATUnicodeString_h
#define CATUnicodeString_h
// Unicode text.
//
// The text is kept as UTF-16 code units: lengths, positions and indexes count
// units (a character outside the Basic Multilingual Plane counts 2). Positions
// are 0-based. The narrow form (const char*) is UTF-8 everywhere: constructors
// and BuildFrom* taking char read UTF-8, ConvertToChar/CastToCharPtr/ConvertToUTF8
// write UTF-8. Malformed UTF-8 input yields U+FFFD for each bad sequence; an
// unpaired surrogate is written out as U+FFFD, so the narrow form is always
// valid UTF-8.
//
// Out-of-range positions given to SubString, ReplaceSubString, Insert and
// SearchSubString are clamped to the text (documented per operation); only
// operator[] treats an index outside the text as a contract violation (it
// writes a message to standard error and aborts).
//
// Letter case (Compare, ToUpper, ToLower) follows the simple one-to-one Unicode
// case mappings, character by character; no character changes into several.
//
// A string is a value: distinct objects may be used from distinct threads, and
// const operations (ConvertToChar included) may run concurrently on one object.

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <atomic>
#include <utility>

#include "CATUnicodeChar.h"

class CATString;

class CATUnicodeString {
 public:
  enum CATSearchMode { CATSearchModeForward = 0, CATSearchModeBackward = 1 };
  enum CATStripMode { CATStripModeLeading = 0, CATStripModeTrailing = 1, CATStripModeBoth = 2 };

  CATUnicodeString() noexcept : _shared(nullptr) {}
  // From UTF-8; a null pointer gives the empty text.
  CATUnicodeString(const char* iUTF8);
  // From the first iByteCount bytes of a UTF-8 text (zero bytes included).
  CATUnicodeString(const char* iUTF8, size_t iByteCount);
  CATUnicodeString(const CATString& iString);
  // iCount times the one unit iChar.
  explicit CATUnicodeString(const CATUnicodeChar& iChar, size_t iCount = 1);
  explicit CATUnicodeString(std::u16string_view iUnits);
  // A copy shares the text (and its UTF-8 form) with the original until one
  // of them is changed: a change to a shared text makes a text of its own
  // first, so neither ever sees the other's changes. A change needs the
  // string to itself (as for any other object); the count of sharers is
  // atomic, so that copies of one text may live on distinct threads.
  CATUnicodeString(const CATUnicodeString& iOther) noexcept : _shared(iOther._shared) {
    if (_shared) _shared->refs.fetch_add(1, std::memory_order_relaxed);
  }
  CATUnicodeString(CATUnicodeString&& iOther) noexcept : _shared(iOther._shared) { iOther._shared = nullptr; }
  ~CATUnicodeString() {
    if (_shared) Drop(_shared);
  }

  CATUnicodeString& operator=(const CATUnicodeString& iOther);
  CATUnicodeString& operator=(CATUnicodeString&& iOther) noexcept;
  CATUnicodeString& operator=(const char* iUTF8);

  // ---- Length -------------------------------------------------------------
  // Number of UTF-16 units.
  int GetLengthInChar() const noexcept;
  // Number of bytes of the UTF-8 form, without the terminating zero.
  int GetLengthInByte() const;
  // True for the empty text.
  int IsNull() const noexcept;

  // ---- Narrow and wide forms ----------------------------------------------
  // UTF-8 form, zero-terminated, owned by this string: valid until the string
  // is next modified or destroyed.
  const char* ConvertToChar() const;
  const char* CastToCharPtr() const;
  // Replace the text by the UTF-8 text iUTF8 (zero-terminated; null gives "").
  void BuildFromChar(const char* iUTF8);
  // Replace the text by the first iByteCount bytes of iUTF8.
  void BuildFromUTF8(const char* iUTF8, size_t iByteCount);
  // Copy the UTF-8 form into oUTF8 (no terminating zero is written) and its
  // byte count into oByteCount. oUTF8 must hold GetLengthInByte() bytes; a
  // null oUTF8 only reports the count.
  void ConvertToUTF8(char* oUTF8, size_t* oByteCount) const;
  // The UTF-8 form as a std::string.
  std::string ConvertToStdString() const;

  // wchar_t is UTF-32 on this system.
  void BuildFromWChar(const wchar_t* iWString);
  // Copy the text with a terminating zero into oWString, which must hold
  // GetLengthInChar() + 1 wide characters; oLength (optional) receives the
  // number written without the zero.
  void ConvertToWChar(wchar_t* oWString, int* oLength = nullptr) const;

  // UTF-16 units.
  void BuildFromUCChar(const CATUC2Bytes* iUnits, int iCount);
  // The units are those of this string's text: the reference stays valid
  // while this string lives and its text is neither changed nor replaced.
  const std::u16string& GetUnits() const noexcept { return _shared ? _shared->units : NoUnits(); }

  // ---- Numbers --------------------------------------------------------------
  // Both directions follow the numeric locale in force (LC_NUMERIC) for the
  // decimal point, as printf and scanf do.
  // Replace the text by iValue written with a printf format holding exactly one
  // conversion (literal text and "%%" may surround it). The length modifier
  // written in the format ("l", "ll", "I64", ...) is ignored: the value's own
  // type decides it. Integers accept d i u o x X; floating values accept
  // f F e E g G a A; the flags are - + blank # 0 ' (# not with d i u). Width
  // and precision must be digits (no '*', no "n$") up to 4096. An unsigned
  // value under d or i is written as unsigned; a negative value under u o x X
  // is written as its unsigned bit pattern. Returns 1 on success; 0 for a format that does not fit, leaving the text
  // unchanged.
  int BuildFromNum(int iValue, const char* iFormat = "%d");
  int BuildFromNum(unsigned int iValue, const char* iFormat = "%u");
  int BuildFromNum(long iValue, const char* iFormat = "%ld");
  int BuildFromNum(unsigned long iValue, const char* iFormat = "%lu");
  int BuildFromNum(long long iValue, const char* iFormat = "%lld");
  int BuildFromNum(unsigned long long iValue, const char* iFormat = "%llu");
  int BuildFromNum(double iValue, const char* iFormat = "%g");

  // Read one number from the text with a scanf format holding exactly one
  // conversion. Literal text before the conversion must match as in scanf
  // (a blank in the format matches any run of blanks); blanks before the
  // number are skipped; text after the number is ignored. As for BuildFromNum
  // the written length modifier is ignored; a width limits the characters
  // read; no '*'. Integers accept d i u o x X ("%i" reads 0x.. as
  // hexadecimal and 0.. as octal; x reads an optional 0x); floating values
  // accept f F e E g G a A (inf and nan included). Failures (0): no digits, a
  // number that does not fit the target type, a negative number for an
  // unsigned target, a minus sign under u o x X, a conversion of the wrong
  // kind (an integer one for a floating target and the reverse). Under u o x X
  // a signed target receives the bit pattern of a number that fits its
  // unsigned counterpart ("ffffffff" with "%x" gives -1).
  // Returns the number of values stored: 1, or 0 when nothing was converted,
  // the empty text included; *oValue is written only on success.
  int ConvertToNum(int* oValue, const char* iFormat = "%d") const;
  int ConvertToNum(unsigned int* oValue, const char* iFormat = "%u") const;
  int ConvertToNum(long* oValue, const char* iFormat = "%ld") const;
  int ConvertToNum(unsigned long* oValue, const char* iFormat = "%lu") const;
  int ConvertToNum(long long* oValue, const char* iFormat = "%lld") const;
  int ConvertToNum(unsigned long long* oValue, const char* iFormat = "%llu") const;
  int ConvertToNum(double* oValue, const char* iFormat = "%lf") const;
  int ConvertToNum(float* oValue, const char* iFormat = "%f") const;

  // ---- Comparison -----------------------------------------------------------
  // 2 when both texts are identical, 1 when they differ only in letter case,
  // 0 otherwise.
  int Compare(const CATUnicodeString& iOther) const;
  // Order by UTF-16 units: -1, 0 or 1.
  int SortCompare(const CATUnicodeString& iOther) const noexcept;

  // Equality and order by UTF-16 units.
  friend bool operator==(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return SameText(iA._shared, iB._shared); }
  friend bool operator!=(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return !SameText(iA._shared, iB._shared); }
  friend bool operator<(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return iA.View() < iB.View(); }
  friend bool operator<=(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return iA.View() <= iB.View(); }
  friend bool operator>(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return iA.View() > iB.View(); }
  friend bool operator>=(const CATUnicodeString& iA, const CATUnicodeString& iB) noexcept { return iA.View() >= iB.View(); }
  friend bool operator==(const CATUnicodeString& iA, const char* iB);
  friend bool operator!=(const CATUnicodeString& iA, const char* iB);
  friend bool operator==(const char* iA, const CATUnicodeString& iB);
  friend bool operator!=(const char* iA, const CATUnicodeString& iB);

  // ---- Access and substrings ---------------------------------------------
  // The unit at iIndex (0-based). An index outside the text (a negative int
  // included) aborts with a message.
  CATUnicodeChar operator[](size_t iIndex) const;

  // The iLength units from iFirst. The range is clipped to the text: a negative
  // iFirst counts as 0, a length beyond the end stops at the end, a negative
  // length or a start at or beyond the end gives the empty text.
  CATUnicodeString SubString(int iFirst, int iLength) const;

  // Position of iSubString, or -1. Forward: the first occurrence starting at or
  // after iFirst. Backward: the last occurrence starting at or after iFirst
  // (the search runs from the end back to iFirst). A negative iFirst counts as
  // 0. An empty iSubString is never found.
  int SearchSubString(const CATUnicodeString& iSubString, int iFirst = 0,
                      CATSearchMode iMode = CATSearchModeForward) const;

  // Replace the iLength units from iPosition (clipped as in SubString; a
  // position beyond the end appends) by iReplacing.
  CATUnicodeString& ReplaceSubString(int iPosition, int iLength, const CATUnicodeString& iReplacing);
  // Replace the first occurrence of iSubString by iReplacing; returns its
  // position, or -1 (nothing changed; always for an empty iSubString).
  int ReplaceSubString(const CATUnicodeString& iSubString, const CATUnicodeString& iReplacing);
  // Replace every occurrence, left to right without overlap; replaced text is
  // not searched again. Returns the number of replacements.
  int ReplaceAll(const CATUnicodeString& iSubString, const CATUnicodeString& iReplacing);

  // Copy without the leading and/or trailing units equal to iChar.
  CATUnicodeString Strip(CATStripMode iMode = CATStripModeBoth, CATUnicodeChar iChar = CATUnicodeChar(' ')) const;

  void ToUpper();
  void ToLower();

  CATUnicodeString& Append(const CATUnicodeString& iOther);
  CATUnicodeString& Append(const char* iUTF8);
  CATUnicodeString& operator+=(const CATUnicodeString& iOther);
  CATUnicodeString& operator+=(const char* iUTF8);
  CATUnicodeString& operator+=(CATUnicodeChar iChar);
  friend CATUnicodeString operator+(const CATUnicodeString& iA, const CATUnicodeString& iB);
  friend CATUnicodeString operator+(const CATUnicodeString& iA, const char* iB);
  friend CATUnicodeString operator+(const char* iA, const CATUnicodeString& iB);

  // Insert iOther before the unit at iPosition (clipped to 0..length).
  CATUnicodeString& Insert(int iPosition, const CATUnicodeString& iOther);

  // Make the text iLength units long: cut it, or pad it with iPadding on the
  // right (iRightPadding != 0) or the left. A negative length counts as 0.
  void Resize(int iLength, CATUnicodeChar iPadding = CATUnicodeChar(' '), int iRightPadding = 1);

  // Empty the text.
  void Reset() noexcept;

  size_t Hash() const noexcept;

 private:
  // The text shared by a string and its copies.
  struct Shared {
    std::atomic<long> refs;
    // UTF-8 form built on demand by ConvertToChar; dropped on every change.
    std::atomic<char*> narrow;
    std::u16string units;
  };

  // Takes over units already made (the concatenations).
  struct AdoptUnits {};
  CATUnicodeString(AdoptUnits, std::u16string&& iUnits);

  std::u16string_view View() const noexcept {
    return _shared ? std::u16string_view(_shared->units) : std::u16string_view();
  }
  bool Unique() const noexcept { return _shared && _shared->refs.load(std::memory_order_acquire) == 1; }
  // The units of a text this string has to itself, ready to be changed (the
  // UTF-8 form is dropped).
  std::u16string& Edit();
  // Replaces the text by iUnits.
  void Adopt(std::u16string&& iUnits);
  // Shares iShared (or the empty text) from now on.
  void Share(Shared* iShared) noexcept;
  static Shared* NewShared(std::u16string&& iUnits);
  static void Drop(Shared* iShared) noexcept;
  static const std::u16string& NoUnits() noexcept;
  // Equality of two texts. A text and its copies are equal at once; texts
  // of one length are compared from their last unit, where keys that share
  // a long beginning (part numbers, paths) differ, then as bytes.
  static bool SameText(const Shared* iA, const Shared* iB) noexcept {
    if (iA == iB) return true;
    const size_t count = iA ? iA->units.size() : 0;
    if (count != (iB ? iB->units.size() : 0)) return false;
    if (count == 0) return true;
    const char16_t* a = iA->units.data();
    const char16_t* b = iB->units.data();
    return a[count - 1] == b[count - 1] && std::memcmp(a, b, (count - 1) * sizeof(char16_t)) == 0;
  }

  // Null for the empty text.
  Shared* _shared;
};

namespace std {
// Not noexcept on purpose: the standard library's hashed containers then keep
// each key's hash beside it, so that a look-up compares hashes before texts
// and walking a bucket or growing the table never hashes a stored key again.
template <>
struct hash<CATUnicodeString> {
  size_t operator()(const CATUnicodeString& iString) const { return iString.Hash(); }
};
}  // namespace std

#endif
