// Version information through the host, as the user picks it in a PDM
// window, for a file that carries no version information and is not the
// latest version. The SQLite peer gives every object its version, so the
// server's answers are recorded from a road against the store (log in, the
// bike found and shown in a new PDM window and expanded, then the toolbar's
// refresh) and played back by the peer's canned personality, with the
// saddle's version information taken out of the expansion and the saddle no
// longer the latest version, the frame's version information taken out too
// (it stays the latest). "Newest version information" on the bike then
// sends the saddle alone in one "updatePdmFileData", redraws the window from
// the answer and says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

const char* const kVersionBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

// The answer texts of the store's journal by action (the last run of each).
std::vector<std::pair<std::string, std::string>> RecordedAnswers(const std::string& iJournal) {
  std::vector<std::pair<std::string, std::string>> Answers;
  const std::vector<std::string> Lines = kdn_host_test::Lines(iJournal);
  for (size_t i = 0; i < Lines.size(); i++) {
    if (Lines[i].rfind("== run ", 0) != 0) continue;
    const size_t iSoap = Lines[i].find(" soap ");
    if (iSoap == std::string::npos) continue;
    const std::string Action = Lines[i].substr(iSoap + 6, Lines[i].find('#', iSoap) - iSoap - 6);
    size_t j = i + 1;
    while (j < Lines.size() && Lines[j] != "-- response" && Lines[j].rfind("== run ", 0) != 0) j++;
    if (j + 2 >= Lines.size() || Lines[j] != "-- response") continue;
    std::string Text;
    for (size_t k = j + 2; k < Lines.size() && Lines[k].rfind("-- ", 0) != 0 && Lines[k].rfind("== ", 0) != 0; k++)
      Text += Lines[k] + "\n";
    Answers.emplace_back(Action, Text);
  }
  return Answers;
}

// The object element of the key in an answer.
std::string ObjectOf(const std::string& iAnswer, const std::string& iKey) {
  const size_t iId = iAnswer.find("<a name=\"id\">" + iKey + "</a>");
  if (iId == std::string::npos) return std::string();
  const size_t iStart = iAnswer.rfind("<o>", iId);
  const size_t iEnd = iAnswer.find("</o>", iId);
  return iStart == std::string::npos || iEnd == std::string::npos ? std::string()
                                                                   : iAnswer.substr(iStart, iEnd + 4 - iStart);
}

TEST(HostVersionInfo, AFileWithoutVersionInformationThatIsNotTheLatestIsReadAgainAndTheWindowRedrawn) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions(
                                                        {"NewestVersionInfo", "Expand"})));
  const std::string W = kVersionBikeWindow;
  std::vector<std::string> Shown =
      kdn_host_test::DemoObjectInNewPdmWindow(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Shown.push_back("contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"");

  // The store's answers.
  std::vector<std::string> Recording = Shown;
  Recording.push_back("header KDNGenWksRefreshCmdHdr");
  const kdn_host_test::ProgramRun Recorded = Store.RunHost(Recording);
  ASSERT_EQ(Recorded.iExitCode, 0) << Recorded.output;
  const std::string Peer = Store.Root() + "/canned";
  std::filesystem::create_directories(Peer + "/responses");
  std::string SaddleBefore, SaddleAfter;
  for (auto Answer : RecordedAnswers(Store.Admin({"journal"}).output)) {
    if (Answer.first == "Expand") {
      // The frame carries no version information either, but is the latest
      // version: there is nothing newer to read for it.
      const std::string FrameBefore = ObjectOf(Answer.second, "DEMO-P110");
      std::string Frame = FrameBefore;
      const size_t iFrameVersion = Frame.find("<v name=\"KdnHasVersion\">");
      ASSERT_NE(iFrameVersion, std::string::npos) << Frame;
      Frame.erase(iFrameVersion, Frame.find("</v>", iFrameVersion) + 4 - iFrameVersion);
      Answer.second.replace(Answer.second.find(FrameBefore), FrameBefore.size(), Frame);
      SaddleBefore = ObjectOf(Answer.second, "DEMO-T130");
      std::string Saddle = SaddleBefore;
      const size_t iVersion = Saddle.find("<v name=\"KdnHasVersion\">");
      ASSERT_NE(iVersion, std::string::npos) << Saddle;
      Saddle.erase(iVersion, Saddle.find("</v>", iVersion) + 4 - iVersion);
      const std::string Latest = "<v name=\"KdnIsLatestVersion\">true</v>";
      const size_t iLatest = Saddle.find(Latest);
      ASSERT_NE(iLatest, std::string::npos) << Saddle;
      Saddle.replace(iLatest, Latest.size(), "<v name=\"KdnIsLatestVersion\">false</v>");
      Answer.second.replace(Answer.second.find(SaddleBefore), SaddleBefore.size(), Saddle);
      SaddleAfter = Saddle;
    }
    kdn_test::WriteFile(Peer + "/responses/" + Answer.first + ".xml", Answer.second);
  }
  ASSERT_FALSE(SaddleAfter.empty()) << "no expansion recorded";
  ASSERT_TRUE(std::filesystem::exists(Peer + "/responses/UpdatePdmFileData.xml")) << "no file data recorded";

  // The same road against the canned answers.
  const std::string SchemaPath = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaPath);
  const size_t iTarget = Schema.find("<soapTargetUrl value=\"");
  ASSERT_NE(iTarget, std::string::npos);
  Schema.replace(iTarget, Schema.find("/>", iTarget) + 2 - iTarget, "<soapTargetUrl value=\"canned:responses\"/>");
  kdn_test::WriteFile(SchemaPath, Schema);
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 \"Newest version information\"";
  std::vector<std::string> Lines = {"set KDN_PDM_PEER_DIR " + Peer};
  Lines.insert(Lines.end(), Shown.begin(), Shown.end());
  Lines.insert(Lines.end(), {"select pdm " + W + " BIKE-100", Pick, "dump tree " + W, "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Picked = ActionOf(Run.output, Pick);
  EXPECT_NE(std::find(Picked.begin(), Picked.end(),
                      "  box information \"\": The PDM window now shows the current data of the PDM "
                      "server. -> OK (no answer queued: the safe default)"),
            Picked.end())
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump tree " + W).back(),
            "= ok: 1 root, 6 nodes shown in " + W.substr(1, W.size() - 2))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;

  // One file-data request, the saddle alone in it.
  std::vector<std::string> Requests;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::directory_iterator(Peer + "/journal", Ignored)) {
    const std::string Text = kdn_host_test::ReadBytes(Entry.path().string());
    if (Text.find(" action=\"UpdatePdmFileData\"") != std::string::npos) Requests.push_back(Text);
  }
  ASSERT_EQ(Requests.size(), 1u) << Run.output;
  // The journal holds the request as escaped text.
  EXPECT_NE(Requests[0].find("&gt;DEMO-T130&lt;"), std::string::npos) << Requests[0];
  for (const char* pcOther : {"DEMO-P100", "DEMO-P110", "DEMO-P120", "DEMO-T140"})
    EXPECT_EQ(Requests[0].find(std::string("&gt;") + pcOther + "&lt;"), std::string::npos) << pcOther << "\n" << Requests[0];
}

}  // namespace
