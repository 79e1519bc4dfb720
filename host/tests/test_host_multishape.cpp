// The multishape command through the host against the peer on its SQLite
// store: the demo bike downloaded and opened in a BOM session, an
// occurrence picked in the product tree and the product context menu's
// multishape header. A session that does not use multishape is refused
// before anything changes (no request, no dialog, the structure as it was);
// so is one without the BOM part structure, whatever is selected; without a
// selection in a CATIA window the command opens nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostMultishape : public ::testing::Test {
 protected:
  void Seed(const std::vector<std::pair<std::string, std::string>>& iSettings) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!iSettings.empty()) ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, iSettings));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // Logged in through the login dialog; the bike's structure read,
  // downloaded and opened in a window of its own, linked to its object.
  std::vector<std::string> BikeOpened() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.resize(5);  // logged in only
    Lines.insert(Lines.end(), {"query \"CAD Product\" item_number=BIKE-100",
                               "expand item_number=BIKE-100 \"CAD Structure\" 3", "download item_number=BIKE-100",
                               "local open item_number=BIKE-100"});
    return Lines;
  }
  // The peer's journal holds no multishape request.
  void ExpectNoMultishapeRequest() const {
    const std::string Journal = m_Store.Admin({"journal"}).output;
    EXPECT_EQ(Journal.find("ProcessMultishape"), std::string::npos) << Journal;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// A BOM session without "UseMultishape": the occurrence picked in the tree,
// the header refuses with the server setting it needs, before any request
// and without a dialog.
TEST_F(HostMultishape, WithoutMultishapeTheCommandRefusesBeforeAnythingChanges) {
  Seed({{"UseBomPartStructure", "true"}, {"MultishapeDefaultContextDistance", ""}});
  std::vector<std::string> Lines = BikeOpened();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct FrameAssy.1/Tube.2", "header KDNPrdWksCtxMultishapeCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "select product Bike.CATProduct FrameAssy.1/Tube.2"),
            (std::vector<std::string>{"> select product Bike.CATProduct FrameAssy.1/Tube.2",
                                      "= ok: FrameAssy.1/Tube.2 selected in Bike.CATProduct"}));
  EXPECT_EQ(ActionOf(Run.output, "header KDNPrdWksCtxMultishapeCmdHdr"),
            (std::vector<std::string>{
                "> header KDNPrdWksCtxMultishapeCmdHdr", "  command started: KDNMultishapeCmd",
                "  command ended: KDNMultishapeCmd",
                "  box information \"Information 1266\": This function needs the PDM server setting \"UseMultishape\" "
                "to be \"true\". -> OK (no answer queued: the safe default)",
                "= FAILED: \"Multishape\" picked; the command ended without "
                "completing its work"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  dialog built: KDNMultishape"}), std::vector<std::string>{});
  ExpectNoMultishapeRequest();
}

// The tree the user picks in, in a session without the BOM part structure
// (multishape on): that setting is asked for first.
TEST_F(HostMultishape, WithoutTheBomPartStructureTheCommandRefusesFirst) {
  Seed({{"UseMultishape", "true"}, {"MultishapeDefaultContextDistance", "1"}});
  std::vector<std::string> Lines = BikeOpened();
  Lines.insert(Lines.end(), {"dump product", "select product Bike.CATProduct FrameAssy.1/ForkAssy.1/Blade.2",
                             "header KDNPrdWksCtxMultishapeCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product"), kdn_host_test::DemoBikeProductDump()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{"  box information \"Information 1266\": This function needs the PDM server "
                                     "setting \"UseBomPartStructure\" to be \"true\". -> OK (no answer queued: the "
                                     "safe default)"})
      << Run.output;
  ExpectNoMultishapeRequest();
}

// Nothing selected in a CATIA window (the tree's selection emptied by a
// click in a PDM window is not counted either): no context, no dialog, no
// request; the site prompts the internal error.
TEST_F(HostMultishape, WithoutASelectionNoDialogOpens) {
  Seed({{"UseBomPartStructure", "true"}, {"UseMultishape", "true"}, {"MultishapeDefaultContextDistance", ""}});
  std::vector<std::string> Lines = BikeOpened();
  Lines.push_back("header KDNPrdWksCtxMultishapeCmdHdr");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  // The box the site prompts, in plain words: neither the failed call nor
  // its source place (those are for the trace).
  const std::vector<std::string> Action = ActionOf(Run.output, "header KDNPrdWksCtxMultishapeCmdHdr");
  const std::string Box = "  box error \"Internal error 1001. Please notify your administrator.\": Internal error: "
                           "a step of the program failed. The trace names the step. -> OK (no answer queued: the "
                           "safe default)";
  EXPECT_EQ(Action,
            (std::vector<std::string>{"> header KDNPrdWksCtxMultishapeCmdHdr", "  command started: KDNMultishapeCmd",
                                      "  command ended: KDNMultishapeCmd",
                                      Box,
                                      "= FAILED: \"Multishape\" picked; the "
                                      "command ended without completing its work"}))
      << Run.output;
  ExpectNoMultishapeRequest();
}

}  // namespace
