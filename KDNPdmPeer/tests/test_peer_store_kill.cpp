// The built peer program killed (SIGKILL) at random points of requests that
// change the store: an answer that can be read is never half written, the
// store stays consistent, and the next request succeeds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "StoreTestFixture.h"

namespace {

using peer_test::Exists;
using store_test::Answer;
using store_test::kDemoPassword;
using store_test::Read;
using store_test::WriteAll;

class PeerStoreKillTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_EQ(::access(peer_test::PeerProgram().c_str(), X_OK), 0) << "the peer program is not built";
  }

  // Starts the built program with the vector (no peer folder: the store is
  // all it has).
  pid_t Start(const std::vector<std::string>& iArguments) const {
    std::vector<char*> Argv;
    for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    const std::string Program = peer_test::PeerProgram();
    const pid_t Child = ::fork();
    if (Child == 0) {
      ::unsetenv("KDN_PDM_PEER_DIR");
      // A program killed while the leak check of a sanitizer build runs
      // would only report the kill.
      const char* pcOptions = std::getenv("ASAN_OPTIONS");
      const std::string Options = std::string(pcOptions ? pcOptions : "") + (pcOptions ? ":" : "") + "detect_leaks=0";
      ::setenv("ASAN_OPTIONS", Options.c_str(), 1);
      ::execv(Program.c_str(), Argv.data());
      ::_exit(127);
    }
    return Child;
  }
  static int Wait(pid_t iChild) {
    int Status = 0;
    ::waitpid(iChild, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  }
  void SoapRequest(const std::string& iFunction, const std::string& iPayload, const std::string& iSession) const {
    Request("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">\n"
            "<function name=\"" + iFunction + "\" information=\"-\" sessionId=\"" + iSession + "\" >" + iPayload +
            "</function></request>\n\n");
  }
};

TEST_F(PeerStoreKillTest, AKilledRequestLeavesTheStoreConsistentAndTheNextOneSucceeds) {
  const std::string Session = Login();
  ASSERT_FALSE(Session.empty());
  struct Operation {
    const char* action;
    const char* function;
    std::string payload;
    bool transfer;
  };
  const std::vector<Operation> Operations = {
      {"CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), false},
      {"upload", "", "", true},
      {"CheckIn", "checkIn", Node("DEMO-T111", "CAD Part"), false},
      {"CreateItem", "createItem",
       "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">K-1</a></d></o>", false},
      {"Revise", "revise", Node("DEMO-T122", "CAD Part"), false},
  };
  auto Launch = [&](const Operation& iOperation, int iRun) {
    if (iOperation.transfer) {
      WriteAll(InXmap("Tube.CATPart"), "upload " + std::to_string(iRun));
      WriteAll(InXmap("FilesToTransfer.txt"),
               "DEMO-T111|F-DEMO-T111|" + InXmap("Tube.CATPart") + "|false|true||TUBE-111|\n\n");
      std::remove(InXmap("uploadResult.xml").c_str());
      return Start(TransferAs("upload", "demo", kDemoPassword));
    }
    SoapRequest(iOperation.function, iOperation.payload, Session);
    std::remove(InXmap(std::string("KDN") + iOperation.action + "Response.xml").c_str());
    return Start(SoapAs(iOperation.action, "demo", kDemoPassword));
  };

  // How long a request takes here, to spread the kills over it.
  const auto Begin = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Launch(Operations[0], 0)), 0);
  const long Span = std::max<long>(
      5, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Begin)
                               .count()));

  std::mt19937 Random(20261217);
  int Killed = 0, Answered = 0;
  for (int Run = 1; Run <= 100; ++Run) {
    const Operation& Op = Operations[static_cast<size_t>(Run) % Operations.size()];
    const pid_t Child = Launch(Op, Run);
    std::this_thread::sleep_for(std::chrono::microseconds(Random() % static_cast<unsigned long>(Span * 12 / 10)));
    ::kill(Child, SIGKILL);
    if (Wait(Child) == 128 + SIGKILL) ++Killed;

    // An answer that is there is whole.
    const std::string Written =
        InXmap(Op.transfer ? std::string("uploadResult.xml") : std::string("KDN") + Op.action + "Response.xml");
    if (Exists(Written)) {
      ++Answered;
      EXPECT_TRUE(Read(Written).parsed) << "run " << Run << ": a half-written " << Written;
    }
    // The store is consistent.
    KDNPdmPeerStore Store;
    std::string Problem;
    ASSERT_TRUE(Store.Open(StorePath(), false, Problem)) << Problem;
    const std::vector<std::string> Problems = Store.Check();
    ASSERT_TRUE(Problems.empty()) << "run " << Run << ": " << Problems.front();

    // The next request succeeds.
    SoapRequest("query", "<o><a name=\"itemtype\">CAD Part</a><d/></o>", Session);
    std::remove(InXmap("KDNQueryResponse.xml").c_str());
    ASSERT_EQ(Wait(Start(SoapAs("Query", "demo", kDemoPassword))), 0) << "run " << Run;
    const Answer Parts = Read(InXmap("KDNQueryResponse.xml"));
    ASSERT_TRUE(Parts.parsed) << "run " << Run;
    EXPECT_GE(Parts.objects.size(), 5u) << "run " << Run;
  }
  RecordProperty("killed", Killed);
  RecordProperty("answered", Answered);
  // The kills fell both before and after answers were complete.
  EXPECT_GT(Killed, 10);
  EXPECT_GT(Answered, 0);
  ASSERT_EQ(Admin({"journal"}), 0);
  EXPECT_NE(m_AdminOutput.find(" running\n"), std::string::npos) << "some runs were killed mid-way";
}

}  // namespace
