// The update road through the host against the peer on its SQLite store, as
// far as it goes: the demo structure loaded from the query dialog, a
// designer's changes (a property, a position, a modified document), the
// update header picked as the user picks it on documents that are all
// read-only (nothing is sent), with the modal update keeping CATIA's window
// disabled only while it runs, the vault's file versions read through the
// peer's admin personality, and a clean state at the end. The update says
// so when nothing changed, and refuses at once while an asynchronous request
// runs. The designer's verbs refuse what a user could not do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostUpdateRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    // The update header is offered for a CATIA window of the session; the
    // modal update disables CATIA's window while it runs.
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>"
                                    "<setting name=\"DeActivateWindowAtUpdate\" value=\"true\"/></settings>"));
  }
  // Logged in, the bike's structure loaded from the query dialog's result
  // line, the dialog closed: the bike's window is the current one.
  std::vector<std::string> BikeLoaded() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "close KDNQueryDialog"});
    return Lines;
  }
  static std::vector<std::string> Vault(const std::string& iOutput, int iNth) {
    std::vector<std::string> Files;
    for (const std::string& Line : ActionOf(iOutput, "dump vault", iNth))
      if (Line.rfind("  file ", 0) == 0) Files.push_back(Line.substr(7, Line.find(" sha256 ") - 7));
    return Files;
  }
  // The peer journal's last run ("== run N TIME soap ACTION#CALL ...").
  std::string LastJournalRun() const {
    std::string Last;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output))
      if (Line.rfind("== run ", 0) == 0) Last = Line;
    return Last;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The designer's changes reach the documents as in CATIA; the update header
// on documents none of which the user has checked out sends nothing and
// tells so; the window is enabled again, the vault as it was, the state
// clean.
TEST_F(HostUpdateRoad, ChangesToReadOnlyDocumentsAreNotSentAndLeaveACleanState) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"dump vault",
                             "edit product Bike.CATProduct FrameAssy.1/Tube.2 Nomenclature \"Tube, painted red\"",
                             "edit product Bike.CATProduct . Revision B",
                             "move Bike.CATProduct Saddle.1 0 10 620",
                             "dirty Hub.CATPart",
                             "dump product",
                             "header KDNGenWksUpdatePdmCmdHdr",
                             "dump state",
                             "dump vault"});
  size_t iSeeded = 0;
  for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
    if (Line.rfind("file ", 0) == 0) iSeeded++;
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: Nomenclature", "= ok: Revision", "= ok: \"Saddle.1\"",
                                           "= ok: Saddle.1", "= ok: Hub"}),
            (std::vector<std::string>{"= ok: Nomenclature of FrameAssy.1/Tube.2 (Tube.CATPart) set to "
                                      "\"Tube, painted red\"",
                                      "= ok: Revision of the root product (Bike.CATProduct) set to B",
                                      "= ok: Saddle.1 in Bike.CATProduct moved to (0 10 620)",
                                      "= ok: Hub.CATPart modified"}))
      << Run.output;
  // The part of the edited property, the assembly holding the moved
  // instance and the marked part are modified; the position is the new one.
  // Nothing is checked out: the site opened every document read-only.
  EXPECT_EQ(LinesStartingWith(Run.output, {"      Tube.2 ", "    Saddle.1 ", "      Hub.1 "}),
            (std::vector<std::string>{
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only dirty rel=DEMO-R112 "
                "file=DEMO-T111",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only dirty rel=DEMO-R123 file=DEMO-T122",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only dirty rel=DEMO-R123 file=DEMO-T122",
                "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 10 620) read-only rel=DEMO-R130 "
                "file=DEMO-T130"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  BIKE-100 (Bike.CATProduct)"}),
            std::vector<std::string>{"  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100"});
  // None of the modified documents is checked out by the user: the run
  // sends nothing and says so; the hidden update dialog goes with it.
  EXPECT_EQ(ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksUpdatePdmCmdHdr", "  command started: KDNUpdatePdmCmd",
                                      "  command ended: KDNUpdatePdmCmd", "  dialog built: KDNUpdateParamsDialog",
                                      "  dialog destroyed: KDNUpdateParamsDialog",
                                      "  box warning \"Warning 1069\": PDM is not updated, because only read-only "
                                      "files are modified:",
                                      "TUBE-111, ", "HUB-122, ", "BIKE-100",
                                      " -> OK (no answer queued: the safe default)",
                                      "= ok: \"Update PDM\" picked"}))
      << Run.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find(" upload#"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find(" UpdatePdmFileData#"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(Run.output, "dump state"), kdn_host_test::CleanStateDump()) << Run.output;
  // The vault as the store holds it: one version of each of the demo's files.
  const std::vector<std::string> Before = Vault(Run.output, 1);
  EXPECT_EQ(Before.size(), iSeeded) << Run.output;
  EXPECT_NE(std::find(Before.begin(), Before.end(), "DEMO-T122 Hub.CATPart version 1"), Before.end()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: " + std::to_string(iSeeded) + " file versions"}).size(), 2u);
}

// The store and the server's runs as a script reads them: the items (or
// the kinds asked for) in the store's order, and one line per run with the
// request and answer texts of the action asked for; a kind the store does
// not keep is refused before the script runs.
TEST_F(HostUpdateRoad, TheStoreAndTheServersRunsAreDumpedThroughThePeer) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"dump store item", "dump store", "dump journal Query"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Items = ActionOf(Run.output, "dump store item");
  ASSERT_GE(Items.size(), 3u) << Run.output;
  EXPECT_EQ(Items[1], "  item DEMO-P100 CAD Product generation 1 current files 1") << Run.output;
  EXPECT_EQ(Items.back().rfind("= ok: ", 0), 0u) << Run.output;
  EXPECT_NE(Items.back().find(" lines of the store, consistent"), std::string::npos) << Run.output;
  const std::vector<std::string> Both = ActionOf(Run.output, "dump store");
  EXPECT_NE(std::find(Both.begin(), Both.end(), "  relation DEMO-R110 CAD Structure DEMO-P100 -> DEMO-P110"),
            Both.end())
      << Run.output;
  const std::vector<std::string> Journal = ActionOf(Run.output, "dump journal Query");
  const auto Has = [&](const std::string& iPrefix) {
    return std::any_of(Journal.begin(), Journal.end(),
                       [&](const std::string& iLine) { return iLine.rfind(iPrefix, 0) == 0; });
  };
  EXPECT_TRUE(Has("  run 1 soap Login#1 ended exit 0")) << Run.output;
  EXPECT_TRUE(Has("    request:")) << Run.output;
  EXPECT_TRUE(Has("      <")) << Run.output;
  EXPECT_TRUE(Has("= ok: ")) << Run.output;
  const kdn_host_test::ProgramRun Refused = m_Store.RunHost({"dump store users"});
  EXPECT_NE(Refused.iExitCode, 0);
  EXPECT_NE(Refused.output.find("usage: dump store [item|relation|attr|info|file ...]"), std::string::npos)
      << Refused.output;
}

// Nothing changed since the load, the user's documents checked out: the
// update says there is nothing to update and sends no request at all.
TEST_F(HostUpdateRoad, NothingChangedSendsNothing) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"checkout item_number=HUB-122", "header KDNGenWksUpdatePdmCmdHdr", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{"  box information \"Information 1022\": There is nothing to update. -> OK (no "
                                     "answer queued: the safe default)"})
      << Run.output;
  EXPECT_NE(LastJournalRun().find(" CheckOut#1 "), std::string::npos) << "a request after the check-out";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// One modified document is checked out, another is read-only: the user is
// asked whether to go on; No sends nothing.
TEST_F(HostUpdateRoad, AModifiedReadOnlyDocumentIsAskedAboutAndNoSendsNothing) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"checkout item_number=HUB-122", "dirty Hub.CATPart", "dirty Tube.CATPart", "answer No",
                             "header KDNGenWksUpdatePdmCmdHdr", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_EQ(Boxes[0].rfind("  box question ", 0), 0u) << Boxes[0];
  EXPECT_NE(Run.output.find("  box question \"Read-only documents\": These documents are read-only and are not "
                            "updated:\nTUBE-111\nDo you want to continue? -> No\n"),
            std::string::npos)
      << Run.output;
  EXPECT_NE(LastJournalRun().find(" CheckOut#1 "), std::string::npos) << "a request after the check-out";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// While an asynchronous request runs, the update command answers at once
// with the information that an update still runs and ends without its work
// (the host fails the action for it): CATIA's window was never disabled.
TEST_F(HostUpdateRoad, TheUpdateIsRefusedAtOnceWhileARequestRuns) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "delay = forever"}).iExitCode, 0);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.resize(5);  // logged in only
  Lines.insert(Lines.end(), {"command KDNHostAsyncQueryCmd", "dump state", "command KDNUpdatePdmCmd"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  const std::vector<std::string> Update = ActionOf(Run.output, "command KDNUpdatePdmCmd");
  ASSERT_GE(Update.size(), 5u) << Run.output;
  EXPECT_EQ(Update[1], "  command started: KDNUpdatePdmCmd");
  EXPECT_EQ(Update[2], "  command ended: KDNUpdatePdmCmd");
  EXPECT_EQ(Update[3].rfind("  box information \"Information 1200\": A PDM update is still running.", 0), 0u)
      << Update[3];
  EXPECT_EQ(Update[4], "= FAILED: KDNUpdatePdmCmd made; the command ended without completing its work");
  EXPECT_EQ(LinesStartingWith(Run.output, {"  application window: "}),
            std::vector<std::string>{"  application window: enabled"})
      << Run.output;
}

// The designer's verbs refuse, before the script runs, what is no such
// action, and when running what the user could not do in CATIA.
TEST_F(HostUpdateRoad, TheDesignersVerbsRefuseWhatCannotBeDone) {
  struct Row {
    std::vector<std::string> Lines;
    const char* pcFailure;
  };
  const Row Rows[] = {
      {{"move Bike.CATProduct Saddle.1 0 ten 620"}, "usage: move DOC PATH X Y Z"},
      {{"edit product Bike.CATProduct Saddle.1 Nomenclature"}, "usage: edit product DOC PATH PROPERTY VALUE"},
      {{"dirty"}, "usage: dirty DOC"},
      {{"edit product Bike.CATProduct FrameAssy.1/Saddle.1 Nomenclature x"},
       "= FAILED: no instance Saddle.1 on the path FrameAssy.1/Saddle.1 in Bike.CATProduct"},
      {{"move Bike.CATProduct . 1 2 3"}, "= FAILED: the root product has no position to change"},
      {{"dirty Pedal.CATPart"}, "= FAILED: no document Pedal.CATPart is in the session"},
      {{"command KDNUpdatePdmCmd 1"}, "KDNUpdatePdmCmd takes no whole number: pick its header"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Lines[0]);
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), r.Lines.begin(), r.Lines.end());
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
    EXPECT_NE(Run.iExitCode, 0) << Run.output;
    EXPECT_NE(Run.output.find(r.pcFailure), std::string::npos) << Run.output;
  }
}

}  // namespace
