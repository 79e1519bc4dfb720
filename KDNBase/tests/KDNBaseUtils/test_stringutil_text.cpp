// String utilities: booleans, cutting texts, setting entries, part-number
// characters, multi-line comparison, instance names, message renderings of
// lists and the small helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Join;
using kdn_test::ListOf;
using kdn_test::Narrow;
using kdn_test::Strings;

namespace {

// A failed parse has to leave the caller's value as it was, so callers can preset a default. The
// table also shows that the match is on the whole text: no trimming, no mixed case such as "tRUE",
// and no number other than "0" and "1".
TEST(KDNStringUtilText, BooleansAcceptExactlyEightForms) {
  struct Case {
    const char* text;
    int expected;  // 1 true, 0 false, -1 no boolean
  } const cases[] = {
      {"true", 1},   {"True", 1},   {"TRUE", 1},  {"1", 1},      {"false", 0},  {"False", 0},
      {"FALSE", 0},  {"0", 0},      {"tRUE", -1}, {"fALSE", -1}, {" true", -1}, {"true ", -1},
      {"yes", -1},   {"no", -1},    {"", -1},     {"01", -1},    {"2", -1},     {"-1", -1},
      {"T", -1},     {"on", -1},    {"true\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    // Three start values are needed to prove that a failure writes nothing: a stray 0 would go
    // unnoticed from a start of 0, and a stray 1 from a start of 1. The 7 also shows that a
    // success stores exactly 0 or 1.
    for (CATBoolean bStart : {CATBoolean(0), CATBoolean(1), CATBoolean(7)}) {
      CATBoolean bValue = bStart;
      const HRESULT hr = KDNStringUtil::ToBoolean(c.text, &bValue, 1);
      if (c.expected < 0) {
        EXPECT_EQ(ErrorTextOf(hr, "plain failure"), "plain failure");
        EXPECT_EQ(bValue, bStart);  // left alone
      } else {
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(bValue, c.expected);
      }
    }
    // The two predicates are not opposites. For "yes" or an empty text both must give 0, so a
    // caller can't replace IsFalse by a negated IsTrue.
    EXPECT_EQ(KDNStringUtil::IsTrue(c.text), c.expected == 1 ? 1 : 0);
    EXPECT_EQ(KDNStringUtil::IsFalse(c.text), c.expected == 0 ? 1 : 0);
  }
  // The text is a valid boolean here, which leaves the null pointer as the one reason to fail.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ToBoolean("true", nullptr, 0)), "AssertionFailedERR_1003 pbValue != NULL");
}

// Callers rely on the line that names a text that is no boolean.
TEST_F(KDNTraceTest, StringUtilToBooleanTracesTextsThatAreNoBoolean) {
  CATBoolean bValue = 0;
  StartTracing("ON");
  EXPECT_TRUE(FAILED(KDNStringUtil::ToBoolean("yes", &bValue, 1)));
  // The output is kept in a variable because two checks read it. The later check that the phrase
  // is absent can hold only if Output hands out just what came since the previous call.
  const std::string Traced = Output();
  EXPECT_NE(Traced.find("KDNStringUtil::ToBoolean:"), std::string::npos) << Traced;
  EXPECT_NE(Traced.find(" -> 'yes' is not a valid boolean value !\n"), std::string::npos) << Traced;
  // With 0 as the last argument the failure is still returned, but the line about the text must
  // not appear.
  EXPECT_TRUE(FAILED(KDNStringUtil::ToBoolean("no", &bValue, 0)));
  EXPECT_EQ(Output().find("not a valid boolean"), std::string::npos);
  // The last argument is 1 again, as in the first call, yet the line must stay away under "ON2".
  // It takes both the "ON" setting and the flag to get it.
  StartTracing("ON2");
  EXPECT_TRUE(FAILED(KDNStringUtil::ToBoolean("yes", &bValue, 1)));
  EXPECT_EQ(Output().find("not a valid boolean"), std::string::npos);
}

// The separator stays at the head of the second part, so the two parts joined give the source
// again: "a<d>b<d>c" cut backward is "a<d>b" and "<d>c". If the separator isn't found, the whole
// source is the first part, the second is empty, and the call still succeeds.
TEST(KDNStringUtilText, SplitStringCutsAtTheFirstOrLastOccurrence) {
  struct Case {
    const char* source;
    const char* sub;
    CATUnicodeString::CATSearchMode mode;
    const char* one;
    const char* two;
  } const cases[] = {
      {"x<dialogs>y", "<dialogs>", CATUnicodeString::CATSearchModeForward, "x", "<dialogs>y"},
      {"x<dialogs>y", "#", CATUnicodeString::CATSearchModeForward, "x<dialogs>y", ""},
      {"a<d>b<d>c", "<d>", CATUnicodeString::CATSearchModeForward, "a", "<d>b<d>c"},
      {"a<d>b<d>c", "<d>", CATUnicodeString::CATSearchModeBackward, "a<d>b", "<d>c"},
      {"<d>", "<d>", CATUnicodeString::CATSearchModeBackward, "", "<d>"},
      {"ab", "abc", CATUnicodeString::CATSearchModeForward, "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Both outputs start with old text, so a case that expects an empty part fails if the call
    // merely skips that output.
    CATUnicodeString usOne = "stale", usTwo = "stale";
    ASSERT_EQ(KDNStringUtil::SplitString(c.source, c.sub, &usOne, &usTwo, c.mode), S_OK);
    EXPECT_EQ(Narrow(usOne), c.one);
    EXPECT_EQ(Narrow(usTwo), c.two);
  }
  // An output may be the source itself.
  CATUnicodeString usText = "head<dialogs>tail", usRest;
  // The rest has to be cut from the full text even though the first output overwrites that text.
  // Storing "head" before the second part is taken could lose "<dialogs>tail".
  ASSERT_EQ(KDNStringUtil::SplitString(usText, "<dialogs>", &usText, &usRest, CATUnicodeString::CATSearchModeBackward),
            S_OK);
  EXPECT_EQ(Narrow(usText), "head");
  EXPECT_EQ(Narrow(usRest), "<dialogs>tail");

  CATUnicodeString usOne, usTwo;
  const auto Forward = CATUnicodeString::CATSearchModeForward;
  // Each of these calls breaks a single precondition, so the reported condition is certain to be
  // the one under test. A separator that doesn't occur, like "x" in "a", is no error by itself.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::SplitString("", "x", &usOne, &usTwo, Forward)),
            "AssertionFailedERR_1003 usSource != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::SplitString("a", "", &usOne, &usTwo, Forward)),
            "AssertionFailedERR_1003 usSubString != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::SplitString("a", "x", nullptr, &usTwo, Forward)),
            "AssertionFailedERR_1003 pusPartOne != NULL");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::SplitString("a", "x", &usOne, nullptr, Forward)),
            "AssertionFailedERR_1003 pusPartTwo != NULL");
}

// Empty pieces count: "=b" gives an empty name and the value "b". "a=b=c" has three pieces and
// "ab" only one, and both fail the same size check, so a value can't contain the separator.
TEST(KDNStringUtilText, StringToNameValueNeedsExactlyTwoPieces) {
  struct Case {
    const char* text;
    const char* separator;
    const char* outcome;  // "name|value", or the error
  } const cases[] = {
      {"a=b", "=", "a|b"},
      {"=b", "=", "|b"},
      {"a=", "=", "a|"},
      {"key::value", "::", "key|value"},
      {"a=b=c", "=", "AssertionFailedERR_1003 AttrNameAndValue.Size() == 2"},
      {"ab", "=", "AssertionFailedERR_1003 AttrNameAndValue.Size() == 2"},
      {"", "=", "AssertionFailedERR_1003 usStringToConvert != \"\""},
      {"a=b", "", "AssertionFailedERR_1003 usSeparator != \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // These start values are recognisable in the failure branch, where "n0|v0" proves that neither
    // output was touched, not even when the text had been split already.
    CATUnicodeString usName = "n0", usValue = "v0";
    const HRESULT hr = KDNStringUtil::StringToNameValue(c.text, &usName, &usValue, c.separator);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(Narrow(usName) + "|" + Narrow(usValue), c.outcome);
    } else {
      EXPECT_EQ(ErrorTextOf(hr), c.outcome);
      EXPECT_EQ(Narrow(usName) + "|" + Narrow(usValue), "n0|v0");  // outputs only set on success
    }
  }
  CATUnicodeString usName;
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::StringToNameValue("a=b", nullptr, &usName, "=")),
            "AssertionFailedERR_1003 pusName != NULL");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::StringToNameValue("a=b", &usName, nullptr, "=")),
            "AssertionFailedERR_1003 pusValue != NULL");
}

// The bar separates entries, and an empty piece is an entry too: "a||b" contains the empty entry,
// "a|b" doesn't, and an empty setting counts as one empty entry. Case and blanks matter, so " a|b"
// doesn't contain "a".
TEST(KDNStringUtilText, ContainsEntryComparesWholeEntries) {
  struct Case {
    const char* setting;
    const char* entry;
    bool contained;
  } const cases[] = {
      {"CATPart|CATProduct", "CATPart", true},   {"CATPart|CATProduct", "CATProduct", true},
      {"CATPart|CATProduct", "Part", false},     {"CATPart|CATProduct", "catpart", false},
      {"CATPart|CATProduct", "CATPart|", false}, {"a||b", "", true},
      {"a|b", "", false},                        {"", "", true},
      {"", "a", false},                          {" a|b", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " / " + c.entry);
    EXPECT_EQ(KDNStringUtil::ContainsEntry(c.setting, c.entry), c.contained ? 1 : 0);
  }
}

TEST(KDNStringUtilText, PartNumberCharacters) {
  const std::string allowed = " #$%&'()+,-.0123456789;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{}~";
  // The loop below treats every ASCII character missing from this string as invalid, so a slip in
  // the literal would shift both halves of the test. With 85 characters allowed, 43 remain to be
  // rejected.
  ASSERT_EQ(allowed.size(), 85u);
  CATBoolean bInvalid = 7;
  ASSERT_EQ(KDNStringUtil::CheckForInvalidCharacters(allowed.c_str(), &bInvalid), S_OK);
  EXPECT_EQ(bInvalid, 0);
  // Every other ASCII character is invalid, alone and inside a valid text.
  for (int c = 0; c < 128; c++) {
    if (allowed.find(static_cast<char>(c)) != std::string::npos) continue;
    SCOPED_TRACE(c);
    const char16_t Unit = static_cast<char16_t>(c);
    // The texts are built as UTF-16 strings with an explicit length because the loop starts at
    // character 0, which would end a C string. "AB", the null character and "12" thus arrive as
    // five units, and the check must look at all of them.
    for (const std::u16string& Text : {std::u16string(1, Unit), u"AB" + std::u16string(1, Unit) + u"12"}) {
      bInvalid = 7;
      ASSERT_EQ(KDNStringUtil::CheckForInvalidCharacters(CATUnicodeString(std::u16string_view(Text)), &bInvalid),
                S_OK);
      EXPECT_EQ(bInvalid, 1);
    }
  }
  // Letters outside ASCII are invalid as well, whether they take two, three or four bytes in
  // UTF-8. The empty text has no character that could be invalid and passes.
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"AB-1 (x)", 0}, {"A/B", 1}, {"a!", 1}, {"P\xc3\xa4rt", 1}, {"tab\there", 1}, {"\xe2\x82\xac", 1},
      {"\xf0\x9f\x98\x80", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    bInvalid = 7;
    ASSERT_EQ(KDNStringUtil::CheckForInvalidCharacters(c.first, &bInvalid), S_OK);
    EXPECT_EQ(bInvalid, c.second);
  }
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::CheckForInvalidCharacters("a", nullptr)),
            "AssertionFailedERR_1003 pbContainsInvalidCharacters != NULL");

  CATListValCATUnicodeString Unsupported = ListOf({"stale"});
  // The old content of the output must vanish, and the rejected numbers keep their input order.
  // The empty number isn't reported, in line with the single-text check above.
  ASSERT_EQ(KDNStringUtil::CheckForEligiblePartNumbers(ListOf({"P-1", "P/2", "", "P:3", "P 4", "P*5"}), &Unsupported),
            S_OK);
  EXPECT_EQ(Join(Unsupported), "P/2|P:3|P*5");
  // The output may be the list checked.
  CATListValCATUnicodeString Numbers = ListOf({"ok", "n?", "fine"});
  // Emptying the output before reading the input would lose the numbers here, and the result would
  // be empty instead of "n?".
  ASSERT_EQ(KDNStringUtil::CheckForEligiblePartNumbers(Numbers, &Numbers), S_OK);
  EXPECT_EQ(Join(Numbers), "n?");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::CheckForEligiblePartNumbers(Numbers, nullptr)),
            "AssertionFailedERR_1003 pListOfUnsupportedPartNumbers != NULL");
}

// Carriage returns are ignored wherever they stand, not just before a line feed: "a\rb" equals
// "ab", and "x\r\n" and "x\n\r" both come down to "x\n". Line feeds do count, so an extra blank
// line makes the texts differ.
TEST(KDNStringUtilText, MultiLineTextsCompareWithoutCarriageReturns) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } const cases[] = {
      {"a\r\nb", "a\nb", true}, {"a\nb", "ab", false},   {"\r\r", "", true},       {"a\rb", "ab", true},
      {"a\nb", "a\n\nb", false}, {"A", "a", false},      {"", "", true},           {"x\r\n", "x\n\r", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    CATBoolean bEqual = 7;
    ASSERT_EQ(KDNStringUtil::CompareMultiLineStrings(c.a, c.b, &bEqual), S_OK);
    EXPECT_EQ(bEqual, c.equal ? 1 : 0);
    // Swapping the operands must not change the answer.
    ASSERT_EQ(KDNStringUtil::CompareMultiLineStrings(c.b, c.a, &bEqual), S_OK);
    EXPECT_EQ(bEqual, c.equal ? 1 : 0);
  }
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::CompareMultiLineStrings("a", "a", nullptr)),
            "AssertionFailedERR_1003 pbEqual != NULL");
}

// Only the first slash cuts, so "P1/Part.1/x" keeps its second one. A text without a slash is
// returned whole, and "P1/" gives an empty name rather than an error.
TEST(KDNStringUtilText, InstanceNamesFollowTheFirstSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"P1/Part.1/x", "Part.1/x"}, {"Part.1", "Part.1"}, {"P1/", ""}, {"/Part.1", "Part.1"}, {"", ""},
      {"P\xc3\xa4/\xe2\x82\xac.1", "\xe2\x82\xac.1"},
  };
  CATListValCATUnicodeString Infos;
  std::vector<std::string> Expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CATUnicodeString usName = "stale";
    ASSERT_EQ(KDNStringUtil::GetInstanceNameFromInstanceInfoString(c.first, &usName), S_OK);
    EXPECT_EQ(Narrow(usName), c.second);
    // The same pairs feed the list function further down, so both functions are held to the same
    // results. Empty names keep their place in the list, which keeps the names aligned with their
    // infos.
    Infos.Append(c.first);
    Expected.push_back(c.second);
  }
  CATListValCATUnicodeString Names = ListOf({"stale"});
  ASSERT_EQ(KDNStringUtil::GetInstanceNamesFromInstanceInfos(Infos, &Names), S_OK);
  EXPECT_EQ(Strings(Names), Expected);
  ASSERT_EQ(KDNStringUtil::GetInstanceNamesFromInstanceInfos(Infos, &Infos), S_OK);  // in place
  EXPECT_EQ(Strings(Infos), Expected);
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::GetInstanceNamesFromInstanceInfos(Infos, nullptr)),
            "AssertionFailedERR_1003 pInstanceNameList != NULL");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::GetInstanceNameFromInstanceInfoString("a/b", nullptr)),
            "AssertionFailedERR_1003 pusInstanceName != NULL");
}

// With a limit of 2, four entries show three and then the dots. Three entries also get the dots,
// although all of them are shown, because the list is longer than the limit. In the message form
// the comma follows an entry whenever the list goes on, even if the next entry isn't shown.
TEST(KDNStringUtilText, ListsRenderedForMessagesStopAfterOneMoreThanTheLimit) {
  struct Case {
    std::vector<std::string> entries;
    int max;
    const char* lines;     // ConvertListToString with the limit
    const char* message;   // StringListToString, appended to "> "
  } const cases[] = {
      {{"a", "b", "c", "d"}, 2, "a\nb\nc\n...", "> a, \nb, \nc, \n...\n"},
      {{"a", "b", "c"}, 2, "a\nb\nc...", "> a, \nb, \nc\n...\n"},
      {{"a", "b", "c"}, 1, "a\nb\n...", "> a, \nb, \n...\n"},
      {{"a", "b", "c"}, 3, "a\nb\nc", "> a, \nb, \nc\n"},
      {{"only"}, 5, "only", "> only\n"},
      {{"", ""}, 1, "\n...", "> , \n\n...\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const CATListValCATUnicodeString List = ListOf(c.entries);
    CATUnicodeString usLines = "stale";
    ASSERT_EQ(KDNStringUtil::ConvertListToString(List, c.max, &usLines), S_OK);
    EXPECT_EQ(Narrow(usLines), c.lines);
    // StringListToString adds to the text it is given, hence the "> " prefix in the expected
    // texts, while ConvertListToString must replace the old content of its output.
    CATUnicodeString usMessage = "> ";
    KDNStringUtil::StringListToString(List, &usMessage, c.max);
    EXPECT_EQ(Narrow(usMessage), c.message);
  }
  // Without a limit every entry is rendered; a null text is left alone.
  CATUnicodeString usMessage;
  // Zero means no limit for this function, whereas ConvertListToString refuses it as a failed
  // precondition.
  KDNStringUtil::StringListToString(ListOf({"a", "b", "c"}), &usMessage, 0);
  EXPECT_EQ(Narrow(usMessage), "a, \nb, \nc\n");
  KDNStringUtil::StringListToString(ListOf({"a"}), nullptr, 0);

  CATUnicodeString usLines;
  // An empty list is an error here, not an empty text, so callers have to test the size first.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertListToString(CATListValCATUnicodeString(), 2, &usLines)),
            "AssertionFailedERR_1003 StringList.Size() > 0");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertListToString(ListOf({"a"}), 0, &usLines)),
            "AssertionFailedERR_1003 MaxSize > 0");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertListToString(ListOf({"a"}), 2, nullptr)),
            "AssertionFailedERR_1003 pusString != NULL");
}

TEST(KDNStringUtilText, SmallHelpers) {
  int iMax = -1;
  // The last entry has three characters but six bytes in UTF-8. The expected 4 comes from "abcd"
  // and shows that bytes are not what is counted.
  ASSERT_EQ(KDNStringUtil::GetMaximunStringLength(ListOf({"ab", "", "abcd", "\xc3\xa4\xc3\xa4\xc3\xa4"}), &iMax), S_OK);
  EXPECT_EQ(iMax, 4);
  // The variable still holds 4 from the call before, so the 0 proves that an empty list resets the
  // output.
  ASSERT_EQ(KDNStringUtil::GetMaximunStringLength(CATListValCATUnicodeString(), &iMax), S_OK);
  EXPECT_EQ(iMax, 0);
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::GetMaximunStringLength(ListOf({"a"}), nullptr)),
            "AssertionFailedERR_1003 pMaxLength != NULL");

  CATUnicodeString usText = "ab";
  ASSERT_EQ(KDNStringUtil::AppendToString("c", &usText), S_OK);
  // Source and target are the same object, so the text must be doubled once, from "abc" to
  // "abcabc", without reading what has just been appended.
  ASSERT_EQ(KDNStringUtil::AppendToString(usText, &usText), S_OK);  // itself
  EXPECT_EQ(Narrow(usText), "abcabc");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::AppendToString("c", nullptr)), "AssertionFailedERR_1003 pusString != NULL");

  CATListValCATUnicodeString Set = ListOf({"a", "b"});
  KDNStringUtil::SetAdd("b", &Set);
  KDNStringUtil::SetAdd("B", &Set);
  KDNStringUtil::SetAdd("", &Set);
  KDNStringUtil::SetAdd("", &Set);
  // The argument comes out of the list being changed. Its value is already present, so nothing may
  // be added.
  KDNStringUtil::SetAdd(Set[1], &Set);
  KDNStringUtil::SetAdd("x", nullptr);
  // The bar at the end stands before the empty entry, which was added once although it was passed
  // twice. "B" is there because entries differ by case.
  EXPECT_EQ(Join(Set), "a|b|B|");

  // The accented capital must be lowered too, so plain ASCII conversion isn't enough. The lowered
  // text is returned, and the argument keeps its capitals.
  const CATUnicodeString usMixed = "Ab\xc3\x84Z-1";
  EXPECT_EQ(Narrow(KDNStringUtil::ToLower(usMixed)), "ab\xc3\xa4z-1");
  EXPECT_EQ(Narrow(usMixed), "Ab\xc3\x84Z-1");
}

}  // namespace
