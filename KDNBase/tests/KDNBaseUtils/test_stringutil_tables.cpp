// Small tables and lists in one line of text: name-value texts, name-value-set
// texts and lists, and the information lists "{a}{b}{c}"; reading, writing,
// and writing then reading back, hostile values included.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNError.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorParameter;
using kdn_test::ErrorTextOf;
using kdn_test::ListOf;
using kdn_test::Narrow;
using kdn_test::Strings;

namespace {

typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> StringUtilStringTable;
typedef kdn_test::OwningTable<CATHashTabKDNHashTableNvSetValue, KDNHashTableNvSetValue> StringUtilSetTable;
// A plain copy of a set table, key to name to value, which can be written as a literal and
// compared with ==.
typedef std::map<std::string, std::map<std::string, std::string>> StringUtilSets;

// The error for a text that holds a separator. Its first parameter is the refused text and its
// second the separator, which ErrorTextOf shows as "text|separator" after the key.
const char* const kStringUtilSeparatorRefused = "KDNMessageUtil.ValueContainsSeparator_1312";

// Copying into a sorted map takes the table's own order out of the comparison.
std::map<std::string, std::string> StringUtilContentOf(const CATHashTabKDNHashTableStringValue& iTable) {
  std::map<std::string, std::string> Content;
  int iPosition = 0;
  while (KDNHashTableStringValue* pValue = iTable.Next(iPosition))
    Content[Narrow(pValue->GetKey())] = Narrow(pValue->GetValue());
  return Content;
}

// GetNvSet fills two parallel lists counted from 1, where the name at i belongs to the value at i.
StringUtilSets StringUtilSetsOf(const CATHashTabKDNHashTableNvSetValue& iTable) {
  StringUtilSets Content;
  int iPosition = 0;
  while (KDNHashTableNvSetValue* pSet = iTable.Next(iPosition)) {
    CATListValCATUnicodeString Names, Values;
    EXPECT_EQ(pSet->GetNvSet(&Names, &Values), S_OK);
    // Indexing creates the key at once, so a set without pairs still shows up as a key with an
    // empty map.
    std::map<std::string, std::string>& Pairs = Content[Narrow(pSet->GetKey())];
    for (int i = 1; i <= Names.Size(); i++) Pairs[Narrow(Names[i])] = Narrow(Values[i]);
  }
  return Content;
}

// Values are stored pair by pair, so a key whose set has no pairs adds nothing to the table. The
// function returns void because a failed ASSERT returns from it; the calling test then carries on.
void StringUtilFill(CATHashTabKDNHashTableNvSetValue& ioTable, const StringUtilSets& iSets) {
  for (const auto& Set : iSets)
    for (const auto& Pair : Set.second)
      ASSERT_EQ(KDNHtUtil::SetValue(Set.first.c_str(), Pair.first.c_str(), Pair.second.c_str(), &ioTable), S_OK);
}

// ---- information lists ----

TEST(KDNStringUtilInfoList, ReadingTakesTheBracesAndBlanksAway) {
  // Blanks around the whole text go first, then each "{" at the start and each "}" at the end, and
  // the rest is split at "}{". "{a}b}{c}" becomes "a}b}{c" and gives a}b and c. Blanks inside the
  // braces stay. Both "{}" and the empty text give one empty entry, not an empty list.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"{a}{b}{c}", {"a", "b", "c"}},
      {" {a}{b} ", {"a", "b"}},
      {"a}{b", {"a", "b"}},
      {"{a}", {"a"}},
      {"{}", {""}},
      {"", {""}},
      {"{}{}", {"", ""}},
      {"{{a}}", {"a"}},
      {"{ a }{b c}", {" a ", "b c"}},
      {"{a}b}{c}", {"a}b", "c"}},
      {"{P\xc3\xa4rt.1}{\xe2\x82\xac}", {"P\xc3\xa4rt.1", "\xe2\x82\xac"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CATListValCATUnicodeString List = ListOf({"stale"});
    ASSERT_EQ(KDNStringUtil::ConvertKdnInfoListAttrString(c.first, &List), S_OK);
    EXPECT_EQ(Strings(List), c.second);
  }
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertKdnInfoListAttrString("{a}", nullptr)),
            "AssertionFailedERR_1003 pConvertedList != NULL");
}

TEST(KDNStringUtilInfoList, ReadingWithADuplicateTable) {
  StringUtilStringTable Table;
  CATListValCATUnicodeString List;
  unsigned char bDuplicate = 7;
  // The duplicate is reported but not dropped: the list keeps a, b, a while the table holds a and
  // b once each.
  ASSERT_EQ(KDNStringUtil::ConvertKdnInfoListAttrString("{a}{b}{a}", &List, &Table, &bDuplicate), S_OK);
  EXPECT_EQ(bDuplicate, 1);
  EXPECT_EQ(Strings(List), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(Table.Size(), 2);
  // The flag tells about this call alone and goes back to 0, although the table still holds the
  // earlier entries and grows to 3.
  ASSERT_EQ(KDNStringUtil::ConvertKdnInfoListAttrString("{c}", &List, &Table, &bDuplicate), S_OK);
  EXPECT_EQ(bDuplicate, 0);
  EXPECT_EQ(Table.Size(), 3);
  // The empty text gives one empty entry, which the table cannot take as a key. Without a table
  // the same text is read without an error.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertKdnInfoListAttrString("", &List, &Table, &bDuplicate)),
            "AssertionFailedERR_1003 usSubString != \"\"");
}

TEST(KDNStringUtilInfoList, WrittenListsReadBackAsTheyWere) {
  // Braces inside are kept apart by the leftmost match of "}{": a} and {b are written as
  // "{a}}{{b}", lose the outer braces to become "a}}{{b", and are cut after the second character
  // into a} and {b again. The blanks of " lead" and "trail " survive because they lie within the
  // braces.
  const std::vector<std::vector<std::string>> lists = {
      {"a"},
      {"a", "b", "c"},
      {"", "x", ""},
      {""},
      {"a}", "{b"},                // braces inside, away from the outer ends
      {"x", "}", "{", "y"},
      {"}x{", "mid}", "{mid"},
      {" lead", "trail "},
      {"a|b", "c@@@d", "<&>\"'"},  // separators of other formats
      {"P\xc3\xa4rt", "\xf0\x9f\x98\x80"},
  };
  for (const std::vector<std::string>& Entries : lists) {
    SCOPED_TRACE(kdn_test::Join(ListOf(Entries)));
    CATUnicodeString usText = "stale";
    ASSERT_EQ(KDNStringUtil::ConvertKdnInfoStringList(ListOf(Entries), &usText), S_OK);
    std::string Expected;
    for (const std::string& Entry : Entries) Expected += "{" + Entry + "}";
    EXPECT_EQ(Narrow(usText), Expected);
    CATListValCATUnicodeString Back;
    ASSERT_EQ(KDNStringUtil::ConvertKdnInfoListAttrString(usText, &Back), S_OK);
    EXPECT_EQ(Strings(Back), Entries);
  }
  // The empty list stands outside the round trip: it is written as an empty text, and that text
  // reads back as one empty entry.
  CATUnicodeString usText = "stale";
  ASSERT_EQ(KDNStringUtil::ConvertKdnInfoStringList(CATListValCATUnicodeString(), &usText), S_OK);
  EXPECT_EQ(Narrow(usText), "");
}

// Whether a brace is refused depends on where it stands. "{a" is refused as first entry, because
// "{{a}{b}" would lose both opening braces, but "{b" as second entry is accepted in the test
// above. In the same way "b}" is refused at the end. "}{" is refused in the middle as well, since
// it would split the entry in two.
TEST(KDNStringUtilInfoList, EntriesThatWouldBeReadDifferentlyAreRefused) {
  struct Case {
    std::vector<std::string> entries;
    const char* value;
    const char* separator;
  } const cases[] = {
      {{"a}{b"}, "a}{b", "}{"},
      {{"ok", "x}{y", "ok"}, "x}{y", "}{"},
      {{"{a", "b"}, "{a", "{"},  // the reading takes every "{" from the start
      {{"a", "b}"}, "b}", "}"},  // and every "}" from the end
      {{"{"}, "{", "{"},
      {{"}"}, "}", "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CATUnicodeString usText = "stale";
    const HRESULT hr = KDNStringUtil::ConvertKdnInfoStringList(ListOf(c.entries), &usText);
    EXPECT_EQ(ErrorTextOf(hr), std::string(kStringUtilSeparatorRefused) + " " + c.value + "|" + c.separator);
    CATError* pError = CATError::CATGetLastError(hr);
    // The cast of a null pointer gives null, so a missing error fails this check without a crash;
    // the release below needs its own test.
    EXPECT_NE(dynamic_cast<KDNError*>(pError), nullptr);  // an error for the user, not an internal one
    if (pError) pError->Release();
    // A refusal leaves an empty text, neither the old content nor the entries before the refused
    // one.
    EXPECT_EQ(Narrow(usText), "");
  }
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertKdnInfoStringList(ListOf({"a"}), nullptr)),
            "AssertionFailedERR_1003 pusConvertedString != NULL");
}

// ---- name-value texts ----

TEST(KDNStringUtilTables, NameValueTexts) {
  struct Case {
    const char* text;
    const char* sep1;
    const char* sep2;
    const char* outcome;  // "ok", or the error
    std::map<std::string, std::string> content;  // besides "old", which only a bad call keeps
  } const cases[] = {
      {"a:1;b:2", ";", ":", "ok", {{"a", "1"}, {"b", "2"}}},
      {"a:1;a:3", ";", ":", "ok", {{"a", "3"}}},
      {"a:", ";", ":", "ok", {{"a", ""}}},
      {"a=1|b=x y", "|", "=", "ok", {{"a", "1"}, {"b", "x y"}}},
      {"a:1;b:2;", ";", ":", "AssertionFailedERR_1003 NameAndValue.Size() == 2", {{"a", "1"}, {"b", "2"}}},
      {"a:1;b:2:3", ";", ":", "AssertionFailedERR_1003 NameAndValue.Size() == 2", {{"a", "1"}}},
      {":1", ";", ":", "AssertionFailedERR_1003 usKey != \"\"", {}},
      {"", ";", ":", "AssertionFailedERR_1003 usStringToConvert != \"\"", {{"old", "x"}}},
      {"a:1", "", ":", "AssertionFailedERR_1003 usSeparator1 != \"\"", {{"old", "x"}}},
      {"a:1", ";", "", "AssertionFailedERR_1003 usSeparator2 != \"\"", {{"old", "x"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StringUtilStringTable Table;
    ASSERT_EQ(KDNHtUtil::SetValue("old", "x", &Table), S_OK);
    // The last argument 1 asks for the table to be emptied before the entries are stored.
    const HRESULT hr = KDNStringUtil::ConvertStringToHt(c.text, c.sep1, c.sep2, &Table, 1);
    EXPECT_EQ(SUCCEEDED(hr) ? "ok" : ErrorTextOf(hr), c.outcome);
    EXPECT_EQ(StringUtilContentOf(Table), c.content);
  }
  // Without emptying, the entries read are added.
  StringUtilStringTable Table;
  ASSERT_EQ(KDNHtUtil::SetValue("keep", "1", &Table), S_OK);
  // With 0 the old entries stay unless the text names them: keep goes from 1 to 2 and new is
  // added.
  ASSERT_EQ(KDNStringUtil::ConvertStringToHt("keep:2;new:3", ";", ":", &Table, 0), S_OK);
  EXPECT_EQ(StringUtilContentOf(Table), (std::map<std::string, std::string>{{"keep", "2"}, {"new", "3"}}));
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertStringToHt("a:1", ";", ":", static_cast<CATHashTabKDNHashTableStringValue*>(nullptr), 0)),
            "AssertionFailedERR_1003 pStringValueHashtable != NULL");
}

// ---- name-value-set texts and lists ----

TEST(KDNStringUtilTables, NameValueSetTexts) {
  // The separators go from the outside in: ";" between keys, ":" after the key, "," between pairs
  // and "=" inside a pair. "a:x=1,y=2;b:z=3" is first cut into a:x=1,y=2 and b:z=3, then each of
  // them into key and pairs.
  struct Case {
    const char* text;
    const char* outcome;
    StringUtilSets content;
  } const cases[] = {
      {"a:x=1,y=2;b:z=3", "ok", {{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"z", "3"}}}}},
      {"a:x=1;a:y=2", "ok", {{"a", {{"x", "1"}, {"y", "2"}}}}},
      {"a:x=1,x=2", "ok", {{"a", {{"x", "2"}}}}},
      {"a:x=", "ok", {{"a", {{"x", ""}}}}},
      {"a:", "AssertionFailedERR_1003 SubNameAndValue.Size() == 2", {}},
      {"a:x=1=2", "AssertionFailedERR_1003 SubNameAndValue.Size() == 2", {}},
      {"a:x=1;b", "AssertionFailedERR_1003 NameAndValue.Size() == 2", {{"a", {{"x", "1"}}}}},
      {"a:x=1;:y=2", "AssertionFailedERR_1003 usKey != \"\"", {{"a", {{"x", "1"}}}}},
      {"a:=1", "AssertionFailedERR_1003 usNvKey != \"\"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StringUtilSetTable Table;
    StringUtilFill(Table, {{"old", {{"n", "v"}}}});
    const HRESULT hr = KDNStringUtil::ConvertStringToHt(c.text, ";", ":", ",", "=", &Table, 1);
    EXPECT_EQ(SUCCEEDED(hr) ? "ok" : ErrorTextOf(hr), c.outcome);
    EXPECT_EQ(StringUtilSetsOf(Table), c.content);
  }
  StringUtilSetTable Table;
  StringUtilFill(Table, {{"a", {{"x", "0"}, {"w", "9"}}}});
  // Without emptying, the merge goes down to the single pair: x is replaced within the set of a,
  // while w keeps its 9.
  ASSERT_EQ(KDNStringUtil::ConvertStringToHt("a:x=1", ";", ":", ",", "=", &Table, 0), S_OK);
  EXPECT_EQ(StringUtilSetsOf(Table), (StringUtilSets{{"a", {{"x", "1"}, {"w", "9"}}}}));

  const char* const assertions[] = {"usStringToConvert != \"\"", "usSeparator1 != \"\"", "usSeparator2 != \"\"",
                                    "usSeparator3 != \"\"", "usSeparator4 != \"\"", "pNvSetValueHashtable != NULL"};
  // Row i breaks the argument that assertions[i] names, so the two arrays must stay in the same
  // order. The last row has no empty text; its fault is the null table passed when i is 5.
  const char* args[6][5] = {{"", ";", ":", ",", "="}, {"a:x=1", "", ":", ",", "="}, {"a:x=1", ";", "", ",", "="},
                            {"a:x=1", ";", ":", "", "="}, {"a:x=1", ";", ":", ",", ""}, {"a:x=1", ";", ":", ",", "="}};
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(assertions[i]);
    const HRESULT hr = KDNStringUtil::ConvertStringToHt(args[i][0], args[i][1], args[i][2], args[i][3], args[i][4],
                                                        i == 5 ? nullptr : &Table, 1);
    EXPECT_EQ(ErrorTextOf(hr), std::string("AssertionFailedERR_1003 ") + assertions[i]);
  }
}

TEST(KDNStringUtilTables, NameValueSetLists) {
  StringUtilSetTable Table;
  // The separators differ just in length, so the longest has to be split first. The first entry is
  // cut at five signs into K and the rest, at four into width@@@10 and depth@@@20, and at three
  // into name and value. A pair that ends with its separator, as in L, has an empty value.
  ASSERT_EQ(KDNStringUtil::ConvertStringListToHt(ListOf({"K@@@@@width@@@10@@@@depth@@@20", "L@@@@@a@@@"}), "@@@@@",
                                                 "@@@@", "@@@", &Table, 1),
            S_OK);
  EXPECT_EQ(StringUtilSetsOf(Table), (StringUtilSets{{"K", {{"width", "10"}, {"depth", "20"}}}, {"L", {{"a", ""}}}}));
  // An empty list leaves the table as it is.
  ASSERT_EQ(KDNStringUtil::ConvertStringListToHt(CATListValCATUnicodeString(), "@@@@@", "@@@@", "@@@", &Table, 0), S_OK);
  EXPECT_EQ(StringUtilSetsOf(Table).size(), 2u);
  // Asked to empty the table first, an empty list leaves it empty.
  ASSERT_EQ(KDNStringUtil::ConvertStringListToHt(CATListValCATUnicodeString(), "@@@@@", "@@@@", "@@@", &Table, 1), S_OK);
  EXPECT_TRUE(StringUtilSetsOf(Table).empty());

  // A key separator must occur exactly once in an entry: "K" gives one part and the second row
  // gives three, and both fail the same check.
  const std::pair<const char*, const char*> bad[] = {
      {"K", "AssertionFailedERR_1003 NameAndValue.Size() == 2"},
      {"K@@@@@a@@@1@@@@@b@@@2", "AssertionFailedERR_1003 NameAndValue.Size() == 2"},
      {"K@@@@@a", "AssertionFailedERR_1003 SubNameAndValue.Size() == 2"},
      {"@@@@@a@@@1", "AssertionFailedERR_1003 usKey != \"\""},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertStringListToHt(ListOf({c.first}), "@@@@@", "@@@@", "@@@", &Table, 1)),
              c.second);
  }
  // "K" alone is a bad entry too, so the reported error shows that the arguments are checked
  // before the entries are read.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertStringListToHt(ListOf({"K"}), "@", "@@", "", &Table, 1)),
            "AssertionFailedERR_1003 usSeparator3 != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertStringListToHt(ListOf({"K"}), "@", "@@", "@@@", nullptr, 1)),
            "AssertionFailedERR_1003 pNvSetValueHashtable != NULL");
}

// Tables written and read back with the separators the system uses give the
// same tables, whatever order the table yields its entries in.
TEST(KDNStringUtilTables, WrittenTablesReadBackAsTheyWere) {
  // No row has a value that runs into a separator. "@key" with n@a and v@b is written as
  // "@key@@@@@n@a@@@v@b", where the single signs stay clear of the runs. The empty value in the
  // fourth row is accepted because no further pair follows it in its set.
  const StringUtilSets tables[] = {
      {},
      {{"K", {{"width", "10"}, {"depth", "20"}}}},
      {{"a", {{"x", "1"}}}, {"b", {{"y", "2"}, {"z", "<&>\"'"}}}, {"c d", {{" n ", " v "}}}},
      {{"a", {{"x", ""}}}, {"b", {{"y", "2"}}}},
      {{"P\xc3\xa4rt", {{"\xe2\x82\xac", "\xf0\x9f\x98\x80"}}}},
      {{"@key", {{"n@a", "v@b"}}}},  // single at-signs inside are no separator
      {{"k", {{"n", "{braced}"}, {"m", "a|b"}}}},
  };
  for (const StringUtilSets& Sets : tables) {
    SCOPED_TRACE(Sets.size());
    StringUtilSetTable Table;
    StringUtilFill(Table, Sets);

    CATListValCATUnicodeString List = ListOf({"stale"});
    ASSERT_EQ(KDNStringUtil::ConvertHtToStringList(Table, "@@@@@", "@@@@", "@@@", &List), S_OK);
    // The list gets one entry per key, however many pairs the key has, and the "stale" entry is
    // gone.
    EXPECT_EQ(List.Size(), static_cast<int>(Sets.size()));
    StringUtilSetTable FromList;
    ASSERT_EQ(KDNStringUtil::ConvertStringListToHt(List, "@@@@@", "@@@@", "@@@", &FromList, 1), S_OK);
    EXPECT_EQ(StringUtilSetsOf(FromList), Sets);

    CATUnicodeString usText = "stale";
    ASSERT_EQ(KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", &usText), S_OK);
    // An empty table is written as an empty text, which ConvertStringToHt refuses to read, so the
    // way back is left out for it.
    if (Sets.empty()) {
      EXPECT_EQ(Narrow(usText), "");
      continue;
    }
    StringUtilSetTable FromText;
    ASSERT_EQ(KDNStringUtil::ConvertStringToHt(usText, ";", ":", ",", "=", &FromText, 1), S_OK);
    EXPECT_EQ(StringUtilSetsOf(FromText), Sets);
  }
}

TEST(KDNStringUtilTables, WrittenTextsHaveTheDocumentedForm) {
  StringUtilSetTable Table;
  StringUtilFill(Table, {{"K", {{"w", "1"}}}});
  CATUnicodeString usText;
  ASSERT_EQ(KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", &usText), S_OK);
  EXPECT_EQ(Narrow(usText), "K:w=1");
  CATListValCATUnicodeString List;
  ASSERT_EQ(KDNStringUtil::ConvertHtToStringList(Table, "@@@@@", "@@@@", "@@@", &List), S_OK);
  EXPECT_EQ(Strings(List), (std::vector<std::string>{"K@@@@@w@@@1"}));

  // A key whose set is empty is written as the key and its separator.
  KDNHashTableNvSetValue* pEmpty = new KDNHashTableNvSetValue("E", 100);
  // The entry is inserted directly because StringUtilFill stores pairs and so cannot make a key
  // with an empty set. The test does not delete pEmpty, as the table holds it from here on.
  ASSERT_EQ(KDNHashTableUtil::Insert(pEmpty, &Table, 1, 1), S_OK);
  ASSERT_EQ(KDNStringUtil::ConvertHtToStringList(Table, "@@@@@", "@@@@", "@@@", &List), S_OK);
  EXPECT_EQ(List.Size(), 2);
  // Locate gives a position counted from 1 and 0 when the text is not in the list.
  EXPECT_TRUE(List.Locate("E@@@@@") > 0);
  ASSERT_EQ(KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", &usText), S_OK);
  // The table fixes the order of its entries, so both orders are accepted.
  EXPECT_TRUE(Narrow(usText) == "K:w=1;E:" || Narrow(usText) == "E:;K:w=1") << Narrow(usText);
}

TEST(KDNStringUtilTables, ValuesThatWouldBeReadDifferentlyAreRefused) {
  struct Case {
    // Where two pairs could be refused, the one named depends on which the table yields first, so
    // the row lists both.
    StringUtilSets sets;
    std::vector<std::string> named;  // the key, name or value the error names (one of them)
    const char* separator;
  };
  // The list form, "@@@@@", "@@@@", "@@@".
  const Case listCases[] = {
      {{{"K", {{"n", "1@@@2"}}}}, {"1@@@2"}, "@@@"},
      {{{"K", {{"n@@@m", "1"}}}}, {"n@@@m"}, "@@@"},
      {{{"K", {{"n@", "1"}}}}, {"n@"}, "@@@"},  // "n@" and "@@@" hold "@@@" one place early
      {{{"K", {{"n", "x@@@@@y"}}}}, {"x@@@@@y"}, "@@@"},
      // A value ending in "@" merges with the "@@@@" after it: its pair is named.
      {{{"K", {{"a", "1@"}, {"b", "2@"}}}}, {"a@@@1@", "b@@@2@"}, "@@@@"},
      {{{"K@", {{"n", "1"}}}}, {"K@"}, "@@@@@"},
      // So does an empty value before another pair.
      {{{"K", {{"a", ""}, {"b", ""}}}}, {"a@@@", "b@@@"}, "@@@@"},
  };
  for (const Case& c : listCases) {
    SCOPED_TRACE(c.named.front());
    StringUtilSetTable Table;
    StringUtilFill(Table, c.sets);
    CATListValCATUnicodeString List = ListOf({"stale"});
    const HRESULT hr = KDNStringUtil::ConvertHtToStringList(Table, "@@@@@", "@@@@", "@@@", &List);
    ASSERT_TRUE(FAILED(hr));
    EXPECT_EQ(kdn_test::ErrorKey(hr), kStringUtilSeparatorRefused);
    // The named text may be either of the candidates, so it is looked up among them instead of
    // compared with one.
    EXPECT_NE(std::find(c.named.begin(), c.named.end(), ErrorParameter(hr, 1)), c.named.end()) << ErrorParameter(hr, 1);
    EXPECT_EQ(ErrorParameter(hr, 2), c.separator);
    // Unlike the text form below, the list form gives nothing back after a refusal, not even the
    // entries before it.
    EXPECT_EQ(List.Size(), 0);
  }
  // The text form, ";", ":", ",", "=", beside a harmless entry.
  const Case textCases[] = {
      {{{"K", {{"n", "a=b"}}}}, {"a=b"}, "="},
      {{{"K", {{"n=m", "1"}}}}, {"n=m"}, "="},
      {{{"K", {{"n", "a,b"}}}}, {"a,b"}, ","},
      {{{"K:L", {{"n", "1"}}}}, {"K:L"}, ":"},
      {{{"K", {{"n", "a:b"}}}}, {"a:b"}, ":"},
      {{{"K", {{"n", "a;b"}}}}, {"a;b"}, ";"},
      {{{"K;", {{"n", "1"}}}}, {"K;"}, ";"},
  };
  for (const Case& c : textCases) {
    SCOPED_TRACE(c.named.front());
    StringUtilSetTable Table;
    StringUtilFill(Table, c.sets);
    // The second entry has no separator in it, so the error must name the text from the row
    // whichever entry the table yields first.
    StringUtilFill(Table, {{"other", {{"o", "1"}}}});
    CATUnicodeString usText = "stale";
    const HRESULT hr = KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", &usText);
    EXPECT_EQ(ErrorTextOf(hr), std::string(kStringUtilSeparatorRefused) + " " + c.named.front() + "|" + c.separator);
    // What was written before the refused entry stays: the harmless entry
    // when the table yields it first.
    EXPECT_TRUE(Narrow(usText) == "" || Narrow(usText) == "other:o=1") << Narrow(usText);
  }

  {
    // The text form writes entry by entry: the entry the table yields first
    // stays written when the one after it is refused.
    StringUtilSetTable Table;
    StringUtilFill(Table, {{"A", {{"n", "1"}}}, {"B", {{"n", "2"}}}});
    // The order is asked from the table, since it is not known beforehand. iPosition carries over,
    // so the second call to Next goes on to the other entry.
    int iPosition = 0;
    const std::string First = Narrow(Table.Next(iPosition)->GetKey());
    const std::string Second = Narrow(Table.Next(iPosition)->GetKey());
    // The value is spoiled under a key that already exists, after the order was read; the check
    // below relies on that order staying the same.
    ASSERT_EQ(KDNHtUtil::SetValue(Second.c_str(), "n", "x;y", &Table), S_OK);
    CATUnicodeString usText = "stale";
    const HRESULT hr = KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", &usText);
    EXPECT_EQ(ErrorTextOf(hr), std::string(kStringUtilSeparatorRefused) + " x;y|;");
    // Just the first entry is left, without a ";" after it, as the separator belongs to an entry
    // that was not written.
    EXPECT_EQ(Narrow(usText), First + ":n=" + (First == "A" ? "1" : "2"));
  }

  StringUtilSetTable Table;
  CATUnicodeString usText;
  CATListValCATUnicodeString List;
  // The table is empty here, so these errors come from the argument checks and not from writing an
  // entry.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "", &usText)),
            "AssertionFailedERR_1003 usSeparator4 != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertHtToString(Table, ";", ":", ",", "=", nullptr)),
            "AssertionFailedERR_1003 pusString != NULL");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertHtToStringList(Table, "", "@@@@", "@@@", &List)),
            "AssertionFailedERR_1003 usSeparator1 != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertHtToStringList(Table, "@@@@@", "@@@@", "@@@", nullptr)),
            "AssertionFailedERR_1003 pStringList != NULL");
}

}  // namespace
