// A file name from the server that would leave the exchange folder
// ("W/../Tube.CATPart"): the part's own file, the file of its design table
// (downloaded with it), a file of the structure the load fetches. The open
// and the load refuse it before anything is fetched, written or opened, and
// the user learns why, as the user message that names the refused name
// rather than as an internal error that is never shown. Nothing lands beside
// the exchange folder, nothing is opened, the session is left clean. A file
// name with "&" and "<" is one harmless file name and still opens and loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The user message of the refusal of the name, as the box shows it.
std::string RfRefusalBox(const std::string& iName) {
  return "  box error \"Error 1441\": The name \"" + iName +
         "\" that PDM gives cannot be used as a file name in the exchange folder: it must be one plain file name and "
         "none of the names this program keeps for itself there. -> OK (no answer queued: the safe default)";
}

// The last line of an action's output: its summary ("" when it did not run).
std::string RfSummary(const std::string& iOutput, const std::string& iEcho) {
  const std::vector<std::string> Action = ActionOf(iOutput, iEcho);
  return Action.empty() ? std::string() : Action.back();
}

// The file-transfer runs of the store so far.
size_t RfDownloads(const kdn_host_test::DemoStore& iStore) {
  size_t iRuns = 0;
  for (const std::string& Line : kdn_host_test::Lines(iStore.Admin({"journal"}).output))
    iRuns += Line.rfind("== run ", 0) == 0 && Line.find(" file download#") != std::string::npos ? 1 : 0;
  return iRuns;
}

// Nothing but the store's own files beside the exchange folder, nothing of
// the refused name in it.
void RfExpectNothingOutside(const kdn_host_test::DemoStore& iStore, const std::string& iBaseName) {
  namespace fs = std::filesystem;
  EXPECT_FALSE(fs::exists(iStore.Root() + "/" + iBaseName));
  EXPECT_FALSE(fs::exists(iStore.Root() + "/xmap/W"));
  EXPECT_FALSE(fs::exists(iStore.Root() + "/xmap/" + iBaseName));
}

// The demo store with the tube's file a real part document named iTube (as
// XML text), a design table of the tube named iTable (as XML text) and the
// session's design tables on; "Open" offered for the parts.
bool RfSeedDemoWithDesignTable(kdn_host_test::DemoStore& ioStore, const std::string& iTube,
                               const std::string& iTable) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  if (!kdn_host_test::DemoStore::ReplaceFile(
          Fixture, "Tube.CATPart", kdn_host_test::NewDocumentBytes("Part", ioStore.Root() + "/Tube.CATPart")))
    return false;
  const std::string Old = "<file name=\"Tube.CATPart\">";
  const size_t iFile = Fixture.find(Old);
  if (iFile == std::string::npos) return false;
  Fixture.replace(iFile, Old.size(), "<file name=\"" + iTube + "\">");
  if (!kdn_host_test::DemoStore::AddTubeDesignTable(
          Fixture, "<info name=\"CatiaPartNumber\">TUBE-TABLE</info>\n"
                   "    <file name=\"" + iTable + "\">size;length\nS;200\n</file>"))
    return false;
  if (!ioStore.SeedWithPassword(Fixture)) return false;
  return ioStore.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions({"Open"}, "QueryDialog"));
}

// The login through the dialog, the query dialog on the tube, "Open" on its
// result line (expected to fail where the open fails); then the dumps.
std::vector<std::string> RfOpenTheTube(const kdn_host_test::DemoStore& iStore, bool bOpenFails) {
  return {"command KDNLoginCmd",
          "dialog KDNLoginDialog set KDNLoginUser demo",
          "dialog KDNLoginDialog set KDNLoginPassword @" + iStore.PasswordFile(),
          "dialog KDNLoginDialog set LoginDatabase DemoDB",
          "dialog KDNLoginDialog press OK",
          "header KDNGenWksQueryCmdHdr",
          "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
          "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
          "dialog KDNQueryDialog press OK",
          std::string(bOpenFails ? "fails " : "") + "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Open",
          "dump windows",
          "dump infolist",
          "dump state"};
}

// The open of the tube from the query dialog, its own file or its design
// table's named by the server so that it would leave the exchange folder:
// one box names the refused name; the refused file is not fetched, nothing is
// opened, nothing lands beside the exchange folder, the session is clean. (The
// tube's own file comes before its design tables are looked for: with the
// design table refused the tube lies in the exchange folder, unopened.)
TEST(HostOpenRefusedName, TheOpenRefusesTheNameOfTheFileOrOfItsDesignTable) {
  struct Row {
    const char* pcWhat;
    const char* pcItem;
    const char* pcBaseName;
    size_t iDownloads;
    std::vector<std::string> files;  // the CATIA files of the exchange folder after it
  };
  const Row Rows[] = {{"the part's own file", "DEMO-T111", "Outside.CATPart", 0, {}},
                      {"the file of its design table", "DEMO-X111", "Outside.csv", 1, {"Tube.CATPart"}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(RfSeedDemoWithDesignTable(Store, "Tube.CATPart", "TubeTable.csv"));
    const std::string Name = std::string("W/../") + r.pcBaseName;
    ASSERT_EQ(0, Store.Admin({"inject", "Query#1", "fileName = " + std::string(r.pcItem) + " | " + Name}).iExitCode);
    const kdn_host_test::ProgramRun Run = Store.RunHost(RfOpenTheTube(Store, true));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}), std::vector<std::string>{RfRefusalBox(Name)}) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump windows"), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}))
        << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump infolist"), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    EXPECT_EQ(r.iDownloads, RfDownloads(Store)) << Run.output;
    RfExpectNothingOutside(Store, r.pcBaseName);
    EXPECT_EQ(r.files, kdn_host_test::StoreCatiaFiles(Store));
  }
}

// "&" and "<" make no second path component: the tube and its design table
// are downloaded under those names and the tube opens, without a box.
TEST(HostOpenRefusedName, FileNamesWithMarkupCharactersStillOpen) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(RfSeedDemoWithDesignTable(Store, "W&amp;&lt;Tube.CATPart", "W&amp;&lt;TubeTable.csv"));
  const kdn_host_test::ProgramRun Run = Store.RunHost(RfOpenTheTube(Store, false));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"W&<Tube.CATPart\" current 800x600", "= ok: 1 window"}))
      << Run.output;
  EXPECT_EQ(RfSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
  EXPECT_TRUE(std::filesystem::exists(Store.Root() + "/xmap/W&<Tube.CATPart"));
  EXPECT_EQ("size;length\nS;200\n", kdn_host_test::ReadBytes(Store.Root() + "/xmap/W&<TubeTable.csv"));
}

// The BOM store's structure load of the robot from the query dialog, the
// plate's CAD document named by the server so that it would leave the
// exchange folder: the load refuses it before any file is fetched, with one
// box naming the name; nothing opens and the session is clean. Named with
// "&" and "<" the plate is fetched and the robot loads whole.
TEST(HostOpenRefusedName, TheStructureLoadRefusesTheNameOfAFileItFetches) {
  {
    SCOPED_TRACE("W/../Outside.CATPart");
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(kdn_host_test::BomStore::BomFixture()));
    ASSERT_EQ(0, Store.Admin({"inject", "Query#1", "fileName = BOM-C121 | W/../Outside.CATPart"}).iExitCode);
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    // The load fails as the user reads it; the road goes on to what it left.
    Lines.insert(Lines.end(), {"fails " + kdn_host_test::BomStore::LoadFromResultList("Assembly"), "dump windows",
                               "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}), std::vector<std::string>{RfRefusalBox("W/../Outside.CATPart")})
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump windows"), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}))
        << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump infolist"), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    EXPECT_EQ(0u, RfDownloads(Store)) << Run.output;
    RfExpectNothingOutside(Store, "Outside.CATPart");
  }
  {
    SCOPED_TRACE("W&<Plate.CATPart");
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    for (size_t iAt = Fixture.find("Plate.CATPart"); iAt != std::string::npos;
         iAt = Fixture.find("Plate.CATPart", iAt + 23))
      Fixture.replace(iAt, 13, "W&amp;&lt;Plate.CATPart");
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                               "dump product Robot.CATProduct", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump product Robot.CATProduct"),
              "= ok: 8 products in the tree of Robot.CATProduct")
        << Run.output;
    EXPECT_NE(Run.output.find("\n      Plate.1 -> PLATE-121 (W&<Plate.CATPart)"), std::string::npos) << Run.output;
    EXPECT_EQ(RfSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    EXPECT_TRUE(std::filesystem::exists(Store.Root() + "/xmap/W&<Plate.CATPart"));
  }
}

}  // namespace
