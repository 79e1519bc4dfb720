// The confirmation texts and the rendering of name lists in messages and
// prompts.

#include <gtest/gtest.h>

#include "KDNMessageUtil.h"
#include "KDNMsgaTestSupport.h"
#include "KDNStringUtil.h"

namespace {

// Numbers start at 1, and a count of 0 gives an empty list. The default prefix has to stay "N",
// since Rendered spells that letter out.
CATListValCATUnicodeString Names(int iCount, const char* iPrefix = "N") {
  CATListValCATUnicodeString List;
  for (int i = 1; i <= iCount; i++) List.Append(CATUnicodeString((std::string(iPrefix) + std::to_string(i)).c_str()));
  return List;
}

// The rendering expected for the first iShown of iGiven names N1, N2, ...:
// ", " and a line break after each entry but the list's last, then "..."
// when entries were left out or the limit was passed.
std::string Rendered(int iShown, int iGiven, bool iCut) {
  // The comma depends on iGiven and not on iShown, so the last entry shown of a shortened list
  // keeps its comma: Rendered(1, 2, true) is "N1, \n...\n". With iShown equal to iGiven the last
  // entry ends in a plain line break.
  std::string Text;
  for (int i = 1; i <= iShown; i++) Text += "N" + std::to_string(i) + (i < iGiven ? ", \n" : "\n");
  if (iCut) Text += "...\n";
  return Text;
}
// The form for a list within the limit: all entries, no "...".
std::string Rendered(int iShown) { return Rendered(iShown, iShown, false); }

}  // namespace

class MsgaPromptsTest : public KDNMsgaTest {};

// The limit is exceeded by one entry before the text is cut. With limit 1, the list a, b, c gives
// a and b, then "...". With limit 2 all three entries appear and "..." still follows, although
// nothing was left out. A limit of 0 or below means no limit.
TEST_F(MsgaPromptsTest, StringListToStringCutsAfterTheEntryPastTheLimit) {
  CATListValCATUnicodeString Abc;
  Abc.Append("a");
  Abc.Append("b");
  Abc.Append("c");
  struct Case {
    CATListValCATUnicodeString list;
    int limit;
    std::string text;
  } Cases[] = {
      {Abc, 1, "a, \nb, \n...\n"},
      {Abc, 0, "a, \nb, \nc\n"},
      {Abc, -3, "a, \nb, \nc\n"},
      {Abc, 3, "a, \nb, \nc\n"},
      {Abc, 2, "a, \nb, \nc\n...\n"},  // exactly limit + 1 entries: still cut
      {Names(20), 20, Rendered(20)},
      {Names(21), 20, Rendered(21, 21, true)},
      {Names(30), 20, Rendered(21, 30, true)},
      {CATListValCATUnicodeString(), 20, ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.list.Size() << "/" << c.limit);
    CATUnicodeString usText("before|");
    KDNStringUtil::StringListToString(c.list, &usText, c.limit);
    EXPECT_EQ("before|" + c.text, KDNMsgaText(usText));  // appended, not replaced
  }
  KDNStringUtil::StringListToString(Abc, nullptr, 0);  // nothing happens
}

TEST_F(MsgaPromptsTest, UpdateConfirmationListsTheNewObjectsAndTheAutonameRule) {
  // The expected texts are put together from the catalogue's own wording, so a reworded catalogue
  // does not break the test. An empty string would make the comparisons below worthless, hence the
  // two ASSERTs before the cases.
  const std::string Created = KDNMsgaCatalogText("KDNUserMessages", "PdmObjsWillBeCreated");
  const std::string Rule = KDNMsgaCatalogText("KDNUserMessages", "UsedAutonameRule");
  ASSERT_NE("", Created);
  ASSERT_NE("", Rule);
  // The 25 names show the limit this message uses: 21 entries and "..." correspond to a limit of
  // 20 in StringListToString. The rule is added only when it is not empty and there is at least
  // one name.
  struct Case {
    int names;
    const char* rule;
    std::string text;
  } Cases[] = {
      {2, "", "\n\n" + Created + "\n\n" + Rendered(2) + "\n"},
      {2, "PN-{0000}", "\n\n" + Created + "\n\n" + Rendered(2) + "\n" + "\n\n" + Rule + " PN-{0000}"},
      {25, "", "\n\n" + Created + "\n\n" + Rendered(21, 25, true) + "\n"},
      {0, "PN-{0000}", ""},  // nothing to create: no text, no rule either
      {0, "", ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.names << "/" << c.rule);
    // The old text is replaced here, whereas StringListToString appends to it. With no names the
    // output ends up empty and does not keep "old".
    CATUnicodeString usText("old");
    EXPECT_EQ(S_OK, KDNMessageUtil::BuildConfirmPdmUpdateMsg(Names(c.names), c.rule, &usText));
    EXPECT_EQ(c.text, KDNMsgaText(usText));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pusUpdateMsgString != NULL",
            ErrorOf(KDNMessageUtil::BuildConfirmPdmUpdateMsg(Names(1), "", nullptr)));
}

// The lock switch decides first: with both switches set the question is the one for the lock, and
// the version question appears only when the lock switch is off.
TEST_F(MsgaPromptsTest, AuthoringToolQuestionFollowsTheSwitchesLockFirst) {
  // The order matters, because the catalogue text takes its parameters by position: first the
  // check text, then the names, here "N1, \nN2\n".
  const std::vector<std::string> Parameters = {"Check before update.", Rendered(2)};
  const std::string Title = KDNMsgaCatalogText("KDNUserPrompts", "AuthoringToolVersionCheckVersionTitle");
  ASSERT_NE("", Title);
  struct Case {
    CATBoolean version;
    CATBoolean lock;
    const char* key;
  } Cases[] = {
      {FALSE, FALSE, "AuthoringToolVersionCheck"},
      {TRUE, FALSE, "AuthoringToolVersionCheckVersion"},
      {FALSE, TRUE, "AuthoringToolVersionCheckLock"},
      {TRUE, TRUE, "AuthoringToolVersionCheckLock"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.key);
    const std::string Question = KDNMsgaCatalogText("KDNUserPrompts", c.key, Parameters);
    ASSERT_NE("", Question);
    EXPECT_NE(std::string::npos, Question.find("N2"));  // both parameters reach the text
    EXPECT_NE(std::string::npos, Question.find("Check before update."));
    CATUnicodeString usTitle, usQuestion;
    // The title is the same in all four cases, only the question changes with the switches.
    EXPECT_EQ(S_OK, KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(Names(2), "Check before update.", c.version,
                                                                      c.lock, &usTitle, &usQuestion));
    EXPECT_EQ(Title, KDNMsgaText(usTitle));
    EXPECT_EQ(Question, KDNMsgaText(usQuestion));
  }
}

// The title pointer is checked before the question pointer, so with both null the error names the
// title. Both checks come before any writing, which is why "t" and "q" survive when the other
// output is missing.
TEST_F(MsgaPromptsTest, AuthoringToolQuestionNeedsBothOutputsTitleFirst) {
  CATUnicodeString usTitle("t"), usQuestion("q");
  EXPECT_EQ("AssertionFailedERR_1003 pusPromptTitle != NULL",
            ErrorOf(KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(Names(1), "", TRUE, TRUE, nullptr, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pusCheckString != NULL",
            ErrorOf(KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(Names(1), "", TRUE, TRUE, &usTitle, nullptr)));
  EXPECT_EQ("t", KDNMsgaText(usTitle));  // nothing written on failure
  EXPECT_EQ("AssertionFailedERR_1003 pusPromptTitle != NULL",
            ErrorOf(KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(Names(1), "", TRUE, TRUE, nullptr, &usQuestion)));
  EXPECT_EQ("q", KDNMsgaText(usQuestion));
}
