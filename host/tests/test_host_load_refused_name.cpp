// A part number from the server that would leave the exchange folder as a
// file name ("W/../122" for the washer, the part without CAD document whose
// empty document the load makes under its part number): the load refuses it
// before any file of that name is made, and the user learns why, as the
// user message that names the refused name rather than as an internal error
// that is never shown. On every road: a box from the query dialog's result
// line (the robot, or the washer loaded as the root) and from the PDM
// window's load header, the message handed back by the external API in
// batch mode. Nothing is written under the name and the session is left
// clean. A part number with "&" and "<" is one harmless file name and loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRnRobotWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

// The BOM fixture with the washer's part number as the server holds it
// (iNumber as XML text): its item, its CATIA part number and the file name
// the base's document gives its instance; "" when the fixture does not name
// the washer so.
std::string RnFixtureWithWasherNumber(const std::string& iNumber) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  for (const char* pcOld : {"<a name=\"item_number\">WASHER-122</a>", "<info name=\"CatiaPartNumber\">WASHER-122</info>",
                            "\tWasher.1\tfile\tWASHER-122.CATPart\t"}) {
    const std::string Old = pcOld;
    const size_t iAt = Fixture.find(Old);
    if (iAt == std::string::npos) return std::string();
    std::string New = Old;
    New.replace(New.find("WASHER-122"), 10, iNumber);
    Fixture.replace(iAt, Old.size(), New);
  }
  return Fixture;
}

struct RnRoad {
  const char* what;
  const char* pcClass;             // the part found in the query dialog
  const char* pcNumber;
  std::vector<std::string> lines;  // after it was found
  // The action that loads; it fails as a failed command ends it.
  std::string load;
  // Whether the load runs from a PDM window's header (the window stays).
  bool bFromPdmWindow;
};

std::vector<RnRoad> RnInteractiveRoads() {
  const std::string W = kRnRobotWindow;
  const std::string FromResultLine = kdn_host_test::BomStore::LoadFromResultList("Assembly");
  const std::string WasherFromResultLine = kdn_host_test::BomStore::LoadFromResultList("Component");
  return {{"the query dialog's result line", "Assembly", "ROBOT-100", {FromResultLine}, FromResultLine, false},
          {"the washer itself as the root", "Component", "W/../122", {WasherFromResultLine}, WasherFromResultLine,
           false},
          {"the PDM window's load header", "Assembly", "ROBOT-100",
           {"dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
            "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
            "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"", "select pdm " + W + " ROBOT-100",
            "header KDNPdmWksCtxLoadStructureCmdHdr"},
           "header KDNPdmWksCtxLoadStructureCmdHdr",
           true}};
}

// The user message of the refusal, as the box and the external API give it.
const char* const kRnRefusal =
    "The name \"W/../122.CATPart\" that PDM gives cannot be used as a file name in the exchange folder: it must be "
    "one plain file name and none of the names this program keeps for itself there.";

// The last line of an action's output: its summary ("" when it did not run).
std::string RnSummary(const std::string& iOutput, const std::string& iEcho) {
  const std::vector<std::string> Action = ActionOf(iOutput, iEcho);
  return Action.empty() ? std::string() : Action.back();
}

// Nothing of the refused name in or beside the exchange folder, no document
// of the washer.
void RnExpectNoFileOfTheName(const kdn_host_test::BomStore& iStore) {
  namespace fs = std::filesystem;
  EXPECT_FALSE(fs::exists(iStore.Root() + "/122.CATPart"));
  EXPECT_FALSE(fs::exists(iStore.Root() + "/xmap/W"));
  for (const std::string& Name : kdn_host_test::StoreCatiaFiles(iStore))
    EXPECT_EQ(Name.find("122"), std::string::npos) << Name;
}

// From the query dialog (the robot, or the washer itself as the root whose
// new document would get the name) and from the PDM window the refusal comes
// as an error box naming the refused name, not as an internal error the
// user is never shown. Every load fails with the command's result and
// opens nothing; the road goes on with an empty information list and a clean
// session.
TEST(HostLoadRefusedName, AnInteractiveLoadShowsTheRefusal) {
  const std::string Fixture = RnFixtureWithWasherNumber("W/../122");
  ASSERT_FALSE(Fixture.empty());
  for (const RnRoad& r : RnInteractiveRoads()) {
    SCOPED_TRACE(r.what);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    // Every road's load fails as the user reads it, and goes on to what it
    // left.
    std::vector<std::string> Lines = Store.PartFound(r.pcClass, r.pcNumber);
    Lines.insert(Lines.end(), r.lines.begin(), r.lines.end());
    Lines.back() = "fails " + Lines.back();
    Lines.insert(Lines.end(), {"dump windows", "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
              std::vector<std::string>{std::string("  box error \"Error 1441\": ") + kRnRefusal +
                                       " -> OK (no answer queued: the safe default)"})
        << Run.output;
    RnExpectNoFileOfTheName(Store);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Failed = LinesStartingWith(Run.output, {"= failed as expected: "});
    ASSERT_EQ(Failed.size(), 1u) << Run.output;
    const std::string Summary = Failed[0];
    EXPECT_NE(Summary.find("; the command failed with message 1441: " + std::string(kRnRefusal)), std::string::npos)
        << Run.output;
    if (r.bFromPdmWindow)
      EXPECT_EQ(Summary, "= failed as expected: \"Load structure\" picked; the command failed with message "
                         "1441: " + std::string(kRnRefusal));
    EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: " + std::string(r.bFromPdmWindow ? "1 window, 1 PDM window" : "0 windows"))
        << Run.output;
    EXPECT_EQ(RnSummary(Run.output, "dump infolist"), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(RnSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
  }
}

// The external API in batch mode: the load fails and hands the refusal back
// as its one message; no box.
TEST(HostLoadRefusedName, TheApisLoadHandsTheRefusalBack) {
  kdn_test::EnvGuard Env;
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom(RnFixtureWithWasherNumber("W/../122")));
  kdn_test::WriteFile(Store.Root() + "/xmap/KdnToCatia.xml", "<structure key=\"BOM-A100\"/>");
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run = Store.RunHost(
      {"set CATUserSettingPath " + Store.Settings(), "login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
       "api SetLoginData demo file:" + Store.PasswordFile() + " DemoDB \"\" false", "api LoadStructure KdnToCatia.xml"});
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(RnSummary(Run.output, "api LoadStructure KdnToCatia.xml"),
            "= FAILED: LoadStructure: E_FAIL (no root file, 1 message)")
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  message: "}),
            std::vector<std::string>{std::string("  message: ") + kRnRefusal})
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  RnExpectNoFileOfTheName(Store);
}

// "&" and "<" make no second path component: the washer's empty document is
// made under that name and the robot loads whole on every road.
TEST(HostLoadRefusedName, APartNumberWithMarkupCharactersStillLoads) {
  const std::string Fixture = RnFixtureWithWasherNumber("W&amp;&lt;122");
  ASSERT_FALSE(Fixture.empty());
  for (const RnRoad& r : RnInteractiveRoads()) {
    if (std::string(r.pcNumber) != "ROBOT-100") continue;
    SCOPED_TRACE(r.what);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    std::vector<std::string> Lines = Store.PartFound(r.pcClass, r.pcNumber);
    Lines.insert(Lines.end(), r.lines.begin(), r.lines.end());
    Lines.insert(Lines.end(), {"dump product Robot.CATProduct", "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(RnSummary(Run.output, "dump product Robot.CATProduct"),
              "= ok: 8 products in the tree of Robot.CATProduct")
        << Run.output;
    EXPECT_NE(Run.output.find("\n      Washer.1 -> W&<122 (W&<122.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 10) "
                              "read-only rel=BOM-B123\n"),
              std::string::npos)
        << Run.output;
    EXPECT_EQ(RnSummary(Run.output, "dump infolist"), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(RnSummary(Run.output, "dump state"), "= ok: clean state") << Run.output;
    EXPECT_TRUE(std::filesystem::exists(Store.Root() + "/xmap/W&<122.CATPart"));
  }
}

}  // namespace
