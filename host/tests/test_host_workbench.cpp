// The workbench the interactive session starts in, against the peer on its
// SQLite store: the general add-in's headers read from "dump headers" over
// the session's events (before login, logged in, a script running, a request
// running, logged out), the general toolbar of the store's schema and the
// set-PDM-node-type headers of its PDM types, and picking headers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::Lines;
using kdn_host_test::LinesStartingWith;

// The store's schema; the login header's command shows the login dialog,
// which the script fills and confirms (LoginRoad).
class HostWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // A real document for the saddle, so that it opens in a window.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
        Fixture, "Saddle.CATPart", kdn_host_test::NewDocumentBytes("Part", m_Store.Root() + "/Saddle.CATPart")));
    ASSERT_TRUE(m_Store.Seed(Fixture));
    kdn_test::WritePrivateFile(PasswordFile(), "demo-Passw0rd");
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  }
  std::string PasswordFile() const { return m_Store.Root() + "/password.txt"; }
  // The login header picked and its dialog filled and confirmed.
  std::vector<std::string> LoginRoad() const {
    return {"header KDNGenWksLoginCmdHdr", "dialog KDNLoginDialog set KDNLoginUser demo",
            "dialog KDNLoginDialog set KDNLoginPassword @" + PasswordFile(),
            "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK"};
  }
  kdn_host_test::DemoStore m_Store;
  kdn_test::EnvGuard m_Env;
};

// Each "dump headers" of the output: identifier -> state.
std::vector<std::map<std::string, std::string>> HeaderDumps(const std::string& iOutput) {
  std::vector<std::map<std::string, std::string>> Dumps;
  bool bIn = false;
  for (const std::string& Line : Lines(iOutput)) {
    if (Line == "> dump headers") {
      Dumps.emplace_back();
      bIn = true;
      continue;
    }
    if (!bIn) continue;
    if (Line.rfind("  ", 0) != 0) {
      bIn = false;
      continue;
    }
    // "  ID "TITLE": STATE, ..." or "  ID (no title): STATE, ...".
    size_t iColon = Line.find(": available,");
    if (iColon == std::string::npos) iColon = Line.find(": unavailable,");
    const size_t iComma = Line.find(',', iColon);
    if (iColon == std::string::npos || iComma == std::string::npos) continue;
    std::string Id = Line.substr(2, iColon - 2);
    const size_t iTitle = Id.find(Id.back() == '"' ? " \"" : " (no title)");
    if (iTitle != std::string::npos) Id = Id.substr(0, iTitle);
    Dumps.back()[Id] = Line.substr(iColon + 2, iComma - iColon - 2);
  }
  return Dumps;
}

TEST_F(HostWorkbench, HeaderAvailabilityOverTheSessionEvents) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "delay = forever"}).iExitCode, 0);
  std::vector<std::string> Script{"dump headers"};
  for (const std::string& Line : LoginRoad()) Script.push_back(Line);
  for (const char* pcLine : {"expect loggedin", "dump headers", "script begin", "dump headers", "script end",
                             "command KDNHostAsyncQueryCmd", "dump headers", "cancel async", "wait async 30",
                             "answer Yes", "header KDNGenWksLogoutCmdHdr", "expect loggedout", "dump headers"})
    Script.push_back(pcLine);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::map<std::string, std::string>> Dumps = HeaderDumps(Run.output);
  ASSERT_EQ(Dumps.size(), 5u) << Run.output;
  const std::vector<std::string> Ids = {
      "KDNGenWksLoginCmdHdr",       "KDNGenWksLogoutCmdHdr",     "KDNGenWksQueryCmdHdr",
      "KDNGenWksAboutCmdHdr",       "KDNGenWksOptionsCmdHdr",    "KDNGenWksLocalSaveCmdHdr",
      "KDNGenWksSetSessionConfigCmdHdr", "KDNGenWksRefreshCmdHdr", "KDNGenWksUpdatePdmCmdHdr",
      "KDNGenWksUnclaimCmdHdr",     "KDNGenWksPrdCtxMenuCmdHdr", "KDNPrdWksCtxPdmPropsCmdHdr"};
  // One row per header: its state (A or -) before login, logged in, while a
  // script runs, while a request runs, logged out. The host's window shows
  // no document: the window rules grey their entries.
  std::vector<std::string> Table;
  for (const std::string& Id : Ids) {
    std::string Row = Id + ":";
    for (const auto& Dump : Dumps) {
      const auto It = Dump.find(Id);
      Row += It == Dump.end() ? " ?" : It->second == "available" ? " A" : " -";
    }
    Table.push_back(Row);
  }
  EXPECT_EQ(Table, (std::vector<std::string>{
                       "KDNGenWksLoginCmdHdr: A - - - A",
                       "KDNGenWksLogoutCmdHdr: - A - - -",
                       "KDNGenWksQueryCmdHdr: - A - - -",
                       "KDNGenWksAboutCmdHdr: A A - - A",
                       "KDNGenWksOptionsCmdHdr: A A - - A",
                       "KDNGenWksLocalSaveCmdHdr: - A - - -",
                       "KDNGenWksSetSessionConfigCmdHdr: - A - - -",
                       "KDNGenWksRefreshCmdHdr: - - - - -",
                       "KDNGenWksUpdatePdmCmdHdr: - - - - -",
                       "KDNGenWksUnclaimCmdHdr: - - - - -",
                       "KDNGenWksPrdCtxMenuCmdHdr: - - - - -",
                       "KDNPrdWksCtxPdmPropsCmdHdr: - A - - -",
                   }))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  event: "}),
            (std::vector<std::string>{"  event: KDNSessionStateNotif::LoginOK",
                                      "  event: KDNSessionStateNotif::ScriptActionBegin",
                                      "  event: KDNSessionStateNotif::ScriptActionEnd",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd",
                                      "  event: KDNSessionStateNotif::LoginExpired"}))
      << Run.output;
}

// Picking: refused while unavailable; a header whose command class does not
// exist yet starts nothing and says so.
TEST_F(HostWorkbench, PickingAHeader) {
  const kdn_host_test::ProgramRun Refused = m_Store.RunHost({"header KDNGenWksQueryCmdHdr"});
  EXPECT_NE(Refused.iExitCode, 0);
  EXPECT_EQ(LinesStartingWith(Refused.output, {"= "}),
            (std::vector<std::string>{
                "= FAILED: the header \"Query\" is unavailable: the user cannot pick it"}))
      << Refused.output;
  std::vector<std::string> Script = LoginRoad();
  Script.push_back("header KDNGenWksCtxRegisterCATIAFilesCmdHdr");
  const kdn_host_test::ProgramRun Missing = m_Store.RunHost(Script);
  const std::vector<std::string> Results = LinesStartingWith(Missing.output, {"= "});
  ASSERT_EQ(Results.size(), 6u) << Missing.output;
  EXPECT_EQ(Results[0], "= ok: \"Log in\" picked");
  EXPECT_EQ(Results[5],
            "= FAILED: the header \"Register CATIA files\" started nothing: no command of the class "
            "KDNRegisterCATIAFilesCmd can be made");
}

// The toolbars show each header through its copy, as CATIA's frame does, and
// the copy follows its own rule: the schema leaves
// redoUpdateKDNWindowButtonAvailability off, which greys the update,
// pre-process and show-structure headers as the add-in made them, yet with
// the bike's window current the toolbar's update and show-structure entries
// are enabled and the update header can be picked.
TEST_F(HostWorkbench, TheToolbarShowsTheHeadersCopiesThatFollowTheirRules) {
  std::vector<std::string> Script = LoginRoad();
  for (const char* pcLine : {"query \"CAD Product\" item_number=BIKE-100", "download item_number=BIKE-100",
                             "local open item_number=BIKE-100", "expect available KDNGenWksUpdatePdmCmdHdr",
                             "dump toolbars"})
    Script.push_back(pcLine);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(kdn_host_test::ReadBytes(m_Store.Root() + "/KDNSchema.xml").find("redoUpdateKDNWindowButtonAvailability"),
            std::string::npos);
  EXPECT_EQ(LinesStartingWith(Run.output, {"    KDNTUpdatePdmCmdStr", "    KDNTShowPdmStructureCmdStr",
                                           "    KDNTPreProcessCadStructureCmdStr"}),
            (std::vector<std::string>{
                "    KDNTPreProcessCadStructureCmdStr -> KDNGenWksPreProcessCadStructureCmdHdr (available)",
                "    KDNTUpdatePdmCmdStr -> KDNGenWksUpdatePdmCmdHdr (available)",
                "    KDNTShowPdmStructureCmdStr -> KDNGenWksShowPdmStructureCmdHdr (available)"}))
      << Run.output;
}

// The general toolbar of the store's schema, and the two set-PDM-node-type
// headers of each of its PDM types.
TEST_F(HostWorkbench, ToolbarAndNodeTypeHeadersOfTheSchema) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost({"dump toolbars", "dump headers"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::vector<std::string> Toolbar;
  bool bIn = false;
  for (const std::string& Line : Lines(Run.output)) {
    if (Line == "> dump toolbars") bIn = true;
    else if (Line.rfind("  ", 0) != 0) bIn = false;
    else if (bIn) Toolbar.push_back(Line);
  }
  EXPECT_EQ(Toolbar, (std::vector<std::string>{
                         "  toolbar KDNGeneralWksTlb (add-in KDNGeneralWksAddin, view 1 at 3):",
                         "    KDNLoginCmdStr -> KDNGenWksLoginCmdHdr (available)",
                         "    KDNLogoutCmdStr -> KDNGenWksLogoutCmdHdr (unavailable)",
                         "    KDNTQueryCmdStr -> KDNGenWksQueryCmdHdr (unavailable)",
                         "    KDNTLocalWorkspaceCmdStr -> KDNGenWksLocalWorkspaceCmdHdr (unavailable)",
                         "    KDNTCreateCmdStr -> KDNGenWksCreateCmdHdr (unavailable)",
                         "    KDNTRegisterCmdStr -> KDNGenWksRegisterCmdHdr (unavailable)",
                         "    KDNTPreProcessCadStructureCmdStr -> KDNGenWksPreProcessCadStructureCmdHdr (unavailable)",
                         "    KDNTUpdatePdmCmdStr -> KDNGenWksUpdatePdmCmdHdr (unavailable)",
                         "    KDNTSynchronizeCmdStr -> KDNGenWksSynchronizeCmdHdr (unavailable)",
                         "    KDNTRefreshCmdStr -> KDNGenWksRefreshCmdHdr (unavailable)",
                         "    KDNTShowPdmStructureCmdStr -> KDNGenWksShowPdmStructureCmdHdr (unavailable)",
                         "    KDNTSetSessionConfigCmdStr -> KDNGenWksSetSessionConfigCmdHdr (unavailable)",
                         "    KDNTNewWindowCmdStr -> KDNGenWksNewWindowCmdHdr (unavailable)",
                         "    KDNTOptionsCmdStr -> KDNGenWksOptionsCmdHdr (available)",
                         "    KDNLocalSaveCmdStr -> KDNGenWksLocalSaveCmdHdr (unavailable)",
                         "    KDNLocalRestoreCmdStr -> KDNGenWksLocalRestoreCmdHdr (unavailable)",
                         "    KDNTAboutCmdStr -> KDNGenWksAboutCmdHdr (available)",
                     }))
      << Run.output;
  // Every node-type header has its twin of the other state.
  std::vector<std::string> NodeTypes;
  for (const std::string& Line : LinesStartingWith(Run.output, {"  KDNPdmNodeType_"})) {
    EXPECT_NE(Line.find(", command KDNSetPdmNodeTypeCmd"), std::string::npos) << Line;
    NodeTypes.push_back(Line.substr(2, Line.find(' ', 2) - 2));
  }
  EXPECT_FALSE(NodeTypes.empty()) << Run.output;
  for (const std::string& Id : NodeTypes) {
    const bool bActive = Id.size() > 7 && Id.compare(Id.size() - 7, 7, "_Active") == 0;
    const std::string Twin = bActive ? Id.substr(0, Id.size() - 7) + "_NotActive" : Id.substr(0, Id.size() - 10) + "_Active";
    EXPECT_NE(std::find(NodeTypes.begin(), NodeTypes.end(), Twin), NodeTypes.end()) << Id << "\n" << Run.output;
  }
}

}  // namespace

namespace {

// A CATPart window becoming the current one sets the part workbench up once:
// the general toolbar again, then the part and drawing add-in's toolbar,
// whose headers judge the part window.
TEST_F(HostWorkbench, PartWindowSetsThePartWorkbenchUp) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(
      {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Part\" item_number=SADDLE-130",
       "download item_number=SADDLE-130", "local open item_number=SADDLE-130",
       "dump toolbars", "dump headers"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  toolbar "}),
            (std::vector<std::string>{"  toolbar KDNGeneralWksTlb (add-in KDNGeneralWksAddin, view 1 at 3):",
                                      "  toolbar KDNGeneralWksTlb (add-in KDNGeneralWksAddin, view 1 at 3):",
                                      "  toolbar KDNModelWksTlb (add-in KDNModelWksAddin, view 1 at 3):"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    KDNModelPropertiesCmdStr"}),
            (std::vector<std::string>{"    KDNModelPropertiesCmdStr -> KDNModWksPropertiesCmdHdr (available)"}))
      << Run.output;
  // Related drawings for a part. The headers shown are the set-up's copies,
  // which follow their own rules: duplicate needs the PDM nodes of the
  // window's product, which a document only opened and registered by its
  // object's name does not have (a load links them), so it stays greyed.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  KDNModWksOpenRelatedDrawingsCmdHdr ", "  KDNModWksDuplicateCmdHdr "}),
            (std::vector<std::string>{
                "  KDNModWksDuplicateCmdHdr \"Duplicate\": unavailable, command KDNDuplicateCmd",
                "  KDNModWksOpenRelatedDrawingsCmdHdr \"Open related drawings\": available, command KDNOpenRelatedDrawingsCmd"}))
      << Run.output;
}

// A drawing known to PDM in its window: the part and drawing headers judge
// its file object; it may be duplicated, and opened in the web client only
// when its class offers that; it takes no PDM type any more, and related
// drawings are for parts only.
TEST_F(HostWorkbench, ADrawingKnownToPdmIsJudgedByItsFileObject) {
  const auto States = [this]() {
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(
        {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Drawing\" item_number=BIKE-100-DRW",
         "download item_number=BIKE-100-DRW", "local open item_number=BIKE-100-DRW", "dump headers"});
    EXPECT_EQ(Run.iExitCode, 0) << Run.output;
    std::string Text;
    for (const char* pcId : {"KDNModWksDuplicateCmdHdr", "KDNModWksOpenInArasCmdHdr", "KDNModWksSetPdmTypeCmdHdr",
                             "KDNModWksOpenRelatedDrawingsCmdHdr"}) {
      const std::vector<std::string> Lines = LinesStartingWith(Run.output, {std::string("  ") + pcId + " "});
      EXPECT_FALSE(Lines.empty()) << pcId << "\n" << Run.output;
      if (Lines.empty()) continue;
      Text += std::string(Text.empty() ? "" : ", ") + pcId +
              (Lines.back().find(": available,") != std::string::npos ? " available" : " unavailable");
    }
    return Text;
  };
  EXPECT_EQ(States(),
            "KDNModWksDuplicateCmdHdr available, KDNModWksOpenInArasCmdHdr unavailable, KDNModWksSetPdmTypeCmdHdr "
            "unavailable, KDNModWksOpenRelatedDrawingsCmdHdr unavailable");
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", "<contextAction name=\"OpenInAras\"/>"));
  EXPECT_EQ(States(),
            "KDNModWksDuplicateCmdHdr available, KDNModWksOpenInArasCmdHdr available, KDNModWksSetPdmTypeCmdHdr "
            "unavailable, KDNModWksOpenRelatedDrawingsCmdHdr unavailable");
}

}  // namespace
