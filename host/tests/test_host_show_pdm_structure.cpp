// The show-PDM-structure command through the host against the peer on its
// SQLite store, picked from the general toolbar as the user picks it: the
// loaded bike (non-BOM: its CATIA file with the file structure of its
// instances), the same bike after instances were removed in CATIA (their
// relations are no longer shown, though the PDM graph still holds them), the
// bike whose document lists its instances in another order than PDM (the
// window follows CATIA's order), a drawing without root product (the file the load registry holds for it),
// and the robot of the BOM store (its parts along the bill of materials
// with their CAD documents). Every run opens a new PDM window, sends
// nothing to the server and leaves the session clean.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_show_pdm_structure_test {

using kdn_host_test::ActionOf;

const char* const kShowHeader = "header KDNGenWksShowPdmStructureCmdHdr";
const char* const kShowBikeTitle = "BIKE-100 (logged in as demo, database: DemoDB)";

std::vector<std::string> ShowPicked() {
  return {std::string("> ") + kShowHeader, "  command started: KDNShowPdmStructureCmd",
          "  command ended: KDNShowPdmStructureCmd", "= ok: \"Show PDM structure\" picked"};
}

// The bike loaded from the query dialog's result line, the dialog closed:
// the bike's window is the current one.
class HostShowPdmStructure : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// The bike's window: a new PDM window with the bike's file and, below it,
// exactly the relations and files of the bike's instances (the bell, which
// has no CAD document, has no instance and is not shown). With the saddle
// and the fork removed in CATIA, a second run opens a second window without
// them; the first keeps what it shows. Nothing is sent to the server.
TEST_F(HostShowPdmStructure, TheBikesWindowShowsTheFileStructureOfItsInstances) {
  const std::string W = kShowBikeTitle;
  const kdn_host_test::ProgramRun R =
      Run({kShowHeader, "dump tree \"" + W + "\"", "window Bike.CATProduct activate",
           "edit remove Bike.CATProduct Saddle.1", "edit remove Bike.CATProduct FrameAssy.1/ForkAssy.1", kShowHeader,
           "dump windows", "dump tree \"" + W + "#2\"", "dump tree \"" + W + "#1\"", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kShowHeader), ShowPicked()) << R.output;
  const std::vector<std::string> Whole = {"> dump tree \"" + W + "\"",
                                          "  BIKE-100 {I_KdnPdmObject}",
                                          "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
                                          "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                          "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                          "        Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                          "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                          "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                          "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                          "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                          "= ok: 1 root, 16 nodes shown in " + W};
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + W + "\""), Whole) << R.output;
  std::vector<std::string> Kept = Whole;
  Kept.front() = "> dump tree \"" + W + "#1\"";
  Kept.back() += "#1";
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + W + "#1\""), Kept) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600", "  2. \"" + W + "\" 800x600",
                                      "  3. \"" + W + "\" current 800x600",
                                      "  pdm 2. \"" + W + "\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "  pdm 3. \"" + W + "\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "= ok: 3 windows, 2 PDM windows"}))
      << R.output;
  // The products whose read-only documents were changed carry that colour.
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + W + "#2\""),
            (std::vector<std::string>{"> dump tree \"" + W + "#2\"", "  BIKE-100 {I_KdnPdmObject} #247",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject} #247",
                                      "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                      "= ok: 1 root, 11 nodes shown in " + W + "#2"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" MultiExpand#"), std::vector<std::string>{"file download"});
}

// The bike's document with the saddle as its first instance, before the
// frame; PDM gives the saddle's relation last.
class HostShowPdmStructureReordered : public HostShowPdmStructure {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const std::string Saddle = "instance\t1\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 600\n";
    const std::string Frame = "instance\t1\tFrameAssy.1\tfile\tFrameAssy.CATProduct\t\n";
    const size_t iSaddle = Fixture.find(Saddle);
    ASSERT_NE(iSaddle, std::string::npos);
    Fixture.erase(iSaddle, Saddle.size());
    const size_t iFrame = Fixture.find(Frame);
    ASSERT_NE(iFrame, std::string::npos);
    Fixture.insert(iFrame, Saddle);
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
};

// The window lists the children of a product in the order of its instances
// in CATIA, not in the order PDM gives them.
TEST_F(HostShowPdmStructureReordered, TheChildrenFollowTheOrderOfTheInstancesInCatia) {
  const std::string W = kShowBikeTitle;
  const kdn_host_test::ProgramRun R = Run({kShowHeader, "dump tree \"" + W + "\""});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::vector<std::string> Children;
  for (const std::string& Line : ActionOf(R.output, "dump tree \"" + W + "\""))
    if (Line.rfind("    Consists of", 0) == 0) Children.push_back(Line);
  EXPECT_EQ(Children, (std::vector<std::string>{"    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}"}))
      << R.output;
}

// A drawing has no root product: the window shows the drawing's file that
// the load registry holds for it.
TEST_F(HostShowPdmStructure, ADrawingShowsItsRegisteredFile) {
  const std::string W = "BIKE-100-DRW (logged in as demo, database: DemoDB)";
  const kdn_host_test::ProgramRun R =
      Run({"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
           "local open item_number=BIKE-100-DRW", kShowHeader, "dump windows", "dump tree \"" + W + "\"", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kShowHeader), ShowPicked()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"Bike.CATDrawing\" 800x600", "  3. \"" + W + "\" current 800x600",
                                      "  pdm 3. \"" + W + "\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "= ok: 3 windows, 1 PDM window"}))
      << R.output;
  // The opened drawing counts as changed in a read-only document: its colour
  // says so.
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + W + "\""),
            (std::vector<std::string>{"> dump tree \"" + W + "\"", "  BIKE-100-DRW {I_KdnPdmObject} #247",
                                      "= ok: 1 root, 1 node shown in " + W}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// A new drawing PDM does not know yet: the new PDM window stays empty, and
// the user is told nothing.
TEST_F(HostShowPdmStructure, ADrawingPdmDoesNotKnowGetsAnEmptyWindow) {
  const kdn_host_test::ProgramRun R = Run({"local new Drawing", kShowHeader, "dump windows"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kShowHeader), ShowPicked()) << R.output;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  std::string PdmWindows;
  for (const std::string& Line : Windows)
    if (Line.rfind("  pdm ", 0) == 0) PdmWindows += Line + "\n";
  EXPECT_NE(PdmWindows.find("KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots"), std::string::npos) << R.output;
  EXPECT_EQ(R.output.find("  box "), std::string::npos) << R.output;
}

// The robot of the BOM store: its parts along the bill of materials, each
// with its CAD document below it (the washer has none), the bolt below both
// assemblies.
TEST(HostShowPdmStructureBom, TheRobotShowsItsPartsWithTheirDocuments) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  const std::string W = "ROBOT-100 (logged in as demo, database: DemoDB)";
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog", kShowHeader,
                             "dump tree \"" + W + "\"", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kShowHeader), ShowPicked()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + W + "\""),
            (std::vector<std::string>{"> dump tree \"" + W + "\"", "  ROBOT-100 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / ARM-110 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / LINK-111 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / LINK-111 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / BOLT-112 {I_KdnPdmObject}",
                                      "      CAD documents (Part Document) / ARM-110 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / BASE-120 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / PLATE-121 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / PLATE-121 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / BOLT-112 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / WASHER-122 {I_KdnPdmObject}",
                                      "      CAD documents (Part Document) / BASE-120 {I_KdnPdmObject}",
                                      "    CAD documents (Part Document) / ROBOT-100 {I_KdnPdmObject}",
                                      "= ok: 1 root, 15 nodes shown in " + W}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  // Nothing is sent after the load.
  EXPECT_EQ(Store.RunsAfter(" GetFilteredModelsForPartSet#"), std::vector<std::string>{"file download"});
}

}  // namespace host_show_pdm_structure_test
