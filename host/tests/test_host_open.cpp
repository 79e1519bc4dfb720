// The open road against the peer on its SQLite store: the query dialog's
// "Open" on a result line (and a PDM window's "Open" header on a node)
// downloads the part once, records it, opens it in a window and registers
// it; the faults of that road as table rows: a newer
// version on the server over an older file of the name in the exchange
// folder, a file the user changed there, a transfer that fails.

#include <gtest/gtest.h>

#include <utime.h>

#include <functional>
#include <string>
#include <vector>

#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

class HostOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    for (const char* pcName : {"Tube.CATPart", "Lug.CATPart", "Saddle.CATPart"})
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
          Fixture, pcName, kdn_host_test::NewDocumentBytes("Part", m_Store.Root() + "/" + pcName)));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(AddOpenAction(m_Store));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // "Open" in the context menus of the parts, in the query dialog and in
  // PDM windows.
  static bool AddOpenAction(const kdn_host_test::DemoStore& iStore) {
    const std::string SchemaFile = iStore.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const size_t iPart = Schema.find("<object name=\"CAD Part\"");
    if (iPart == std::string::npos) return false;
    const size_t iAction = Schema.find("<action name=\"Query\"/>", iPart);
    if (iAction == std::string::npos) return false;
    Schema.insert(iAction, "<contextAction name=\"Open\" usedIn=\"QueryDialog\"/>"
                           "<contextAction name=\"Open\" usedIn=\"PdmWindow\"/>");
    kdn_test::WriteFile(SchemaFile, Schema);
    return true;
  }
  // The login through the dialog, the query dialog on "CAD Part" with the
  // item number queried, then "Open" on the first line.
  std::vector<std::string> OpenFromQuery(const std::string& iItemNumber) const {
    return {"command KDNLoginCmd",
            "dialog KDNLoginDialog set KDNLoginUser demo",
            "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
            "dialog KDNLoginDialog set LoginDatabase DemoDB",
            "dialog KDNLoginDialog press OK",
            "header KDNGenWksQueryCmdHdr",
            "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
            "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" " + iItemNumber,
            "dialog KDNQueryDialog press OK",
            "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Open"};
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The file-transfer runs so far.
size_t Downloads(const kdn_host_test::DemoStore& iStore) {
  size_t iRuns = 0;
  for (const std::string& Line : kdn_host_test::Lines(iStore.Admin({"journal"}).output))
    iRuns += Line.rfind("== run ", 0) == 0 && Line.find(" file download#") != std::string::npos ? 1 : 0;
  return iRuns;
}

// The main road: the part is downloaded once, recorded, opened in a window
// of its own and registered; opened again in a new session it comes from the
// exchange folder, without a download.
TEST_F(HostOpen, TheQueryDialogsOpenDownloadsRecordsAndOpensThePart) {
  std::vector<std::string> Script = OpenFromQuery("TUBE-111");
  Script.insert(Script.end(), {"expect file Tube.CATPart", "expect file KDNDownloadedFiles.xml", "dump windows",
                               "dump registry"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}), std::vector<std::string>()) << Run.output;
  EXPECT_NE(Run.output.find("  command ended: KDNOpenCmd"), std::string::npos) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Tube.CATPart\" current 800x600", "= ok: 1 window"}));
  EXPECT_NE(Run.output.find("  registry CatiaAttrNvSet: DEMO-T111 -> {CatiaPartNumber=TUBE-111}"), std::string::npos)
      << Run.output;
  EXPECT_EQ(1u, Downloads(m_Store));

  std::vector<std::string> Again = OpenFromQuery("TUBE-111");
  Again.push_back("dump windows");
  const kdn_host_test::ProgramRun Second = m_Store.RunHost(Again);
  ASSERT_EQ(Second.iExitCode, 0) << Second.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Second.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Tube.CATPart\" current 800x600", "= ok: 1 window"}));
  EXPECT_EQ(1u, Downloads(m_Store));
}

// The faults of the open road, each after a first open of the part: a newer
// version on the server is downloaded over the recorded older file (the
// peer's newer version, the old bytes with a line appended, is no document
// any more: the user is told it cannot be opened); a file the user changed in
// the exchange folder is kept when the user says No, after one question; a
// transfer that fails opens nothing, and the older file of the name stays as
// it was.
TEST_F(HostOpen, TheFaultsOfTheOpenRoad) {
  struct Row {
    const char* pcWhat;
    std::function<void(const kdn_host_test::DemoStore&)> Prepare;
    std::vector<std::string> answers;
    size_t iDownloads;
    bool bSameBytes;
    bool bOpened;
    std::vector<std::string> boxes;  // the start of each box line
  };
  const std::vector<Row> Rows = {
      {"newer on the server",
       [](const kdn_host_test::DemoStore& Store) {
         ASSERT_EQ(0, Store.Admin({"inject", "Query#2", "newFileVersion = DEMO-T111"}).iExitCode);
       },
       {}, 2, false, false, {"  box error \"Error 1018\": The file \"Tube.CATPart\" cannot be opened."}},
      {"changed by the user",
       [](const kdn_host_test::DemoStore& Store) {
         // Saved by the user long after (a time no download gives).
         const utimbuf Times = {2000000000, 2000000000};
         ASSERT_EQ(0, ::utime((Store.Root() + "/xmap/Tube.CATPart").c_str(), &Times));
       },
       {"answer No"}, 1, true, true, {"  box question \"Modified files\":"}},
      {"the server cannot send it",
       [](const kdn_host_test::DemoStore& Store) {
         ASSERT_EQ(0, Store.Admin({"inject", "Query#2", "newFileVersion = DEMO-T111"}).iExitCode);
         ASSERT_EQ(0, Store.Admin({"inject", "download#2", "response = none; exit = 4"}).iExitCode);
       },
       {}, 2, true, false, {"  box error \"Error 1109\": The file transfer program could not download the files."}}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcWhat);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
        Fixture, "Tube.CATPart", kdn_host_test::NewDocumentBytes("Part", Store.Root() + "/Tube.CATPart")));
    ASSERT_TRUE(Store.Seed(Fixture));
    ASSERT_TRUE(AddOpenAction(Store));
    const kdn_host_test::ProgramRun First = Store.RunHost(OpenFromQuery("TUBE-111"));
    ASSERT_EQ(First.iExitCode, 0) << First.output;
    const std::string Before = kdn_host_test::ReadBytes(Store.Root() + "/xmap/Tube.CATPart");
    ASSERT_NO_FATAL_FAILURE(Case.Prepare(Store));
    std::vector<std::string> Script = OpenFromQuery("TUBE-111");
    Script.insert(Script.end() - 1, Case.answers.begin(), Case.answers.end());
    // An open that shows an error fails as the user reads it.
    if (!Case.bOpened) Script.back() = "fails " + Script.back();
    Script.push_back("dump windows");
    const kdn_host_test::ProgramRun Run = Store.RunHost(Script);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(Case.iDownloads, Downloads(Store));
    EXPECT_EQ(Case.bSameBytes, Before == kdn_host_test::ReadBytes(Store.Root() + "/xmap/Tube.CATPart"));
    EXPECT_EQ(Case.bOpened, Run.output.find("  1. \"Tube.CATPart\"") != std::string::npos) << Run.output;
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    EXPECT_EQ(Case.boxes.size(), Boxes.size()) << Run.output;
    for (size_t i = 0; i < Boxes.size() && i < Case.boxes.size(); i++)
      EXPECT_EQ(0u, Boxes[i].rfind(Case.boxes[i], 0)) << Boxes[i];
  }
}

// The PDM window's road: the part found in the query dialog is shown in a
// new PDM window, selected there, and its "Open" header downloads, records
// and opens it.
TEST_F(HostOpen, APdmWindowsOpenHeaderOpensTheSelectedPart) {
  const std::string Window = "\"TUBE-111 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Script = OpenFromQuery("TUBE-111");
  Script.pop_back();
  Script.insert(Script.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Part/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "select pdm " + Window + " TUBE-111",
                               "header KDNPdmWksCtxOpenCmdHdr", "expect file KDNDownloadedFiles.xml", "dump windows"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_NE(Run.output.find("  command ended: KDNOpenCmd"), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("\"Tube.CATPart\""), std::string::npos) << Run.output;
  EXPECT_EQ(1u, Downloads(m_Store));
}

// The progress window's cancel: an action of the interactive session with
// one word.
TEST(HostOpenScript, TheProgressCancelIsAnInteractiveAction) {
  const struct {
    const char* pcText;
    const char* pcError;
  } Rows[] = {{"progress interrupt\n", ""},
              {"progress\n", "line 1: usage: progress interrupt"},
              {"progress interrupt now\n", "line 1: usage: progress interrupt"},
              {"progress cancel\n", "line 1: usage: progress interrupt"}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcText);
    KDNHostScript Script;
    std::string Error;
    EXPECT_EQ(Script.Parse(r.pcText, &Error), !*r.pcError);
    EXPECT_EQ(Error, r.pcError);
    if (!*r.pcError) EXPECT_TRUE(Script.IsInteractive());
  }
}

// Pressed before an open, the cancel is kept for the task that asks its
// window: the download does not, so the part still comes and opens.
TEST_F(HostOpen, TheProgressCancelDoesNotStopTheDownload) {
  std::vector<std::string> Script = OpenFromQuery("TUBE-111");
  Script.insert(Script.end() - 1, "progress interrupt");
  Script.push_back("dump windows");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "progress interrupt"),
            (std::vector<std::string>{"> progress interrupt", "= ok: the cancel button of the progress window is pressed"}));
  EXPECT_NE(Run.output.find("  1. \"Tube.CATPart\""), std::string::npos) << Run.output;
}

}  // namespace
