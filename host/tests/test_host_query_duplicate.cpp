// The duplicate entries of the query dialog's result lines through the host
// against the peer on its SQLite store: the object need not be loaded
// first. The entry loads its CATIA document in the version the line shows
// and hands the loaded product to the duplicate, whose register form asks
// for the new object's number.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostQueryDuplicate, AnObjectNotLoadedIsLoadedAndDuplicated) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(Store.AddToObjectClass(
      "CAD Part", kdn_host_test::DemoStore::ContextActions({"Duplicate"}, "PdmWindow|QueryDialog") +
                      "<form name=\"Register\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
                      "mode=\"update\" required=\"true\"/></form>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SADDLE-130");
  const std::string Pick = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Duplicate";
  Lines.insert(Lines.end(), {"dump windows", Pick, "dump windows", "dump dialog KDNCreateClassAttrsDialog",
                             "dialog KDNCreateClassAttrsDialog set item_number SADDLE-131",
                             "dialog KDNCreateClassAttrsDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Action = ActionOf(R.output, Pick);
  // No refusal: the saddle's part was loaded and the register form opened.
  for (const std::string& Line : Action) EXPECT_EQ(Line.find("Please load it first"), std::string::npos) << Line;
  EXPECT_NE(std::find(Action.begin(), Action.end(), "  dialog shown: KDNCreateClassAttrsDialog"), Action.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 1).back(), "= ok: 0 windows") << R.output;
  bool bSaddleWindow = false;
  for (const std::string& Line : ActionOf(R.output, "dump windows", 2))
    bSaddleWindow = bSaddleWindow || Line.find("\"Saddle.CATPart\"") != std::string::npos;
  EXPECT_TRUE(bSaddleWindow) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"          editor \"item_number\""}),
            std::vector<std::string>{"          editor \"item_number\": \"SADDLE-130\""})
      << R.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<d class=\"CAD Part\"><a name=\"item_number\">SADDLE-131</a></d>"), std::string::npos)
      << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
