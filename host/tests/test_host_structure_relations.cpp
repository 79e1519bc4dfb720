// The commands on structure files, relations and product nodes, through the
// host against the peer on its SQLite store, each from the place a user
// picks it: a structure file synchronised with its part (the PDM window's
// context menu and the query dialog's result menu, on the BOM store),
// configuration information removed from relations (the PDM window's
// context menu on the expanded bike), the PDM node type of products set
// (the product tree of the loaded bike, and a new product in the BOM store
// whose session keeps no BOM), and the BOM positions of a 2D
// product and the synchronisation information of two products, whose
// dialogs this session does not have. The store before and after, the trees
// after, and the session left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_structure_relations {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRobotFileWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
const char* const kStrucBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

// How many requests of the function (its journal name) the peer answered.
size_t StrucRelRequests(const kdn_host_test::DemoStore& iStore, const std::string& iFunction) {
  const std::vector<std::string> Runs = iStore.RunsAfter("no such mark");
  return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap " + iFunction));
}

// The peer's runs, one a line (for a failure's message).
std::string StrucRelRuns(const kdn_host_test::DemoStore& iStore) {
  std::string Text;
  for (const std::string& Run : iStore.RunsAfter("no such mark")) Text += Run + "\n";
  return Text;
}

// The lines of the action's output that hold one of the texts (its summary too).
std::vector<std::string> StrucRelLinesWith(const std::vector<std::string>& iAction,
                                           const std::vector<std::string>& iTexts) {
  std::vector<std::string> Result;
  for (const std::string& Line : iAction) {
    bool bTaken = Line.rfind("= ", 0) == 0;
    for (const std::string& Text : iTexts) bTaken = bTaken || Line.find(Text) != std::string::npos;
    if (bTaken) Result.push_back(Line);
  }
  return Result;
}

// Adds the element to the schema entry of the relation class.
bool StrucRelAddToRelation(const kdn_host_test::DemoStore& iStore, const std::string& iRelation,
                           const std::string& iElement) {
  const std::string Path = iStore.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iAt = Schema.find("<relation name=\"" + iRelation + "\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : Schema.find("</relation>", iAt);
  if (iEnd == std::string::npos) return false;
  Schema.insert(iEnd, iElement + "\n    ");
  kdn_test::WriteFile(Path, Schema);
  return true;
}

// ---- synchronise a structure file to its part (BOM store) ----

class HostSyncStrucFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedBom());
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product"}, kdn_host_test::DemoStore::ContextActions({"SyncStrucFileToPart"}, "PdmWindow|QueryDialog")));
  }
  kdn_host_test::ProgramRun Run(bool bInWindow, const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Store.Settings()};
    const std::vector<std::string> Found =
        bInWindow ? kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "ROBOT-100")
                  : kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "ROBOT-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::BomStore m_Store;
};

// From the PDM window: a No sends nothing; a Yes sends the one structure
// file, the store records the file's part and the part's file, the window
// shows the file and the session is clean.
TEST_F(HostSyncStrucFile, FromThePdmWindowAfterTheConfirmation) {
  const std::string W = kRobotFileWindow;
  const std::string Pick = "contextmenu pdm " + W + " ROBOT-100 \"Synchronise structure file to part\"";
  const kdn_host_test::ProgramRun R =
      Run(true, {"dump store info", "answer No", Pick, "answer Yes", Pick, "dump tree " + W, "dump store info",
                 "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"Synchronise structure file to part\": Do you really want to "
                                      "synchronise these structure files with their parts:",
                                      "  box question \"Synchronise structure file to part\": Do you really want to "
                                      "synchronise these structure files with their parts:"}))
      << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info", 1), {"KdnSynced"}),
            (std::vector<std::string>{"= ok: 132 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info", 2), {"KdnSynced"}),
            (std::vector<std::string>{"  info BOM-A100 KdnSyncedStructureFile = BOM-C100",
                                      "  info BOM-C100 KdnSyncedToParts = BOM-A100",
                                      "= ok: 134 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump tree " + W),
            (std::vector<std::string>{"> dump tree " + W, "  ROBOT-100 {I_KdnPdmObject}",
                                      "= ok: 1 root, 1 node shown in ROBOT-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SyncStrucFileToPart"), 1u) << "the No sent nothing\n"
                                                                          << StrucRelRuns(m_Store);
}

// From the query dialog's result menu: the result line's file is sent.
TEST_F(HostSyncStrucFile, FromTheQueryDialog) {
  const kdn_host_test::ProgramRun R =
      Run(false, {"answer Yes", "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                                "SyncStrucFileToPart",
                  "dump store info", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info"), {"KdnSynced"}),
            (std::vector<std::string>{"  info BOM-A100 KdnSyncedStructureFile = BOM-C100",
                                      "  info BOM-C100 KdnSyncedToParts = BOM-A100",
                                      "= ok: 134 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SyncStrucFileToPart"), 1u);
}

// The server refuses a part, which is no structure file (picked in the
// query dialog's result menu of the part class): the user reads the
// server's message, the store is as before and the session is clean.
TEST_F(HostSyncStrucFile, TheServerRefusesAnObjectThatIsNoStructureFile) {
  ASSERT_TRUE(m_Store.AddToObjectClasses(
      {"Assembly"}, kdn_host_test::DemoStore::ContextActions({"SyncStrucFileToPart"}, "QueryDialog")));
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {"dump store info", "answer Yes",
                             "fails dialog KDNQueryDialog menu \"OuterResultFrame/Assembly/AttributeList\" 0 "
                             "SyncStrucFileToPart",
                             "dump infolist", "dump store info", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store info", 1), ActionOf(R.output, "dump store info", 2));
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Error from the PDM server: The structure file ROBOT-100 belongs to no part.",
                                      "  | ", "= ok: the information list is shown, 4 lines"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SyncStrucFileToPart"), 1u);
}

// Started by its name with nothing selected in the PDM window: the user is
// told what to select, and nothing is sent.
TEST_F(HostSyncStrucFile, WithNothingSelectedTheUserIsToldWhatToSelect) {
  const kdn_host_test::ProgramRun R =
      Run(true, {"dump selection", "fails command KDNSyncStrucFileToPartCmd", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1941\": Please select the structure files to "
                                      "synchronise with their parts. -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SyncStrucFileToPart"), 0u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Started by its name on a product selected in a CATIA window: the product's
// CATIA file is what is confirmed and sent. A product PDM has no file object
// for is refused before anything is asked or sent.
TEST_F(HostSyncStrucFile, AProductSelectedInCatiaSendsItsFile) {
  struct Case {
    const char* name;
    std::vector<std::string> select;
    bool bSent;
  };
  const std::vector<Case> Cases = {
      {"the loaded robot", {"select product Robot.CATProduct ."}, true},
      {"a new part", {"local new Part", "select product Part4.CATPart ."}, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.name);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom());
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog"});
    Lines.insert(Lines.end(), C.select.begin(), C.select.end());
    Lines.insert(Lines.end(), {"answer Yes", std::string(C.bSent ? "" : "fails ") + "command KDNSyncStrucFileToPartCmd",
                               "dump store info", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    if (C.bSent) {
      EXPECT_EQ(Boxes[0].rfind("  box question \"Synchronise structure file to part\":", 0), 0u) << R.output;
      EXPECT_NE(R.output.find("BOM-C100"), std::string::npos) << R.output;
      EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info"), {"KdnSynced"}),
                (std::vector<std::string>{"  info BOM-A100 KdnSyncedStructureFile = BOM-C100",
                                          "  info BOM-C100 KdnSyncedToParts = BOM-A100",
                                          "= ok: 134 lines of the store, consistent"}))
          << R.output;
      EXPECT_EQ(StrucRelRequests(Store, "SyncStrucFileToPart"), 1u) << StrucRelRuns(Store);
    } else {
      EXPECT_EQ(Boxes[0].rfind("  box error \"Internal error 1002.", 0), 0u) << R.output;
      EXPECT_EQ(StrucRelRequests(Store, "SyncStrucFileToPart"), 0u) << StrucRelRuns(Store);
    }
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// ---- configuration information on relations (demo store) ----

// The relation's fixture line with KdnInfo entries instead of its closing.
bool StrucRelRelationInfo(std::string& ioFixture, const std::string& iKey, const std::string& iInfo) {
  const size_t iAt = ioFixture.find("<relation key=\"" + iKey + "\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : ioFixture.find("/>", iAt);
  if (iEnd == std::string::npos) return false;
  ioFixture.replace(iEnd, 2, ">" + iInfo + "</relation>");
  return true;
}

class HostSetCfgInfoOnRels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"SetConfigAtInstanceRelation", "SetInstanceConfiguration"},
                  {"SetConfigAtReferenceRelation", "SetReferenceConfiguration"},
                  {"RemoveConfigAtInstanceRelation", "RemoveInstanceConfiguration"},
                  {"RemoveConfigAtReferenceRelation", "RemoveReferenceConfiguration"}}));
    // The saddle's relation may be changed and holds a configuration; the
    // bell's may not.
    ASSERT_TRUE(StrucRelRelationInfo(Fixture, "DEMO-R130",
                                     "<info name=\"KdnIsEditAllowed\">true</info>"
                                     "<info name=\"KdnInstanceConfiguration\">DEMO-P100</info>"));
    ASSERT_TRUE(StrucRelRelationInfo(Fixture, "DEMO-R140",
                                     "<info name=\"KdnIsEditAllowed\">false</info>"
                                     "<info name=\"KdnInstanceConfiguration\">DEMO-P100</info>"));
    MoreFixture(Fixture);
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses({"CAD Product", "CAD Part"},
                                           kdn_host_test::DemoStore::ContextActions({"Expand"})));
    ASSERT_TRUE(StrucRelAddToRelation(m_Store, "CAD Structure",
                                      kdn_host_test::DemoStore::ContextActions({"SetConfigInfoOnRelations"})));
  }
  // Logged in, the bike in a new PDM window, expanded, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.push_back(std::string("contextmenu pdm ") + kStrucBikeWindow +
                    " BIKE-100 \"Expand/Consists of\"");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  static std::string Node(const char* pcNumber) {
    return std::string(kStrucBikeWindow) + " BIKE-100 \"Consists of (CAD Structure)\" " + pcNumber;
  }
  // Further changes of the demo fixture before the store is seeded.
  virtual void MoreFixture(std::string&) {}
  kdn_host_test::DemoStore m_Store;
};

// The saddle's and the bell's relations selected: the bell's may not be
// changed (the question lists it, Yes goes on without it), the confirmation
// lists the saddle's; the remove goes out at once and the store drops the
// saddle relation's configuration, the bell's keeps its own.
TEST_F(HostSetCfgInfoOnRels, RemoveSkipsTheRelationsTheUserMayNotChange) {
  const kdn_host_test::ProgramRun R =
      Run({"dump store info", "select pdm " + Node("SADDLE-130"), "select more pdm " + Node("BELL-140"),
           "dump menu pdm " + Node("SADDLE-130"), "answer Yes", "answer Yes",
           "contextmenu pdm " + Node("SADDLE-130") + " \"Set configuration information/Remove from the instance\"",
           "dump store info",
           std::string("dump tree ") + kStrucBikeWindow, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(
      R.output.find("  box question \"Relations you may not change\": You may not change these relations:\n"
                    "Consists of (CAD Structure) / BELL-140\nDo you want to go on with the other relations? -> Yes\n"
                    "  box question \"Configuration information\": Do you really want to change the "
                    "configuration information of these relations:\nConsists of (CAD Structure) / SADDLE-130 -> Yes\n"),
      std::string::npos)
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 2u) << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info", 1), {"Configuration"}),
            (std::vector<std::string>{"  info DEMO-R130 KdnInstanceConfiguration = DEMO-P100",
                                      "  info DEMO-R140 KdnInstanceConfiguration = DEMO-P100",
                                      "= ok: 256 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info", 2), {"Configuration"}),
            (std::vector<std::string>{"  info DEMO-R140 KdnInstanceConfiguration = DEMO-P100",
                                      "= ok: 255 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, std::string("dump tree ") + kStrucBikeWindow),
            (std::vector<std::string>{std::string("> dump tree ") + kStrucBikeWindow, "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                      "= ok: 1 root, 6 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SetConfigInfoToRelations"), 1u);
}

// No to either question sends nothing: to going on without the bell's
// relation (no confirmation follows), or to the confirmation itself; both
// relations keep their configuration.
TEST_F(HostSetCfgInfoOnRels, NoToEitherQuestionSendsNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    size_t boxes;
  } const Cases[] = {
      {"no to going on without the read-only relation", {"answer No"}, 1u},
      {"no to the confirmation", {"answer Yes", "answer No"}, 2u},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> Lines = {"select pdm " + Node("SADDLE-130"), "select more pdm " + Node("BELL-140")};
    Lines.insert(Lines.end(), c.answers.begin(), c.answers.end());
    Lines.insert(Lines.end(),
                 {"contextmenu pdm " + Node("SADDLE-130") + " \"Set configuration information/Remove from the instance\"",
                  "dump store info", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), c.boxes) << R.output;
    EXPECT_NE(R.output.find("  box question \"Relations you may not change\""), std::string::npos) << R.output;
    EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info"), {"Configuration"}),
              (std::vector<std::string>{"  info DEMO-R130 KdnInstanceConfiguration = DEMO-P100",
                                        "  info DEMO-R140 KdnInstanceConfiguration = DEMO-P100",
                                        "= ok: 256 lines of the store, consistent"}))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    EXPECT_EQ(StrucRelRequests(m_Store, "SetConfigInfoToRelations"), 0u);
  }
}

// Only the bell's relation: the user is told that none can be changed, and
// nothing is sent; a set action on the saddle's relation opens the special
// query dialog for the configuration, which this schema cannot build (it
// has no configuration class): the user is told so, the command fails
// without completing (its failure shown as internal errors are here), and
// nothing is sent either.
TEST_F(HostSetCfgInfoOnRels, NothingIsSentForReadOnlyRelationsOrWithoutTheDialog) {
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + Node("BELL-140") + " \"Set configuration information/Remove from the instance\"",
           "answer Yes",
           "fails contextmenu pdm " + Node("SADDLE-130") + " \"Set configuration information/Set on the instance\"",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box information \"\": None of the selected relations can take configuration information, or you "
                "may not change them. -> OK (no answer queued: the safe default)",
                "  box question \"Configuration information\": Do you really want to change the configuration "
                "information of these relations:",
                "  box error \"Error 1006\": The XML element or attribute \"QZ_ConfigurationExpression\" is missing. -> "
                "OK (no answer queued: the safe default)",
                "  box error \"Internal error 1001. Please notify your administrator.\": Internal error: a step of the "
                "program failed. The trace names the step. -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_NE(R.output.find("  dialog built: KDNSpecialQueryDialog\n  dialog destroyed: KDNSpecialQueryDialog\n"),
            std::string::npos)
      << R.output;
  const std::vector<std::string> Failed = LinesStartingWith(R.output, {"= failed as expected: "});
  ASSERT_EQ(Failed.size(), 1u) << R.output;
  EXPECT_NE(Failed[0].find("; the command ended without completing its work"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SetConfigInfoToRelations"), 0u);
}

// A model link of the saddle that may be changed and holds a
// configuration too, but whose relation class does not offer the action.
class HostSetCfgInfoOnRelsWithLink : public HostSetCfgInfoOnRels {
 protected:
  void MoreFixture(std::string& ioFixture) override {
    const std::string Link = "<relation key=\"DEMO-L111\"";
    const size_t iAt = ioFixture.find(Link);
    ASSERT_NE(iAt, std::string::npos);
    ioFixture.insert(iAt, "<relation key=\"DEMO-L130\" class=\"CAD Link\" left=\"DEMO-T130\" right=\"DEMO-T150\">"
                          "<info name=\"KdnIsEditAllowed\">true</info>"
                          "<info name=\"KdnInstanceConfiguration\">DEMO-P100</info></relation>\n  ");
  }
};

// The saddle's relation and its model link selected: only the saddle's
// relation is asked about and changed; the link keeps its configuration.
TEST_F(HostSetCfgInfoOnRelsWithLink, ARelationWhoseClassDoesNotOfferTheActionIsLeftOut) {
  const std::string Saddle = Node("SADDLE-130");
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + Saddle + " \"Expand/Links to\"", "select pdm " + Saddle, "select more pdm " + Saddle + " \"Links to (CAD Link)\" SKELETON-150",
           "answer Yes",
           "contextmenu pdm " + Saddle + " \"Set configuration information/Remove from the instance\"",
           "dump store info"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"Configuration information\": Do you really want to change the "
                                      "configuration information of these relations:"}))
      << R.output;
  EXPECT_NE(R.output.find("these relations:\nConsists of (CAD Structure) / SADDLE-130 -> Yes\n"), std::string::npos)
      << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump store info"), {"Configuration"}),
            (std::vector<std::string>{"  info DEMO-L130 KdnInstanceConfiguration = DEMO-P100",
                                      "  info DEMO-R140 KdnInstanceConfiguration = DEMO-P100",
                                      "= ok: 257 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(StrucRelRequests(m_Store, "SetConfigInfoToRelations"), 1u);
}

// ---- the product tree of the loaded bike (demo store) ----

class HostProductNodeCommands : public ::testing::Test {
 protected:
  void Seed(const std::string& iFrameInfo = std::string(),
            const std::vector<std::pair<std::string, std::string>>& iSession = {}) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!iSession.empty()) ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, iSession));
    if (!iFrameInfo.empty()) {
      const size_t iAt = Fixture.find("<a name=\"item_number\">FRAME-110</a>");
      ASSERT_NE(iAt, std::string::npos);
      Fixture.insert(Fixture.find('\n', iAt), iFrameInfo);
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
  // Logged in, the bike loaded from the query dialog's result menu, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// A part type for the frame assembly (a CATProduct) is refused with the
// nodes named and nothing changed; "cgr" for the saddle is recorded.
TEST_F(HostProductNodeCommands, SetPdmNodeType) {
  Seed();
  const kdn_host_test::ProgramRun R =
      Run({"dump registry", "select product Bike.CATProduct FrameAssy.1",
           "select more product Bike.CATProduct Saddle.1", "fails header KDNPdmNodeType_Aras_Std_CATPart_NotActive",
           "dump registry", "select product Bike.CATProduct Saddle.1", "header KDNPdmNodeType_Aras_Std_cgr_NotActive",
           "dump registry", "dump product", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find("  box information \"Information 1203\": The PDM class \"CATPart\" is not valid for:\n"
                          "FRAME-110\n -> OK"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 1u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry", 1), ActionOf(R.output, "dump registry", 2)) << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump registry", 3), {"  registry PersRefAttrNvSet: SADDLE-130 "}),
            (std::vector<std::string>{"  registry PersRefAttrNvSet: SADDLE-130 -> {PdmFileNameAtLoad=Saddle.CATPart, "
                                      "IgnoreAtUpdateRef=false, AdditionalPdmPartTypeForNonBom=, IsAuxFile=true, "
                                      "PdmNodeType=cgr, IsRvqArchiveRoot=false, RvqArchiveFileName=}",
                                      "= ok: 93 registry entries"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry", 3).size(), ActionOf(R.output, "dump registry", 1).size());
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
                "> dump product", "  BIKE-100 (Bike.CATProduct) read-only file=DEMO-P100",
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
                "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 "
                "file=DEMO-T111",
                "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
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
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// In BOM mode (the robot loaded from the BOM store) a non-BOM CAD document
// type is refused for the root and for a product with BOM children: each
// is told and keeps its type; the load registry is as before.
TEST(HostProductNodeTypeBom, TheRootAndProductsWithBomChildrenStayBomNodes) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                             "dump registry", "select product Robot.CATProduct .",
                             "header KDNPdmNodeType_Aras_Std_CATProduct_NotActive",
                             "select product Robot.CATProduct Arm.1",
                             "header KDNPdmNodeType_Aras_Std_CATProduct_NotActive", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1195\": The root node \"Robot.CATProduct\" is a "
                                      "non-BOM node. -> OK (no answer queued: the safe default)",
                                      "  box information \"Information 1232\": \"ARM-110 ( Arm.1 )\" cannot be a "
                                      "non-BOM node, because it has BOM children:"}))
      << R.output;
  EXPECT_NE(R.output.find("BOM children:\nLINK-111, \nBOLT-112\n -> OK"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry", 1), ActionOf(R.output, "dump registry", 2)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// In BOM mode a part class is handed on as it is: it is no CATIA document
// type, so the root may take it without being told anything.
TEST(HostProductNodeTypeBom, APartClassIsNoNonBomTypeForTheRoot) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                             "select product Robot.CATProduct .", "header KDNPdmNodeType_Aras_Std_Assembly_NotActive",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::vector<std::string> Header = ActionOf(R.output, "header KDNPdmNodeType_Aras_Std_Assembly_NotActive");
  EXPECT_NE(std::find(Header.begin(), Header.end(), "  command ended: KDNSetPdmNodeTypeCmd"), Header.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The session may let the root and a product with BOM children become
// non-BOM CATIA products; a structure archive needs no such leave for a
// product with BOM children. No box, and the load registry records the
// new types.
TEST(HostProductNodeTypeBom, TheSessionOrAStructureArchiveLetsTheRulesPass) {
  const struct {
    std::vector<std::pair<std::string, std::string>> session;
    const char* pcRootType;  // nullptr: the root is left as it is
    const char* pcArmType;
    const char* pcArmRecorded;
  } Rows[] = {
      {{{"AllowNonBom3DCadDocAsRoot", "true"}, {"AllowBomInNonBomStructure", "true"}}, "CATProduct", "CATProduct",
       "IsAuxFile=true, PdmNodeType=CAD Product,"},
      {{{"RVQArchiveType", "CAD Archive"}}, nullptr, "RVQArchive", "IsAuxFile=true, PdmNodeType=CAD Archive,"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcArmType);
    kdn_host_test::BomStore Store;
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, Row.session));
    ASSERT_TRUE(Store.SeedBom(Fixture));
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog"});
    if (Row.pcRootType)
      Lines.insert(Lines.end(), {"select product Robot.CATProduct .",
                                 std::string("header KDNPdmNodeType_Aras_Std_") + Row.pcRootType + "_NotActive"});
    Lines.insert(Lines.end(), {"select product Robot.CATProduct Arm.1",
                               std::string("header KDNPdmNodeType_Aras_Std_") + Row.pcArmType + "_NotActive",
                               "dump registry", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    const auto Recorded = [&](const char* pcNode) {
      const std::vector<std::string> Found = StrucRelLinesWith(
          ActionOf(R.output, "dump registry"), {std::string("  registry PersRefAttrNvSet: ") + pcNode + " "});
      return Found.size() == 2 ? Found[0] : std::string("(not once in the registry)");
    };
    if (Row.pcRootType)
      EXPECT_NE(Recorded("ROBOT-100").find("IsAuxFile=true, PdmNodeType=CAD Product,"), std::string::npos)
          << R.output;
    EXPECT_NE(Recorded("ARM-110").find(Row.pcArmRecorded), std::string::npos) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The BOM store's part classes in a session that keeps no BOM: a new
// product's part is given the part class "Component" (no sub-parts) and is
// recorded as a CATPart that is an auxiliary file of that class; the class
// that has sub-parts ("Assembly") is refused for the part, naming the CATIA
// type it stands for here.
TEST(HostProductNodeTypeNoBom, APartClassOutsideBomModeIsItsCatiaType) {
  kdn_host_test::BomStore Store;
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string Bom = "<session name=\"UseBomPartStructure\" value=\"true\"/>";
  const size_t iBom = Fixture.find(Bom);
  ASSERT_NE(iBom, std::string::npos);
  Fixture.replace(iBom, Bom.size(), "<session name=\"UseBomPartStructure\" value=\"false\"/>");
  ASSERT_TRUE(Store.SeedBom(Fixture));
  std::vector<std::string> Lines = {"set CATUserSettingPath " + Store.Settings()};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
  const std::string Doc = "Product1.CATProduct";
  Lines.insert(Lines.end(), {"local new Part", "local new Product", "edit new " + Doc + " . Part", "dump registry", "select product " + Doc + " Part3.1",
                             "fails header KDNPdmNodeType_Aras_Std_Assembly_NotActive",
                             "header KDNPdmNodeType_Aras_Std_Component_NotActive", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1203\": The PDM class \"CATProduct\" is not "
                                      "valid for:"}))
      << R.output;
  EXPECT_NE(R.output.find("The PDM class \"CATProduct\" is not valid for:\nPart3\n -> OK"), std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump registry", 1).back(), "= ok: 0 registry entries") << R.output;
  EXPECT_EQ(StrucRelLinesWith(ActionOf(R.output, "dump registry", 2), {"  registry PersRefAttrNvSet: Part3 "}),
            (std::vector<std::string>{"  registry PersRefAttrNvSet: Part3 -> {IsAuxFile=true, "
                                      "AdditionalPdmPartTypeForNonBom=Component, PdmNodeType=CAD Part, "
                                      "IsRvqArchiveRoot=false, RvqArchiveFileName=}",
                                      "= ok: 2 registry entries"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The BOM positions: no product or two products picked are refused (told),
// the bike is no 2D product (told), the frame assembly is one, whose dialog
// opens; the synchronisation information: one product, two loaded from
// PDM, or two that PDM does not know, are refused with the information.
TEST_F(HostProductNodeCommands, BomPositionsAndSyncInformationAreCheckedFirst) {
  Seed("<info name=\"KdnIs2DCatPrd\">true</info>", {{"Inst2DProdRelIdAttr", "BomInstanceId"},
                                                    {"CadInstTrafoAttr", "CadMatrix"},
                                                    {"BomInstTrafoAttr", "BomMatrix"},
                                                    {"CatiaInstanceNameAttribute", "item_number"}});
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "select product Bike.CATProduct Saddle.1",
           "select more product Bike.CATProduct FrameAssy.1", "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr",
           "select product Bike.CATProduct .",
           "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "select product Bike.CATProduct FrameAssy.1", "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr",
           "dialog KDNUseBomPosFor2DProdDialog press Cancel", "select product Bike.CATProduct Saddle.1",
           "fails header KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "select more product Bike.CATProduct FrameAssy.1",
           "fails header KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "edit insert Bike.CATProduct . Saddle.1",
           "edit insert Bike.CATProduct . Saddle.1", "select product Bike.CATProduct SADDLE-130.1",
           "select more product Bike.CATProduct SADDLE-130.2", "fails header KDNGenWksCtxSetSyncInfoToNodeCmdHdr",
           "local new Product", "select product Product1.CATProduct .",
           "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Nothing selected, then two products: the same information.
  const std::string SelectOne =
      "  box information \"Information 1224\": More than one node is selected. Please select one node only. -> OK "
      "(no answer queued: the safe default)";
  const std::string WrongSelection =
      "  box information \"Information 1221\": The synchronisation information cannot be set for the selected "
      "nodes. -> OK (no answer queued: the safe default)";
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{SelectOne, SelectOne,
                                      "  box information \"Information 1223\": There is no 2D product for "
                                      "\"BIKE-100\". -> OK (no answer queued: the safe default)",
                                      WrongSelection, WrongSelection, WrongSelection}))
      << R.output;
  // A product PDM never saw: the command ends without a word and opens
  // nothing.
  const std::vector<std::string> NotFromPdm = ActionOf(R.output, "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", 5);
  ASSERT_FALSE(NotFromPdm.empty()) << R.output;
  for (const std::string& Line : NotFromPdm)
    EXPECT_TRUE(Line.rfind("  box ", 0) != 0 && Line.rfind("  dialog ", 0) != 0) << Line << "\n" << R.output;
  // The frame assembly passes the checks: its BOM positions dialog opens.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNUseBomPosFor2DProdDialog press Cancel"),
            (std::vector<std::string>{"> dialog KDNUseBomPosFor2DProdDialog press Cancel",
                                      "  dialog hidden: KDNUseBomPosFor2DProdDialog",
                                      "  dialog destroyed: KDNUseBomPosFor2DProdDialog",
                                      "= ok: Cancel pressed in \"BOM positions\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_structure_relations
