// String conversions: XML escaping and back, and splitting and joining lists.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNContainerTestSupport.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

namespace {

// One row of the escape table, with the flags in the order the calls take them. removeControl
// takes control characters out, and keepLineFeeds then spares the line feed but not the tab or the
// carriage return: "a\tb\r\nc" gives "abc" with 1, 0 and "ab\nc" with 1, 1.
struct EscapeCase {
  const char* display;
  unsigned char removeControl;
  unsigned char keepLineFeeds;
  const char* xml;
};

// An ampersand is escaped even where it already starts an entity, so "&lt;" becomes "&amp;lt;" and
// typed text stays distinct from escaped text. Some literals are cut after a hex escape because
// the escape takes in all hex digits that follow: "\x01b" would be the single character 0x1b.
const EscapeCase kEscapeCases[] = {
    {"", 1, 0, ""},
    {"plain text", 1, 0, "plain text"},
    {"a<b & c>d", 0, 0, "a&lt;b &amp; c&gt;d"},
    {"say \"it's\"", 0, 0, "say &quot;it&apos;s&quot;"},
    {"<v name=\"x\">'&'</v>", 1, 0, "&lt;v name=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/v&gt;"},
    {"&lt;", 0, 0, "&amp;lt;"},
    {"&amp;", 0, 0, "&amp;amp;"},
    {"&&", 0, 0, "&amp;&amp;"},
    {"a\tb\r\nc", 0, 0, "a\tb\r\nc"},
    {"a\tb\r\nc", 1, 0, "abc"},
    {"a\tb\r\nc", 1, 1, "ab\nc"},
    {"a\tb\r\nc", 0, 1, "a\tb\r\nc"},
    {"x\x7f" "y\xc2\x85z", 1, 0, "xyz"},       // DEL and the C1 control NEL
    {"x\x7f" "y\xc2\x85z", 0, 0, "x\x7f" "y\xc2\x85z"},  // XML can carry them
    // The C0 characters XML cannot carry go whatever the flags say.
    {"a\x01" "b\x0b" "c\x0c" "d\x1f" "e\x1b" "f", 0, 0, "abcdef"},
    {"a\x01" "b\x0b" "c\x0c" "d\x1f" "e\x1b" "f", 0, 1, "abcdef"},
    {"a\x01\tb\n\x02" "c", 0, 0, "a\tb\nc"},
    {"a\x01\tb\n\x02" "c", 1, 1, "ab\nc"},
    {"\xc3\xa4<\xe2\x82\xac>", 1, 0, "\xc3\xa4&lt;\xe2\x82\xac&gt;"},  // non-ASCII kept
};

// The three forms of the conversion must agree on each row. Each form gets its own fresh string,
// since the pointer and reference forms convert in place.
TEST(KDNStringUtilEscape, DisplayToXmlTable) {
  for (const EscapeCase& c : kEscapeCases) {
    SCOPED_TRACE(c.display);
    CATUnicodeString viaPointer(c.display);
    EXPECT_EQ(KDNStringUtil::ConvertDisplayStringToXmlString(&viaPointer, c.removeControl, c.keepLineFeeds), S_OK);
    EXPECT_EQ(viaPointer.ConvertToStdString(), c.xml);

    CATUnicodeString viaReference(c.display);
    const CATUnicodeString& result =
        KDNStringUtil::ConvertDisplayStringToXmlString(viaReference, c.removeControl, c.keepLineFeeds);
    // The addresses are compared because the reference form must hand back its argument, not a
    // converted copy.
    EXPECT_EQ(&result, &viaReference);
    EXPECT_EQ(viaReference.ConvertToStdString(), c.xml);

    const CATUnicodeString source(c.display);
    EXPECT_EQ(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(source, c.removeControl, c.keepLineFeeds)
                  .ConvertToStdString(),
              c.xml);
    EXPECT_EQ(source.ConvertToStdString(), c.display);  // the by-value form leaves its source alone
  }
}

// Decoding is a single pass in which replaced text is not looked at again, so "&amp;lt;" stops at
// "&lt;". Numeric references, other names, capitals and a missing semicolon leave the text as it
// is. In "&&lt;;" the first ampersand starts no entity and stays, which gives "&<;".
TEST(KDNStringUtilEscape, XmlToDisplayDecodesTheFiveEntitiesOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"a&lt;b &amp; c&gt;d", "a<b & c>d"},
      {"&quot;&apos;", "\"'"},
      {"&amp;", "&"},
      {"&amp;amp;", "&amp;"},
      {"&amp;lt;", "&lt;"},  // an escaped entity-like text comes back as it was typed
      {"&amp;quot;&amp;apos;&amp;gt;", "&quot;&apos;&gt;"},
      {"&#38;", "&#38;"},
      {"&nbsp;", "&nbsp;"},
      {"a & b", "a & b"},
      {"&", "&"},
      {"&lt", "&lt"},
      {"&LT;", "&LT;"},
      {"&&lt;;", "&<;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CATUnicodeString text(c.first);
    EXPECT_EQ(KDNStringUtil::ConvertXmlStringToDisplayString(&text), S_OK);
    EXPECT_EQ(text.ConvertToStdString(), c.second);
  }
}

// Both flags are 0 here, because removed control characters could not come back: the last text
// needs its tab and line feed.
TEST(KDNStringUtilEscape, EscapingAndDecodingGiveTheDisplayTextBack) {
  const char* const texts[] = {"&amp;", "&lt;tag&gt;", "a&b<c>d\"e'f", "&&&;;", "&quot;x&apos;", "\xe2\x82\xac & \xc3\xa4",
                               "line\nbreak\ttab"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CATUnicodeString value(text);
    ASSERT_EQ(KDNStringUtil::ConvertDisplayStringToXmlString(&value, 0, 0), S_OK);
    ASSERT_EQ(KDNStringUtil::ConvertXmlStringToDisplayString(&value), S_OK);
    EXPECT_EQ(value.ConvertToStdString(), text);
  }
}

// Every escaped value, put between tags and into a double-quoted attribute,
// makes a document the XML parser accepts and reads back as the value (less
// the control characters that were removed).
TEST(KDNStringUtilEscape, EscapedValuesMakeWellFormedDocuments) {
  // The input and the value the parser must read back. "&#38;" is escaped to "&amp;#38;" and so
  // returns as typed, not as "&". No row holds a tab or a line feed, because XML turns these into
  // blanks inside an attribute and the two readings would then differ.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"a<b>&c\"d'e", "a<b>&c\"d'e"},
      {"&amp;&lt;&#38;&nbsp;", "&amp;&lt;&#38;&nbsp;"},
      {"]]>--<!-- -->", "]]>--<!-- -->"},
      {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>"},
      {"\x01start\x08 \x0bvertical\x0c \x1f" "end\x7f", "start vertical end\x7f"},
      {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const CATUnicodeString usEscaped = KDNStringUtil::ConvertDisplayStringToXmlStringByVal(c.first, 0, 0);
    const CATUnicodeString usXml = "<r a=\"" + usEscaped + "\">" + usEscaped + "</r>";
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(usXml);
    ASSERT_NE(spRoot, NULL_var);
    EXPECT_EQ(kdn_test::AttributeOf(spRoot, "a"), c.second);
    EXPECT_EQ(kdn_test::TextOf(spRoot), c.second);
  }
}

// The failure arrives as an HRESULT, and the error object behind it is fetched by that code. Its
// first parameter is the text of the failed condition, so renaming the checked argument in the
// code under test changes what is expected here.
TEST(KDNStringUtilEscape, NullPointersFailWithTheAssertion) {
  HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(nullptr, 1, 0);
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_STREQ(pError->GetMsgId(), "AssertionFailedERR_1003");
  EXPECT_EQ(pError->GetNLSParameter(1), "pusString != NULL");
  pError->Release();

  hr = KDNStringUtil::ConvertXmlStringToDisplayString(nullptr);
  pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ(pError->GetNLSParameter(1), "pusString != NULL");
  pError->Release();
}

TEST(KDNStringUtilList, ConvertListToStringJoinsWithSeparatorAndFrame) {
  struct Case {
    std::vector<const char*> entries;
    const char* separator;
    char leading;
    char trailing;
    const char* expected;
  };
  // A character of 0 means no frame on that side. The frame goes once around the joined text, so
  // separator "}{" with "{" and "}" turns x, y into "{x}{y}". An empty entry keeps its place: one
  // empty entry gives "()", unlike the list without entries.
  const Case cases[] = {
      {{}, "|", '{', '}', ""},  // an empty list gets no frame either
      {{"a"}, "|", 0, 0, "a"},
      {{"a", "b", "c"}, "|", 0, 0, "a|b|c"},
      {{"a", "", "c"}, ", ", 0, 0, "a, , c"},
      {{"x", "y"}, "}{", '{', '}', "{x}{y}"},
      {{"x", "y"}, "", '[', 0, "[xy"},
      {{""}, "|", '(', ')', "()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CATListValCATUnicodeString list;
    for (const char* e : c.entries) list.Append(e);
    CATUnicodeString out = "stale";
    EXPECT_EQ(KDNStringUtil::ConvertListToString(list, c.separator, &out, CATUnicodeChar(c.leading),
                                                 CATUnicodeChar(c.trailing)),
              S_OK);
    EXPECT_EQ(out.ConvertToStdString(), c.expected);
  }

  CATListValCATUnicodeString list;
  HRESULT hr = KDNStringUtil::ConvertListToString(list, "|", nullptr);
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ(pError->GetNLSParameter(1), "pusConvertedString != NULL");
  pError->Release();
}

}  // namespace

namespace {

// The pieces as "[a][b]".
std::string Bracketed(const CATListValCATUnicodeString& iList) {
  std::string Text;
  // These lists count from 1, so the loop includes Size().
  for (int i = 1; i <= iList.Size(); i++) Text += "[" + Narrow(iList[i]) + "]";
  return Text;
}

}  // namespace

// The splitting and joining of lists in texts that the records use.
TEST_F(KDNContainerTest, ListsInTextsAreSplitAndJoinedPieceByPiece)
{
  // The limit iMaxPieces leaves the rest unsplit in the last piece: "a|b|c|d" with 2 gives a and
  // b|c|d, and 0 sets no limit. pcPieces is in the form Bracketed writes.
  struct Case {
    const char* pcText;
    const char* pcSeparator;
    char cLeading, cTrailing;
    int iMaxPieces;
    const char* pcPieces;
  } Cases[] = {
      {"", "|", 0, 0, 0, "[]"},
      {"a", "|", 0, 0, 0, "[a]"},
      {"a|b", "|", 0, 0, 0, "[a][b]"},
      {"|a||b|", "|", 0, 0, 0, "[][a][][b][]"},
      {" a | b ", "|", 0, 0, 0, "[ a ][ b ]"},
      {"{x}{y}{z}", "}{", '{', '}', 0, "[x][y][z]"},
      {"{{x}}", "}{", '{', '}', 0, "[x]"},  // every leading and trailing character taken
      {"{x}{y}{x}", "}{", '{', '}', 0, "[x][y][x]"},
      {"a;b;", ";", 0, 0, 0, "[a][b][]"},
      {"a;b;", ";", 0, ';', 0, "[a][b]"},
      {";;a;;", ";", ';', ';', 0, "[a]"},
      {"}}}", "}{", '{', '}', 0, "[]"},
      {"a=b=c", "=", 0, 0, 1, "[a=b=c]"},
      {"a|||b", "||", 0, 0, 0, "[a][|b]"},
      {"a|b|c|d", "|", 0, 0, 2, "[a][b|c|d]"},
      {"a=b=c", "=", 0, 0, 2, "[a][b=c]"},
      {"a,,b", ",,", 0, 0, 0, "[a][b]"},
      {"a|b", "", 0, 0, 0, "[a|b]"},
      {"\xC3\xBC|\xE2\x82\xAC", "|", 0, 0, 0, "[\xC3\xBC][\xE2\x82\xAC]"},
  };
  // The frame characters are taken off before the text is split, so ";;a;;" framed by ";" gives
  // just a, with no empty pieces. Separators are found from the left: "a|||b" cut at "||" gives a
  // and |b. An empty text, or one used up by the frame such as "}}}", still gives one empty piece.
  for (const Case& c : Cases) {
    CATListValCATUnicodeString Pieces;
    Pieces.Append("stale");
    ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList(c.pcText, c.pcSeparator, &Pieces, CATUnicodeChar(c.cLeading),
                                                       CATUnicodeChar(c.cTrailing), nullptr, nullptr, c.iMaxPieces))
        << c.pcText;
    EXPECT_EQ(Bracketed(Pieces), c.pcPieces) << c.pcText;
  }
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertStringToList("a", "|", nullptr)),
            "AssertionFailedERR_1003 pConvertedList != NULL");
  // The text and the separator may be entries of the list that receives the pieces.
  CATListValCATUnicodeString InPlace;
  InPlace.Append("x;y|z");
  InPlace.Append(";");
  // The receiving list holds both arguments, so the conversion must be done with them before it
  // replaces the entries. "x;y|z" is cut at ";", the old second entry.
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList(InPlace[1], InPlace[2], &InPlace));
  EXPECT_EQ(Bracketed(InPlace), "[x][y|z]");

  // With a table every piece is stored, and a second one is reported.
  CATHashTabKDNHashTableStringValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  CATListValCATUnicodeString Pieces;
  // The start value 7 is neither answer, so a call that leaves the flag unwritten is noticed.
  unsigned char bDuplicate = 7;
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList("a|b", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(), &Table,
                                                     &bDuplicate));
  EXPECT_EQ(bDuplicate, 0);
  // The table carries over from the call before: "a" is already stored and counts as a duplicate
  // although it occurs once in this text. With a, b and c the table ends at 3 entries.
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertStringToList("c|a", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(), &Table,
                                                     &bDuplicate));
  EXPECT_EQ(bDuplicate, 1);
  EXPECT_EQ(Table.Size(), 3);
  // Pieces become keys of the table, and an empty key is refused. Without a table the same empty
  // piece is accepted, as in the rows above.
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertStringToList("a||b", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(),
                                                       &Table)),
            "AssertionFailedERR_1003 usSubString != \"\"");
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertStringToList("", "|", &Pieces, CATUnicodeChar(), CATUnicodeChar(), &Table)),
            "AssertionFailedERR_1003 usSubString != \"\"");
  KDNHashTableUtil::RemoveAll(&Table, 1);

  CATUnicodeString usJoined("old");
  // An empty list must give an empty text, since "{}" stands for one empty entry.
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertKdnInfoStringList(CATListValCATUnicodeString(), &usJoined));
  EXPECT_EQ(Narrow(usJoined), "");
  CATListValCATUnicodeString Items;
  for (const char* Item : {"Bolt.1", "", "a}b"}) Items.Append(Item);
  ASSERT_EQ(S_OK, KDNStringUtil::ConvertKdnInfoStringList(Items, &usJoined));
  EXPECT_EQ(Narrow(usJoined), "{Bolt.1}{}{a}b}");
  EXPECT_EQ(ErrorOf(KDNStringUtil::ConvertKdnInfoStringList(Items, nullptr)),
            "AssertionFailedERR_1003 pusConvertedString != NULL");
}
