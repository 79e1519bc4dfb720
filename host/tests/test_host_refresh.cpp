// The refresh and version-information commands through the host against
// the peer on its SQLite store: the bike shown in a PDM window; another
// user checks a new version of the saddle's file in; the toolbar's refresh
// reads the file data of every object the window shows again and the
// window shows the new version; version information sends only what lacks
// version information and is not the latest.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRefreshBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"NewestVersionInfo", "Expand"})));
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

const std::vector<std::string>& ExpandedBike() {
  static const std::vector<std::string> Lines = {"  BIKE-100 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}"};
  return Lines;
}

// The toolbar's refresh in the PDM window: one "updatePdmFileData" with
// every object the window shows, the wheel shown twice sent once; the peer
// answers from its store (the saddle's file changed meanwhile); the window
// is redrawn and says that it shows the server's data.
TEST_F(HostRefresh, TheToolbarsRefreshReadsTheWindowsObjectsOnce) {
  m_Store.Admin({"inject", "UpdatePdmFileData", "newFileVersion = DEMO-T130"});
  const std::string W = kRefreshBikeWindow;
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"", "header KDNGenWksRefreshCmdHdr",
           "dump infolist", "dump tree " + W, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Refresh = ActionOf(R.output, "header KDNGenWksRefreshCmdHdr");
  EXPECT_NE(std::find(Refresh.begin(), Refresh.end(),
                      "  box information \"\": The PDM window now shows the current data of the PDM server. -> OK (no "
                      "answer queued: the safe default)"),
            Refresh.end())
      << R.output;
  std::vector<std::string> Tree = {"> dump tree " + W};
  Tree.insert(Tree.end(), ExpandedBike().begin(), ExpandedBike().end());
  Tree.push_back("= ok: 1 root, 6 nodes shown in " + W.substr(1, W.size() - 2));
  EXPECT_EQ(ActionOf(R.output, "dump tree " + W), Tree) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" Expand#"), std::vector<std::string>{"soap UpdatePdmFileData"});
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const size_t iAt = Journal.find("<function name=\"updatePdmFileData\" information=\"Refresh\"");
  ASSERT_NE(iAt, std::string::npos) << Journal;
  const std::string Request = Journal.substr(iAt, Journal.find("</function>", iAt) - iAt);
  for (const char* pcKey : {"DEMO-P100", "DEMO-P110", "DEMO-P120", "DEMO-T130", "DEMO-T140"}) {
    const size_t iFirst = Request.find(std::string("<a name=\"id\">") + pcKey + "</a>");
    EXPECT_NE(iFirst, std::string::npos) << pcKey;
    EXPECT_EQ(Request.find(std::string("<a name=\"id\">") + pcKey + "</a>", iFirst + 1), std::string::npos) << pcKey;
  }
}

// The toolbar's refresh in the product window of the loaded bike: one
// "updatePdmFileData" with the file objects of the structure, each once
// (the wheel assembly is placed twice); no box, the structure stays.
TEST_F(HostRefresh, TheRefreshOfAProductWindowReadsItsStructuresFilesOnce) {
  const kdn_host_test::ProgramRun R = m_Store.RunHost([this] {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"header KDNGenWksRefreshCmdHdr", "dump state"});
    return Lines;
  }());
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(m_Store.RunsAfter("file download"), std::vector<std::string>{"soap UpdatePdmFileData"}) << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const size_t iAt = Journal.find("<function name=\"updatePdmFileData\" information=\"Refresh\"");
  ASSERT_NE(iAt, std::string::npos) << Journal;
  const std::string Request = Journal.substr(iAt, Journal.find("</function>", iAt) - iAt);
  for (const char* pcKey : {"DEMO-P100", "DEMO-P120", "DEMO-T121", "DEMO-T122", "DEMO-T130"}) {
    const size_t iFirst = Request.find(std::string("<a name=\"id\">") + pcKey + "</a>");
    EXPECT_NE(iFirst, std::string::npos) << pcKey << "\n" << Request;
    EXPECT_EQ(Request.find(std::string("<a name=\"id\">") + pcKey + "</a>", iFirst + 1), std::string::npos) << pcKey;
  }
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The toolbar's refresh in a drawing window: only the drawing's own file
// object is read again, and no box is shown; in the window of a new part
// that PDM does not know nothing is sent and the command ends quietly.
TEST_F(HostRefresh, TheRefreshOfADocumentWindowReadsOnlyItsOwnFileObject) {
  const kdn_host_test::ProgramRun Drawing = m_Store.RunHost([this] {
    std::vector<std::string> Lines = kdn_host_test::DemoBikeWithItsDrawingOpen(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"header KDNGenWksRefreshCmdHdr", "dump state"});
    return Lines;
  }());
  ASSERT_EQ(Drawing.iExitCode, 0) << Drawing.output;
  EXPECT_TRUE(LinesStartingWith(Drawing.output, {"  box "}).empty()) << Drawing.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const size_t iAt = Journal.find("<function name=\"updatePdmFileData\" information=\"Refresh\"");
  ASSERT_NE(iAt, std::string::npos) << Journal;
  const std::string Request = Journal.substr(iAt, Journal.find("</function>", iAt) - iAt);
  EXPECT_NE(Request.find("<a name=\"id\">DEMO-D100</a>"), std::string::npos) << Request;
  for (const char* pcKey : {"DEMO-P100", "DEMO-T130"})
    EXPECT_EQ(Request.find(std::string("<a name=\"id\">") + pcKey + "</a>"), std::string::npos) << pcKey;
  EXPECT_EQ(ActionOf(Drawing.output, "dump state").back(), "= ok: clean state") << Drawing.output;

  const kdn_host_test::ProgramRun NewPart = m_Store.RunHost([this] {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"local new Part", "header KDNGenWksRefreshCmdHdr", "dump state"});
    return Lines;
  }());
  ASSERT_EQ(NewPart.iExitCode, 0) << NewPart.output;
  EXPECT_TRUE(LinesStartingWith(NewPart.output, {"  box "}).empty()) << NewPart.output;
  const std::vector<std::string> Refresh = ActionOf(NewPart.output, "header KDNGenWksRefreshCmdHdr");
  EXPECT_NE(std::find(Refresh.begin(), Refresh.end(), "  command ended: KDNRefreshCmd"), Refresh.end())
      << NewPart.output;
  const std::string After = m_Store.Admin({"journal"}).output;
  const std::string Sent = "<function name=\"updatePdmFileData\" information=\"Refresh\"";
  EXPECT_EQ(After.find(Sent, After.find(Sent) + 1), std::string::npos) << "nothing sent for the new part";
  EXPECT_EQ(ActionOf(NewPart.output, "dump state").back(), "= ok: clean state") << NewPart.output;
}

// Version information on the bike: every file below it carries version
// information already, so nothing is sent and nothing is shown.
TEST_F(HostRefresh, VersionInformationSendsOnlyWhatLacksIt) {
  const std::string W = kRefreshBikeWindow;
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 \"Newest version information\"";
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"", "select pdm " + W + " BIKE-100",
           Pick, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNVersionInfoCmd", "  command ended: KDNVersionInfoCmd",
                                      "= ok: \"Newest version information\" picked in the context menu of BIKE-100 in " +
                                          W.substr(1, W.size() - 2)}))
      << R.output;
  EXPECT_TRUE(m_Store.RunsAfter(" Expand#").empty());
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
