// The run of the update-parameters dialog through the host against the peer
// on its SQLite store: the bike loaded, a change made, the update header
// picked. A structure change keeps "Move relations to the current versions"
// on and says why; an upload the server refuses is retried by the user with
// the retry of the Update button, and each run's messages reach the output
// (the information list does not show itself meanwhile); the schema's
// automatic retries run by themselves once per failed run, as often as the
// schema allows over the dialog's life, and never more than the dialog's
// maximum, however large the schema's count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::Has;

const char* const kRunRefused = "the object HUB-122 is not checked out by demo";

class HostUpdateDialogRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  // The update offered on CATIA's windows and the test's elements.
  void Schema(const std::string& iElements) const {
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n" + iElements));
  }
  // Logged in, the bike loaded, then the lines.
  std::vector<std::string> Loaded(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  // The hub changed and the update picked; the server refuses the hub's
  // upload (another user has it now) at the calls that iRefused names
  // ("upload" for every call, "upload#2" for the second).
  std::vector<std::string> HubRefused(const std::vector<std::string>& iRefused,
                                      const std::vector<std::string>& iThen) const {
    for (const std::string& Call : iRefused)
      EXPECT_EQ(m_Store.Admin({"inject", Call, "lockedBy = DEMO-T122 other"}).iExitCode, 0);
    std::vector<std::string> Lines =
        Loaded({"checkout item_number=HUB-122", "dirty Hub.CATPart", "header KDNGenWksUpdatePdmCmdHdr"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  static std::vector<std::string> Widgets(const kdn_host_test::ProgramRun& iRun, int iNth) {
    return ActionOf(iRun.output, "dump dialog KDNUpdateParamsDialog", iNth);
  }
  // How often the output of the dump holds the line.
  static size_t OutputCount(const kdn_host_test::ProgramRun& iRun, int iNth, const std::string& iLine) {
    const std::string Text = kdn_host_test::UpdateText(iRun.output, iNth);
    size_t iCount = 0;
    for (size_t iAt = Text.find(iLine); iAt != std::string::npos; iAt = Text.find(iLine, iAt + 1)) iCount++;
    return iCount;
  }
  size_t Uploads() const {
    const std::vector<std::string> Runs = m_Store.RunsAfter(" CheckOut#");
    return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "file upload"));
  }
  static void ExpectCleanState(const kdn_host_test::ProgramRun& iRun) {
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
  }
  kdn_host_test::DemoStore m_Store;
};

// The saddle removed from the bike: the pending actions change the
// structure, so the option is switched on against the schema's default and
// the user is told; unchecking it puts it back with the same message.
TEST_F(HostUpdateDialogRun, AStructureChangeKeepsTheRelationsMovedToTheCurrentVersions) {
  ASSERT_NO_FATAL_FAILURE(Schema("<defaultMoveRelsToCurrentAtUpdateValue value=\"false\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(
      Loaded({"checkout item_number=BIKE-100", "edit remove Bike.CATProduct Saddle.1", "header KDNGenWksUpdatePdmCmdHdr",
              "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog check MoveRelsToCurrentCheckButton off",
              "dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Box = "  box information \"\": The structure was changed: the relations are moved to the current "
                          "versions of the objects. -> OK (no answer queued: the safe default)";
  EXPECT_TRUE(Has(ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr"), Box)) << Run.output;
  EXPECT_TRUE(Has(Widgets(Run, 1), "        check \"MoveRelsToCurrentCheckButton\": on")) << Run.output;
  EXPECT_TRUE(Has(ActionOf(Run.output, "dialog KDNUpdateParamsDialog check MoveRelsToCurrentCheckButton off"), Box))
      << Run.output;
  EXPECT_TRUE(Has(Widgets(Run, 2), "        check \"MoveRelsToCurrentCheckButton\": on")) << Run.output;
  ExpectCleanState(Run);
}

// A changed part alone is no structure change: the schema's default stands
// and nothing is said.
TEST_F(HostUpdateDialogRun, AChangedPartLeavesTheOptionAsTheSchemaSets) {
  ASSERT_NO_FATAL_FAILURE(Schema("<defaultMoveRelsToCurrentAtUpdateValue value=\"false\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Loaded(
      {"checkout item_number=HUB-122", "dirty Hub.CATPart", "header KDNGenWksUpdatePdmCmdHdr",
       "dump dialog KDNUpdateParamsDialog"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Run.output.find("box information"), std::string::npos) << Run.output;
  EXPECT_TRUE(Has(Widgets(Run, 1), "        check \"MoveRelsToCurrentCheckButton\": off")) << Run.output;
}

// The user's Update fails on the hub and the dialog offers a retry; the
// user's retry fails again: its run's messages follow the first run's in the
// output, so the user sees that it ran. The information list never showed
// itself during the runs: their messages are in the dialog alone.
TEST_F(HostUpdateDialogRun, ARetryThatFailsAgainWritesItsOwnMessages) {
  ASSERT_NO_FATAL_FAILURE(Schema(""));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(HubRefused(
      {"upload"}, {"fails dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
                   "fails dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
                   "dump infolist", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Uploads(), 2u) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(OutputCount(Run, 1, kRunRefused), 1u) << Run.output;
  EXPECT_EQ(OutputCount(Run, 2, kRunRefused), 2u) << Run.output;
  for (int i = 1; i <= 2; i++) {
    const std::vector<std::string> Press =
        ActionOf(Run.output, "fails dialog KDNUpdateParamsDialog press UpdateButton", i);
    EXPECT_FALSE(Has(Press, "  dialog shown: KDNInfoListDialog")) << Run.output;
    EXPECT_TRUE(Has(Widgets(Run, i), "        button \"UpdateButton\": \"Retry\"")) << Run.output;
  }
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  ExpectCleanState(Run);
}

// One automatic retry: the user's Update fails, the retry runs by itself
// and succeeds (the hub is the user's again).
TEST_F(HostUpdateDialogRun, AnAutomaticRetrySendsTheRefusedFileAgain) {
  ASSERT_NO_FATAL_FAILURE(Schema("<retryUpdateAfterUploadError maxAutoRetries=\"1\" waitMilliSeconds=\"0\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "upload#2", "lockedBy = DEMO-T122 demo"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run =
      m_Store.RunHost(HubRefused({"upload#1"}, {"fails dialog KDNUpdateParamsDialog press UpdateButton", "wait idle",
                                                "dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Uploads(), 2u) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#").back(), "soap UpdatePdmFileData") << m_Store.Admin({"journal"}).output;
  const std::vector<std::string> Shown = Widgets(Run, 1);
  EXPECT_TRUE(Has(Shown, "          label \"StatusMessage\": \"The action succeeded.\"")) << Run.output;
  EXPECT_EQ(OutputCount(Run, 1, "File Hub.CATPart uploaded."), 1u) << Run.output;
  ExpectCleanState(Run);
}

// The automatic retries count over the dialog's life: with one allowed and
// the hub refused every time, the user's Update is followed by one retry of
// its own; the user's Retry then runs once, without a further automatic one.
TEST_F(HostUpdateDialogRun, TheAutomaticRetriesAreUsedUpOverTheDialogsLife) {
  ASSERT_NO_FATAL_FAILURE(Schema("<retryUpdateAfterUploadError maxAutoRetries=\"1\" waitMilliSeconds=\"0\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(HubRefused(
      {"upload"}, {"fails dialog KDNUpdateParamsDialog press UpdateButton", "fails wait idle",
                   "dump dialog KDNUpdateParamsDialog", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                   "wait idle", "dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Uploads(), 3u) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(OutputCount(Run, 1, kRunRefused), 2u) << Run.output;
  EXPECT_EQ(OutputCount(Run, 2, kRunRefused), 3u) << Run.output;
  EXPECT_TRUE(Has(Widgets(Run, 2), "        button \"UpdateButton\": \"Retry\"")) << Run.output;
  ExpectCleanState(Run);
}

// A count of automatic retries so large that the dialog would never end, and
// no wait: the retries stop at the maximum the dialog allows over its life
// (10), each after the shortest wait the dialog allows (a tenth of a
// second, so the user waits a little before a retry starts), and the button
// waits for the user; the user's Retry then runs once more, without a
// further automatic one.
class HostUpdateDialogEndlessRetry : public HostUpdateDialogRun,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(HostUpdateDialogEndlessRetry, StopsAtTheMaximum) {
  ASSERT_NO_FATAL_FAILURE(Schema(std::string("<retryUpdateAfterUploadError maxAutoRetries=\"") + GetParam() +
                                 "\" waitMilliSeconds=\"0\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(HubRefused(
      {"upload"}, {"fails dialog KDNUpdateParamsDialog press UpdateButton", "fails wait idle",
                   "dump dialog KDNUpdateParamsDialog", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                   "wait idle", "dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Uploads(), 12u) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(OutputCount(Run, 1, kRunRefused), 11u) << Run.output;
  EXPECT_TRUE(Has(Widgets(Run, 1), "        button \"UpdateButton\": \"Retry\"")) << Run.output;
  EXPECT_EQ(OutputCount(Run, 2, kRunRefused), 12u) << Run.output;
  ExpectCleanState(Run);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostUpdateDialogEndlessRetry, ::testing::Values("1000000", "2147483647"));

}  // namespace
