// The open road's remaining roads against the peer on its SQLite store, as
// host scripts: the query dialog's "Open" in batch mode (the login data given
// as the external API gives them: no box, no window; the file downloaded,
// recorded, opened and registered, its product tree dumped); "Open" on several result lines where the server answers "NOK" for
// one file (the others open, that one does not, and the user is told which);
// and the cancel while the before-load program runs (the program is ended
// with the command: nothing is downloaded or opened, and no program is left
// running).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kPartList = "\"OuterResultFrame/CAD Part/AttributeList\"";

class HostOpenRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(AddToSchema("<contextAction name=\"Open\" usedIn=\"QueryDialog\"/>", "<action name=\"Query\"/>",
                            "<object name=\"CAD Part\""));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
  }
  // Inserts the text before the first iBefore after iAfter in the store's
  // schema; false when there is none.
  bool AddToSchema(const std::string& iText, const std::string& iBefore, const std::string& iAfter) const {
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const size_t iFrom = Schema.find(iAfter);
    const size_t iAt = iFrom == std::string::npos ? iFrom : Schema.find(iBefore, iFrom);
    if (iAt == std::string::npos) return false;
    Schema.insert(iAt, iText);
    kdn_test::WriteFile(Path, Schema);
    return true;
  }
  // Logged in through the dialog, the query dialog on "CAD Part" with the
  // item number queried; iBeforeQuery comes before the query dialog opens.
  std::vector<std::string> PartsFound(const std::string& iItemNumber,
                                      const std::vector<std::string>& iBeforeQuery = {}) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Part", iItemNumber);
    const auto itQuery = std::find(Lines.begin(), Lines.end(), "header KDNGenWksQueryCmdHdr");
    Lines.insert(itQuery, iBeforeQuery.begin(), iBeforeQuery.end());
    return Lines;
  }
  // The peer's runs of the action ("download", "Query", ...).
  size_t Runs(const std::string& iAction) const {
    size_t iRuns = 0;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output))
      iRuns += Line.rfind("== run ", 0) == 0 && Line.find(" " + iAction + "#") != std::string::npos ? 1 : 0;
    return iRuns;
  }
  std::string Record() const { return kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNDownloadedFiles.xml"); }
  bool InExchangeFolder(const std::string& iName) const {
    struct stat Info;
    return ::lstat((m_Store.Root() + "/xmap/" + iName).c_str(), &Info) == 0;
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// Batch mode, switched on by the login data the external API gives: the
// parts are found in the query dialog (into the batch session's graph) and
// "Open" on the tube downloads it once, records it with the server's date,
// opens it without a window (read-only, as the site opens what is not
// checked out), registers it; no box is shown and no message reaches the
// information list.
TEST_F(HostOpenRoads, TheOpenInBatchMode) {
  std::vector<std::string> Script =
      PartsFound("TUBE-111", {"api SetLoginData demo file:" + m_PasswordFile + " DemoDB \"\" false"});
  Script.insert(Script.end(), {std::string("dialog KDNQueryDialog menu ") + kPartList + " 0 Open",
                               "dump product Tube.CATPart", "dump windows", "dump registry", "dump infolist",
                               "expect file KDNDownloadedFiles.xml"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box ", "  error: ", "  warning: "}), std::vector<std::string>())
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product Tube.CATPart"),
            (std::vector<std::string>{"> dump product Tube.CATPart", "  TUBE-111 (Tube.CATPart) read-only file=DEMO-T111",
                                      "= ok: 1 product in the tree of Tube.CATPart"}));
  EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: 0 windows") << Run.output;
  EXPECT_NE(Run.output.find("  registry PartNumberToPdmFile: TUBE-111 -> DEMO-T111\n"), std::string::npos)
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  EXPECT_NE(Record().find("name=\"Tube.CATPart\""), std::string::npos) << Record();
  EXPECT_EQ(Runs("download"), 1u);
}

// "Open" on three result lines, each its own open in one load context; the
// server's vault holds a damaged file for the lug, so its transfer answers
// "NOK": the tube and the other part are downloaded, recorded and opened in
// windows of their own, the lug is neither opened nor recorded (and no file
// of its name comes into the exchange folder), and the user is told which
// file could not be downloaded.
TEST_F(HostOpenRoads, ANokForOneFileOfSeveral) {
  // The lug's file in the server's vault, named by its checksum as the
  // store's dump gives it.
  const std::string Prefix = "file DEMO-T112 Lug.CATPart version 1 sha256 ";
  const std::vector<std::string> Vault = LinesStartingWith(m_Store.Admin({"dump"}).output, {Prefix});
  ASSERT_EQ(Vault.size(), 1u);
  const std::string Checksum = Vault[0].substr(Prefix.size(), Vault[0].find(' ', Prefix.size()) - Prefix.size());
  const std::string VaultFile = m_Store.Root() + "/peer.db.vault/" + Checksum;
  ASSERT_FALSE(kdn_host_test::ReadBytes(VaultFile).empty()) << VaultFile;
  kdn_test::WriteFile(VaultFile, "damaged");
  std::error_code Ignored;
  std::vector<std::string> Script = PartsFound("*");
  // The list is sorted by number: the blade, the lug and the tube.
  Script.insert(Script.end(), {std::string("dialog KDNQueryDialog row ") + kPartList + " 1,3,7",
                               std::string("fails dialog KDNQueryDialog menu ") + kPartList + " 1 Open", "dump windows",
                               "dump infolist"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Runs("download"), 3u);
  // The parts' files that came, sorted.
  std::vector<std::string> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(m_Store.Root() + "/xmap", Ignored))
    if (Entry.path().extension() == ".CATPart") Files.push_back(Entry.path().filename().string());
  std::sort(Files.begin(), Files.end());
  ASSERT_EQ(Files.size(), 2u) << Run.output;
  EXPECT_FALSE(InExchangeFolder("Lug.CATPart"));
  EXPECT_EQ(Record().find("Lug.CATPart"), std::string::npos) << Record();
  std::vector<std::string> Windows;
  for (const std::string& Line : ActionOf(Run.output, "dump windows"))
    for (const std::string& Name : Files)
      if (Line.find("\"" + Name + "\"") != std::string::npos) Windows.push_back(Name);
  std::sort(Windows.begin(), Windows.end());
  EXPECT_EQ(Windows, Files) << Run.output;
  for (const std::string& Name : Files) EXPECT_NE(Record().find("name=\"" + Name + "\""), std::string::npos) << Name;
  EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: 2 windows") << Run.output;
  const std::string Open = "> fails dialog KDNQueryDialog menu " + std::string(kPartList) + " 1 Open";
  const size_t iOpen = Run.output.find(Open);
  ASSERT_NE(iOpen, std::string::npos) << Run.output;
  const std::string Told = Run.output.substr(iOpen, Run.output.find("\n= ", iOpen) - iOpen);
  const std::vector<std::string> Boxes = LinesStartingWith(Told, {"  box "});
  ASSERT_EQ(Boxes.size(), 2u) << Told;
  EXPECT_EQ(Boxes[0].rfind("  box question \"File transfer\": Some files could not be downloaded.", 0), 0u) << Told;
  EXPECT_NE(Told.find("  box error \"Error 1016\": The following files could not be downloaded:\nLug.CATPart\n"),
            std::string::npos)
      << Told;
  for (const std::string& Name : Files) EXPECT_EQ(Told.find(Name), std::string::npos) << Told;
}

// A before-load program that takes long: it writes its process id and its
// arguments into the exchange folder, then sleeps. The user cancels the open
// while it runs by picking another command: the program is ended with the
// open command, nothing is downloaded or opened, and the session is left
// without a live command.
TEST_F(HostOpenRoads, ACancelDuringTheBeforeLoadProgram) {
  const std::string Program = m_Store.Root() + "/before-load.sh";
  const std::string Xmap = m_Store.Root() + "/xmap";
  kdn_test::WriteFile(Program, "#!/bin/sh\n"
                               "echo $$ > \"" + Xmap + "/before-load.pid\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + Xmap + "/before-load.tmp\"\n"
                               "mv \"" + Xmap + "/before-load.tmp\" \"" + Xmap + "/before-load.args\"\n"
                               "exec sleep 30\n");
  ASSERT_EQ(::chmod(Program.c_str(), 0700), 0);
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"OnBeforeLoadCB\" value=\"" + Program + "\"/></settings>"));
  std::vector<std::string> Script = PartsFound("TUBE-111");
  Script.insert(Script.end(), {std::string("dialog KDNQueryDialog menu ") + kPartList + " 0 Open",
                               "wait file before-load.args 20", "dump state", "header KDNGenWksAboutCmdHdr",
                               "dump state", "dump windows"});
  const auto Start = std::chrono::steady_clock::now();
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  const auto Took = std::chrono::steady_clock::now() - Start;
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_LT(Took, std::chrono::seconds(25)) << "the host waited for the program";
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "/before-load.args"), "-r\nOnBeforeLoadCB\n-id\nDEMO-T111\n-f\nTube.CATPart\n");
  const auto HasLine = [](const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  };
  EXPECT_TRUE(HasLine(ActionOf(Run.output, "dump state"), "  commands: KDNOpenCmd active")) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  command cancelled: ", "  command ended: KDNOpenCmd"}),
            (std::vector<std::string>{"  command cancelled: KDNOpenCmd", "  command ended: KDNOpenCmd"}));
  EXPECT_TRUE(HasLine(ActionOf(Run.output, "dump state", 2), "  commands: none live")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: 0 windows") << Run.output;
  EXPECT_EQ(Runs("download"), 0u);
  EXPECT_FALSE(InExchangeFolder("Tube.CATPart"));
  // The program was ended, not left to sleep out its time.
  const int iPid = std::stoi(kdn_host_test::ReadBytes(Xmap + "/before-load.pid"));
  bool bGone = false;
  for (int i = 0; i < 100 && !bGone; i++) {
    bGone = ::kill(iPid, 0) != 0;
    if (!bGone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(bGone);
  if (!bGone) ::kill(iPid, SIGKILL);
}

// "wait file" fails at its deadline, naming the file.
TEST_F(HostOpenRoads, WaitFileFailsAtItsDeadline) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost({"wait file none.txt 1"});
  EXPECT_NE(Run.iExitCode, 0);
  EXPECT_NE(Run.output.find("= FAILED: no file " + m_Store.Root() + "/xmap/none.txt after 1 s\n"), std::string::npos)
      << Run.output;
}

}  // namespace
