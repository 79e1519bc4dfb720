// What a user changed or was told survives the roads that used to drop it,
// through the host against the peer on its SQLite store: a reload keeps the
// unsaved instance move; the question about a saved
// local session is plain English; a local save into an exchange folder that
// takes nothing says so; a Retry after one refused file sends that file
// again; the files of a partly refused upload get their results; an update
// whose save the exchange folder refuses says so and leaves no empty
// information list open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::UpdateTextLines;

const char* const kKeptBike = "DEMO-P100 Bike.CATProduct";
const char* const kKeptTube = "DEMO-T111 Tube.CATPart";
const char* const kKeptHub = "DEMO-T122 Hub.CATPart";

class HostKeptChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // Logged in, the bike's structure loaded from the query dialog.
  std::vector<std::string> Loaded() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.push_back(kLoad);
    return Lines;
  }
  // The update offered on CATIA's windows.
  void UpdateSchema(const std::string& iSettings) const {
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>" +
                                    iSettings + "</settings>"));
  }
  // Loaded, the bike, the tube and the hub checked out; the saddle moved,
  // the tube and the hub modified.
  std::vector<std::string> Changed() const {
    std::vector<std::string> Lines = Loaded();
    Lines.insert(Lines.end(), {"close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                               "checkout item_number=HUB-122", "dirty Tube.CATPart",
                               "move Bike.CATProduct Saddle.1 0 10 620", "dirty Hub.CATPart"});
    return Lines;
  }
  std::string VaultBytes(const std::string& iFile) const {
    const std::string Version = m_Store.LatestVersions()[iFile];
    return kdn_host_test::ReadBytes(m_Store.Root() + "/peer.db.vault/" + Version.substr(Version.rfind(' ') + 1));
  }
  std::string ExchangeBytes(const std::string& iFile) const {
    return kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + iFile.substr(iFile.find(' ') + 1));
  }
  static std::vector<std::string> DialogVerdict(const kdn_host_test::ProgramRun& iRun, int iNth = 1) {
    std::vector<std::string> Verdict;
    for (const std::string& Line : ActionOf(iRun.output, "dump dialog KDNUpdateParamsDialog", iNth))
      if (Line.find("label \"StatusMessage\":") != std::string::npos ||
          Line.find("\"UpdateButton\"") != std::string::npos)
        Verdict.push_back(Line.substr(Line.find_first_not_of(' ')));
    return Verdict;
  }
  static constexpr const char* kLoad =
      "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The structure loaded again while the user's move of the saddle is not
// saved: nobody is asked to discard the changes; the saddle stays where the
// user put it and the bike stays modified.
TEST_F(HostKeptChanges, ReloadKeepsTheUnsavedMove) {
  std::vector<std::string> Lines = Loaded();
  Lines.insert(Lines.end(), {"move Bike.CATProduct Saddle.1 0 10 620", "dump product", kLoad, "dump product"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box question"}).empty()) << Run.output;
  const std::vector<std::string> Before = ActionOf(Run.output, "dump product", 1);
  const std::vector<std::string> After = ActionOf(Run.output, "dump product", 2);
  const auto Saddle = [](const std::vector<std::string>& iLines) {
    for (const std::string& Line : iLines)
      if (Line.find("Saddle.1 ->") != std::string::npos) return Line;
    return std::string("(no saddle)");
  };
  EXPECT_NE(Saddle(Before).find("0 10 620)"), std::string::npos) << Run.output;
  EXPECT_EQ(Saddle(After), Saddle(Before)) << Run.output;
  // The bike is still modified: the change is there to be saved.
  ASSERT_GE(After.size(), 2u) << Run.output;
  EXPECT_NE(After[1].find(" dirty"), std::string::npos) << Run.output;
}

// A saved local session lies in the exchange folder when the user loads: the
// question says what it is about in plain words, under a title.
TEST_F(HostKeptChanges, TheQuestionAboutASavedLocalSessionIsPlainEnglish) {
  std::vector<std::string> Lines = Loaded();
  Lines.insert(Lines.end(), {"answer OK", "command KDNLocalSaveCmd", "answer No", kLoad});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box question"}),
            std::vector<std::string>{"  box question \"Saved local session\": The exchange folder holds a locally "
                                     "saved session. If you go on, it is deleted and can no longer be restored."})
      << Run.output;
  EXPECT_TRUE(std::filesystem::exists(m_Store.Root() + "/xmap/KDNSessionContent.kdn")) << "No keeps the file";
}

// The exchange folder takes no session file (where it goes, a folder of that
// name stands, as good as a full or read-only folder for the file; the test
// runs where permissions may not hold): the local save tells the user that
// the session was not saved and where, and says nothing of success.
TEST_F(HostKeptChanges, ALocalSaveIntoAFolderThatTakesNothingSaysSo) {
  std::filesystem::create_directories(m_Store.Root() + "/xmap/KDNSessionContent.kdn");
  std::vector<std::string> Lines = Loaded();
  Lines.insert(Lines.end(), {"dirty Bike.CATProduct", "answer OK", "command KDNLocalSaveCmd", "dump infolist"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_EQ(Boxes[0], "  box error \"Error 1561\": The session was not saved: the exchange folder did not take \"" +
                          m_Store.Root() + "/xmap/KDNSessionContent.kdn\". -> OK")
      << Run.output;
  EXPECT_TRUE(std::filesystem::is_directory(m_Store.Root() + "/xmap/KDNSessionContent.kdn"));
}

// The server refuses the hub in the first upload: the bike and the tube go
// up and get their results (their message, the file data sent for them); the
// hub is named as failed and a retry is offered. Retry without any further
// change sends the hub again, which reaches the vault, and the dialog tells
// of success.
TEST_F(HostKeptChanges, RetryAfterOneRefusedFileSendsItAgain) {
  ASSERT_NO_FATAL_FAILURE(UpdateSchema(""));
  ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  ASSERT_EQ(m_Store.Admin({"inject", "upload#2", "lockedBy = DEMO-T122 demo"}).iExitCode, 0);
  const std::map<std::string, std::string> Seeded = m_Store.LatestVersions();
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump dialog KDNUpdateParamsDialog", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;

  // The first run: the two files that went up are told so and their file
  // data follow; the hub is the failure.
  const std::vector<std::string> First = UpdateTextLines(Run.output, 1);
  for (const char* pcUploaded : {"File Tube.CATPart uploaded.", "File Bike.CATProduct uploaded."})
    EXPECT_NE(std::find(First.begin(), First.end(), pcUploaded), First.end()) << pcUploaded << "\n" << Run.output;
  EXPECT_EQ(std::find(First.begin(), First.end(), "File Hub.CATPart uploaded."), First.end()) << Run.output;
  const auto iFailed = std::find(First.begin(), First.end(), "Files whose upload failed:");
  ASSERT_TRUE(iFailed != First.end() && iFailed + 1 != First.end()) << Run.output;
  EXPECT_EQ(*(iFailed + 1), "Hub.CATPart") << Run.output;
  // The files that went up were shown as a success before the refusal
  // failed the run: the second line says errors came first.
  EXPECT_EQ(DialogVerdict(Run, 1), (std::vector<std::string>{"label \"StatusMessage\": \"The action failed.\"",
                                                             "label \"StatusMessage\": \"Errors occurred before.\"",
                                                             "button \"UpdateButton\": \"Retry\""}))
      << Run.output;

  // The retry sent the hub alone, and its file data.
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData",
                                                                       "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  // The vault holds what the exchange folder holds (the tube and the hub
  // were only marked modified, the bike carries the move).
  EXPECT_NE(m_Store.LatestVersions()[kKeptBike], Seeded.at(kKeptBike));
  for (const char* pcFile : {kKeptBike, kKeptTube, kKeptHub}) {
    SCOPED_TRACE(pcFile);
    EXPECT_EQ(VaultBytes(pcFile), ExchangeBytes(pcFile));
  }
  const std::vector<std::string> Second = UpdateTextLines(Run.output, 2);
  EXPECT_NE(std::find(Second.begin(), Second.end(), "File Hub.CATPart uploaded."), Second.end()) << Run.output;
  EXPECT_EQ(DialogVerdict(Run, 2), (std::vector<std::string>{"label \"StatusMessage\": \"The action succeeded.\"",
                                                             "button \"UpdateButton\" insensitive: \"Retry\""}))
      << Run.output;
}

// The tube's file is taken out of the exchange folder while the session
// holds the tube, and a folder of its name stands there (as good as a full
// or read-only folder for the file; the test runs where permissions may not
// hold): the update cannot save the tube. The update's dialog says that the
// tube was not saved and that the action failed, nothing of the tube goes
// up, and the information list, whose messages the dialog took over, does
// not stay open with nothing in it.
TEST_F(HostKeptChanges, AnUpdateWhoseSaveTheFolderRefusesSaysSoAndLeavesNoEmptyList) {
  ASSERT_NO_FATAL_FAILURE(UpdateSchema(""));
  const std::map<std::string, std::string> Seeded = m_Store.LatestVersions();
  const std::string Folder = m_Store.Root() + "/xmap/";
  std::vector<std::string> Lines = Loaded();
  // The local save is the moment the folder is changed: the documents are
  // written, then the session file the test waits for.
  Lines.insert(Lines.end(), {"close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                             "answer OK", "command KDNLocalSaveCmd", "wait file kept-changes-folder-taken 60",
                             "dirty Tube.CATPart", "answer Yes", "header KDNGenWksUpdatePdmCmdHdr",
                             "fails dialog KDNUpdateParamsDialog press UpdateButton", "dump infolist",
                             "dump dialog KDNUpdateParamsDialog", "dump state"});
  std::thread Taker([&Folder] {
    std::error_code Ignored;
    for (int i = 0; i < 600 && !std::filesystem::exists(Folder + "KDNSessionContent.kdn", Ignored); i++)
      ::usleep(100 * 1000);
    std::filesystem::remove(Folder + "Tube.CATPart", Ignored);
    std::filesystem::create_directories(Folder + "Tube.CATPart", Ignored);
    kdn_test::WriteFile(Folder + "kept-changes-folder-taken", "taken");
  });
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  Taker.join();
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  ASSERT_TRUE(std::filesystem::is_directory(Folder + "Tube.CATPart")) << Run.output;
  // The dialog says what was not saved and that the action failed.
  const std::vector<std::string> Output = UpdateTextLines(Run.output);
  const auto iNotSaved = std::find(Output.begin(), Output.end(), "Documents that could not be saved:");
  ASSERT_TRUE(iNotSaved != Output.end() && iNotSaved + 1 != Output.end()) << Run.output;
  EXPECT_EQ(*(iNotSaved + 1), "Tube.CATPart") << Run.output;
  const std::vector<std::string> Verdict = DialogVerdict(Run);
  ASSERT_FALSE(Verdict.empty()) << Run.output;
  EXPECT_EQ(Verdict[0], "label \"StatusMessage\": \"The action failed.\"") << Run.output;
  // No information-list window is left, shown or hidden, empty or not.
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << Run.output;
  EXPECT_EQ(m_Store.LatestVersions()[kKeptTube], Seeded.at(kKeptTube)) << "nothing of the tube went up";
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
