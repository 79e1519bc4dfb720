// Unicode and narrow strings: comparison, UTF-8 and UTF-16 forms, numbers,
// searching and editing.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "CATString.h"
#include "CATUnicodeString.h"

namespace {

// Exercises the Unicode and narrow string classes through their public calls, with each test
// building its own strings, so the tests can run in any order. Many tests walk a table of inputs
// and expected results and use a trace or message to name the row that fails. Texts go in as UTF-8
// literals, are held as UTF-16 units, and mostly come back through this helper, which copies the
// narrow form into a std::string so that comparisons go by content and not by address. Tests that
// care about sharing or caching compare the raw pointers instead.
std::string Narrow(const CATUnicodeString& iString) { return iString.ConvertToChar(); }

// ---- Compare -------------------------------------------------------------------

struct CompareCase {
  const char* a;
  const char* b;
  // Compare grades likeness and does not order: 2 for identical texts, 1 for texts that differ in
  // letter case only, 0 for anything else.
  int expected;
};

TEST(CATUnicodeStringCompare, IdenticalCaseOnlyOrDifferent) {
  // Some literals are split, as in "stra\xC3\x9F" "e", because a hex escape takes in every hex
  // digit that follows it: unsplit, the e would become part of the escape and the literal would
  // not compile as meant.
  const CompareCase cases[] = {
      {"abc", "abc", 2},
      {"", "", 2},
      {"abc", "ABC", 1},
      {"Hello World", "hELLO wORLD", 1},
      {"\xC3\x84pfel", "\xC3\xA4PFEL", 1},                          // Äpfel / äPFEL
      {"\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3", 1},  // ΑΒΓ / αβγ
      {"\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\xBF\xD0\xA0\xD0\x98", 1},  // При / пРИ
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", 1},                  // Deseret capital / small (non-BMP)
      {"abc", "abd", 0},
      {"abc", "abcd", 0},
      {"abcd", "ABC", 0},
      {"", "a", 0},
      {"a", "\xC3\xA1", 0},                                 // a / á
      {"stra\xC3\x9F" "e", "STRASSE", 0},                   // straße / STRASSE: lengths differ
      {"a b", "ab", 0},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(CATUnicodeString(c.a).Compare(CATUnicodeString(c.b)), c.expected);
    // The grade has to be the same with the operands swapped, so a prefix such as abc against abcd
    // gives 0 from both sides.
    EXPECT_EQ(CATUnicodeString(c.b).Compare(CATUnicodeString(c.a)), c.expected);
  }
}

TEST(CATUnicodeStringCompare, OperatorsOrderByCodeUnits) {
  // Units compare by number, so capitals come before small letters: B is 0x42 and a is 0x61. No
  // dictionary order is applied, and a text that is the start of another sorts before it.
  EXPECT_TRUE(CATUnicodeString("B") < CATUnicodeString("a"));
  EXPECT_TRUE(CATUnicodeString("ab") < CATUnicodeString("abc"));
  // U+1F600 is stored as D83D DE00, which sorts before U+FFFF.
  EXPECT_TRUE(CATUnicodeString("\xF0\x9F\x98\x80") < CATUnicodeString("\xEF\xBF\xBF"));
  // SortCompare gives the order as exactly -1, 0 or 1, unlike Compare, whose 0 means different.
  EXPECT_EQ(CATUnicodeString("a").SortCompare("b"), -1);
  EXPECT_EQ(CATUnicodeString("b").SortCompare("a"), 1);
  EXPECT_EQ(CATUnicodeString("a").SortCompare("a"), 0);
  EXPECT_TRUE(CATUnicodeString("x") == "x");
  EXPECT_TRUE("x" == CATUnicodeString("x"));
  EXPECT_TRUE(CATUnicodeString("x") != "X");
  EXPECT_FALSE(CATUnicodeString("abc") == CATUnicodeString("ABC"));
  // Against UTF-8: equal when the decoded units are; ASCII and the rest mixed.
  struct {
    const char* text;
    // May be null, and the first row expects a null pointer to compare equal to the empty text.
    const char* utf8;
    bool equal;
  } cases[] = {
      {"", nullptr, true},          {"", "", true},           {"ab", "abc", false},
      {"abc", "ab", false},         {"ab\xC3\xA9", "ab\xC3\xA9", true}, {"ab", "ab\xC3\xA9", false},
      {"ab\xC3\xA9", "ab", false}, {"ab\xC3\xA9", "ac\xC3\xA9", false}, {"\xC3\xA9z", "\xC3\xA9z", true},
      {"a\xFF", "a\xEF\xBF\xBD", true},  // an ill-formed byte reads as U+FFFD
  };
  for (const auto& c : cases) {
    // The null is replaced before it joins the trace, since building a std::string from a null
    // pointer is undefined.
    SCOPED_TRACE(std::string(c.text) + " / " + (c.utf8 ? c.utf8 : "(null)"));
    EXPECT_EQ(c.equal, CATUnicodeString(c.text) == c.utf8);
    EXPECT_EQ(!c.equal, CATUnicodeString(c.text) != c.utf8);
  }
}

TEST(CATUnicodeStringCompare, TextsAreEqualByEveryUnit) {
  // Texts of one length that differ in one place only, at the start, inside
  // or at the end, and the empty text made in several ways.
  struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"PRT-000123", "PRT-000123", true}, {"PRT-000123", "PRT-000124", false}, {"PRT-000123", "QRT-000123", false},
      {"PRT-000123", "PRT-001123", false}, {"PRT-000123", "PRT-00012", false}, {"a", "a", true},
      {"a", "b", false},                  {"", "", true},                     {"", "a", false},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", false},  // same first unit of the pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    // Equality is checked in both operand orders and against its negation, so the two operators
    // cannot drift apart on a row.
    EXPECT_EQ(c.equal, CATUnicodeString(c.a) == CATUnicodeString(c.b));
    EXPECT_EQ(!c.equal, CATUnicodeString(c.a) != CATUnicodeString(c.b));
    EXPECT_EQ(c.equal, CATUnicodeString(c.b) == CATUnicodeString(c.a));
  }
  // A text emptied by Reset, one built from "" and one cut to length 0 must equal a default-built
  // string, however each of them holds its emptiness.
  CATUnicodeString empty("x");
  empty.Reset();
  EXPECT_TRUE(empty == CATUnicodeString());
  EXPECT_TRUE(CATUnicodeString("") == CATUnicodeString());
  CATUnicodeString cut("ab");
  cut.Resize(0);
  EXPECT_TRUE(cut == CATUnicodeString());
  // A copy is equal to its original until one of them changes.
  CATUnicodeString original("PRT-000123");
  CATUnicodeString copy(original);
  EXPECT_TRUE(copy == original);
  // Position 9 is the last of the ten units, so the copy becomes PRT-000124 while the original
  // keeps its 3.
  copy.ReplaceSubString(9, 1, "4");
  EXPECT_FALSE(copy == original);
  EXPECT_TRUE(original == "PRT-000123");
}

// ---- UTF-8 and UTF-16 ------------------------------------------------------------

TEST(CATUnicodeStringEncoding, Utf8RoundTripCountsUtf16Units) {
  // a, €, U+1F600 (two units), U+10400 (two units)
  const char* text = "a\xE2\x82\xAC\xF0\x9F\x98\x80\xF0\x90\x90\x80";
  CATUnicodeString s(text);
  // Length counts UTF-16 units, not characters: 1 + 1 + 2 + 2 makes 6 for these four characters.
  EXPECT_EQ(s.GetLengthInChar(), 6);
  EXPECT_EQ(s.GetLengthInByte(), 12);
  EXPECT_STREQ(s.ConvertToChar(), text);
  EXPECT_STREQ(s.CastToCharPtr(), text);
  EXPECT_EQ(s[1].GetUnit(), u'\u20AC');
  EXPECT_EQ(s[2].GetUnit(), 0xD83D);
  EXPECT_EQ(s[3].GetUnit(), 0xDE00);
  // Positions count units as well: a is at 0, the euro sign at 1, the first pair at 2 and 3, so
  // the second pair starts at 4.
  EXPECT_EQ(s.SearchSubString("\xF0\x90\x90\x80"), 4);
  // Start and length must cover both halves of the pair to give back the whole character; a length
  // of 1 would cut it in two.
  EXPECT_EQ(Narrow(s.SubString(2, 2)), "\xF0\x9F\x98\x80");

  // The array holds exactly the 12 bytes of the text, so there is no room for a terminating zero;
  // the end is known from count alone, and the std::string below is built with it.
  char buffer[12];
  size_t count = 0;
  s.ConvertToUTF8(buffer, &count);
  // A wrong count ends the test here, because the lines below read that many bytes from the
  // buffer.
  ASSERT_EQ(count, 12u);
  EXPECT_EQ(std::string(buffer, count), text);

  CATUnicodeString copy;
  copy.BuildFromUTF8(buffer, count);
  EXPECT_EQ(copy.Compare(s), 2);

  // A zero byte inside a counted text is kept.
  CATUnicodeString withZero("a\0b", 3);
  // The count given to the constructor decides the length. Read as a zero-terminated text, the
  // same bytes would end after the a and give 1.
  EXPECT_EQ(withZero.GetLengthInChar(), 3);
}

TEST(CATUnicodeStringEncoding, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    // One U+FFFD stands for the longest start of a valid sequence, or else for a single byte. E2
    // 82 could begin a three-byte character, so both bytes give one replacement, while A0 may not
    // follow ED, so ED A0 80 gives three.
    std::u16string units;
  } cases[] = {
      {"\xC3", u"\uFFFD"},                   // truncated
      {"a\x80z", u"a\uFFFDz"},               // stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xE2\x82z", u"\uFFFDz"},             // cut sequence followed by ASCII
  };
  for (const Case& c : cases) {
    CATUnicodeString s(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(s.GetUnits(), c.units) << c.bytes;
  }
  // An unpaired surrogate never reaches the narrow form as such.
  const CATUC2Bytes lone[] = {'x', 0xD800, 'y'};
  CATUnicodeString s;
  // The units are taken as they are given, with the lone surrogate counting as one of the three;
  // it is replaced only when the narrow form is made.
  s.BuildFromUCChar(lone, 3);
  EXPECT_EQ(s.GetLengthInChar(), 3);
  EXPECT_STREQ(s.ConvertToChar(), "x\xEF\xBF\xBDy");
  // The byte length is that of the UTF-8 form with the replacement in it: 1 + 3 + 1 makes 5, not
  // two bytes for each of the three units.
  EXPECT_EQ(s.GetLengthInByte(), 5);
}

// Long texts mixing ASCII runs with characters of two, three and four bytes
// and ill-formed bytes between them go both ways unit for unit; an appended
// text keeps what stood before it; unpaired surrogates anywhere in a text
// are written as U+FFFD.
TEST(CATUnicodeStringEncoding, LongMixedTextsGoBothWaysUnitForUnit) {
  std::string bytes;
  std::u16string units;
  // A round adds 13 ASCII characters and then one character each of two, three and four bytes: 22
  // bytes but 17 units, so 4400 bytes and 3400 units in the end.
  for (int i = 0; i < 200; i++) {
    bytes += "abc<x a=\"1\"/>";
    units += u"abc<x a=\"1\"/>";
    bytes += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    units += u"\u00E9\u20AC\U0001F600";
  }
  CATUnicodeString s(bytes.data(), bytes.size());
  EXPECT_EQ(s.GetUnits(), units);
  EXPECT_EQ(s.ConvertToStdString(), bytes);
  EXPECT_EQ(s.GetLengthInByte(), static_cast<int>(bytes.size()));

  // The temporary std::string lives until the end of the full statement, so its pointer stays
  // valid while the constructor reads it.
  CATUnicodeString ascii(std::string(5000, 'q').c_str());
  EXPECT_EQ(ascii.GetUnits(), std::u16string(5000, u'q'));
  EXPECT_EQ(ascii.ConvertToStdString(), std::string(5000, 'q'));

  CATUnicodeString appended("head-");
  // The ill-formed byte comes first in the appended text, right behind the ASCII already there,
  // and must neither disturb head- nor swallow the t after it.
  appended.Append("\xFFtail\xC3\xA9");
  EXPECT_EQ(appended.GetUnits(), u"head-\uFFFDtail\u00E9");

  // A low half opens the text and a high half closes it, both without a partner, around a proper
  // pair. The pair must be joined into one four-byte character, and a search for a partner must
  // not run past the last unit.
  const CATUC2Bytes mixed[] = {0xDC00, 'a', 0xE9, 0xD83D, 0xDE00, 'b', 0xD800};
  CATUnicodeString m;
  m.BuildFromUCChar(mixed, 7);
  EXPECT_EQ(m.ConvertToStdString(), "\xEF\xBF\xBD" "a\xC3\xA9\xF0\x9F\x98\x80" "b\xEF\xBF\xBD");
}

TEST(CATUnicodeStringEncoding, OneCharacterAnywhereInALongTextIsDecodedAndEncodedInPlace) {
  // ASCII texts of several lengths with one other character (or malformed
  // byte, or zero byte) put at every position: the units are the ASCII ones
  // with that character in its place, and the narrow form gives the bytes
  // back (the malformed byte as U+FFFD).
  struct Insert {
    std::string bytes;
    std::u16string units;
    // Differs from bytes only for the malformed byte: 0x80 goes in and the three bytes of U+FFFD
    // come out.
    std::string narrow;
  } inserts[] = {
      {"\xC3\xBC", u"\u00FC", "\xC3\xBC"},
      {"\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"\x80", u"\uFFFD", "\xEF\xBF\xBD"},
      {std::string(1, '\0'), std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  // Many lengths lie just below, at and just above a power of two, such as 7, 8, 9 or 31, 32, 33,
  // where code that handles several units at once passes from whole blocks to the remainder.
  for (size_t length : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 31u, 32u, 33u, 64u}) {
    std::string ascii;
    // Gives values from 33 to 122, so no zero and nothing outside ASCII. Steps of 7 modulo 90
    // repeat only after 90 characters, so within the longest text of 64 no character occurs twice,
    // and a lost or swapped one shows.
    for (size_t i = 0; i < length; ++i) ascii.push_back(static_cast<char>('!' + (i * 7) % 90));
    // Widening char by char is a correct decoding only because the text is pure ASCII.
    const std::u16string asciiUnits(ascii.begin(), ascii.end());
    CATUnicodeString plain(ascii.data(), ascii.size());
    EXPECT_EQ(asciiUnits, plain.GetUnits());
    EXPECT_EQ(ascii, plain.ConvertToStdString());
    for (const Insert& insert : inserts) {
      // Position length is included, which puts the character behind the last one; the empty text
      // still gets one round, with the character alone.
      for (size_t at = 0; at <= length; ++at) {
        const std::string bytes = ascii.substr(0, at) + insert.bytes + ascii.substr(at);
        CATUnicodeString s(bytes.data(), bytes.size());
        EXPECT_EQ(asciiUnits.substr(0, at) + insert.units + asciiUnits.substr(at), s.GetUnits())
            << length << " at " << at;
        EXPECT_EQ(ascii.substr(0, at) + insert.narrow + ascii.substr(at), s.ConvertToStdString())
            << length << " at " << at;
        // A zero byte would end the text early in the forms below, which take no length.
        if (insert.bytes[0] == '\0') continue;
        // The same through the zero-terminated forms and the concatenations.
        const std::string narrow = ascii.substr(0, at) + insert.narrow + ascii.substr(at);
        EXPECT_EQ(CATUnicodeString(bytes.c_str()).GetUnits(), s.GetUnits()) << length << " at " << at;
        EXPECT_STREQ(narrow.c_str(), s.ConvertToChar()) << length << " at " << at;
        // The text is cut right before the inserted character, so that character opens the
        // right-hand operand, and the joined result must equal the text decoded in one go. At
        // position 0 the left operand is empty.
        const CATUnicodeString head(ascii.substr(0, at).c_str());
        const std::string tail = insert.bytes + ascii.substr(at);
        EXPECT_EQ((head + tail.c_str()).GetUnits(), s.GetUnits()) << length << " at " << at;
        // The three sums cover the three operand pairings: string with char pointer, char pointer
        // with string, and string with string.
        EXPECT_EQ((ascii.substr(0, at).c_str() + CATUnicodeString(tail.c_str())).GetUnits(), s.GetUnits());
        EXPECT_EQ((head + CATUnicodeString(tail.c_str())).GetUnits(), s.GetUnits());
      }
    }
  }
}

TEST(CATUnicodeStringEncoding, WideCharactersAreUtf32) {
  CATUnicodeString s;
  s.BuildFromWChar(L"a\U0001F600b");
  // Three wide characters become four units, because the middle one needs a surrogate pair; on the
  // way back the pair is joined again and the length is 3.
  EXPECT_EQ(s.GetLengthInChar(), 4);
  // Room for the three characters and the terminating zero that std::wstring(out) needs to find
  // the end.
  wchar_t out[5];
  int length = -1;
  s.ConvertToWChar(out, &length);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::wstring(out), L"a\U0001F600b");
}

TEST(CATUnicodeStringEncoding, NarrowFormFollowsChanges) {
  CATUnicodeString s("abc");
  const char* before = s.ConvertToChar();
  EXPECT_STREQ(before, "abc");
  // Compares the two addresses, not the texts: a second call without a change in between must give
  // the same buffer. After the Append below, the old pointer is not read again.
  EXPECT_EQ(s.ConvertToChar(), before);  // kept while unchanged
  s.Append("d");
  EXPECT_STREQ(s.ConvertToChar(), "abcd");
  s.ToUpper();
  EXPECT_STREQ(s.ConvertToChar(), "ABCD");
  // The narrow form must be right after a move and after an assignment too, not only after changes
  // made in place.
  CATUnicodeString moved(std::move(s));
  EXPECT_STREQ(moved.ConvertToChar(), "ABCD");
  CATUnicodeString assigned;
  assigned = moved;
  EXPECT_STREQ(assigned.ConvertToChar(), "ABCD");
  // The cast gives the null a pointer type, which selects the constructor from char text; a null
  // pointer there gives the empty string.
  EXPECT_STREQ(CATUnicodeString(static_cast<const char*>(nullptr)).ConvertToChar(), "");
}

// ---- Numbers ----------------------------------------------------------------------

TEST(CATUnicodeStringNumbers, BuildFromNumFormats) {
  struct Case {
    const char* format;
    std::string expected;
    // A lambda without captures converts to a plain function pointer, so one table can hold calls
    // for int, unsigned, long, long long and double, each reaching its own overload.
    int (*build)(CATUnicodeString&, const char*);
  };
  // The type of the number decides how it is read, not the length written in the format: %d prints
  // 4294967295u in full and 1099511627776 without cutting it to 32 bits. Width counts the sign, so
  // -7 under %05d is -0007.
  const Case cases[] = {
      {"%d", "42", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(42, f); }},
      {"%05d", "-0007", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(-7, f); }},
      {"id=%d;", "id=5;", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(5, f); }},
      {"%%%d", "%5", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(5, f); }},
      {"%x", "ff", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(255, f); }},
      {"%x", "ffffffff", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(-1, f); }},
      {"%u", "4294967295", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(4294967295u, f); }},
      {"%d", "4294967295", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(4294967295u, f); }},
      {"%d", "1099511627776", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(1099511627776L, f); }},
      {"%I64d", "-1099511627776", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(-1099511627776LL, f); }},
      {"%.16g", "0.1", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(0.1, f); }},
      {"%.16g", "0.3333333333333333", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(1.0 / 3, f); }},
      {"%g", "1e+300", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(1e300, f); }},
      {"%f", "1.500000", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(1.5, f); }},
      {"%.16e", "1.0000000000000000e+00", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(1.0, f); }},
      {"%lf", "2.000000", [](CATUnicodeString& s, const char* f) { return s.BuildFromNum(2.0, f); }},
  };
  for (const Case& c : cases) {
    // Starts out filled, so that a result appended to the old text, or one not written at all,
    // would show.
    CATUnicodeString s("old");
    EXPECT_EQ(c.build(s, c.format), 1) << c.format;
    EXPECT_EQ(Narrow(s), c.expected) << c.format;
  }
}

TEST(CATUnicodeStringNumbers, BuildFromNumRefusesFormatsThatDoNotFit) {
  // A format must hold exactly one conversion that suits the number. Those refused here would want
  // a missing second argument (%d %d, %*d), the wrong type (%f, %s) or a write through a pointer
  // (%n), or convert nothing at all (text). Refusal returns 0 and leaves the string as it was.
  const char* intFormats[] = {"%f", "%s", "%d %d", "%*d", "%n", "%c", "", "text", "%99999d", "%#d", "%1$d", nullptr};
  for (const char* f : intFormats) {
    CATUnicodeString s("old");
    EXPECT_EQ(s.BuildFromNum(1, f), 0) << (f ? f : "null");
    EXPECT_EQ(Narrow(s), "old");
  }
  CATUnicodeString s("old");
  // The check works in the other direction too: a floating number does not accept an integer
  // conversion, nor a precision taken from a further argument.
  EXPECT_EQ(s.BuildFromNum(1.5, "%d"), 0);
  EXPECT_EQ(s.BuildFromNum(1.5, "%.*f"), 0);
  EXPECT_EQ(Narrow(s), "old");
}

// One read of a number of type T: count is what ConvertToNum must return, 1 when a number was
// stored and 0 when not.
template <class T>
struct ScanCase {
  const char* text;
  const char* format;
  int count;
  T value;  // expected value; the preset value when count is 0
};

TEST(CATUnicodeStringNumbers, ConvertToNumIntegers) {
  // Reading follows scanf in skipping blanks, stopping at the first foreign character and
  // honouring a width (12345 under %3d gives 123), and %i takes the base from the prefix: 017 is 1
  // * 8 + 7 = 15. It is stricter on range: 2147483648 is refused and not wrapped. Under %x all 32
  // bits may be used, so ffffffff gives -1.
  const ScanCase<int> cases[] = {
      {"42", "%d", 1, 42},
      {"  42abc", "%d", 1, 42},
      {"-17", "%d", 1, -17},
      {"+5", "%d", 1, 5},
      {"abc", "%d", 0, 99},
      {"", "%d", 0, 99},
      {"   ", "%d", 0, 99},
      {"-", "%d", 0, 99},
      {"0x1A", "%i", 1, 26},
      {"017", "%i", 1, 15},
      {"-0x10", "%i", 1, -16},
      {"ff", "%x", 1, 255},
      {"0xff", "%x", 1, 255},
      {"ffffffff", "%x", 1, -1},
      {"2147483647", "%d", 1, INT_MAX},
      {"-2147483648", "%d", 1, INT_MIN},
      {"2147483648", "%d", 0, 99},
      {"99999999999999999999999", "%d", 0, 99},
      {"id=7", "id=%d", 1, 7},
      {"id = 7", "id = %d", 1, 7},
      {"id 7", "id=%d", 0, 99},
      {"12345", "%3d", 1, 123},
      {"7 8", "%d %d", 0, 99},
      {"7", "%s", 0, 99},
      {"7", "%*d", 0, 99},
      {"1.5", "%f", 0, 99},
      {"7", "%I64d", 1, 7},
  };
  for (const auto& c : cases) {
    int value = 99;
    EXPECT_EQ(CATUnicodeString(c.text).ConvertToNum(&value, c.format), c.count) << c.text << " " << c.format;
    // Checked for failed reads as well: the target must still hold the preset 99.
    EXPECT_EQ(value, c.value) << c.text << " " << c.format;
  }
  EXPECT_EQ(CATUnicodeString("1").ConvertToNum(static_cast<int*>(nullptr)), 0);
}

TEST(CATUnicodeStringNumbers, ConvertToNumUnsignedAndWide) {
  // A negative text is refused for an unsigned target, where strtoul would wrap -1 round to
  // 4294967295. %d is accepted for unsigned too, but the range stays that of the unsigned type.
  const ScanCase<unsigned int> cases[] = {
      {"4294967295", "%u", 1, 4294967295u},
      {"4294967296", "%u", 0, 7u},
      {"-1", "%u", 0, 7u},
      {" 12", "%u", 1, 12u},
      {"12", "%d", 1, 12u},
      {"-12", "%d", 0, 7u},
  };
  for (const auto& c : cases) {
    unsigned int value = 7;
    EXPECT_EQ(CATUnicodeString(c.text).ConvertToNum(&value, c.format), c.count) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  long long big = 0;
  // Both spellings of the 64-bit length are understood, and the two extreme values are read
  // exactly; one above the maximum is refused.
  EXPECT_EQ(CATUnicodeString("9223372036854775807").ConvertToNum(&big, "%I64d"), 1);
  EXPECT_EQ(big, LLONG_MAX);
  EXPECT_EQ(CATUnicodeString("-9223372036854775808").ConvertToNum(&big, "%lld"), 1);
  EXPECT_EQ(big, LLONG_MIN);
  EXPECT_EQ(CATUnicodeString("9223372036854775808").ConvertToNum(&big, "%lld"), 0);
}

TEST(CATUnicodeStringNumbers, ConvertToNumFloating) {
  // A number too large for a double, such as 1e999, counts as not read and is not stored as
  // infinity. With %3le only the three characters 1.2 of 1.25 are used.
  const ScanCase<double> cases[] = {
      {"1.5", "%le", 1, 1.5},
      {"  -2.5e3x", "%lf", 1, -2500.0},
      {"3", "%g", 1, 3.0},
      {"abc", "%le", 0, -1.0},
      {"", "%le", 0, -1.0},
      {"1e999", "%le", 0, -1.0},
      {"1.5", "%d", 0, -1.0},
      {"1.25", "%3le", 1, 1.2},
  };
  for (const auto& c : cases) {
    double value = -1.0;
    EXPECT_EQ(CATUnicodeString(c.text).ConvertToNum(&value, c.format), c.count) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  float f = 0;
  EXPECT_EQ(CATUnicodeString("1.25").ConvertToNum(&f, "%f"), 1);
  EXPECT_FLOAT_EQ(f, 1.25f);
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The read fails and f
  // keeps the 1.25 from the read before.
  EXPECT_EQ(CATUnicodeString("1e39").ConvertToNum(&f, "%f"), 0);
  EXPECT_FLOAT_EQ(f, 1.25f);
}

TEST(CATUnicodeStringNumbers, FloatsAreRoundedOnceAndRangeCheckedAfterRounding) {
  // What a float reads: the text rounded straight to the nearest float.
  const ScanCase<float> cases[] = {
      {"3.4028235e38", "%f", 1, FLT_MAX},  // the shortest text of FLT_MAX
      {"-3.4028235e38", "%f", 1, -FLT_MAX},
      {"3.40282346638528859811704183484516925440e+38", "%e", 1, FLT_MAX},  // exactly FLT_MAX
      // Below the midpoint between FLT_MAX and the next power of two, but near
      // enough that a double rounded again would reach infinity.
      {"3.4028235677973365e38", "%f", 1, FLT_MAX},
      {"3.4028235677973366e38", "%f", 1, FLT_MAX},
      // The midpoint itself rounds to infinity, and so does anything above.
      {"3.40282356779733661637539395458142568448e38", "%f", 0, -1.0f},
      {"3.4028235677973367e38", "%f", 0, -1.0f},
      {"3.4028236e38", "%f", 0, -1.0f},
      {"-3.4028236e38", "%f", 0, -1.0f},
      {"1e39", "%f", 0, -1.0f},
      {"1.17549435e-38", "%f", 1, FLT_MIN},
      {"1.4e-45", "%f", 1, std::numeric_limits<float>::denorm_min()},  // the smallest denormal
      {"-1e-40", "%f", 1, -1e-40f},                                     // a denormal
      {"1e-50", "%f", 1, 0.0f},                                         // too small: zero
      {"0.1", "%f", 1, 0.1f},
      {"inf", "%f", 1, std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    float value = -1.0f;
    EXPECT_EQ(CATUnicodeString(c.text).ConvertToNum(&value, c.format), c.count) << c.text;
    // Compared exactly, not with a tolerance, since a neighbouring float is already a wrong
    // answer.
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CATUnicodeStringNumbers, RoundTripOfDoublesWithSeventeenDigits) {
  // Seventeen significant digits are enough to tell any two doubles apart, so reading the text
  // back must give the very same value, which is why the comparison below is exact.
  const double values[] = {0.1, -1.0 / 3, 1e-300, 123456789.125, 0.0};
  for (double v : values) {
    CATUnicodeString s;
    ASSERT_EQ(s.BuildFromNum(v, "%.17g"), 1);
    // Preset to a number that is not in the list, so a result that was not written cannot pass.
    double back = 42;
    ASSERT_EQ(s.ConvertToNum(&back, "%le"), 1);
    EXPECT_EQ(back, v) << Narrow(s);
  }
}

// ---- Searching and editing -------------------------------------------------------------

TEST(CATUnicodeStringEdit, SearchSubString) {
  const CATUnicodeString path("C:\\dir\\sub\\file.CATPart");
  const CATUnicodeString sep("\\");
  struct Case {
    // The lowest position a match may start at, in both modes. Forward gives the first match from
    // there and backward the last one, so 7 backward finds the separator at 10 and not the one at
    // 6. A negative value counts as 0.
    int from;
    CATUnicodeString::CATSearchMode mode;
    int expected;
  } cases[] = {
      {0, CATUnicodeString::CATSearchModeForward, 2},
      {3, CATUnicodeString::CATSearchModeForward, 6},
      {-5, CATUnicodeString::CATSearchModeForward, 2},
      {11, CATUnicodeString::CATSearchModeForward, -1},
      {0, CATUnicodeString::CATSearchModeBackward, 10},
      {7, CATUnicodeString::CATSearchModeBackward, 10},
      {11, CATUnicodeString::CATSearchModeBackward, -1},
      {100, CATUnicodeString::CATSearchModeBackward, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(path.SearchSubString(sep, c.from, c.mode), c.expected) << c.from << " " << c.mode;
  // An empty pattern is reported as not found, unlike std::string::find, which would give the
  // start position.
  EXPECT_EQ(path.SearchSubString(""), -1);
  EXPECT_EQ(path.SearchSubString("CATProduct"), -1);
  EXPECT_EQ(path.SearchSubString("C:"), 0);
  EXPECT_EQ(CATUnicodeString("").SearchSubString("a"), -1);
}

TEST(CATUnicodeStringEdit, SubStringClipsToTheText) {
  const CATUnicodeString s("abcdef");
  EXPECT_EQ(Narrow(s.SubString(2, 3)), "cde");
  EXPECT_EQ(Narrow(s.SubString(4, 10)), "ef");
  // A negative start moves to 0 without shortening the length, so -1 with 2 gives two units and
  // not one.
  EXPECT_EQ(Narrow(s.SubString(-1, 2)), "ab");
  EXPECT_EQ(Narrow(s.SubString(6, 1)), "");
  EXPECT_EQ(Narrow(s.SubString(2, -1)), "");
  // Any length beyond the end is cut to what is there, so a caller can pass INT_MAX to mean the
  // rest of the text.
  EXPECT_EQ(Narrow(s.SubString(0, INT_MAX)), "abcdef");
}

TEST(CATUnicodeStringEdit, Replace) {
  CATUnicodeString s("a-b-c");
  // The form that takes a pattern replaces the first match only and returns its position; without
  // a match, or with an empty pattern, it returns -1 and changes nothing. ReplaceAll returns a
  // count instead, so there 0 means nothing was replaced.
  EXPECT_EQ(s.ReplaceSubString("-", "+"), 1);
  EXPECT_EQ(Narrow(s), "a+b-c");
  EXPECT_EQ(s.ReplaceSubString("x", "y"), -1);
  EXPECT_EQ(s.ReplaceSubString("", "y"), -1);
  EXPECT_EQ(Narrow(s), "a+b-c");

  CATUnicodeString t("aXa");
  EXPECT_EQ(t.ReplaceAll("a", "aa"), 2);  // replaced text is not searched again
  EXPECT_EQ(Narrow(t), "aaXaa");
  CATUnicodeString u("aaa");
  EXPECT_EQ(u.ReplaceAll("aa", "b"), 1);  // no overlap
  EXPECT_EQ(Narrow(u), "ba");
  EXPECT_EQ(u.ReplaceAll("", "b"), 0);
  EXPECT_EQ(u.ReplaceAll("z", "b"), 0);

  CATUnicodeString v("hello");
  // The replacement need not be as long as the range: the three units ell give way to two. A start
  // beyond the end, as in the next call, appends.
  v.ReplaceSubString(1, 3, "EY");
  EXPECT_EQ(Narrow(v), "hEYo");
  v.ReplaceSubString(10, 2, "!");
  EXPECT_EQ(Narrow(v), "hEYo!");
  // The old text has to be read in full before it is overwritten: h gives way to hEYo!, and the
  // remaining EYo! follows.
  v.ReplaceSubString(0, 1, v);  // the replacement may be the string itself
  EXPECT_EQ(Narrow(v), "hEYo!EYo!");
}

TEST(CATUnicodeStringEdit, StripInsertResizeAppend) {
  const CATUnicodeString s("xxabcxx");
  // Strip returns a new string and works on a const one. Without arguments it takes blanks off
  // both ends and keeps those inside.
  EXPECT_EQ(Narrow(s.Strip(CATUnicodeString::CATStripModeLeading, 'x')), "abcxx");
  EXPECT_EQ(Narrow(s.Strip(CATUnicodeString::CATStripModeTrailing, 'x')), "xxabc");
  EXPECT_EQ(Narrow(s.Strip(CATUnicodeString::CATStripModeBoth, 'x')), "abc");
  EXPECT_EQ(Narrow(CATUnicodeString("  a b  ").Strip()), "a b");
  EXPECT_EQ(Narrow(CATUnicodeString("xxx").Strip(CATUnicodeString::CATStripModeBoth, 'x')), "");

  CATUnicodeString t("abc");
  t.Insert(1, "XY");
  EXPECT_EQ(Narrow(t), "aXYbc");
  // Positions outside the text move to the nearer end, so 99 appends and the -3 below puts the
  // text in front.
  t.Insert(99, "Z");
  EXPECT_EQ(Narrow(t), "aXYbcZ");
  t.Insert(-3, "<");
  EXPECT_EQ(Narrow(t), "<aXYbcZ");

  CATUnicodeString r("abc");
  r.Resize(5, '-');
  EXPECT_EQ(Narrow(r), "abc--");
  // The third argument 0 puts the padding in front of the text. Cutting takes units off the end,
  // so Resize(2) leaves just the two dots added here; a negative length empties the string.
  r.Resize(7, '.', 0);
  EXPECT_EQ(Narrow(r), "..abc--");
  r.Resize(2);
  EXPECT_EQ(Narrow(r), "..");
  r.Resize(-1);
  EXPECT_TRUE(r.IsNull());

  CATUnicodeString a("ab");
  // The source grows together with the target here, so the length to copy must be fixed before the
  // text is extended.
  a.Append(a);
  EXPECT_EQ(Narrow(a), "abab");
  a += "c";
  a += CATUnicodeString("d");
  a += CATUnicodeChar('e');
  EXPECT_EQ(Narrow(a), "ababcde");
  EXPECT_EQ(Narrow("<" + a + ">"), "<ababcde>");
  EXPECT_EQ(Narrow(CATUnicodeString('z', 3)), "zzz");
}

TEST(CATUnicodeStringEdit, LetterCase) {
  CATUnicodeString s("stra\xC3\x9F" "e \xC3\x84rger \xCF\x89 \xF0\x90\x90\xA8");  // straße Ärger ω (Deseret small)
  // Letters are mapped one to one and the length stays the same, so the sharp s remains. The
  // Deseret letter is a surrogate pair and must be mapped as one character, not half by half.
  s.ToUpper();
  EXPECT_EQ(Narrow(s), "STRA\xC3\x9F" "E \xC3\x84RGER \xCE\xA9 \xF0\x90\x90\x80");  // ß has no one-character capital
  s.ToLower();
  // Lowering does not restore the starting text: the word that began with a capital now begins
  // with a small letter.
  EXPECT_EQ(Narrow(s), "stra\xC3\x9F" "e \xC3\xA4rger \xCF\x89 \xF0\x90\x90\xA8");
}

TEST(CATUnicodeCharClass, ControlCharactersAreTheUnicodeCcUnits) {
  // The rows stand on both sides of the range limits: 0x1F and the blank, ~ and 0x7F, 0x9F and
  // 0xA0. U+2028 separates lines but is not in the category Cc, so it gives 0.
  const struct {
    char16_t unit;
    int control;
  } kCases[] = {{0x0000, 1}, {u'\t', 1}, {u'\n', 1}, {u'\r', 1}, {0x001F, 1}, {u' ', 0},   {u'~', 0},
                {0x007F, 1}, {0x0080, 1}, {0x0085, 1}, {0x009F, 1}, {0x00A0, 0}, {0x00E4, 0}, {0x2028, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(CATUnicodeChar(c.unit).IsCntrl() ? 1 : 0, c.control);
  }
}

TEST(CATUnicodeStringAccess, IndexOutsideTheTextAborts) {
  const CATUnicodeString s("ab");
  EXPECT_EQ(s[1].GetUnit(), u'b');
  // The statement runs in a child process, so the abort does not end the test run, and the second
  // argument is matched against what the child writes to its error output. An index equal to the
  // length is already outside.
  EXPECT_DEATH(s[2], "outside a text of 2 units");
  EXPECT_DEATH(s[-1], "index -1");
  EXPECT_DEATH(CATUnicodeString()[0], "outside");
}

TEST(CATUnicodeStringAccess, UsableInStandardContainers) {
  std::unordered_set<CATUnicodeString> set;
  set.insert(CATUnicodeString("a"));
  set.insert(CATUnicodeString("a"));
  set.insert(CATUnicodeString("A"));
  // Membership goes by exact units, so a and A are two entries while the second a is dropped as a
  // duplicate.
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set.count(CATUnicodeString("A")), 1u);
  EXPECT_EQ(std::hash<CATUnicodeString>()("x"), std::hash<CATUnicodeString>()(CATUnicodeString("x")));
}

// ---- Copies ------------------------------------------------------------------------

// Every change made to one of two copies of a text, applied to a fresh copy
// of a shared text: the changed copy has the change, the other keeps the text.
TEST(CATUnicodeStringCopies, AChangeToOneCopyNeverReachesTheOther) {
  const std::string text = "Part-0042/file name.CATPart";
  struct Change {
    const char* what;
    // Makes one change in place; it is run on a copy-constructed and on an assigned string, so
    // both ways of sharing a text are tried.
    void (*apply)(CATUnicodeString&);
    const char* expected;
  };
  // The expected texts follow from 27 units in the original: padding to 29 puts two underscores in
  // front, and the range 0 to 4 covers the word Part.
  const Change changes[] = {
      {"append text", [](CATUnicodeString& s) { s.Append(CATUnicodeString("!")); }, "Part-0042/file name.CATPart!"},
      {"append utf-8", [](CATUnicodeString& s) { s.Append("\xC3\xA9"); }, "Part-0042/file name.CATPart\xC3\xA9"},
      {"append itself", [](CATUnicodeString& s) { s.Append(s); }, "Part-0042/file name.CATPartPart-0042/file name.CATPart"},
      {"append a unit", [](CATUnicodeString& s) { s += CATUnicodeChar('#'); }, "Part-0042/file name.CATPart#"},
      {"replace range", [](CATUnicodeString& s) { s.ReplaceSubString(0, 4, CATUnicodeString("Item")); }, "Item-0042/file name.CATPart"},
      {"replace by itself", [](CATUnicodeString& s) { s.ReplaceSubString(0, 4, s); }, "Part-0042/file name.CATPart-0042/file name.CATPart"},
      {"insert", [](CATUnicodeString& s) { s.Insert(4, CATUnicodeString("X")); }, "PartX-0042/file name.CATPart"},
      {"replace all", [](CATUnicodeString& s) { s.ReplaceAll(CATUnicodeString("a"), CATUnicodeString("A")); }, "PArt-0042/file nAme.CATPArt"},
      {"upper", [](CATUnicodeString& s) { s.ToUpper(); }, "PART-0042/FILE NAME.CATPART"},
      {"lower", [](CATUnicodeString& s) { s.ToLower(); }, "part-0042/file name.catpart"},
      {"cut", [](CATUnicodeString& s) { s.Resize(4); }, "Part"},
      {"pad left", [](CATUnicodeString& s) { s.Resize(29, CATUnicodeChar('_'), 0); }, "__Part-0042/file name.CATPart"},
      {"reset", [](CATUnicodeString& s) { s.Reset(); }, ""},
      {"build", [](CATUnicodeString& s) { s.BuildFromChar("other"); }, "other"},
      {"number", [](CATUnicodeString& s) { s.BuildFromNum(7); }, "7"},
      {"assign text", [](CATUnicodeString& s) { s = "x"; }, "x"},
      {"assign copy", [](CATUnicodeString& s) { s = CATUnicodeString("y"); }, "y"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const CATUnicodeString original(text.c_str());
    // Asked for before the copies are made, so that the address can be compared with theirs and
    // looked at again after the changes.
    const char* narrow = original.ConvertToChar();
    CATUnicodeString copy(original);
    CATUnicodeString assigned;
    assigned = original;
    EXPECT_EQ(copy.ConvertToChar(), narrow);  // the copies share the text
    // The first change is made while three strings hold the text, the second while the original
    // and the assigned one still do; neither may write into what the original reads.
    change.apply(copy);
    change.apply(assigned);
    EXPECT_EQ(Narrow(copy), change.expected);
    EXPECT_EQ(Narrow(assigned), change.expected);
    EXPECT_EQ(Narrow(original), text);
    EXPECT_EQ(original.ConvertToChar(), narrow);  // still valid: the original did not change
    EXPECT_EQ(original.GetLengthInChar(), static_cast<int>(text.size()));
  }
}

TEST(CATUnicodeStringCopies, AssignmentsAndMovesKeepEachTextApart) {
  CATUnicodeString a("first text of a");
  CATUnicodeString b("second text of b");
  CATUnicodeString c(b);
  a = b;  // a's own text takes b's units
  EXPECT_EQ(Narrow(a), "second text of b");
  // Both a, which was assigned from b, and c, which was constructed from it, must keep the old
  // text when b itself grows.
  b.Append(" changed");
  EXPECT_EQ(Narrow(a), "second text of b");
  EXPECT_EQ(Narrow(c), "second text of b");
  EXPECT_EQ(Narrow(b), "second text of b changed");

  // A moved-from string is empty, whatever either side shared.
  CATUnicodeString own("own text");
  CATUnicodeString target("target text");
  target = std::move(own);
  EXPECT_EQ(Narrow(target), "own text");
  EXPECT_TRUE(own.IsNull());
  // Shares its text with c. Moving from it empties this string alone and must leave c as it was.
  CATUnicodeString sharedSource(c);
  target = std::move(sharedSource);
  EXPECT_EQ(Narrow(target), "second text of b");
  EXPECT_TRUE(sharedSource.IsNull());
  EXPECT_EQ(Narrow(c), "second text of b");
  CATUnicodeString empty;
  target = std::move(empty);
  EXPECT_TRUE(target.IsNull());
  CATUnicodeString moved(std::move(c));
  EXPECT_TRUE(c.IsNull());
  EXPECT_EQ(Narrow(moved), "second text of b");

  // Self-assignment in both forms.
  CATUnicodeString& alias = moved;
  moved = alias;
  moved = std::move(alias);
  EXPECT_EQ(Narrow(moved), "second text of b");

  // Concatenations and substrings that are one side or the whole text.
  EXPECT_EQ(Narrow(CATUnicodeString() + moved), "second text of b");
  EXPECT_EQ(Narrow(moved + ""), "second text of b");
  EXPECT_EQ(Narrow("" + moved), "second text of b");
  // A length past the end takes in the whole text, so the result equals the string itself; the
  // same goes for Strip when there is nothing to strip.
  EXPECT_EQ(Narrow(moved.SubString(0, 100)), "second text of b");
  EXPECT_EQ(Narrow(moved.Strip()), "second text of b");
  EXPECT_STREQ(CATUnicodeString().ConvertToChar(), "");
}

// The units of a text of its own stay where they are while the string takes
// other texts by assignment, as a reference to them expects.
TEST(CATUnicodeStringCopies, UnitsOfATextOfItsOwnStayInPlaceAcrossAssignments) {
  CATUnicodeString s("built here");
  s.Append(" and grown");
  // Refers to the std::u16string object that the string holds. The comparisons below check the
  // address of that object; its character buffer may still move.
  const std::u16string& units = s.GetUnits();
  const CATUnicodeString other("another text altogether");
  s = other;
  EXPECT_EQ(&s.GetUnits(), &units);
  EXPECT_EQ(units, other.GetUnits());
  s = CATUnicodeString("a temporary of its own");
  EXPECT_EQ(&s.GetUnits(), &units);
  EXPECT_EQ(Narrow(s), "a temporary of its own");
  s = "a text";
  EXPECT_EQ(&s.GetUnits(), &units);
  EXPECT_EQ(Narrow(s), "a text");
  // Moved from a string that shares its text with another.
  s = CATUnicodeString(other);
  EXPECT_EQ(&s.GetUnits(), &units);
  EXPECT_EQ(units, other.GetUnits());
  EXPECT_EQ(Narrow(other), "another text altogether");
}

// A string's own UTF-8 form, or a part of it, appended to the string.
TEST(CATUnicodeStringCopies, ItsOwnUTF8FormAppended) {
  CATUnicodeString s("abc");
  s.Append("def");
  // The argument points into the narrow form of the string being changed. Its bytes, cdef here,
  // must be read before that form is dropped or rebuilt.
  s.Append(s.ConvertToChar() + 2);
  EXPECT_EQ(Narrow(s), "abcdefcdef");
  CATUnicodeString t("xyz");
  t.Append("");
  t += t.ConvertToChar();
  EXPECT_EQ(Narrow(t), "xyzxyz");
  // And a shared one.
  CATUnicodeString u("uvw");
  const CATUnicodeString copy(u);
  // The pointer may lead into a text that copy holds too, so u has to read it, part from the
  // shared text and leave copy unchanged.
  u += u.ConvertToChar();
  EXPECT_EQ(Narrow(u), "uvwuvw");
  EXPECT_EQ(Narrow(copy), "uvw");
}

// Copies of one text made, read and ended on several threads at once.
TEST(CATUnicodeStringCopies, CopiesOfOneTextLiveOnDistinctThreads) {
  const CATUnicodeString text("a text shared by every thread \xE2\x82\xAC");
  const std::string expected = Narrow(text);
  std::vector<std::thread> threads;
  // One counter for each thread, written by that thread alone, so the counting needs no lock.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined before the test ends.
    threads.emplace_back([&, t] {
      std::vector<CATUnicodeString> copies;
      for (int i = 0; i < 2000; ++i) {
        copies.push_back(text);
        if (copies.back().ConvertToChar() != expected) ++wrong[t];
        // Changing every third copy and dropping every seventh round's copy at once mixes reading,
        // parting from the shared text and releasing it across the threads.
        if (i % 3 == 0) copies.back().Append("x");
        if (i % 7 == 0) copies.pop_back();
      }
      // Copies with an added x still begin with the shared text, so comparing that many leading
      // units fits changed and unchanged ones alike.
      for (const CATUnicodeString& copy : copies)
        if (copy.SubString(0, static_cast<int>(text.GetLengthInChar())) != text) ++wrong[t];
    });
  }
  // Joining comes before the counters are read, which makes the threads' writes visible here
  // without further synchronisation.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  EXPECT_EQ(Narrow(text), expected);
}

// ---- CATString -------------------------------------------------------------------------

TEST(CATStringTest, NarrowTextOperations) {
  CATString s("abc");
  // Gives the number of characters held at the moment: 3 for abc, and 2 for the sum of two single
  // letters below.
  EXPECT_EQ(s.MaxLength(), 3);
  EXPECT_STREQ(s.CastToCharPtr(), "abc");
  s.Append("de");
  s += CATString("f");
  EXPECT_STREQ(s.CastToCharPtr(), "abcdef");
  EXPECT_EQ((CATString("x") + CATString("y")).MaxLength(), 2);
  // Here Compare gives an order of -1, 0 or 1, unlike the function of the same name in the Unicode
  // class, where 0 means different and 2 means identical.
  EXPECT_EQ(CATString("a").Compare("b"), -1);
  EXPECT_EQ(CATString("b").Compare("a"), 1);
  EXPECT_EQ(CATString("a").Compare("a"), 0);
  EXPECT_EQ(CATString("\xE4").Compare("a"), 1);  // bytes compare unsigned
  EXPECT_TRUE(s == "abcdef");
  // A null pointer compares equal to the empty string; the cast picks the comparison with char
  // text.
  EXPECT_TRUE(CATString() == static_cast<const char*>(nullptr));
  // EXPECT_STREQ reads up to the first zero, so this shows what stands before it and not whether
  // the bytes behind it are kept.
  EXPECT_STREQ(CATString("abc\0def", 7).CastToCharPtr(), "abc");
  EXPECT_STREQ(CATString("abcdef", 2).CastToCharPtr(), "ab");
  // The bytes of the narrow string are read as UTF-8 on conversion, so the two-byte letter comes
  // back unchanged.
  EXPECT_STREQ(CATUnicodeString(CATString("\xC3\xA4")).ConvertToChar(), "\xC3\xA4");
}

}  // namespace
