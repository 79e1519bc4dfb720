// The execute command through the host against the peer on its SQLite
// store: the server function "Execute" run on the bike from the PDM
// window's context entry; the peer records the call on the object and
// answers the objects the bike uses, which the result window lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kExecuteBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostExecute : public ::testing::Test {
 protected:
  // The demo store, its products given the schema's "Execute" entry; with
  // bResultClass the session names the attribute that holds the result class.
  void Seed(bool bResultClass, const std::string& iResultClassAttribute = "itemtype") {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (bResultClass) {
      const size_t iAt = Fixture.find("  <session ");
      ASSERT_NE(iAt, std::string::npos);
      Fixture.insert(iAt, "  <session name=\"ExecuteResultClassAttribute\" value=\"" + iResultClassAttribute +
                              "\"/>\n");
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Execute"})));
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  std::string Pick() const { return std::string("contextmenu pdm ") + kExecuteBikeWindow + " BIKE-100 Run"; }
  kdn_host_test::DemoStore m_Store;
};

// The bike's entry: one "execute" request with the bike; the peer records
// it on the bike and answers the four objects the bike uses, which the
// result window lists in the columns of the class the bike's "itemtype"
// names; the server's message is in the information list.
TEST_F(HostExecute, TheAnswerIsListedInTheResultWindow) {
  Seed(true);
  const kdn_host_test::ProgramRun R = Run({Pick(), "dump infolist", "dump dialog KDNQueryExpandDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  | Information from the PDM server: "}),
            std::vector<std::string>{"  | Information from the PDM server: Execute ran on DEMO-P100: 4 objects found."});
  EXPECT_EQ(LinesStartingWith(R.output, {"        multilist \"AttributeList\""}),
            std::vector<std::string>{
                "        multilist \"AttributeList\": columns [\"    \", \"Number\", \"Name\", \"State\"]; row 0 "
                "[\"FRAME-110\" icon I_KdnPdmObject16x16, \"FRAME-110\", \"Frame assembly\", \"Preliminary\"]; row 1 "
                "[\"WHEEL-120\" icon I_KdnPdmObject16x16, \"WHEEL-120\", \"Wheel assembly\", \"Preliminary\"]; row 2 "
                "[\"SADDLE-130\" icon I_KdnPdmObject16x16, \"SADDLE-130\", \"Saddle\", \"Preliminary\"]; row 3 "
                "[\"BELL-140\" icon I_KdnPdmObject16x16, \"BELL-140\", \"Bell\", \"Preliminary\"]"})
      << R.output;
  // The window's own title is its catalogue's; the given title is the label's.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNQueryExpandDialog\"", "      label \"DialogTitle\""}),
            (std::vector<std::string>{"  dialog \"KDNQueryExpandDialog\"",
                                      "      label \"DialogTitle\": \"CAD Product  -  BIKE-100\""}));
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  EXPECT_EQ(LinesStartingWith(m_Store.Admin({"dump"}).output, {"info DEMO-P100 KdnLastExecuted"}),
            std::vector<std::string>{"info DEMO-P100 KdnLastExecuted = Execute"});
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<o><a name=\"id\">DEMO-P100</a><a name=\"itemtype\">CAD Product</a></o></function>"),
            std::string::npos)
      << Journal;
  EXPECT_EQ(m_Store.RunsAfter(" Query#"), std::vector<std::string>{"soap Execute"});
}

// A session that does not name the result class's attribute runs nothing:
// the command ends with the message that names the missing setting, the
// server is not asked.
TEST_F(HostExecute, ASessionWithoutTheResultClassSendsNothing) {
  Seed(false);
  const kdn_host_test::ProgramRun R = Run({"fails " + Pick(), "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{"  box error \"Error 1630\": This action needs the PDM session setting "
                                     "\"ExecuteResultClassAttribute\", which your PDM site does not set. Please ask "
                                     "your administrator to set it. -> OK (no answer queued: the safe default)"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << R.output;
  EXPECT_TRUE(m_Store.RunsAfter(" Query#").empty());
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// The session names an attribute the bike does not have: the function runs
// all the same and the result window opens, with no class to lay out its
// columns by.
TEST_F(HostExecute, AnObjectWithoutTheResultClassStillOpensTheWindow) {
  Seed(true, "no_such_attribute");
  const kdn_host_test::ProgramRun R = Run({Pick(), "dump dialog KDNQueryExpandDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"      label \"DialogTitle\""}),
            std::vector<std::string>{"      label \"DialogTitle\": \"CAD Product  -  BIKE-100\""})
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" Query#"), std::vector<std::string>{"soap Execute"});
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// Made by its class name, the command takes the PDM window's selection:
// two distinct objects selected run nothing and say that one is to be
// picked; the saddle alone runs.
TEST_F(HostExecute, TheSelectionMustNameOneObject) {
  Seed(true);
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Expand"})));
  const std::string W = kExecuteBikeWindow;
  const std::string Saddle = " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130";
  const struct {
    const char* pcCase;
    std::vector<std::string> Selection;
    bool bRuns;
  } Cases[] = {
      {"two objects", {"select pdm " + W + " BIKE-100", "select more pdm " + W + Saddle}, false},
      {"one object", {"select pdm " + W + Saddle}, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    std::vector<std::string> Lines = {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\""};
    Lines.insert(Lines.end(), Case.Selection.begin(), Case.Selection.end());
    Lines.insert(Lines.end(), {"command KDNExecuteCmd", "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    const std::vector<std::string> Runs = m_Store.RunsAfter(" Query#");
    const long iExecutes = std::count(Runs.begin(), Runs.end(), "soap Execute");
    if (Case.bRuns) {
      EXPECT_TRUE(Boxes.empty()) << R.output;
      EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNQueryExpandDialog"}).size(), 1u) << R.output;
      EXPECT_EQ(iExecutes, 1) << m_Store.Admin({"journal"}).output;
    } else {
      ASSERT_EQ(Boxes.size(), 1u) << R.output;
      EXPECT_NE(Boxes[0].find("1037"), std::string::npos) << Boxes[0];
      EXPECT_EQ(iExecutes, 0) << m_Store.Admin({"journal"}).output;
    }
    EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  }
}

// An object of the result window opened in a new PDM window with the
// window's own button: the new window shows the saddle alone.
TEST_F(HostExecute, AResultOpensInANewPdmWindow) {
  Seed(true);
  const kdn_host_test::ProgramRun R =
      Run({Pick(), "dialog KDNQueryExpandDialog row \"OuterResultFrame/AttributeList\" 2",
           "dialog KDNQueryExpandDialog press OpenInNewPdmWindowButton", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  EXPECT_NE(std::find(Windows.begin(), Windows.end(),
                      "  pdm 2. \"SADDLE-130 (logged in as demo, database: DemoDB)\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 root"),
            Windows.end())
      << R.output;
  EXPECT_EQ(Windows.back(), "= ok: 2 windows, 2 PDM windows") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// A site whose query-dialog actions leave out the new PDM window: the result
// window has no button bar, and nothing opens a second PDM window.
TEST_F(HostExecute, WithoutTheNewWindowActionTheResultWindowHasNoButton) {
  Seed(true);
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const std::string Action = "<action name=\"OpenInNewPdmWindow\"/>";
  const size_t iAt = Schema.find(Action);
  ASSERT_NE(iAt, std::string::npos);
  Schema.erase(iAt, Action.size());
  kdn_test::WriteFile(Path, Schema);
  // The query dialog has no such button either: the bike's line opens its
  // PDM window by a double click (no default action of its class).
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0",
                             "close KDNQueryDialog", Pick(), "dump dialog KDNQueryExpandDialog",
                             "fails dialog KDNQueryExpandDialog press OpenInNewPdmWindowButton", "dump windows",
                             "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Dialog = ActionOf(R.output, "dump dialog KDNQueryExpandDialog");
  EXPECT_NE(std::find(Dialog.begin(), Dialog.end(), "      frame \"OuterResultFrame\""), Dialog.end()) << R.output;
  for (const std::string& Line : Dialog) {
    EXPECT_EQ(Line.find("ButtonFrame"), std::string::npos) << Line;
    EXPECT_EQ(Line.find("OpenInNewPdmWindowButton"), std::string::npos) << Line;
  }
  EXPECT_EQ(ActionOf(R.output, "dump windows").back(), "= ok: 1 window, 1 PDM window") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

}  // namespace
