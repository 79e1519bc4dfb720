// The main update road through the host against the peer on its SQLite
// store: the demo structure loaded, the user's documents checked out and
// changed (an instance moved in the bike, a part modified), the update
// header picked. The peer's journal holds one upload and the file data after
// it, in this order; the vault's file of each uploaded document is replaced
// (no versioning asked) by the document the update saved into the exchange
// folder; the documents not changed keep their files; the upload names the
// running CATIA level; the state is clean.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostUpdateMainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>"
                                    "<setting name=\"DeActivateWindowAtUpdate\" value=\"true\"/>"
                                    "<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/></settings>"));
  }
  // The peer journal's runs after the last check-out.
  std::vector<std::string> RunsAfterCheckOut() const { return m_Store.RunsAfter(" CheckOut#"); }
  std::map<std::string, std::string> LatestVersions() const { return m_Store.LatestVersions(); }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

TEST_F(HostUpdateMainRoad, TheChangedDocumentsReachTheVaultAsSaved) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                "checkout item_number=HUB-122",
                "dirty Tube.CATPart",
                "move Bike.CATProduct Saddle.1 0 10 620", "dirty Hub.CATPart", "header KDNGenWksUpdatePdmCmdHdr",
                "dump infolist", "dump state"});
  const std::map<std::string, std::string> Before = LatestVersions();
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(),
            (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  // The upload program is told the level of the running CATIA, which the
  // login read.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("V5R36"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("V0R0"), std::string::npos) << Journal;
  const std::map<std::string, std::string> After = LatestVersions();
  for (const char* pcFile : {"DEMO-P100 Bike.CATProduct", "DEMO-T111 Tube.CATPart", "DEMO-T122 Hub.CATPart"}) {
    SCOPED_TRACE(pcFile);
    ASSERT_EQ(After.count(pcFile), 1u);
    // The vault's file is the document as the update saved it.
    const std::string Hash = After.at(pcFile).substr(After.at(pcFile).rfind(' ') + 1);
    const std::string Name = std::string(pcFile).substr(std::string(pcFile).find(' ') + 1);
    EXPECT_EQ(kdn_host_test::ReadBytes(m_Store.Root() + "/peer.db.vault/" + Hash),
              kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + Name));
  }
  // The moved instance changed the bike's file; the parts only marked
  // modified were saved as they were.
  EXPECT_NE(After.at("DEMO-P100 Bike.CATProduct"), Before.at("DEMO-P100 Bike.CATProduct"));
  for (const char* pcFile : {"DEMO-T130 Saddle.CATPart", "DEMO-P110 FrameAssy.CATProduct"})
    EXPECT_EQ(After.at(pcFile), Before.at(pcFile)) << pcFile << " was not changed";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// A child renamed in CATIA: the update collects its father as modified, and
// the update dialog's job list shows, in its Operation column, what the run
// still has to do in PDM for each: the renamed part is a new PDM object, and
// its father's structure relation for the instance goes to it (the old
// document is not removed from the father besides). Close sends nothing.
TEST_F(HostUpdateMainRoad, TheFatherOfARenamedChildJoinsTheUpdateWithItsPendingActions) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=WHEEL-120", "checkout item_number=HUB-122",
                "edit product Hub.CATPart . PartNumber HUB-122B", "header KDNGenWksUpdatePdmCmdHdr",
                "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press CloseButton", "dump infolist",
                "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Shown = LinesStartingWith(Run.output, {"    multilist \"JobMultiList\""});
  ASSERT_EQ(Shown.size(), 1u) << Run.output;
  for (const char* pcRow :
       {"row 0 [\"Hub.CATPart\", \"HUB-122B\", \"\", \"HUB-122B \", \"\", \"\", \"Non-BOM\", \"New\", \"Create : 1. Create a "
        "PDM file object (\\\"CAD Part\\\"/\\\"WHEEL-120/Hub.1\\\")\", \"\", \"-1\", \"1\"]",
        "row 1 [\"WheelAssy.CATProduct\", \"WHEEL-120\", \"WHEEL-120\", \"WHEEL-120 \", \"demo\", \"\", \"Non-BOM\", "
        "\"Modified\", \"Update : 1. Add the structure relation \\\"WHEEL-120/Hub.1\\\" 2. Remove the structure "
        "relation \\\"WHEEL-120/Hub.1\\\" 3. Create a PDM file object and relate it to its parent: "
        "(\\\"CAD Part\\\"/\\\"HUB-122B\\\")\", \"\", \"-1\", \"2\"]"})
    EXPECT_NE(Shown[0].find(pcRow), std::string::npos) << pcRow << "\n" << Shown[0];
  EXPECT_EQ(RunsAfterCheckOut(), std::vector<std::string>()) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// A site that lets the update pass over modified read-only documents and
// warn of them afterwards: the saddle, changed but not checked out, is left
// as PDM has it while the bike's move is uploaded, and the information list
// names the saddle once the run has ended.
TEST_F(HostUpdateMainRoad, AModifiedReadOnlyDocumentIsNamedInAWarningAfterTheUpdate) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<settings><setting name=\"IgnoreReadOnlyDocsAtUpdate\" value=\"true|ShowWarningsAfterUpdate\"/></settings>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=BIKE-100", "move Bike.CATProduct Saddle.1 0 10 620",
                "dirty Saddle.CATPart", "header KDNGenWksUpdatePdmCmdHdr", "dump infolist", "dump state"});
  const std::map<std::string, std::string> Before = LatestVersions();
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Warnings:",
                                      "  | These products are modified but read-only, and will not be saved:",
                                      "  | SADDLE-130", "  | ", "  | ", "= ok: the information list is shown, 5 lines"}))
      << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  const std::map<std::string, std::string> After = LatestVersions();
  EXPECT_NE(After.at("DEMO-P100 Bike.CATProduct"), Before.at("DEMO-P100 Bike.CATProduct"));
  EXPECT_EQ(After.at("DEMO-T130 Saddle.CATPart"), Before.at("DEMO-T130 Saddle.CATPart"));
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A site that keeps CATIA's level and a part's mass in user-defined
// properties: the update writes the level into the changed part before
// saving it, so that the file PDM receives carries it. A mass the session
// cannot measure is not made up: no weight is written.
TEST_F(HostUpdateMainRoad, TheUpdateWritesTheConfiguredPropertiesIntoTheSavedPart) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<updateCatiaUserDefinedProperties>"
      "<userDefinedProperty catiaInfo=\"CatiaLevel\" propertyDisplayName=\"CATIA level\" isFloat=\"false\"/>"
      "<userDefinedProperty catiaInfo=\"Mass\" propertyDisplayName=\"Weight\" isFloat=\"true\"/>"
      "</updateCatiaUserDefinedProperties>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=HUB-122", "edit product Hub.CATPart . DescriptionRef Lighter",
                "header KDNGenWksUpdatePdmCmdHdr", "dump state"});
  const std::map<std::string, std::string> Before = LatestVersions();
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  const std::map<std::string, std::string> After = LatestVersions();
  const std::string& Hub = After.at("DEMO-T122 Hub.CATPart");
  ASSERT_NE(Hub, Before.at("DEMO-T122 Hub.CATPart"));
  const std::string Vault = kdn_host_test::ReadBytes(m_Store.Root() + "/peer.db.vault/" + Hub.substr(Hub.rfind(' ') + 1));
  EXPECT_NE(Vault.find("\nuprop\t1\tCATIA level\tV5R36\n"), std::string::npos) << Vault;
  EXPECT_EQ(Vault.find("Weight"), std::string::npos) << Vault;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A site that protects the files of other users
// ("PreventOverwritingFilesOfOtherUsers"): the hub's file, made by another
// user, is not overwritten by the update; the update dialog has new
// versions chosen already, and PDM keeps the other user's file as the
// earlier version beside the new one. The hub's file made by the user
// himself is replaced as usual.
TEST(HostUpdateOtherUsersFiles, AFileOfAnotherUserGetsANewVersionInsteadOfBeingOverwritten) {
  for (const char* pcCreatedBy : {"other", "Demo"}) {
    SCOPED_TRACE(pcCreatedBy);
    const bool bOther = std::string(pcCreatedBy) == "other";
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(
        kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"PreventOverwritingFilesOfOtherUsers", "true"}}));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<info name=\"CatiaPartNumber\">HUB-122</info>",
        std::string("<info name=\"CatiaPartNumber\">HUB-122</info><info name=\"KdnFileCreatedBy\">") + pcCreatedBy +
            "</info>"));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "checkout item_number=HUB-122", "dirty Hub.CATPart",
                  "header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNUpdateParamsDialog",
                  "dialog KDNUpdateParamsDialog press UpdateButton", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Versioning =
        LinesStartingWith(Run.output, {"        check \"VersioningCheckButton\""});
    EXPECT_EQ(Versioning, std::vector<std::string>{std::string("        check \"VersioningCheckButton\": ") +
                                                   (bOther ? "on" : "off")})
        << Run.output;
    // A new version is made through the synchronisation of the part first.
    EXPECT_EQ(Store.RunsAfter(" CheckOut#"),
              bOther ? (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"})
                     : (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
        << Store.Admin({"journal"}).output;
    // The vault: the file of another user stays as version 1 beside the new
    // latest version; the user's own file is replaced.
    std::vector<std::string> HubFiles;
    for (const std::string& Line : kdn_host_test::Lines(Store.Admin({"dump"}).output))
      if (Line.rfind("file DEMO-T122 Hub.CATPart ", 0) == 0) HubFiles.push_back(Line.substr(0, Line.find(" sha256 ")));
    const std::string Latest = Store.LatestVersions().at("DEMO-T122 Hub.CATPart");
    if (bOther) {
      EXPECT_EQ(HubFiles, (std::vector<std::string>{"file DEMO-T122 Hub.CATPart version 1",
                                                    "file DEMO-T122 Hub.CATPart version 2"}));
      EXPECT_EQ(Latest.rfind("version 2 ", 0), 0u) << Latest;
    } else {
      EXPECT_EQ(HubFiles, std::vector<std::string>{"file DEMO-T122 Hub.CATPart version 1"});
      EXPECT_EQ(Latest.rfind("version 1 ", 0), 0u) << Latest;
    }
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// The update dialog open, the user goes to another window before pressing
// Update: the update collects again, and it writes the window it was
// started in (the hub changed in the bike's structure), not the drawing
// that is current by then. A site whose update is not modal
// ("UseModalUpdateCmd" false) writes the window that is current when the
// update goes: the drawing, which is not checked out, so nothing is sent.
TEST(HostUpdateWindow, TheUpdateWritesTheWindowItWasStartedIn) {
  for (const bool bModal : {true, false}) {
    SCOPED_TRACE(bModal ? "modal" : "not modal");
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(Store.AddToSchema(
        bModal ? "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"
               : "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  "
                 "<settings><setting name=\"UseModalUpdateCmd\" value=\"false\"/></settings>"));
    std::vector<std::string> Lines = kdn_host_test::DemoBikeWithItsDrawingOpen(Store.PasswordFile());
    Lines.insert(Lines.end(),
                 {"window Bike.CATProduct activate", "checkout item_number=HUB-122", "dirty Hub.CATPart",
                  "header KDNGenWksUpdatePdmCmdHdr", "window Bike.CATDrawing activate",
                  "dialog KDNUpdateParamsDialog press UpdateButton", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::string Journal = Store.Admin({"journal"}).output;
    EXPECT_EQ(Store.RunsAfter(" CheckOut#"),
              bModal ? (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}) : std::vector<std::string>{})
        << Journal;
    if (bModal)
      EXPECT_NE(Journal.find("== FilesToTransfer.txt\nDEMO-T122|F-DEMO-T122|"), std::string::npos) << Journal;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

}  // namespace
