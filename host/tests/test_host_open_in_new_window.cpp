// Opening PDM objects in a new PDM window through the context menu of a
// node, against the peer on its SQLite store: the bike shown in a PDM
// window, expanded one level and its frame one level more; the frame and
// the saddle selected and copied into a new window of their own, each with
// the tree it shows in the first window. Nothing is asked of the server and
// the first window keeps its tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kNewWndBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kNewWndOneLevel = "\"Expand/Consists of/1 level\"";

class HostOpenInNewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    // The structure relation offers its expansion by levels.
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const std::string Relationship = "<leftToRightRelationship name=\"CAD Structure\" displayName=\"Consists of\"";
    const size_t iAt = Schema.find(Relationship);
    ASSERT_NE(iAt, std::string::npos);
    Schema.insert(iAt + Relationship.size(), " setMultiExpandLevels=\"true\"");
    kdn_test::WriteFile(Path, Schema);
    // The product class offers the expansion and the new window, the part
    // class the new window.
    ASSERT_TRUE(m_Store.AddToObjectClass(
        "CAD Product", kdn_host_test::DemoStore::ContextActions({"Expand", "OpenInNewPdmWindow"})));
    ASSERT_TRUE(
        m_Store.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions({"OpenInNewPdmWindow"})));
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    const std::string W = kNewWndBikeWindow;
    Lines.insert(Lines.end(),
                 {"contextmenu pdm " + W + " BIKE-100 " + kNewWndOneLevel,
                  "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 " + kNewWndOneLevel});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// Two selected objects become the two roots of the new window, the frame
// with its children as the first window shows them; the first window's tree
// is as before and no request went to the server.
TEST_F(HostOpenInNewWindow, TheSelectedObjectsAreCopiedWithTheirTrees) {
  const std::string W = kNewWndBikeWindow;
  const std::string Pick =
      "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Open in new PDM window\"";
  const kdn_host_test::ProgramRun R =
      Run({"dump tree " + W, "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110",
           "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130", "dump journal", Pick,
           "dump windows", "dump tree \"CAD Product, CAD Part (logged in as demo, database: DemoDB)\"",
           "dump tree " + W, "dump journal", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNOpenInNewWndCmd",
                                      "  command ended: KDNOpenInNewWndCmd",
                                      "= ok: \"Open in new PDM window\" picked in the context menu of BIKE-100 / "
                                      "Consists of (CAD Structure) / FRAME-110 in " +
                                          W.substr(1, W.size() - 2)}))
      << R.output;
  // The new window is the current one, beside the first; its title has no
  // root class names yet (the two roots are of two classes).
  const std::string New = "\"CAD Product, CAD Part (logged in as demo, database: DemoDB)\"";
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. " + W + " 800x600", "  2. " + New + " current 800x600",
                                      "  pdm 1. " + W + " KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "  pdm 2. " + New + " KDN_PDM_WINDOW_TYPE_REGULAR, 2 roots",
                                      "= ok: 2 windows, 2 PDM windows"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump tree " + New),
            (std::vector<std::string>{
                "> dump tree " + New, "  FRAME-110 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}", "  SADDLE-130 {I_KdnPdmObject}",
                "= ok: 2 roots, 6 nodes shown in CAD Product, CAD Part (logged in as demo, database: DemoDB)"}))
      << R.output;
  // The first window is as it was.
  std::vector<std::string> Before = ActionOf(R.output, "dump tree " + W, 1);
  std::vector<std::string> After = ActionOf(R.output, "dump tree " + W, 2);
  EXPECT_EQ(Before, After) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump journal", 1).back(), ActionOf(R.output, "dump journal", 2).back()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

}  // namespace
