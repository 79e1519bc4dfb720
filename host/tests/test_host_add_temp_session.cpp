// "Add temporarily" leaves the user's PDM session as it was, through the host
// against the peer on its SQLite store: the bike added as temporary copies
// from the PDM window's entry, from the query dialog's entry and by the
// external road's command handed to the served session; each time the next
// query of the same session finds the bike, nobody is asked to log in again,
// and no logout reached the server.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_add_temp_session {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kAtWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostAddTempSession : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture())); }
  // A fresh store seeded from the fixture, whose objects offer "Add
  // temporarily".
  void Seed(const std::string& iFixture) {
    m_pStore.reset();
    m_pStore.reset(new kdn_host_test::DemoStore());
    ASSERT_TRUE(Store().SeedWithPassword(iFixture));
    ASSERT_TRUE(Store().AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        kdn_host_test::DemoStore::ContextActions({"AddTemp"}, "PdmWindow|QueryDialog") +
            kdn_host_test::DemoStore::ContextActions({"Expand"})));
    // CATIA's own settings the temporary assemblies are made under.
    m_Settings = Store().Root() + "/settings";
    std::filesystem::create_directories(m_Settings);
    kdn_test::WriteFile(m_Settings + "/ProductStructure.settings", "KDNSettingRepository 1\nint\tIdentType\t1\n");
    kdn_test::WriteFile(m_Settings + "/PartDocument.settings", "KDNSettingRepository 1\nint\tNewPartPanelMode\t1\n");
  }
  // The query of the bike, again in the same session.
  static std::vector<std::string> QueryAgain() {
    return {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
            "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
            "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog", "dump state"};
  }
  // What every road shows after its temporary load: the copies in the
  // session, the bike found by the next query without a box, a clean state,
  // and no logout in the server's runs, which hold the road's queries.
  void ExpectSessionKept(const kdn_host_test::ProgramRun& iRun, long iQueries) const {
    ASSERT_EQ(iRun.iExitCode, 0) << iRun.output;
    EXPECT_EQ(LinesStartingWith(iRun.output, {"  TMP1_BIKE-100 (TMP1_BIKE-100.CATProduct)"}).size(), 1u)
        << iRun.output;
    EXPECT_TRUE(LinesStartingWith(iRun.output, {"  box "}).empty()) << iRun.output;
    EXPECT_EQ(iRun.output.find("event: KDNSessionStateNotif::LoginExpired"), std::string::npos) << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dialog KDNQueryDialog press OK").back(),
              "= ok: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"")
        << iRun.output;
    const std::vector<std::string> Shown = ActionOf(iRun.output, "dump dialog KDNQueryDialog");
    EXPECT_TRUE(std::any_of(Shown.begin(), Shown.end(),
                            [](const std::string& Line) { return Line.find("\"BIKE-100\"") != std::string::npos; }))
        << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
    const std::vector<std::string> Runs = Store().RunsAfter("no such mark");
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap Logout"), 0) << Store().Admin({"journal"}).output;
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap Query"), iQueries) << Store().Admin({"journal"}).output;
  }
  kdn_host_test::DemoStore& Store() const { return *m_pStore; }
  std::unique_ptr<kdn_host_test::DemoStore> m_pStore;
  std::string m_Settings;
};

// The PDM window's entry and the query dialog's, each on a fresh store.
TEST_F(HostAddTempSession, TheEntriesOfThePdmWindowAndTheQueryDialogKeepTheSession) {
  struct Road {
    const char* pcWhat;
    std::vector<std::string> lines;
  };
  const Road Roads[] = {
      {"the PDM window",
       {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
        std::string("contextmenu pdm ") + kAtWindow + " BIKE-100 \"Expand/Consists of\"",
        std::string("contextmenu pdm ") + kAtWindow + " BIKE-100 \"Add temporarily\""}},
      {"the query dialog",
       {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 AddTemp",
        "close KDNQueryDialog"}},
  };
  for (const Road& R : Roads) {
    SCOPED_TRACE(R.pcWhat);
    if (&R != &Roads[0]) ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
    const std::vector<std::string> Found =
        kdn_host_test::DemoObjectFound(Store().PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), R.lines.begin(), R.lines.end());
    Lines.push_back("dump product");
    const std::vector<std::string> Again = QueryAgain();
    Lines.insert(Lines.end(), Again.begin(), Again.end());
    ExpectSessionKept(Store().RunHost(Lines), 2);
  }
}

// The command the external road hands the served session over the
// backbone bus (the demo site names the relation classes the structure for
// CATIA is read with).
TEST_F(HostAddTempSession, TheExternalRoadsCommandKeepsTheSession) {
  const std::string Bus = Store().Root() + "/bus";
  const std::string Listener = Store().Root() + "/listener";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Set("KDN_LISTENER_KDNXMAP", Listener.c_str());
  kdn_test::WriteFile(Listener + "/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
  std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store().PasswordFile());
  Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
  Lines.insert(Lines.end(), {"serve 120", "dump product"});
  const std::vector<std::string> Again = QueryAgain();
  Lines.insert(Lines.end(), Again.begin(), Again.end());
  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving([&] { Host = Store().RunHost(Lines); });
  const std::string HostOutput = Store().Root() + "/output.txt";
  auto Served = [&] { return kdn_host_test::ReadBytes(HostOutput).find("  serving: ") != std::string::npos; };
  for (int i = 0; i < 600 && !Served(); ++i) ::usleep(50 * 1000);
  const bool bServing = Served() && ::access((Bus + "/KDNBackboneReceiver.sock").c_str(), F_OK) == 0;
  EXPECT_TRUE(bServing);
  if (bServing) {
    const kdn_host_test::ProgramRun Sent =
        kdn_host_test::RunProgram({kdn_host_test::ProgramDir() + "/KDNSender", "KDNAddTempToCatiaCmd",
                                   Listener + "/KdnToCatia.xml"},
                                  Store().Root() + "/sender.txt");
    EXPECT_EQ(Sent.iExitCode, 0) << Sent.output;
    EXPECT_NE(Sent.output.find("KDN: KDNAddTempToCatiaCmd finished"), std::string::npos) << Sent.output;
  }
  // Told to stop, the host goes on with its script: the query.
  for (const auto& Program : kdn_host_test::HostRuns())
    if (Program.second == Store().Root() + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  EXPECT_NE(Host.output.find("served the session until told to stop"), std::string::npos) << Host.output;
  ExpectSessionKept(Host, 1);
}

}  // namespace kdn_host_add_temp_session
