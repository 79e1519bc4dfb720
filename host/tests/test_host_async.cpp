// An asynchronous query through the real peer program on its SQLite store,
// started by a script's command in an interactive session: the request is
// registered, polled with its one-second events while the peer works, and
// its answer processed (the query dialog shows it); and every way such a
// request ends without its answer - the program ends without one, is
// killed, the request is cancelled or outlasts KDN_SYSTEMCALL_TIMEOUT -
// ends it with its message, the program gone.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

const std::vector<std::string> kShown = {"> ", "  event: ", "  box ", "  dialog ", "= "};

class HostAsync : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  }
  // The schema switches asynchronous requests on: the end of a request then
  // closes its window.
  void SwitchAsynchronousRequestsOn() const { ASSERT_TRUE(m_Store.AddToSchema("<asyncPdmRequest value=\"true\"/>")); }
  // The script: logged in, then the actions.
  kdn_host_test::ProgramRun Run(std::vector<std::string> iActions) {
    iActions.insert(iActions.begin(), "login demo env:KDN_HOST_TEST_PASSWORD DemoDB");
    return m_Store.RunHost(iActions);
  }
  // The peer's runs of the action, as "Query#1 ended exit 0" or "Query#2 running".
  std::vector<std::string> Runs(const std::string& iAction) {
    std::vector<std::string> Result;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output)) {
      const size_t iAt = Line.find(" soap " + iAction + "#");
      if (Line.rfind("== run ", 0) == 0 && iAt != std::string::npos) Result.push_back(Line.substr(iAt + 6));
    }
    return Result;
  }
  bool MarkerLeft() const { return std::filesystem::exists(m_Store.Root() + "/xmap/AsyncPdmRequestRunning"); }

  kdn_host_test::DemoStore m_Store;
  kdn_test::EnvGuard m_Env;
};

using kdn_host_test::PeerPrograms;

TEST_F(HostAsync, AnAsynchronousQueryIsPolledAndItsAnswerProcessed) {
  SwitchAsynchronousRequestsOn();
  // The peer takes its time: the request waits over a second.
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "delay = 1300"}).iExitCode, 0);
  // The query dialog is open: the answer fills its visible class's list.
  const kdn_host_test::ProgramRun Result =
      Run({"command KDNQueryCmd", "command KDNHostAsyncQueryCmd", "wait async 30", "dump events"});
  ASSERT_EQ(Result.iExitCode, 0) << Result.output;
  std::vector<std::string> Lines = LinesStartingWith(Result.output, kShown);
  // Whole seconds passed while the peer worked: one event or more.
  const std::string Second = "  event: KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed";
  const auto iFirstSecond = std::find(Lines.begin(), Lines.end(), Second);
  ASSERT_NE(iFirstSecond, Lines.end()) << Result.output;
  Lines.erase(std::remove(iFirstSecond + 1, Lines.end(), Second), Lines.end());
  const std::vector<std::string> Expected = {
      "> login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
      "= ok: logged in as demo to DemoDB (server version NONE)",
      "> command KDNQueryCmd",
      "  dialog built: KDNQueryDialog",
      // The result columns come from an unshown session dialog's Build.
      "  dialog built: KDNSessionDialog",
      "  dialog shown: KDNQueryDialog",
      "  dialog destroyed: KDNSessionDialog",
      "= ok: KDNQueryCmd made",
      "> command KDNHostAsyncQueryCmd",
      "  dialog built: KDNAsyncPdmRequestDialog",
      "  dialog shown: KDNAsyncPdmRequestDialog",
      "  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
      "= ok: KDNHostAsyncQueryCmd made",
      "> wait async 30",
      Second,
      "  dialog destroyed: KDNAsyncPdmRequestDialog",
      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd",
      "= ok: the asynchronous request has ended",
      "> dump events"};
  EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.begin() + std::min(Lines.size(), Expected.size())), Expected)
      << Result.output;
  EXPECT_EQ(Runs("Query"), std::vector<std::string>{"Query#1 ended exit 0"});
  EXPECT_FALSE(MarkerLeft());
}

// Each failure: its message in a box, the request unregistered (the end
// event, and nothing left to wait for), the marker gone and the peer's
// program gone with the request. The wait that shows an error fails, as
// the user reads it.
TEST(HostAsyncFailures, EveryRequestEndsWithItsMessage) {
  struct Case {
    const char* name;
    const char* fault;
    std::vector<std::string> actions;
    bool bKill;
    const char* box;
    const char* run;
  };
  const std::vector<Case> Cases = {
      {"ends without an answer", "delay = 300; marker = keep",
       {"command KDNHostAsyncQueryCmd", "fails wait async 30"}, false,
       "  box error \"Error 1474\": The program of the query ended (exit code 0) without giving its "
       "answer; the request was ended. -> OK (no answer queued: the safe default)",
       "Query#1 ended exit 0"},
      {"killed", "delay = forever", {"command KDNHostAsyncQueryCmd", "fails wait async 30"}, true,
       "  box error \"Error 1474\": The program of the query ended (exit code 137) without giving its "
       "answer; the request was ended. -> OK (no answer queued: the safe default)",
       "Query#1 running"},
      {"cancelled", "delay = forever", {"command KDNHostAsyncQueryCmd", "cancel async", "wait async 30"}, false,
       "  box information \"Information 1475\": The query was cancelled; its answer is not used. -> OK "
       "(no answer queued: the safe default)",
       ""},
      {"time limit", "delay = forever",
       {"set KDN_SYSTEMCALL_TIMEOUT 2", "command KDNHostAsyncQueryCmd", "fails wait async 30"}, false,
       "  box error \"Error 1476\": The program of the query did not end within 2 seconds and was stopped; the "
       "request was ended. -> OK (no answer queued: the safe default)",
       "Query#1 running"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    kdn_test::EnvGuard Env;
    Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
    ASSERT_EQ(Store.Admin({"inject", "Query", c.fault}).iExitCode, 0);
    // Set-up lines first, then logged in, the case's actions and a last look.
    std::vector<std::string> Actions = c.actions;
    const size_t iSetup = Actions[0].rfind("set ", 0) == 0 ? 1 : 0;
    Actions.insert(Actions.begin() + static_cast<long>(iSetup), "login demo env:KDN_HOST_TEST_PASSWORD DemoDB");
    Actions.push_back("wait async 5");
    Actions.push_back("dump events");
    kdn_host_test::ProgramRun Result;
    kdn_host_test::JoinedThread Host([&]() { Result = Store.RunHost(Actions); });
    if (c.bKill) {
      const std::string Program = Store.Root() + "/bin/KdnArasSoapClient.exe";
      bool bKilled = false;
      for (int i = 0; i < 400 && !bKilled; i++) {
        for (const auto& Running : PeerPrograms(Program))
          if (Running.second == "Query" && std::filesystem::exists(Store.Root() + "/xmap/AsyncPdmRequestRunning")) {
            // Waits for the peer to record its run, then kills it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            bKilled = ::kill(Running.first, SIGKILL) == 0;
          }
        if (!bKilled) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      EXPECT_TRUE(bKilled) << "the peer's query never ran";
    }
    Host.join();
    ASSERT_EQ(Result.iExitCode, 0) << Result.output;
    const std::vector<std::string> Lines = LinesStartingWith(Result.output, kShown);
    EXPECT_NE(std::find(Lines.begin(), Lines.end(), c.box), Lines.end()) << Result.output;
    const auto iEnd = std::find(Lines.begin(), Lines.end(), "  event: KDNSessionStateNotif::AsyncPdmRequestEnd");
    EXPECT_NE(iEnd, Lines.end()) << Result.output;
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"), 1);
    EXPECT_NE(std::find(Lines.begin(), Lines.end(), "= ok: no asynchronous request is running"), Lines.end())
        << "nothing left to wait for\n"
        << Result.output;
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "  dialog built: KDNQueryDialog"), 0) << "no answer processed";
    // The request window was shown while the request ran.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "  dialog shown: KDNAsyncPdmRequestDialog"), 1) << Result.output;
    EXPECT_FALSE(std::filesystem::exists(Store.Root() + "/xmap/AsyncPdmRequestRunning"));
    // (The session's unload call at its end may still run.)
    for (const auto& Running : PeerPrograms(Store.Root() + "/bin/KdnArasSoapClient.exe"))
      EXPECT_NE(Running.second, "Query") << "the query's program is gone";
    // A program ended with its request never ran to its end.
    std::vector<std::string> Runs;
    for (const std::string& Line : kdn_host_test::Lines(Store.Admin({"journal"}).output)) {
      const size_t iAt = Line.find(" soap Query#");
      if (Line.rfind("== run ", 0) == 0 && iAt != std::string::npos) Runs.push_back(Line.substr(iAt + 6));
    }
    if (c.run[0]) {
      EXPECT_EQ(Runs, std::vector<std::string>{c.run});
    } else {
      EXPECT_LE(Runs.size(), 1u);
      if (!Runs.empty()) EXPECT_EQ(Runs[0], "Query#1 running");
    }
  }
}

}  // namespace
