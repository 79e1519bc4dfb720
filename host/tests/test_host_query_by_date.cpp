// A query by a date as the user makes it, through the host against the demo
// store: the parts carry the day they were released, the part class's query
// form shows that field as a date field, and its button opens the date
// selection dialog. The dialog offers today; OK writes today's date with the
// condition "equal" into the field, and the query finds the part released
// today and not the one released long ago. A date that does not exist is
// refused with a message and the field is left as it was.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

// Today as the date dialog writes it: year, month and day of two digits.
std::string Today() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  char Text[16];
  std::strftime(Text, sizeof Text, "%Y-%m-%d", &Local);
  return Text;
}

class HostQueryByDate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // The tube was released today, the rim long ago.
    for (const auto& [Number, Date] : {std::pair<std::string, std::string>{"TUBE-111", Today() + "T08:15:00"},
                                       std::pair<std::string, std::string>{"RIM-121", "2001-01-01T10:00:00"}}) {
      const std::string Anchor = "<a name=\"item_number\">" + Number + "</a>";
      const size_t iAt = Fixture.find(Anchor);
      ASSERT_NE(iAt, std::string::npos) << Number;
      Fixture.insert(iAt + Anchor.size(), "<a name=\"released_on\">" + Date + "</a>");
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    // The part class's query form shows the release day as a date field;
    // its list offers nothing but the empty choice.
    ASSERT_TRUE(m_Store.AddToSchema("<dataSource name=\"ReleaseDays\" type=\"ValueList\"><value name=\"\"/>"
                                    "</dataSource>"));
    const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const size_t iObject = Schema.find("<object name=\"CAD Part\"");
    ASSERT_NE(iObject, std::string::npos);
    const std::string Field = "<formAttribute name=\"released_on\" widgetType=\"SingleLineEditor\"";
    const size_t iField = Schema.find(Field, iObject);
    ASSERT_NE(iField, std::string::npos) << Schema;
    Schema.replace(iField, Field.size(), "<formAttribute name=\"released_on\" widgetType=\"ComboBoxDate\" dataSource=\"ReleaseDays\"");
    kdn_test::WriteFile(SchemaFile, Schema);
  }
  // Logged in, the query dialog open on the part class, the date button of
  // the release day pressed, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Part\""});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostQueryByDate, TodayFromTheDateDialogFindsThePartReleasedToday) {
  const std::string Field = "\"OuterFormAttrListContFrame/CAD Part/released_on\"";
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNQueryDialog press \"OuterFormAttrListContFrame/CAD Part/BDateSelection\"",
           "expect field KDNDateSelectionDialog ComboYear1Id " + Today().substr(0, 4),
           "dialog KDNDateSelectionDialog press OK", "expect field KDNQueryDialog " + Field + " " + Today() + "*",
           "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The tube alone, found by the day of its release.
  std::vector<std::string> Rows;
  for (const std::string& Line : ActionOf(R.output, "dump dialog KDNQueryDialog"))
    if (Line.find("columns [\"    \", \"Number\", \"Name\", \"State\", \"released_on\"]") != std::string::npos)
      Rows.push_back(Line.substr(Line.find(']') + 1));
  EXPECT_EQ(Rows, (std::vector<std::string>{"; row 0 [\"TUBE-111\" icon I_KdnPdmObject16x16, \"TUBE-111\", \"Tube\", "
                                            "\"Released\", \"" + Today() + "T08:15:00\"]"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A day the month does not have, or a period that ends before it begins, is
// refused with a message; the dialog stays for another choice, and Cancel
// leaves the field as it was.
TEST_F(HostQueryByDate, ADateThatDoesNotExistIsRefusedAndTheFieldKeepsItsText) {
  const kdn_host_test::ProgramRun R = Run(
      {"dialog KDNQueryDialog press \"OuterFormAttrListContFrame/CAD Part/BDateSelection\"",
       "dialog KDNDateSelectionDialog select ComboMonth1Id 2", "dialog KDNDateSelectionDialog select ComboDay1Id 31",
       "dialog KDNDateSelectionDialog press OK", "dialog KDNDateSelectionDialog select ComboDay1Id 28",
       "dialog KDNDateSelectionDialog choose RadioFrameId RadioBetweenId",
       "dialog KDNDateSelectionDialog select ComboYear2Id \"#1\"", "dialog KDNDateSelectionDialog press OK",
       "dialog KDNDateSelectionDialog press Cancel",
       "expect field KDNQueryDialog \"OuterFormAttrListContFrame/CAD Part/released_on\" \"\"", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(kdn_host_test::LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>(
                2, "  box warning \"Warning 1250\": The selected date is not valid. -> OK (no answer queued: the safe "
                   "default)"))
      << R.output;
  // Both refusals kept the dialog open: the period was chosen in it after
  // the first, and Cancel ended it after the second.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNDateSelectionDialog press Cancel").back(),
            "= ok: Cancel pressed in KDNDateSelectionDialog")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
