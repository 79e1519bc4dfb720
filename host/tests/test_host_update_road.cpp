// The update road through the host against the peer on its SQLite store, as
// far as it goes: the demo structure loaded from the query dialog, a
// designer's changes (a property, a position, a modified document), the
// update header picked as the user picks it, with the modal update keeping
// CATIA's window disabled only while it runs, the vault's file versions read
// through the peer's admin personality, and a clean state at the end. The
// update refuses at once while an asynchronous request runs. The designer's
// verbs refuse what a user could not do.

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
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WriteFile(m_PasswordFile, "demo-Passw0rd");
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
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The main road up to the hand-over to the update run: the changes reach the
// documents as a designer's would, the header makes the command, which ends
// with the window enabled again, and the state is clean.
TEST_F(HostUpdateRoad, TheDesignersChangesAndTheUpdateHeaderLeaveACleanState) {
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
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: Nomenclature", "= ok: Revision", "= ok: \"Saddle.1\"",
                                           "= ok: Saddle.1", "= ok: Hub"}),
            (std::vector<std::string>{"= ok: Nomenclature of FrameAssy.1/Tube.2 (Tube.CATPart) set to "
                                      "\"Tube, painted red\"",
                                      "= ok: Revision of . (Bike.CATProduct) set to B",
                                      "= ok: Saddle.1 in Bike.CATProduct moved to (0 10 620)",
                                      "= ok: Hub.CATPart modified"}))
      << Run.output;
  // The part of the edited property, the assembly holding the moved
  // instance and the marked part are modified; the position is the new one.
  EXPECT_EQ(LinesStartingWith(Run.output, {"      Tube.2 ", "    Saddle.1 ", "      Hub.1 "}),
            (std::vector<std::string>{
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) dirty rel=DEMO-R112 file=DEMO-T111",
                "      Hub.1 -> HUB-122 (Hub.CATPart) dirty rel=DEMO-R123 file=DEMO-T122",
                "      Hub.1 -> HUB-122 (Hub.CATPart) dirty rel=DEMO-R123 file=DEMO-T122",
                "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 10 620) rel=DEMO-R130 "
                "file=DEMO-T130"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  BIKE-100 (Bike.CATProduct)"}),
            std::vector<std::string>{"  BIKE-100 (Bike.CATProduct) dirty file=DEMO-P100"});
  EXPECT_EQ(ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksUpdatePdmCmdHdr", "  command started: KDNUpdatePdmCmd",
                                      "  command ended: KDNUpdatePdmCmd",
                                      "= ok: KDNGenWksUpdatePdmCmdHdr picked: KDNUpdatePdmCmd made"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state"),
            (std::vector<std::string>{"> dump state", "  synchronisation contexts: none pushed", "  write switch: off",
                                      "  part number being loaded: none", "  drawing-related 3D file: no",
                                      "  commands: none live", "  asynchronous request: none registered",
                                      "  application window: enabled", "= ok: clean state"}))
      << Run.output;
  // The vault as the store holds it: one version of each of the demo's files.
  const std::vector<std::string> Before = Vault(Run.output, 1);
  EXPECT_EQ(Before.size(), 11u) << Run.output;
  EXPECT_NE(std::find(Before.begin(), Before.end(), "DEMO-T122 Hub.CATPart version 1"), Before.end()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: 11 file versions"}),
            (std::vector<std::string>{"= ok: 11 file versions in the vault, consistent",
                                      "= ok: 11 file versions in the vault, consistent"}));
}

// While an asynchronous request runs, the update command answers at once
// with the information that an update still runs and ends: no command is
// left and CATIA's window stays enabled; the request is cancelled after.
TEST_F(HostUpdateRoad, TheUpdateIsRefusedAtOnceWhileARequestRuns) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "delay = forever"}).iExitCode, 0);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.resize(5);  // logged in only
  Lines.insert(Lines.end(), {"command KDNHostAsyncQueryCmd", "command KDNUpdatePdmCmd", "dump state", "cancel async",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Update = ActionOf(Run.output, "command KDNUpdatePdmCmd");
  ASSERT_EQ(Update.size(), 5u) << Run.output;
  EXPECT_EQ(Update[1], "  command started: KDNUpdatePdmCmd");
  EXPECT_EQ(Update[2], "  command ended: KDNUpdatePdmCmd");
  EXPECT_EQ(Update[3].rfind("  box information \"Information 1200\": A PDM update is still running.", 0), 0u)
      << Update[3];
  EXPECT_EQ(LinesStartingWith(Run.output, {"  commands: ", "  application window: ", "= ok: clean", "= ok: not clean"}),
            (std::vector<std::string>{"  commands: none live", "  application window: enabled",
                                      "= ok: not clean: an asynchronous request registered", "  commands: none live",
                                      "  application window: enabled", "= ok: clean state"}))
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
