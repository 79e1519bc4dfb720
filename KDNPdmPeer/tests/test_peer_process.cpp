// The built peer program started for real under the SOAP client's name: a
// synchronous run, a start that fails, the marker of an asynchronous run
// watched from outside, and a hung run ended from outside.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CATProcess.h"
#include "CATSystemTestSupport.h"
#include "PeerTestFixture.h"

namespace {

using peer_test::Exists;
using peer_test::ReadAll;
using peer_test::WriteAll;

// The tests expect this text back byte for byte as the content of KDNCheckInResponse.xml.
const char* const kProcessAnswer = "<response><function name=\"checkIn\"><o/></function></response>";

class PeerProcessTest : public peer_test::PeerTest {
 protected:
  // The base class goes first, because the link is made below its m_Root. A failed ASSERT here
  // also keeps the test body from running.
  void SetUp() override {
    PeerTest::SetUp();
    ASSERT_EQ(::access(peer_test::PeerProgram().c_str(), X_OK), 0) << "the peer program is not built";
    // The link gives the peer the SOAP client's name without a copy. That name is what the program
    // sees as its item 0, and it decides which program is played.
    std::filesystem::create_symlink(peer_test::PeerProgram(), Installed());
    Request("<request><function name=\"checkIn\" sessionId=\"S\"/></request>");
    Response("CheckIn", kProcessAnswer);
  }
  std::string Installed() const { return m_Root + "/bin/KdnArasSoapClient.exe"; }
  // The joined line starts with the link, not with the peer's own path.
  std::string Line(bool iAsync) const {
    std::string Joined;
    EXPECT_EQ(CATProcess::JoinCommandLine(Soap("CheckIn", iAsync, 1, Installed()), Joined), S_OK);
    return Joined;
  }

  // The test bodies set and unset this variable themselves; a started program inherits whatever
  // value it has at that moment.
  cat_test::ScopedEnv m_PeerFolder{"KDN_PDM_PEER_DIR"};
};

TEST_F(PeerProcessTest, ASynchronousRunAnswersAndIsJournaled) {
  ::setenv("KDN_PDM_PEER_DIR", Peer().c_str(), 1);
  // 99 is no exit code expected here, so an untouched value shows up.
  unsigned long Code = 99;
  ASSERT_EQ(CATProcess::Run(Line(false).c_str(), &Code), S_OK);
  EXPECT_EQ(Code, 0u);
  EXPECT_EQ(ReadAll(InXmap("KDNCheckInResponse.xml")), kProcessAnswer);
  const KDNPdmPeerJournalEntry Call = LastCall();
  EXPECT_TRUE(Call.ended);
  ASSERT_FALSE(Call.arguments.empty());
  EXPECT_EQ(Call.arguments[0], Installed()) << "started under the installed name";
  EXPECT_EQ(Call.arguments[4], "---");

  // Without its peer folder the program answers with an error document.
  ::unsetenv("KDN_PDM_PEER_DIR");
  // Still S_OK, since the program could be started and came to its end; that it failed is told by
  // the exit code and the error document.
  ASSERT_EQ(CATProcess::Run(Line(false).c_str(), &Code), S_OK);
  EXPECT_EQ(Code, 1u);
  EXPECT_NE(ReadAll(InXmap("KDNCheckInResponse.xml")).find("<error>"), std::string::npos);
}

TEST_F(PeerProcessTest, AnInstallationWithoutTheProgramCannotStart) {
  ::setenv("KDN_PDM_PEER_DIR", Peer().c_str(), 1);
  std::filesystem::remove(Installed());
  // The name still exists in the folder, but as a link to nothing, so starting it fails with
  // ENOENT.
  std::filesystem::create_symlink(m_Root + "/bin/not-built", Installed());
  unsigned long Code = 99;
  EXPECT_EQ(CATProcess::Run(Line(false).c_str(), &Code), E_FAIL);
  // Checked directly after the failed start, before a later call can change errno.
  EXPECT_EQ(errno, ENOENT);
  // Without a run there is no exit code, and the variable keeps its value.
  EXPECT_EQ(Code, 99u);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(Exists(InXmap("KDNCheckInResponse.xml")));
}

// Watched as the connector watches it: while the marker exists the run goes
// on; once it is gone the answer is complete.
TEST_F(PeerProcessTest, TheMarkerOfAnAsynchronousRunGoesOnceTheAnswerIsComplete) {
  ::setenv("KDN_PDM_PEER_DIR", Peer().c_str(), 1);
  Control("delay = 300\n");
  const std::string Marker = InXmap("AsyncPdmRequestRunning");
  // Written before the start, or the loop below would find no marker and end at once.
  WriteAll(Marker, "-");
  CATProcess Process;
  ASSERT_EQ(CATProcess::Start(Line(true).c_str(), Process), S_OK);
  int Polls = 0;
  // Gives up after 1000 rounds of 20 ms, that is 20 seconds of sleep.
  while (Exists(Marker) && Polls < 1000) {
    ++Polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The delay of 300 ms is about 15 rounds of 20 ms; asking for 5 leaves room for sleeps that take
  // longer.
  EXPECT_GE(Polls, 5) << "the marker stays while the program works";
  EXPECT_FALSE(Exists(Marker));
  EXPECT_EQ(ReadAll(InXmap("KDNCheckInResponse.xml")), kProcessAnswer);
  // The marker goes while the program is still finishing, so its end is awaited before the exit
  // code is read.
  ASSERT_TRUE(Process.Wait(10000));
  unsigned long Code = 99;
  EXPECT_EQ(Process.GetExitCode(&Code), S_OK);
  EXPECT_EQ(Code, 0u);
}

TEST_F(PeerProcessTest, AHungRunIsEndedFromOutsideAndWritesNothing) {
  ::setenv("KDN_PDM_PEER_DIR", Peer().c_str(), 1);
  Control("[CheckIn]\ndelay = forever\n");
  CATProcess Process;
  ASSERT_EQ(CATProcess::Start(Line(false).c_str(), Process, CATProcess::NewProcessGroup), S_OK);
  // The half second also gives the program time to read its request and write the journal entry
  // that is checked at the end.
  EXPECT_FALSE(Process.Wait(500)) << "it hangs";
  EXPECT_TRUE(Process.Terminate(2000));
  unsigned long Code = 0;
  EXPECT_EQ(Process.GetExitCode(&Code), S_OK);
  // 128 plus 15, so 143: the run was ended by the signal and did not exit by itself.
  EXPECT_EQ(Code, 128u + SIGTERM);
  EXPECT_FALSE(Exists(InXmap("KDNCheckInResponse.xml")));
  const KDNPdmPeerJournalEntry Call = LastCall();
  // The entry is written before the delay starts and completed only when the run ends, so it
  // already holds the request but is never closed.
  EXPECT_FALSE(Call.ended) << "journaled as running";
  EXPECT_EQ(Call.requests.size(), 1u);
}

}  // namespace
