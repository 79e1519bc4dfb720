// The update of sub-component relations and the pre-processing of the CAD
// structure, through the host against the peer on its SQLite store, from
// the places a user picks them: the context menu of a node in a PDM window,
// the general toolbar's header on a loaded structure, and the update header
// whose update-parameters dialog asks the server first. The store before
// and after, the trees after, and the session left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_structure_commands {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

// Every item of the fixture text gets its configuration id (its key, or its
// "config" attribute) as KdnInfo "KdnConfigId".
void StructureAddConfigIds(std::string& ioFixture) {
  size_t iAt = 0;
  while ((iAt = ioFixture.find("<item key=\"", iAt)) != std::string::npos) {
    const size_t iKey = iAt + 11;
    const std::string Key = ioFixture.substr(iKey, ioFixture.find('"', iKey) - iKey);
    const size_t iEnd = ioFixture.find('>', iAt);
    const std::string Tag = ioFixture.substr(iAt, iEnd - iAt);
    std::string Config = Key;
    const size_t iConfig = Tag.find(" config=\"");
    if (iConfig != std::string::npos) Config = Tag.substr(iConfig + 9, Tag.find('"', iConfig + 9) - iConfig - 9);
    ioFixture.insert(iEnd + 1, "<info name=\"KdnConfigId\">" + Config + "</info>");
    iAt = iEnd;
  }
}

// The lines of a store dump that name the key, and its summary.
std::vector<std::string> StructureStoreLines(const std::string& iOutput, const std::string& iEcho, int iNth,
                                             const std::string& iKey) {
  std::vector<std::string> Result;
  for (const std::string& Line : ActionOf(iOutput, iEcho, iNth))
    if (Line.find(iKey) != std::string::npos || Line.rfind("= ", 0) == 0) Result.push_back(Line);
  return Result;
}

class HostStructureCommands : public ::testing::Test {
 protected:
  // The demo store; the saddle has a second, current generation DEMO-T131
  // that the bike's structure does not use yet; the bike may have its
  // sub-component relations updated; every item carries its configuration
  // id. iSession: further session settings; iLockedByOther: a key whose
  // item another user has checked out.
  void Seed(const std::vector<std::pair<std::string, std::string>>& iSession = {},
            const std::string& iLockedByOther = std::string()) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!iSession.empty()) ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, iSession));
    const std::string Saddle = "<item key=\"DEMO-T130\" class=\"CAD Part\"";
    const size_t iSaddle = Fixture.find(Saddle);
    ASSERT_NE(iSaddle, std::string::npos);
    const size_t iSaddleEnd = Fixture.find("</item>", iSaddle) + 7;
    std::string Second = Fixture.substr(iSaddle, iSaddleEnd - iSaddle);
    Second.replace(0, Saddle.size(), "<item key=\"DEMO-T131\" class=\"CAD Part\" config=\"DEMO-T130\" generation=\"2\"");
    Fixture.insert(iSaddleEnd, "\n  " + Second);
    Fixture.insert(iSaddle + Saddle.size(), " current=\"false\"");
    const std::string Bike = "<info name=\"CatiaPartNumber\">BIKE-100</info>";
    const size_t iBike = Fixture.find(Bike);
    ASSERT_NE(iBike, std::string::npos);
    Fixture.insert(iBike + Bike.size(), "<info name=\"KdnIsUpdateSubCmpRelsAllowed\">true</info>");
    if (!iLockedByOther.empty()) {
      const std::string Item = "<item key=\"" + iLockedByOther + "\"";
      const size_t iAt = Fixture.find(Item);
      ASSERT_NE(iAt, std::string::npos);
      Fixture.insert(iAt + Item.size(), " lockedBy=\"other\"");
    }
    StructureAddConfigIds(Fixture);
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        kdn_host_test::DemoStore::ContextActions({"Expand", "UpdateSubCmpRels", "UpdateParentCmpRel"})));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  size_t Requests(const std::string& iFunction) const {
    const std::vector<std::string> Runs = m_Store.RunsAfter("no such mark");
    return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap " + iFunction));
  }
  kdn_host_test::DemoStore m_Store;
};

// From the bike's PDM window: the wheel assembly stands twice below the
// bike, which the user is told (with the parent once) before the server
// moves the saddle's relation to the saddle's current generation; the tree
// is expanded again and shows what the server holds.
TEST_F(HostStructureCommands, UpdateSubComponentRelationsFromThePdmWindow) {
  Seed();
  const std::string W = kBikeWindow;
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 \"Update sub-component relations\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " BIKE-100 \"Expand/SingleExpandArasCAD Structure->\"",
                             "dump store relation", Pick, "dump infolist", "dump tree " + W, "dump highlight", "dump store relation",
                             "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNUpdateSubCmpRelsCmd",
                                      "  command ended: KDNUpdateSubCmpRelsCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog shown: KDNInfoListDialog",
                                      "  box warning \"Warning 1256\": \"WHEEL-120\" stands for more than one PDM object in the structure: "
                                      "BIKE-100 -> OK (no answer queued: the safe default)",
                                      "= ok: \"Update sub-component relations\" picked in the context menu of "
                                      "BIKE-100 in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"), (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: 1 relation of DEMO-P100 moved to another "
                                      "version.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight",
                                      "  \"BIKE-100 (logged in as demo, database: DemoDB)\" (current):",
                                      "    node WHEEL-120", "    node WHEEL-120", "= ok: 2 objects highlighted"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 1, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 2, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T131",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(ActionOf(R.output, "dump tree " + W), (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject}",
                                      "    CAD Structure / BELL-140 {I_KdnPdmObject}",
                                      "    CAD Structure / SADDLE-130 {I_KdnPdmObject}",
                                      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
                                      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
                                      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
                                      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
                                      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
                                      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
                                      "    CAD Structure / FRAME-110 {I_KdnPdmObject}",
                                      "      CAD Structure / FORK-115 {I_KdnPdmObject}",
                                      "        CAD Structure / LUG-112 {I_KdnPdmObject}",
                                      "        CAD Structure / BLADE-116 {I_KdnPdmObject}",
                                      "        CAD Structure / BLADE-116 {I_KdnPdmObject}",
                                      "      CAD Structure / LUG-112 {I_KdnPdmObject}",
                                      "      CAD Structure / TUBE-111 {I_KdnPdmObject}",
                                      "      CAD Structure / TUBE-111 {I_KdnPdmObject}",
                                      "= ok: 1 root, 17 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"})) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("UpdateSubCmpRels"), 1u);
}

// The bike checked out by another user: the server refuses, the action
// fails with the server's reason in the information list, the store and
// the tree stay as they were.
TEST_F(HostStructureCommands, ARefusedUpdateFailsAndChangesNothing) {
  Seed({}, "DEMO-P100");
  // The window and its root show who holds the lock.
  const std::string Bike = "\"BIKE-100 (The object \"\"other\"\" is checked out by you.)\"";
  const std::string W = "\"BIKE-100 (The object \"\"other\"\" is checked out by you.) (logged in as demo, database: DemoDB)\"";
  const std::string Pick = "contextmenu pdm " + W + " " + Bike + " \"Update sub-component relations\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " " + Bike + " \"Expand/SingleExpandArasCAD Structure->\"",
                             "dump store relation", "fails " + Pick, "dump infolist", "dump tree " + W,
                             "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store relation", 1), ActionOf(R.output, "dump store relation", 2));
  EXPECT_EQ(ActionOf(R.output, "fails " + Pick),
            (std::vector<std::string>{"> fails " + Pick, "  command started: KDNUpdateSubCmpRelsCmd",
                                      "  command ended: KDNUpdateSubCmpRelsCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog shown: KDNInfoListDialog",
                                      "  box warning \"Warning 1256\": \"WHEEL-120\" stands for more than one PDM object in the structure: "
                                      "BIKE-100 -> OK (no answer queued: the safe default)",
                                      "= failed as expected: \"Update sub-component relations\" picked in the "
                                      "context menu of BIKE-100 (The object \"other\" is checked out by you.) in "
                                      "BIKE-100 (The object \"other\" is checked out by you.) (logged in as demo, "
                                      "database: DemoDB); the command ended without completing its work"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Error from the PDM server: The object DEMO-P100 is checked out by other.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(ActionOf(R.output, "dump tree " + W),
            (std::vector<std::string>{
                "> dump tree " + W, "  BIKE-100 (The object \"other\" is checked out by you.) {I_KdnPdmObject} #249",
                "    CAD Structure / BELL-140 {I_KdnPdmObject}",
                "    CAD Structure / SADDLE-130 (newer version:2) {I_KdnPdmObject} #249",
                "    CAD Structure / WHEEL-120 {I_KdnPdmObject}", "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
                "    CAD Structure / FRAME-110 {I_KdnPdmObject}",
                "= ok: 1 root, 6 nodes shown in BIKE-100 (The object \"other\" is checked out by you.) (logged in as "
                "demo, database: DemoDB)"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("UpdateSubCmpRels"), 1u);
  EXPECT_EQ(Requests("MultiExpand"), 0u) << "nothing expanded after a refusal";
}

// The parent variant on the saddle below the bike the user has checked
// out: the dialog opens from the schema form, the user picks version 2, the
// dialog moves the bike's relation to it and the tree shows the new
// version; the store holds the relation to DEMO-T131.
TEST_F(HostStructureCommands, UpdateTheParentRelationToAPickedVersion) {
  Seed();
  ASSERT_TRUE(m_Store.AddToSchema("<form name=\"UpdateRelationToVersion\"><formAttribute name=\"KdnVersionsOfObject\" "
                                  "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  const std::string W = kBikeWindow;
  const std::string Saddle = "BIKE-100 \"CAD Structure\" \"SADDLE-130 (newer version:2)\"";
  const std::string Pick = "contextmenu pdm " + W + " " + Saddle + " \"Update parent component relation\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"checkout item_number=BIKE-100",
                             "contextmenu pdm " + W + " BIKE-100 \"Expand/SingleExpandArasCAD Structure->\"",
                             "dump store relation", Pick, "dump dialog KDNUpdateSubCmpRelsDialog",
                             "dialog KDNUpdateSubCmpRelsDialog set KdnVersionsOfObject 2",
                             "dialog KDNUpdateSubCmpRelsDialog press OK", "dump infolist", "dump tree " + W,
                             "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNUpdateSubCmpRelsCmd",
                                      "  command ended: KDNUpdateSubCmpRelsCmd",
                                      "  dialog built: KDNUpdateSubCmpRelsDialog",
                                      "  dialog shown: KDNUpdateSubCmpRelsDialog",
                                      "= ok: \"Update parent component relation\" picked in the context menu of "
                                      "BIKE-100 / CAD Structure / SADDLE-130 (newer version:2) in BIKE-100 (logged "
                                      "in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNUpdateSubCmpRelsDialog press OK"),
            (std::vector<std::string>{"> dialog KDNUpdateSubCmpRelsDialog press OK",
                                      "  notification modify of KdnVersionsOfObject",
                                      "  notification focus-out of KdnVersionsOfObject",
                                      "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
                                      "  dialog destroyed: KDNUpdateSubCmpRelsDialog",
                                      "= ok: OK pressed in KDNUpdateSubCmpRelsDialog"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"), (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: 1 relation of DEMO-P100 moved to another "
                                      "version.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 1, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 2, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T131",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(ActionOf(R.output, "dump tree " + W), (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject} #246",
                                      "    CAD Structure / BELL-140 {I_KdnPdmObject}",
                                      "    CAD Structure / SADDLE-130 {I_KdnPdmObject}",
                                      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
                                      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
                                      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
                                      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
                                      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
                                      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
                                      "    CAD Structure / FRAME-110 {I_KdnPdmObject}",
                                      "      CAD Structure / FORK-115 {I_KdnPdmObject}",
                                      "        CAD Structure / LUG-112 {I_KdnPdmObject}",
                                      "        CAD Structure / BLADE-116 {I_KdnPdmObject}",
                                      "        CAD Structure / BLADE-116 {I_KdnPdmObject}",
                                      "      CAD Structure / LUG-112 {I_KdnPdmObject}",
                                      "      CAD Structure / TUBE-111 {I_KdnPdmObject}",
                                      "      CAD Structure / TUBE-111 {I_KdnPdmObject}",
                                      "= ok: 1 root, 17 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"})) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_structure_commands
