// The main road's load through the host against the peer on its SQLite
// store when the server's data or session go wrong: a structure whose files
// stand below themselves, and the session that ends while the file-transfer
// program downloads. What the user reads from the load on, the peer's
// journal and the state the session is left in are compared with golden
// texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::Lines;

const char* const kLfLoad = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";

class HostLoadFailures : public ::testing::Test {
 protected:
  // The demo store seeded from the fixture, the bike found in the query
  // dialog, the load and the dumps after it; the output from the load on,
  // the store's folder written "STORE" and the download record's digest
  // (it holds the download's times) left out.
  // A load expected to fail is written "fails LOAD".
  std::string LoadRun(const std::string& iFixture, const std::vector<std::string>& iInject,
                      const std::vector<std::string>& iAfter, bool bLoadFails = false) {
    if (!m_Store.SeedWithPassword(iFixture)) return "not seeded";
    if (!iInject.empty() && m_Store.Admin({"inject", iInject[0], iInject[1]}).iExitCode != 0) return "not injected";
    const std::string PasswordFile = m_Store.PasswordFile();
    std::vector<std::string> Script = kdn_host_test::DemoObjectFound(PasswordFile, "CAD Product", "BIKE-100");
    const std::string Load = (bLoadFails ? "fails " : "") + std::string(kLfLoad);
    Script.insert(Script.end(), {Load, "dump infolist", "dump windows", "dump xmap", "dump state"});
    Script.insert(Script.end(), iAfter.begin(), iAfter.end());
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
    EXPECT_EQ(Run.iExitCode, 0) << Run.output;
    std::string Text;
    bool bFromLoad = false;
    for (std::string Line : Lines(Run.output)) {
      if (Line == "> " + Load) bFromLoad = true;
      if (!bFromLoad || Line.empty()) continue;
      Line = m_Store.Normalised(Line);
      Text += Line + "\n";
    }
    return Text;
  }
  // The peer's runs as "soap ACTION" or "file ACTION", in order.
  std::string Journal() const {
    std::string Runs;
    for (const std::string& Line : Lines(m_Store.Admin({"journal"}).output)) {
      if (Line.rfind("== run ", 0) != 0) continue;
      std::vector<std::string> Words;
      size_t iStart = 0;
      while (iStart < Line.size()) {
        const size_t iEnd = std::min(Line.find(' ', iStart), Line.size());
        Words.push_back(Line.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;
      }
      if (Words.size() < 6) continue;
      Runs += Words[4] + " " + Words[5].substr(0, Words[5].find('#')) + "\n";
    }
    return Runs;
  }
  // The demo fixture with the frame placed inside the fork as well: the
  // frame's files stand below themselves.
  static std::string CycleFixture() {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const std::string Anchor = "  <relation key=\"DEMO-R100\"";
    const size_t iAt = Fixture.find(Anchor);
    if (iAt == std::string::npos) return std::string();
    Fixture.insert(iAt, "  <relation key=\"DEMO-R119\" class=\"CAD Structure\" left=\"DEMO-P115\" right=\"DEMO-P110\" "
                        "instance=\"FrameAssy.9\" offset=\"0 0 0\"/>\n");
    return Fixture;
  }

  kdn_host_test::DemoStore m_Store;
};

const std::string kLfStateClean = kdn_host_test::Joined(kdn_host_test::CleanStateDump());

const char* const kLfLoadedFiles =
    "> dump xmap\n"
    "  Bike.CATProduct 351 0600 c976c18eeb8bbc34\n"
    "  Blade.CATPart 85 0600 e5362bb72e242051\n"
    "  ForkAssy.CATProduct 280 0600 6117145abc85e1f1\n"
    "  FrameAssy.CATProduct 327 0600 851942a5acc01dd5\n"
    "  Hub.CATPart 76 0600 e282fe160d3d9fe4\n"
    "  KDNDownloadedFiles.xml 1129 0600\n"
    "  KDNUsedAttrVals.xml 217 0600 6ed3b23c32dae6b0\n"
    "  Lug.CATPart 86 0600 2f6115d22db9eb27\n"
    "  Rim.CATPart 76 0600 fbdd31a204d52acf\n"
    "  Saddle.CATPart 82 0600 bd6a47796905da4f\n"
    "  Tube.CATPart 78 0600 69d83cd94a233b30\n"
    "  WheelAssy.CATProduct 162 0600 b37fdd0a8621f3ea\n"
    "= ok: 12 entries in the exchange folder STORE/xmap\n";

const std::string kLfLoadStarted = std::string("> ") + kLfLoad +
                                 "\n"
                                 "  notification contextual-line of AttributeList\n"
                                 "  notification activate of LoadStructure\n"
                                 "  command started: KDNLoadAllStructureCmd\n"
                                 "  command ended: KDNLoadAllStructureCmd\n"
                                 "  dialog built: KDNInfoListDialog\n"
                                 "  dialog built: KDNInfoListDialog\n"
                                 "  dialog destroyed: KDNInfoListDialog\n"
                                 "  dialog destroyed: KDNInfoListDialog\n";

// A file structure with a cycle (the frame inside the fork inside the
// frame). Loaded as the demo is, the load takes the files the server's
// expansion names once each, opens what the documents hold and reports the
// relation that comes back as a product it could not attach. When the
// session lets files below files come in on their own, the walk over them
// meets the cycle first: the load stops with our message naming the file,
// downloads and opens nothing. Both leave a clean state.
TEST_F(HostLoadFailures, AFileCycleIsReportedAndLeavesACleanState) {
  const std::string Fixture = CycleFixture();
  ASSERT_FALSE(Fixture.empty());
  EXPECT_EQ(LoadRun(Fixture, {}, {}),
            kLfLoadStarted +
                "  dialog built: KDNInfoListDialog\n"
                "  dialog shown: KDNInfoListDialog\n"
                "= ok: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in "
                "\"PDM Query (logged in as demo, database: DemoDB)\": 16 products loaded (Bike.CATProduct), 10 files downloaded\n"
                "> dump infolist\n"
                "  | Warnings:\n"
                "  | The document \"FrameAssy.CATProduct\" could not be attached to \"FRAME-110/ForkAssy.1\".\n"
                "  | \n"
                "= ok: the information list is shown, 3 lines\n"
                "> dump windows\n"
                "  1. \"Bike.CATProduct\" current 800x600\n"
                "= ok: 1 window\n" +
                kLfLoadedFiles + kLfStateClean +
                "  dialog destroyed: KDNInfoListDialog\n"
                "  dialog destroyed: KDNQueryDialog\n"
                "kdn-host: 14 of 14 actions succeeded\n");
  EXPECT_EQ(Journal(), "soap Login\nsoap GetPdmSessionInformation\nsoap Query\nsoap MultiExpand\nfile download\n");
}

TEST_F(HostLoadFailures, AFileCycleMetByTheWalkOverFilesStopsTheLoad) {
  std::string Fixture = CycleFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"AllowNonBom3DCadDocAsRoot", "true"}}));
  // The load fails as the user reads it; the road goes on to what it left.
  EXPECT_EQ(LoadRun(Fixture, {}, {}, true),
            "> fails " + kLfLoadStarted.substr(2) +
                "  box error \"Error 1530\": FORK-115 lies below itself in its file structure; the load was stopped. "
                "-> OK (no answer queued: the safe default)\n"
                "= failed as expected: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in "
                "\"PDM Query (logged in as demo, database: DemoDB)\"; the command failed with message 1530: FORK-115 lies below "
                "itself in its file structure; the load was stopped.\n"
                "> dump infolist\n"
                "= ok: the information list is empty\n"
                "> dump windows\n"
                "= ok: 0 windows\n"
                "> dump xmap\n"
                "  KDNUsedAttrVals.xml 217 0600 6ed3b23c32dae6b0\n"
                "= ok: 1 entry in the exchange folder STORE/xmap\n" +
                kLfStateClean + "  dialog destroyed: KDNQueryDialog\nkdn-host: 14 of 14 actions succeeded\n");
  EXPECT_EQ(Journal(), "soap Login\nsoap GetPdmSessionInformation\nsoap Query\nsoap MultiExpand\n");
}

// The session ends while the file-transfer program downloads: the program
// carries its own credentials, so the load gets its files and opens the
// structure; the next request meets the ended session: the user is asked
// whether to log in again (No: the session ends, its query dialog with it)
// and told why the query did not run, which fails. The state stays clean
// throughout.
TEST_F(HostLoadFailures, TheSessionEndingDuringTheDownloadShowsAtTheNextRequest) {
  EXPECT_EQ(LoadRun(kdn_host_test::DemoStore::DemoFixture(), {"download", "expireSessions = true"},
                    {"fails dialog KDNQueryDialog press OK", "dump state"}),
            kLfLoadStarted +
                "= ok: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in "
                "\"PDM Query (logged in as demo, database: DemoDB)\": 16 products loaded (Bike.CATProduct), 10 files "
                "downloaded\n"
                "> dump infolist\n"
                "= ok: the information list is empty\n"
                "> dump windows\n"
                "  1. \"Bike.CATProduct\" current 800x600\n"
                "= ok: 1 window\n" +
                kLfLoadedFiles + kLfStateClean +
                "> fails dialog KDNQueryDialog press OK\n"
                "  dialog hidden: KDNQueryDialog\n"
                "  dialog destroyed: KDNQueryDialog\n"
                "  box question \"PDM session expired\": Your PDM session has expired. The action that met the expiry "
                "was not completed.\nDo you want to log in again with the current settings?\nNo ends the session: the "
                "PDM windows and dialogs are closed. -> No (no answer queued: the safe default)\n"
                "  box information \"Information 1005\": The PDM session has expired. -> OK (no answer queued: the "
                "safe default)\n"
                "  event: KDNSessionStateNotif::LoginExpired\n"
                "= failed as expected: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"; the PDM "
                "session had expired: the action was not completed\n" +
                kLfStateClean + "kdn-host: 16 of 16 actions succeeded\n");
  EXPECT_EQ(Journal(),
            "soap Login\nsoap GetPdmSessionInformation\nsoap Query\nsoap MultiExpand\nfile download\nsoap Query\n");
}

}  // namespace
