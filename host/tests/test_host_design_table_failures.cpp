// A design table of the tube whose PDM object the open cannot fetch: it has
// no CATIA part number ("CatiaPartNumber"), or no file in the vault. The
// open of the tube from the query dialog leaves that design table out and
// tells the user which one and why (a warning in the information list; in
// batch mode the warning printed with the action); the tube itself is
// downloaded and opens, the command ends and the session is left clean. A
// design table PDM describes whole is downloaded beside the tube, unasked.
// The structure load of the bike that holds the tube does the same, from the
// query dialog and through the external API in batch mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kDtPartNumber = "<info name=\"CatiaPartNumber\">TUBE-TABLE</info>";
const char* const kDtFile = "<file name=\"TubeTable.csv\">size;length\nS;200\n</file>";
const char* const kDtOpen = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Open";

// The demo store with the tube's file a real part document, a design table
// of the tube (DEMO-X111, "TUBE-TABLE") with the KdnInfo entries iInfo and
// the file element iFile (fixture text, "" for none), the session's design
// tables on; "Open" offered for the parts in the query dialog. Without
// bProcesses the site has no processes: no "CATProcessType".
bool DtSeedDemo(kdn_host_test::DemoStore& ioStore, const std::string& iInfo, const std::string& iFile,
                bool bProcesses = true) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  if (!bProcesses &&
      !kdn_host_test::DemoStore::ReplaceText(Fixture, "<session name=\"CATProcessType\" value=\"CAD Process\"/>", ""))
    return false;
  if (!kdn_host_test::DemoStore::ReplaceFile(
          Fixture, "Tube.CATPart", kdn_host_test::NewDocumentBytes("Part", ioStore.Root() + "/Tube.CATPart")))
    return false;
  if (!kdn_host_test::DemoStore::AddTubeDesignTable(Fixture, iInfo + "\n    " + iFile)) return false;
  if (!ioStore.SeedWithPassword(Fixture)) return false;
  return ioStore.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions({"Open"}, "QueryDialog"));
}

// Logged in through the dialog (then batch mode on, when asked), the tube
// found in the query dialog and opened from its result line; then the dumps.
std::vector<std::string> DtOpenTheTube(const kdn_host_test::DemoStore& iStore, bool bBatch) {
  std::vector<std::string> Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
                                    "dialog KDNLoginDialog set KDNLoginPassword @" + iStore.PasswordFile(),
                                    "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                    "dialog KDNLoginDialog press OK"};
  if (bBatch) Lines.push_back("api SetLoginData demo file:" + iStore.PasswordFile() + " DemoDB \"\" false");
  Lines.insert(Lines.end(), {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                             "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
                             "dialog KDNQueryDialog press OK", kDtOpen, "dump windows", "dump infolist", "dump state"});
  return Lines;
}

// The last line of an action's output: its summary ("" when it did not run).
std::string DtSummary(const std::string& iOutput, const std::string& iEcho) {
  const std::vector<std::string> Action = ActionOf(iOutput, iEcho);
  return Action.empty() ? std::string() : Action.back();
}

struct DtRow {
  const char* pcWhat;
  std::string info;     // the design table's KdnInfo entries
  std::string file;     // its file element
  std::string warning;  // what the user is told ("" for nothing)
};

std::vector<DtRow> DtRows() {
  return {{"a design table PDM describes whole", kDtPartNumber, kDtFile, ""},
          {"a design table without a part number", "", kDtFile,
           "The design table \"TUBE-TABLE\" has no part number (\"CatiaPartNumber\") in PDM: it is not downloaded, "
           "and the documents open without it."},
          {"a design table without a file in the vault", kDtPartNumber, "",
           "The design table \"TUBE-TABLE\" has no file or no file name in PDM: it is not downloaded, and the "
           "documents open without it."}};
}

// The design table's file is in the exchange folder exactly when it could be
// fetched; the tube's file always is.
void DtExpectExchangeFolder(const kdn_host_test::DemoStore& iStore, const DtRow& r) {
  EXPECT_TRUE(std::filesystem::exists(iStore.Root() + "/xmap/Tube.CATPart"));
  EXPECT_EQ(r.warning.empty() && !r.file.empty(), std::filesystem::exists(iStore.Root() + "/xmap/TubeTable.csv"));
}

// Interactive: the tube opens in its window; the user reads the warning that
// names the design table left out in the information list; no box, the
// command ended, the session clean.
TEST(HostDesignTableFailures, TheOpenLeavesOutADesignTableItCannotFetchAndSaysSo) {
  for (const DtRow& r : DtRows()) {
    SCOPED_TRACE(r.pcWhat);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(DtSeedDemo(Store, r.info, r.file));
    const kdn_host_test::ProgramRun Run = Store.RunHost(DtOpenTheTube(Store, false));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump windows"),
              (std::vector<std::string>{"> dump windows", "  1. \"Tube.CATPart\" current 800x600", "= ok: 1 window"}))
        << Run.output;
    const std::vector<std::string> InfoList =
        r.warning.empty() ? std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}
                          : std::vector<std::string>{"> dump infolist", "  | Warnings:", "  | " + r.warning, "  | ",
                                                     "= ok: the information list is shown, 3 lines"};
    EXPECT_EQ(ActionOf(Run.output, "dump infolist"), InfoList) << Run.output;
    EXPECT_EQ(DtSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    DtExpectExchangeFolder(Store, r);
  }
}

// A site with design tables and without processes: no document is a
// CATProcess, so the open looks for the tube's design tables as on any site
// and brings the one PDM describes whole beside the tube, without a word.
TEST(HostDesignTableFailures, ASiteWithoutProcessesOpensThePartWithItsDesignTables) {
  const DtRow r = DtRows()[0];
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(DtSeedDemo(Store, r.info, r.file, false));
  const kdn_host_test::ProgramRun Run = Store.RunHost(DtOpenTheTube(Store, false));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(DtSummary(Run.output, kDtOpen).rfind("= ok: \"Open\" chosen", 0), 0u) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << Run.output;
  DtExpectExchangeFolder(Store, r);
  EXPECT_EQ(DtSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
}

// Batch mode: no box and no dialog; the warning is printed with the open's
// action, which succeeds, the tube is downloaded, the command ended and the
// session left clean.
TEST(HostDesignTableFailures, TheBatchOpenPrintsTheWarning) {
  for (const DtRow& r : DtRows()) {
    SCOPED_TRACE(r.pcWhat);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(DtSeedDemo(Store, r.info, r.file));
    const kdn_host_test::ProgramRun Run = Store.RunHost(DtOpenTheTube(Store, true));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    const std::vector<std::string> Open = ActionOf(Run.output, kDtOpen);
    ASSERT_FALSE(Open.empty()) << Run.output;
    EXPECT_EQ(Open.back().rfind("= ok: \"Open\" chosen", 0), 0u) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  warning: ", "  error: "}),
              r.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{"  warning: " + r.warning})
        << Run.output;
    DtExpectExchangeFolder(Store, r);
    // The open ran as a command of its own: it ended itself.
    EXPECT_EQ(DtSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
  }
}

// The structure load of the bike, whose tube has that design table: from the
// query dialog (interactive) or through "api LoadStructure" on a structure
// document (batch mode). The design table it cannot fetch is left out with
// the same warning (handed back to the caller in batch mode, the load's
// result then S_FALSE); the bike loads with every file, the session is clean.
const char* const kDtLoad = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
const char* const kDtApiLoad = "api LoadStructure KdnToCatia.xml";

std::vector<std::string> DtLoadTheBike(const kdn_host_test::DemoStore& iStore, bool bBatch) {
  std::vector<std::string> Lines;
  if (bBatch) {
    kdn_test::WriteFile(iStore.Root() + "/xmap/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
    Lines = kdn_host_test::DemoLoggedIn(iStore.PasswordFile());
    Lines.insert(Lines.end(), {"api SetLoginData demo file:" + iStore.PasswordFile() + " DemoDB \"\" false", kDtApiLoad});
  } else {
    Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.push_back(kDtLoad);
  }
  Lines.insert(Lines.end(), {"dump infolist", "dump registry", "dump state"});
  return Lines;
}

TEST(HostDesignTableFailures, TheStructureLoadLeavesOutADesignTableItCannotFetchAndSaysSo) {
  for (const bool bBatch : {false, true}) {
    for (const DtRow& r : DtRows()) {
      SCOPED_TRACE(std::string(r.pcWhat) + (bBatch ? ", batch" : ", interactive"));
      kdn_host_test::DemoStore Store;
      ASSERT_TRUE(DtSeedDemo(Store, r.info, r.file));
      const kdn_host_test::ProgramRun Run = Store.RunHost(DtLoadTheBike(Store, bBatch));
      ASSERT_EQ(Run.iExitCode, 0) << Run.output;
      EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
      if (bBatch) {
        EXPECT_EQ(DtSummary(Run.output, kDtApiLoad),
                  r.warning.empty() ? "= ok: LoadStructure: S_OK (root file Bike.CATProduct, 0 messages)"
                                    : "= ok: LoadStructure: S_FALSE (root file Bike.CATProduct, 1 message)")
            << Run.output;
        EXPECT_EQ(LinesStartingWith(Run.output, {"  message: "}),
                  r.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{"  message: " + r.warning})
            << Run.output;
      } else {
        EXPECT_EQ(DtSummary(Run.output, kDtLoad).rfind("= ok: \"Load structure\" chosen", 0), 0u) << Run.output;
        const std::vector<std::string> InfoList =
            r.warning.empty() ? std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}
                              : std::vector<std::string>{"> dump infolist", "  | Warnings:", "  | " + r.warning, "  | ",
                                                         "= ok: the information list is shown, 3 lines"};
        EXPECT_EQ(ActionOf(Run.output, "dump infolist"), InfoList) << Run.output;
      }
      // The tube's design table is known to the load registry by its PDM
      // file-object name (made of its file name), also when it could not be
      // fetched for want of a part number.
      EXPECT_EQ(kdn_host_test::HasText(ActionOf(Run.output, "dump registry"),
                                       "registry PdmObjNameToPdmFile: TubeTable/CAD DesignTable -> DEMO-X111"),
                !r.file.empty())
          << Run.output;
      EXPECT_TRUE(std::filesystem::exists(Store.Root() + "/xmap/Bike.CATProduct")) << Run.output;
      DtExpectExchangeFolder(Store, r);
      EXPECT_EQ(DtSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    }
  }
}

}  // namespace
