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
  // sub-component relations updated; the store answers every object with
  // its item's configuration id, as a server does. iSession: further session
  // settings; iLockedByOther: a key whose item another user has checked out;
  // iPartNumbers: part numbers given another text throughout the store.
  void Seed(const std::vector<std::pair<std::string, std::string>>& iSession = {},
            const std::string& iLockedByOther = std::string(),
            const std::vector<std::pair<std::string, std::string>>& iPartNumbers = {}) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    for (const auto& Renamed : iPartNumbers)
      for (size_t iAt = Fixture.find(Renamed.first); iAt != std::string::npos;
           iAt = Fixture.find(Renamed.first, iAt + Renamed.second.size()))
        Fixture.replace(iAt, Renamed.first.size(), Renamed.second);
    if (!iSession.empty()) ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, iSession));
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSecondSaddleGeneration(Fixture));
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
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        kdn_host_test::DemoStore::ContextActions({"Expand", "UpdateSubCmpRels", "UpdateParentCmpRel"})));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // How many runs of the SOAP client (iPersonality "soap") or the file
  // client ("file") for the action the peer answered.
  size_t Requests(const std::string& iAction, const std::string& iPersonality = "soap") const {
    const std::vector<std::string> Runs = m_Store.RunsAfter("no such mark");
    return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), iPersonality + " " + iAction));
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
  Lines.insert(Lines.end(),
               {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"", "dump store relation",
                Pick, "dump infolist", "dump tree " + W, "dump highlight", "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{
                "> " + Pick, "  command started: KDNUpdateSubCmpRelsCmd", "  command ended: KDNUpdateSubCmpRelsCmd",
                "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
                "  box warning \"Warning 1256\": \"WHEEL-120\" stands for more than one PDM object in the structure: "
                "BIKE-100 -> OK (no answer queued: the safe default)",
                "= ok: \"Update sub-component relations\" picked in the context menu of "
                "BIKE-100 in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: 1 relation of DEMO-P100 moved to another "
                                      "version.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(
      ActionOf(R.output, "dump highlight"),
      (std::vector<std::string>{"> dump highlight", "  \"BIKE-100 (logged in as demo, database: DemoDB)\" (current):",
                                "    node WHEEL-120", "    node WHEEL-120", "= ok: 2 objects highlighted"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 1, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 2, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T131",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(
      ActionOf(R.output, "dump tree " + W),
      (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                "= ok: 1 root, 17 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("UpdateSubCmpRels"), 1u);
}

// The bike checked out by another user: the server refuses, the action
// fails with the server's reason in the information list, the store and
// the tree stay as they were.
TEST_F(HostStructureCommands, ARefusedUpdateFailsAndChangesNothing) {
  Seed({}, "DEMO-P100");
  // The window and its root show who holds the lock.
  const std::string Bike = "\"BIKE-100 (Checked out by other)\"";
  const std::string W =
      "\"BIKE-100 (Checked out by other) (logged in as demo, database: DemoDB)\"";
  const std::string Pick = "contextmenu pdm " + W + " " + Bike + " \"Update sub-component relations\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " " + Bike + " \"Expand/Consists of\"",
                             "dump store relation", "fails " + Pick, "dump infolist", "dump tree " + W,
                             "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store relation", 1), ActionOf(R.output, "dump store relation", 2));
  EXPECT_EQ(
      ActionOf(R.output, "fails " + Pick),
      (std::vector<std::string>{
          "> fails " + Pick, "  command started: KDNUpdateSubCmpRelsCmd", "  command ended: KDNUpdateSubCmpRelsCmd",
          "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
          "  box warning \"Warning 1256\": \"WHEEL-120\" stands for more than one PDM object in the structure: "
          "BIKE-100 -> OK (no answer queued: the safe default)",
          "= failed as expected: \"Update sub-component relations\" picked in the "
          "context menu of BIKE-100 (Checked out by other) in "
          "BIKE-100 (Checked out by other) (logged in as demo, "
          "database: DemoDB); the command ended without completing its work"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Error from the PDM server: The object BIKE-100 is checked out by other.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(
      ActionOf(R.output, "dump tree " + W),
      (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 (Checked out by other) {I_KdnPdmObject} #249",
                                "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / SADDLE-130 (newer version:2) {I_KdnPdmObject} #249",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                "= ok: 1 root, 6 nodes shown in BIKE-100 (Checked out by other) (logged in as "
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
  ASSERT_TRUE(
      m_Store.AddToSchema("<form name=\"UpdateRelationToVersion\"><formAttribute name=\"KdnVersionsOfObject\" "
                          "displayName=\"Version\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  const std::string W = kBikeWindow;
  const std::string Saddle = "BIKE-100 \"Consists of (CAD Structure)\" \"SADDLE-130 (newer version:2)\"";
  const std::string Pick = "contextmenu pdm " + W + " " + Saddle + " \"Update parent component relation\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(
      Lines.end(),
      {"checkout item_number=BIKE-100", "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
       "dump store relation", Pick, "dump dialog KDNUpdateSubCmpRelsDialog",
       "dialog KDNUpdateSubCmpRelsDialog set KdnVersionsOfObject 2", "dialog KDNUpdateSubCmpRelsDialog press OK",
       "dump infolist", "dump tree " + W, "dump store relation", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{
                "> " + Pick, "  command started: KDNUpdateSubCmpRelsCmd", "  command ended: KDNUpdateSubCmpRelsCmd",
                "  dialog built: KDNUpdateSubCmpRelsDialog", "  dialog shown: KDNUpdateSubCmpRelsDialog",
                "= ok: \"Update parent component relation\" picked in the context menu of "
                "BIKE-100 / Consists of (CAD Structure) / SADDLE-130 (newer version:2) in BIKE-100 (logged "
                "in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNUpdateSubCmpRelsDialog press OK"),
            (std::vector<std::string>{
                "> dialog KDNUpdateSubCmpRelsDialog press OK", "  notification modify of KdnVersionsOfObject",
                "  notification focus-out of KdnVersionsOfObject", "  dialog built: KDNInfoListDialog",
                "  dialog shown: KDNInfoListDialog", "  dialog destroyed: KDNUpdateSubCmpRelsDialog",
                "= ok: OK pressed in \"Update component relations\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: 1 relation of DEMO-P100 moved to another "
                                      "version.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 1, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 2, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T131",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(
      ActionOf(R.output, "dump tree " + W),
      (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject} #246",
                                "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                "        Consists of (CAD Structure) / BLADE-116 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                "= ok: 1 root, 17 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  // The parent's CATIA file in the answer is known to the load registry.
  EXPECT_EQ(ActionOf(R.output, "dump registry"),
            (std::vector<std::string>{"> dump registry", "  registry PdmObjNameToPdmFile: Bike/CAD Product -> DEMO-P100",
                                      "= ok: 1 registry entry"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A server whose expand tells nothing of the saddle's versions: before the
// version dialog opens, the saddle's file data is fetched and the PDM window
// updated, so that the tree shows the newer version again.
TEST_F(HostStructureCommands, WithoutVersionsTheParentVariantRefreshesTheFileDataFirst) {
  Seed();
  ASSERT_TRUE(
      m_Store.AddToSchema("<form name=\"UpdateRelationToVersion\"><formAttribute name=\"KdnVersionsOfObject\" "
                          "displayName=\"Version\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  for (const char* pcExpand : {"Expand", "MultiExpand"})
    ASSERT_EQ(m_Store.Admin({"inject", pcExpand,
                             "answerEdit = <v name=\"KdnHasVersion\">1</v><v name=\"KdnHasLatestVersion\">2</v> | "
                             "<v name=\"KdnNoVersions\">true</v>"})
                  .iExitCode,
              0);
  const std::string W = kBikeWindow;
  const std::string Pick =
      "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" \"SADDLE-130 (not current)\" \"Update parent component relation\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"checkout item_number=BIKE-100", "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                             "dump tree " + W, Pick, "dump tree " + W, "dialog KDNUpdateSubCmpRelsDialog press Cancel",
                             "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, Pick);
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNUpdateSubCmpRelsDialog"), Picked.end())
      << R.output;
  const std::vector<std::string> Before = ActionOf(R.output, "dump tree " + W, 1);
  const std::vector<std::string> After = ActionOf(R.output, "dump tree " + W, 2);
  ASSERT_EQ(Before.size(), 8u) << R.output;
  ASSERT_EQ(After.size(), 8u) << R.output;
  EXPECT_EQ(Before[3], "    Consists of (CAD Structure) / SADDLE-130 (not current) {I_KdnPdmObject} #249");
  EXPECT_EQ(After[3], "    Consists of (CAD Structure) / SADDLE-130 (newer version:2) {I_KdnPdmObject} #249");
  EXPECT_EQ(Requests("UpdatePdmFileData"), 1u);
  EXPECT_EQ(Requests("UpdateSubCmpRels"), 0u) << "nothing is sent before the version is picked";
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The parent variant below a drawing: the bike drawn by the bike's drawing.
// The user is asked first, since the drawing's links change with the
// relation; No ends the command with nothing sent and no dialog, Yes opens
// the version dialog.
TEST_F(HostStructureCommands, UpdatingTheRelationOfADrawingAsksFirst) {
  Seed();
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", kdn_host_test::DemoStore::ContextActions({"Expand"})));
  ASSERT_TRUE(
      m_Store.AddToSchema("<form name=\"UpdateRelationToVersion\"><formAttribute name=\"KdnVersionsOfObject\" "
                          "displayName=\"Version\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  const std::string W = "\"BIKE-100-DRW (logged in as demo, database: DemoDB)\"";
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100-DRW \"Draws (CAD Drawing Link)\" BIKE-100 " +
                           "\"Update parent component relation\"";
  for (const char* pcAnswer : {"No", "Yes"}) {
    SCOPED_TRACE(pcAnswer);
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Drawing", "BIKE-100-DRW");
    Lines.insert(Lines.end(), {"checkout item_number=BIKE-100-DRW",
                               "contextmenu pdm " + W + " BIKE-100-DRW \"Expand/Draws\"",
                               std::string("answer ") + pcAnswer, Pick});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Action = ActionOf(R.output, Pick);
    EXPECT_NE(std::find(Action.begin(), Action.end(),
                        std::string("  box question \"\": The parent is a drawing: its links to this document "
                                    "change with the relation. Update the relation all the same? -> ") +
                            pcAnswer),
              Action.end())
        << R.output;
    const bool bShown =
        std::find(Action.begin(), Action.end(), "  dialog shown: KDNUpdateSubCmpRelsDialog") != Action.end();
    EXPECT_EQ(bShown, std::string(pcAnswer) == "Yes") << R.output;
    EXPECT_EQ(Requests("UpdateSubCmpRels"), 0u) << "nothing is sent before the version is picked";
  }
}

// The bike loaded from the query dialog, then the lines.
std::vector<std::string> StructureBikeLoaded(const kdn_host_test::DemoStore& iStore,
                                             const std::vector<std::string>& iLines) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                             "LoadStructure",
                             "close KDNQueryDialog"});
  Lines.insert(Lines.end(), iLines.begin(), iLines.end());
  return Lines;
}

// The general toolbar's pre-processing on the loaded bike: the server
// checks every part of the structure (the part groups, no validation method
// in the session) and answers that it is valid; nothing changes in the
// store or in the product tree.
TEST_F(HostStructureCommands, PreProcessTheLoadedStructureFromTheToolbar) {
  Seed();
  const kdn_host_test::ProgramRun R =
      m_Store.RunHost(StructureBikeLoaded(m_Store, {"dump store", "header KDNGenWksPreProcessCadStructureCmdHdr",
                                                    "dump infolist", "dump product", "dump store", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksPreProcessCadStructureCmdHdr"),
            (std::vector<std::string>{
                "> header KDNGenWksPreProcessCadStructureCmdHdr", "  command started: KDNPreProcessCadStructureCmd",
                "  command ended: KDNPreProcessCadStructureCmd", "  dialog built: KDNInfoListDialog",
                "  dialog shown: KDNInfoListDialog", "= ok: \"Prepare the CAD structure\" picked"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: The structure was checked: 10 parts, no "
                                      "conflict.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}));
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
                "> dump product", "  BIKE-100 (Bike.CATProduct) read-only file=DEMO-P100",
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
                "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 "
                "file=DEMO-T111",
                "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 "
                "file=DEMO-T112",
                "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only "
                "rel=DEMO-R114 file=DEMO-P115",
                "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 "
                "file=DEMO-T116",
                "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 "
                "file=DEMO-T116",
                "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 "
                "file=DEMO-T112",
                "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only "
                "rel=DEMO-R120 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
                "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only "
                "rel=DEMO-R121 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
                "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 "
                "file=DEMO-T130",
                "= ok: 16 products in the tree of Bike.CATProduct"}))
      << R.output;
  // The request carries the part groups of the structure.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<function name=\"PreProcessCadStructure\" information=\"-\""), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("<psnNodeGroups><psnNodeGroup>"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("PreProcessCadStructure"), 1u);
}

// The session asks for the check before every update, and the rim is
// checked out by another user: the update-parameters dialog opens with its
// Update button insensitive and says why; nothing is uploaded.
TEST_F(HostStructureCommands, AnInvalidStructureRefusesTheUpdate) {
  Seed({{"PreProcessCadStructureBeforeUpdate", "true"}}, "DEMO-T121");
  const kdn_host_test::ProgramRun R = m_Store.RunHost(StructureBikeLoaded(
      m_Store, {"checkout item_number=HUB-122", "dirty Hub.CATPart", "dump store",
                "fails header KDNGenWksUpdatePdmCmdHdr", "expect insensitive KDNUpdateParamsDialog UpdateButton",
                "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press CloseButton", "dump store",
                "dump product", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The user reads the refusal: the pick is a failed action.
  EXPECT_EQ(ActionOf(R.output, "fails header KDNGenWksUpdatePdmCmdHdr"),
            (std::vector<std::string>{"> fails header KDNGenWksUpdatePdmCmdHdr", "  command started: KDNUpdatePdmCmd",
                                      "  command ended: KDNUpdatePdmCmd", "  dialog built: KDNUpdateParamsDialog",
                                      "  dialog built: KDNInfoListDialog", "  dialog shown: KDNUpdateParamsDialog",
                                      "  dialog shown: KDNInfoListDialog",
                                      "= failed as expected: \"Update PDM\" picked; the information list reads \"The "
                                      "action failed.\": Error from the PDM server: The part RIM-121 is checked out "
                                      "by other: the structure cannot be updated."}))
      << R.output;
  const std::vector<std::string> Shown = ActionOf(R.output, "dump dialog KDNUpdateParamsDialog");
  for (const char* pcLine :
       {"      editor \"UpdateText\" read-only: \"Warnings:\\nThe structure is not valid.\\n\\nMessages from the PDM "
        "server:\\n\\nError from the PDM server: The part RIM-121 is checked out by other: the structure cannot be "
        "updated.\\n\"",
        "        label \"StatusIconFailed\"",
        "          label \"StatusMessage\": \"The action failed.\"",
        "        button \"UpdateButton\" insensitive: \"Update\""})
    EXPECT_NE(std::find(Shown.begin(), Shown.end(), pcLine), Shown.end()) << pcLine << "\n" << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
                "> dump product", "  BIKE-100 (Bike.CATProduct) read-only file=DEMO-P100",
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
                "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 "
                "file=DEMO-T111",
                "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 "
                "file=DEMO-T112",
                "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only "
                "rel=DEMO-R114 file=DEMO-P115",
                "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 "
                "file=DEMO-T116",
                "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 "
                "file=DEMO-T116",
                "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 "
                "file=DEMO-T112",
                "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only "
                "rel=DEMO-R120 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only dirty rel=DEMO-R123 file=DEMO-T122",
                "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only "
                "rel=DEMO-R121 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) read-only dirty rel=DEMO-R123 file=DEMO-T122",
                "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 "
                "file=DEMO-T130",
                "= ok: 16 products in the tree of Bike.CATProduct"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("PreProcessCadStructure"), 1u);
  EXPECT_EQ(Requests("upload", "file"), 0u);
}

// The same check on a structure without conflict: the dialog's Update
// button stays sensitive, and Update uploads the changed hub.
TEST_F(HostStructureCommands, AValidStructureLetsTheUpdateRun) {
  Seed({{"PreProcessCadStructureBeforeUpdate", "true"}});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(StructureBikeLoaded(
      m_Store,
      {"checkout item_number=HUB-122", "dirty Hub.CATPart", "header KDNGenWksUpdatePdmCmdHdr",
       "expect sensitive KDNUpdateParamsDialog UpdateButton", "dialog KDNUpdateParamsDialog press UpdateButton",
       "dump vault", "dialog KDNUpdateParamsDialog press CloseButton", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(Requests("PreProcessCadStructure"), 1u);
  EXPECT_EQ(Requests("upload", "file"), 1u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// With a validation method in the session the request lists the changes an
// update would make: the saddle removed from the checked-out bike, a third
// wheel inserted; the verdict is the server's.
TEST_F(HostStructureCommands, PreProcessListsTheStructureChanges) {
  Seed({{"CustomMethod_ValidateStructureChanges", "ValidateStructure"}});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(StructureBikeLoaded(
      m_Store, {"checkout item_number=BIKE-100", "edit remove Bike.CATProduct Saddle.1",
                "edit insert Bike.CATProduct . WheelAssy.1", "header KDNGenWksPreProcessCadStructureCmdHdr",
                "dump journal PreProcessCadStructure", "dump product", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Journal = ActionOf(R.output, "dump journal PreProcessCadStructure");
  const std::vector<std::string> Expected = {
      "      <function name=\"PreProcessCadStructure\" information=\"-\" sessionId=\"",
      "><CreateRelation><a name = \"ParentPartnumber\">BIKE-100</a><a name = \"Left\">DEMO-P100</a><a name = "
      "\"InstanceName\">WHEEL-120.1</a><a name = \"ChildPartnumber\">WHEEL-120</a><a name = \"Right\">DEMO-P120</a>"
      "</CreateRelation><DeleteRelation><a name = \"OBID\">DEMO-R130</a><a name = \"InstanceName\">BIKE-100/Saddle.1"
      "</a><a name = \"Right\">DEMO-T130</a><a name = \"Left\">DEMO-P100</a></DeleteRelation></function></request>",
      "<response><function name=\"PreProcessCadStructure\"><resultSuccess>true</resultSuccess><partNumberInfo>"
      "BIKE-100|||Key|DEMO-P100||||WHEEL-120|||Key|DEMO-P120</partNumberInfo></function>"};
  std::string Text;
  for (const std::string& Line : Journal) Text += Line + "\n";
  for (const std::string& Piece : Expected) EXPECT_NE(Text.find(Piece), std::string::npos) << Piece << "\n" << Text;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The frame numbered FRAME/110 in PDM and in its document: the load links
// every instance below it to its relation, as below any other product; so
// the check before an update lists no relation for the server to create
// where the store holds it already, and the structure is unchanged.
TEST_F(HostStructureCommands, AProductNumberWithASlashLoadsLinkedAndListsNoChange) {
  Seed({{"CustomMethod_ValidateStructureChanges", "ValidateStructure"}}, std::string(),
       {{"FRAME-110", "FRAME/110"}});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(StructureBikeLoaded(
      m_Store, {"dump product", "checkout item_number=BIKE-100", "header KDNGenWksPreProcessCadStructureCmdHdr",
                "dump journal PreProcessCadStructure", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product");
  for (const char* pcLine :
       {"    FrameAssy.1 -> FRAME/110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
        "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
        "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 file=DEMO-T111",
        "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
        "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only rel=DEMO-R114 "
        "file=DEMO-P115"})
    EXPECT_NE(std::find(Product.begin(), Product.end(), pcLine), Product.end()) << pcLine << "\n" << R.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(R.output, "dump journal PreProcessCadStructure")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<function name=\"PreProcessCadStructure\""), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("<CreateRelation>"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("<DeleteRelation>"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A new part in the checked-out bike whose part number holds markup: the
// change list names it once escaped, as the new object and as the child of
// the bike's new relation, which has no file key on its right yet.
TEST_F(HostStructureCommands, PreProcessEscapesThePartNumbersItLists) {
  Seed({{"CustomMethod_ValidateStructureChanges", "ValidateStructure"}});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(StructureBikeLoaded(
      m_Store, {"checkout item_number=BIKE-100", "edit new Bike.CATProduct . Part",
                "edit product Bike.CATProduct Part2.1 PartNumber \"A&B<1>\"",
                "header KDNGenWksPreProcessCadStructureCmdHdr", "dump journal PreProcessCadStructure", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::string Text;
  for (const std::string& Line : ActionOf(R.output, "dump journal PreProcessCadStructure")) Text += Line + "\n";
  // The new object first; the new relation has no "Right" (its file is not
  // in PDM yet).
  EXPECT_NE(Text.find("\" ><CreatePdmObject><a name = \"CadPartNumber\">A&amp;B&lt;1&gt;</a><a name = "
                      "\"CadFileType\">CATPart</a></CreatePdmObject><CreateRelation><a name = \"ParentPartnumber\">"
                      "BIKE-100</a><a name = \"Left\">DEMO-P100</a><a name = \"InstanceName\">Part2.1</a><a name = "
                      "\"ChildPartnumber\">A&amp;B&lt;1&gt;</a></CreateRelation></function></request>"),
            std::string::npos)
      << Text;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A new part in a window of its own: the model workbench's header offers
// the PDM node types it may take, the current one checked; OK sets it, and
// the header offers it checked the next time. Nothing goes to the server.
TEST_F(HostStructureCommands, SetThePdmTypeOfANewPart) {
  Seed();
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), {"local new Part", "dump store", "header KDNModWksSetPdmTypeCmdHdr",
                             "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog press OK",
                             "header KDNModWksSetPdmTypeCmdHdr", "dump dialog KDNSetPdmTypeDialog",
                             "dialog KDNSetPdmTypeDialog press Cancel", "header KDNModWksSetPdmTypeCmdHdr",
                             "close KDNSetPdmTypeDialog", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  for (int iNth : {1, 2})
    EXPECT_EQ(
        ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", iNth),
        (std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog", "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"",
                                  "    frame \"\"", "      radio \"CATPart\": on", "= ok: 2 widgets in \"PDM type\""}))
        << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNSetPdmTypeDialog press OK"),
            (std::vector<std::string>{"> dialog KDNSetPdmTypeDialog press OK", "  dialog hidden: KDNSetPdmTypeDialog",
                                      "  dialog destroyed: KDNSetPdmTypeDialog", "= ok: OK pressed in \"PDM type\""}));
  // The window's close box ends the dialog as Cancel does.
  EXPECT_EQ(ActionOf(R.output, "close KDNSetPdmTypeDialog"),
            (std::vector<std::string>{"> close KDNSetPdmTypeDialog", "  dialog hidden: KDNSetPdmTypeDialog",
                                      "  dialog destroyed: KDNSetPdmTypeDialog", "= ok: \"PDM type\" closed"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// In the BOM store a new part is offered the part class its product node
// allows ("Component"), checked; OK keeps it, and the store is untouched.
TEST(HostStructureCommandsBom, ThePartClassOfANewPart) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  std::vector<std::string> Lines = {"set CATUserSettingPath " + Store.Settings()};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
  Lines.insert(Lines.end(), {"local new Part", "dump store", "header KDNModWksSetPdmTypeCmdHdr",
                             "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog press OK",
                             "header KDNModWksSetPdmTypeCmdHdr", "dump dialog KDNSetPdmTypeDialog",
                             "dialog KDNSetPdmTypeDialog press Cancel", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  for (int iNth : {1, 2})
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", iNth),
              (std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog",
                                        "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"", "    frame \"\"",
                                        "      radio \"Component\": on", "= ok: 2 widgets in \"PDM type\""}))
        << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The BOM store whose session also keeps non-BOM 3D documents, seeded, and
// the script's first lines: its own settings folder and the login.
::testing::AssertionResult SeedNonBom3DSession(kdn_host_test::BomStore& ioStore, std::vector<std::string>* pLines) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"UseNonBom3DCadDocs", "true"}}))
    return ::testing::AssertionFailure() << "the session setting was not added";
  if (!ioStore.SeedBom(Fixture)) return ::testing::AssertionFailure() << "the BOM store was not seeded";
  *pLines = {"set CATUserSettingPath " + ioStore.Settings()};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(ioStore.PasswordFile());
  pLines->insert(pLines->end(), LoggedIn.begin(), LoggedIn.end());
  return ::testing::AssertionSuccess();
}

// In the BOM store whose session also keeps non-BOM 3D documents, a new
// product with a new part inside it: the product is made a non-BOM CATIA
// product (a real change: the header then offers it checked); the part,
// activated for editing, is offered its part class and its CATIA type. The
// part class is refused below a non-BOM product: the user is told why, the
// dialog stays with the choice, and the CATIA type, chosen then, is taken.
// Nothing goes to the server.
TEST(HostStructureCommandsBom, ARefusedPdmTypeIsShownAndTheDialogStays) {
  kdn_host_test::BomStore Store;
  std::vector<std::string> Lines;
  ASSERT_TRUE(SeedNonBom3DSession(Store, &Lines));
  // A part made first sets up the part workbench, whose headers the user
  // then has in every window.
  const std::string Doc = "Product1.CATProduct";
  Lines.insert(Lines.end(),
               {"local new Part", "local new Product", "edit new " + Doc + " . Part", "dump store", "header KDNModWksSetPdmTypeCmdHdr",
                "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog choose \"\" CATProduct",
                "dialog KDNSetPdmTypeDialog press OK", "header KDNModWksSetPdmTypeCmdHdr",
                "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog press Cancel",
                "activate product " + Doc + " Part3.1", "header KDNModWksSetPdmTypeCmdHdr",
                "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog choose \"\" Component",
                "dialog KDNSetPdmTypeDialog press OK", "dump dialog KDNSetPdmTypeDialog",
                "dialog KDNSetPdmTypeDialog choose \"\" CATPart", "dialog KDNSetPdmTypeDialog press OK",
                "header KDNModWksSetPdmTypeCmdHdr", "dump dialog KDNSetPdmTypeDialog",
                "dialog KDNSetPdmTypeDialog press Cancel", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  auto Radios = [](const char* pcFirst, bool bFirst, const char* pcSecond) {
    return std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog", "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"",
                                    "    frame \"\"", std::string("      radio \"") + pcFirst + "\": " + (bFirst ? "on" : "off"),
                                    std::string("      radio \"") + pcSecond + "\": " + (bFirst ? "off" : "on"),
                                    "= ok: 3 widgets in \"PDM type\""};
  };
  // The product: a part class checked first; CATProduct once chosen.
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", 1), Radios("Assembly", true, "CATProduct"));
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", 2), Radios("Assembly", false, "CATProduct"));
  // The part: refused as a component, the dialog kept with the choice.
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", 3), Radios("Component", false, "CATPart"));
  const std::vector<std::string> Refused = ActionOf(R.output, "dialog KDNSetPdmTypeDialog press OK", 2);
  EXPECT_EQ(Refused, (std::vector<std::string>{
                         "> dialog KDNSetPdmTypeDialog press OK",
                         "  box information \"Information 1198\": A BOM node must not be placed under the non-BOM "
                         "node \"Product1 (  )\". -> OK (no answer queued: the safe default)",
                         "= ok: OK pressed in \"PDM type\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", 4), Radios("Component", true, "CATPart"));
  EXPECT_EQ(ActionOf(R.output, "dialog KDNSetPdmTypeDialog press OK", 3).back(), "= ok: OK pressed in \"PDM type\"");
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog", 5), Radios("Component", false, "CATPart"));
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Where the product's own type is not offered (the non-BOM CATIA product
// above it disallows CATParts below it), the first type offered is the one
// checked, so that the dialog never opens with no choice made.
TEST(HostStructureCommandsBom, WithoutItsOwnTypeOfferedTheFirstChoiceIsChecked) {
  kdn_host_test::BomStore Store;
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"UseNonBom3DCadDocs", "true"}}));
  ASSERT_TRUE(Store.SeedBom(Fixture));
  ASSERT_TRUE(Store.AddToObjectClass(
      "CAD Product", "<settings><setting name=\"DisallowChildNodeTypesForCreate\" value=\"CATPart\"/></settings>"));
  std::vector<std::string> Lines = {"set CATUserSettingPath " + Store.Settings()};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
  const std::string Doc = "Product1.CATProduct";
  Lines.insert(Lines.end(),
               {"local new Part", "local new Product", "edit new " + Doc + " . Part", "header KDNModWksSetPdmTypeCmdHdr",
                "dialog KDNSetPdmTypeDialog choose \"\" CATProduct", "dialog KDNSetPdmTypeDialog press OK",
                "activate product " + Doc + " Part3.1", "header KDNModWksSetPdmTypeCmdHdr",
                "dump dialog KDNSetPdmTypeDialog", "dialog KDNSetPdmTypeDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog"),
            (std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog",
                                      "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"", "    frame \"\"",
                                      "      radio \"Component\": on", "= ok: 2 widgets in \"PDM type\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Objects a server sends without a configuration id (the store's answers
// of the query and the expansions with their "KdnConfigId" entries renamed):
// the duplicate check cannot tell which nodes stand for one object, so the
// command fails with an internal error before anything is sent; the store
// keeps the saddle's relation to its first generation.
TEST_F(HostStructureCommands, ObjectsWithoutConfigurationIdsFailTheDuplicateCheck) {
  Seed();
  for (const char* pcAction : {"Query", "Expand", "MultiExpand"})
    ASSERT_EQ(m_Store.Admin({"inject", pcAction,
                             "answerEdit = <v name=\"KdnConfigId\"> | <v name=\"KdnConfigIdNotSent\">"})
                  .iExitCode,
              0);
  const std::string W = kBikeWindow;
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 \"Update sub-component relations\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"", "fails " + Pick,
                             "dump highlight", "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::string Failed;
  for (const std::string& Line : ActionOf(R.output, "fails " + Pick)) Failed += Line + "\n";
  const std::vector<std::string> Boxes = LinesStartingWith(Failed, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("Internal error 1001"), std::string::npos) << Boxes[0];
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "= ok: nothing is highlighted"}))
      << R.output;
  EXPECT_EQ(StructureStoreLines(R.output, "dump store relation", 1, "DEMO-R130"),
            (std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 16 lines of the store, consistent"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("UpdateSubCmpRels"), 0u);
}

// A choice dropped by the window's close box, or by Cancel: the product
// keeps its type, and the header offers it checked again.
TEST(HostStructureCommandsBom, TheCloseBoxAndCancelKeepTheType) {
  kdn_host_test::BomStore Store;
  std::vector<std::string> Lines;
  ASSERT_TRUE(SeedNonBom3DSession(Store, &Lines));
  Lines.insert(Lines.end(), {"local new Part", "local new Product"});
  for (const char* pcEnd : {"press WindowClose", "press Cancel"})
    Lines.insert(Lines.end(), {"header KDNModWksSetPdmTypeCmdHdr", "dialog KDNSetPdmTypeDialog choose \"\" CATProduct",
                               std::string("dialog KDNSetPdmTypeDialog ") + pcEnd});
  Lines.insert(Lines.end(), {"header KDNModWksSetPdmTypeCmdHdr", "dump dialog KDNSetPdmTypeDialog",
                             "dialog KDNSetPdmTypeDialog press Cancel", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  for (const char* pcEnd : {"dialog KDNSetPdmTypeDialog press WindowClose", "dialog KDNSetPdmTypeDialog press Cancel"})
    EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, pcEnd), "  dialog destroyed: KDNSetPdmTypeDialog"))
        << pcEnd << "\n"
        << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog"),
            (std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog", "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"",
                                      "    frame \"\"", "      radio \"Assembly\": on", "      radio \"CATProduct\": off",
                                      "= ok: 3 widgets in \"PDM type\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry"),
            (std::vector<std::string>{"> dump registry", "= ok: 0 registry entries"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The dialog outlives its command: when the user closes the product's
// document before pressing OK, OK tells why nothing is set and the load
// registry keeps no type for the closed product (a later document of the
// same part number would take it over); a product opened afterwards is
// offered its own type as before.
TEST(HostStructureCommandsBom, OkAfterTheDocumentWasClosedSetsNothing) {
  kdn_host_test::BomStore Store;
  std::vector<std::string> Lines;
  ASSERT_TRUE(SeedNonBom3DSession(Store, &Lines));
  Lines.insert(Lines.end(), {"local new Part", "local new Product", "header KDNModWksSetPdmTypeCmdHdr",
                             "dialog KDNSetPdmTypeDialog choose \"\" CATProduct", "local close",
                             "dialog KDNSetPdmTypeDialog press OK", "dump registry", "local new Product",
                             "header KDNModWksSetPdmTypeCmdHdr", "dump dialog KDNSetPdmTypeDialog",
                             "dialog KDNSetPdmTypeDialog press Cancel", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNSetPdmTypeDialog press OK"),
            (std::vector<std::string>{"> dialog KDNSetPdmTypeDialog press OK",
                                      "  dialog hidden: KDNSetPdmTypeDialog", "  dialog destroyed: KDNSetPdmTypeDialog",
                                      "  box information \"Information 1857\": The document of \"Product1\" was "
                                      "closed while the dialog was open, so nothing was changed on it. -> OK (no "
                                      "answer queued: the safe default)",
                                      "= ok: OK pressed in \"PDM type\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry"),
            (std::vector<std::string>{"> dump registry", "= ok: 0 registry entries"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetPdmTypeDialog"),
            (std::vector<std::string>{"> dump dialog KDNSetPdmTypeDialog", "  dialog \"KDNSetPdmTypeDialog\": \"PDM type\"",
                                      "    frame \"\"", "      radio \"Assembly\": on", "      radio \"CATProduct\": off",
                                      "= ok: 3 widgets in \"PDM type\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_structure_commands
