// The post-processing update information: the custom widget definitions the
// PDM server sends for the update-parameters dialog, read into the dialog's
// three tables.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Join;
using kdn_test::Narrow;

namespace {

typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringListValue, KDNHashTableStringListValue>
    PostProcListTable;
typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> PostProcButtonTable;

// "name=v1|v2;name=..." of a list table, by name.
std::string PostProcListsOf(const CATHashTabKDNHashTableStringListValue& iTable) {
  // The sorted map makes the result independent of the order in which the hash table yields its
  // entries, so the cases can compare plain texts. PostProcButtonsOf does the same.
  std::map<std::string, std::string> Lists;
  int iPosition = 0;
  while (KDNHashTableStringListValue* pValue = iTable.Next(iPosition))
    Lists[Narrow(pValue->GetKey())] = Join(pValue->GetValues());
  std::string Text;
  for (const auto& List : Lists) Text += (Text.empty() ? "" : ";") + List.first + "=" + List.second;
  return Text;
}

std::string PostProcButtonsOf(const CATHashTabKDNHashTableStringValue& iTable) {
  std::map<std::string, std::string> Buttons;
  int iPosition = 0;
  while (KDNHashTableStringValue* pValue = iTable.Next(iPosition))
    Buttons[Narrow(pValue->GetKey())] = Narrow(pValue->GetValue());
  std::string Text;
  for (const auto& Button : Buttons) Text += (Text.empty() ? "" : ";") + Button.first + "=" + Button.second;
  return Text;
}

TEST(KDNStringUtilPostProc, DefinitionsAreReadIntoTheTables) {
  // The longest run of bars is split first, since the shorter ones occur inside it: "|||||" parts
  // lists from buttons, "||||" list from list, "|||" name from entries, "||" entry from entry and
  // "|" the shown value from the internal one. So "Mode|||Fast|F||Exact|E" stores Fast, Exact for
  // display and F, E as internal values, both under Mode.
  struct Case {
    const char* text;
    const char* outcome;   // "ok" or the error
    const char* display;   // the tables afterwards
    const char* internal;
    const char* buttons;
  } const cases[] = {
      {"Mode|||Fast|F||Exact|E||||Level|||Low|1||High|2|||||Notify=true|Lock=false", "ok",
       "Level=Low|High;Mode=Fast|Exact", "Level=1|2;Mode=F|E", "Lock=false;Notify=true"},
      {"Mode|||Fast|F", "ok", "Mode=Fast", "Mode=F", ""},
      {"|||||Notify=true", "ok", "", "", "Notify=true"},
      {"||||Mode|||Fast|F", "ok", "Mode=Fast", "Mode=F", ""},
      {"Mode|||Fast|F||||", "ok", "Mode=Fast", "Mode=F", ""},
      {"Mode|||A|1||||Mode|||B|2", "ok", "Mode=B", "Mode=2", ""},  // a later list replaces an earlier one
      {"Mode|||Fast|F|||||Notify=true|||||x", "ok", "Mode=Fast", "Mode=F", "Notify=true"},
      // Bad buttons are skipped, empty ones too.
      {"|||||Notify|a=b=c|Lock=false||Keep=", "ok", "", "", "Keep=;Lock=false"},
      {"|||||Notify=true|Notify=false", "ok", "", "", "Notify=false"},
      // A bad drop-down list fails the call; the lists before it stay.
      {"Mode|||Fast", "AssertionFailedERR_1003 StringsLevel3.Size() == 2", "", "", ""},
      {"Mode", "AssertionFailedERR_1003 StringsLevel1.Size() == 2", "", "", ""},
      {"Mode|||", "AssertionFailedERR_1003 StringsLevel3.Size() == 2", "", "", ""},
      {"|||Fast|F", "AssertionFailedERR_1003 usKey != \"\"", "", "", ""},
      {"A|||x|1||||B|||y||||C|||z|3", "AssertionFailedERR_1003 StringsLevel3.Size() == 2", "A=x", "A=1", ""},
      {"Mode|||Fast||||||Notify=true", "AssertionFailedERR_1003 StringsLevel3.Size() == 2", "", "", ""},
      // A button that cannot be stored fails it.
      {"|||||=true", "AssertionFailedERR_1003 usKey != \"\"", "", "", ""},
      {"", "AssertionFailedERR_1003 usStringToConvert != \"\"", "Old=o", "Old=o", "Old=o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PostProcListTable Display, Internal;
    PostProcButtonTable Buttons;
    CATListValCATUnicodeString Old;
    Old.Append("o");
    // The old entries show whether the tables were emptied. They survive just in the row with the
    // empty text, whose check comes before the emptying; the rows that fail later have already
    // lost them.
    ASSERT_EQ(KDNHtUtil::SetValue("Old", Old, &Display), S_OK);
    ASSERT_EQ(KDNHtUtil::SetValue("Old", Old, &Internal), S_OK);
    ASSERT_EQ(KDNHtUtil::SetValue("Old", "o", &Buttons), S_OK);
    const HRESULT hr = KDNStringUtil::ConvertToPostProcUpdateInfo(c.text, &Display, &Internal, &Buttons);
    EXPECT_EQ(SUCCEEDED(hr) ? "ok" : ErrorTextOf(hr), c.outcome);
    EXPECT_EQ(PostProcListsOf(Display), c.display);
    EXPECT_EQ(PostProcListsOf(Internal), c.internal);
    EXPECT_EQ(PostProcButtonsOf(Buttons), c.buttons);
  }
}

// "=true" would fail the call if the buttons were read, as the table above shows. Success here
// proves that the part after "|||||" is left alone when no button table is given.
TEST(KDNStringUtilPostProc, WithoutAButtonTableTheButtonsAreNotRead) {
  PostProcListTable Display, Internal;
  ASSERT_EQ(KDNStringUtil::ConvertToPostProcUpdateInfo("Mode|||Fast|F|||||=true|bad", &Display, &Internal), S_OK);
  EXPECT_EQ(PostProcListsOf(Display), "Mode=Fast");
  EXPECT_EQ(PostProcListsOf(Internal), "Mode=F");

  // Both list tables are required, unlike the button table.
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertToPostProcUpdateInfo("Mode|||Fast|F", nullptr, &Internal)),
            "AssertionFailedERR_1003 pListDisplayValuesHt != NULL");
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ConvertToPostProcUpdateInfo("Mode|||Fast|F", &Display, nullptr)),
            "AssertionFailedERR_1003 pListInternalValuesHt != NULL");
}

}  // namespace
