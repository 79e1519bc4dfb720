// The peer as the connector starts it (KDNSystemUtil::SystemCall), installed
// by the tests' support, run in-process and as the real program: the same
// command line gives the same answer, journal and exit code either way;
// an asynchronous call leaves the marker until the answer is complete; a
// hung call is ended by the time-out in both ways.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CATProcess.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"

namespace {

using kdn_peer_test::PdmPeer;

// Both the Query and the CheckIn test can use this one text, since they compare the response file
// with it byte for byte and never look at the function name in it.
const char* const kConnectorAnswer = "<response><function name=\"query\"><o/></function></response>";

// Joins fourteen items: the program's path and the 13 arguments the SOAP client takes.
// JoinCommandLine does the quoting, which the login XML needs for its blanks and quotes. The
// password is in the line twice, as an item of its own and inside that XML, so a test that
// searches for it covers both. The check is an EXPECT because a fatal ASSERT cannot be used in a
// function that returns a value.
std::string ConnectorLine(const PdmPeer& iPeer, const std::string& iAction, bool iAsync) {
  std::string Line;
  EXPECT_EQ(CATProcess::JoinCommandLine(
                {iPeer.SoapClientPath(), iAction, "https://plm.example.com/Server", "alice", "pw-Canary-99",
                 "<request><a name=\"Password\">pw-Canary-99</a></request>", "KdnRequest.xml",
                 iPeer.ExchangeFolder(), "false", "0", iAsync ? "true" : "false", "0", "1",
                 "CatSoapDummyAttr1=CatSoapDummyVal1"},
                Line),
            S_OK);
  return Line;
}

class PeerSystemCallTest : public ::testing::TestWithParam<PdmPeer::Mode> {
 protected:
  // A time-out inherited from the caller's environment could end the delayed runs early, so every
  // test starts without one.
  void SetUp() override { m_Env.Unset(KDNSystemUtil::TimeOutVariable); }
  kdn_test::EnvGuard m_Env;
};

TEST_P(PeerSystemCallTest, ASynchronousRequestIsAnsweredAndJournaled) {
  PdmPeer Peer(GetParam());
  Peer.SetResponse("Query", kConnectorAnswer);
  // Only the second Query call gets the fault; the first falls through to the canned answer.
  Peer.SetControl("[Query#2]\nfault = SESSION_TIMEOUT\n");
  PdmPeer::Write(Peer.ExchangeFolder() + "/KdnRequest.xml", "<request><function name=\"query\"/></request>");
  // 22 is no outcome expected here, so a call that leaves Code untouched fails the check.
  unsigned long Code = 22;
  EXPECT_EQ(KDNSystemUtil::SystemCall(ConnectorLine(Peer, "Query", false).c_str(), &Code, FALSE, "Query", FALSE, ""),
            S_OK);
  EXPECT_EQ(Code, 0u);
  EXPECT_EQ(PdmPeer::Read(Peer.ExchangeFolder() + "/KDNQueryResponse.xml"), kConnectorAnswer);
  // The same line a second time is call 2: the program exits with 1, which SystemCall reports as
  // E_FAIL while still handing out the code.
  HRESULT hr = KDNSystemUtil::SystemCall(ConnectorLine(Peer, "Query", false).c_str(), &Code, FALSE, "Query", FALSE, "");
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(Code, 1u);
  EXPECT_NE(PdmPeer::Read(Peer.ExchangeFolder() + "/KDNQueryResponse.xml").find("SESSION_TIMEOUT"), std::string::npos);
  const std::vector<KDNPdmPeerJournalEntry> Calls = Peer.Journal();
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].arguments[0], Peer.SoapClientPath());
  EXPECT_EQ(Calls[1].exitCode, 1);
  // Searches everything the peer has kept in its folder, not only the journal, for the password
  // that both command lines carried.
  for (const auto& Item : std::filesystem::recursive_directory_iterator(Peer.PeerFolder())) {
    if (Item.is_regular_file()) {
      EXPECT_EQ(PdmPeer::Read(Item.path().string()).find("pw-Canary-99"), std::string::npos) << Item.path();
    }
  }
}

TEST_P(PeerSystemCallTest, AnAsynchronousRequestRemovesTheMarkerOnceAnswered) {
  PdmPeer Peer(GetParam());
  Peer.SetResponse("CheckIn", kConnectorAnswer);
  // A setting above any section holds for every call. The 300 ms keep the run going long enough
  // for the marker to be seen after SystemCall has returned.
  Peer.SetControl("delay = 300\n");
  PdmPeer::Write(Peer.ExchangeFolder() + "/KdnRequest.xml", "<request><function name=\"checkIn\"/></request>");
  const std::string Marker = Peer.ExchangeFolder() + "/AsyncPdmRequestRunning";
  // The marker has to be there before the start: the caller creates it and the program only
  // removes it.
  PdmPeer::Write(Marker, "-");
  unsigned long Code = 22;
  EXPECT_EQ(KDNSystemUtil::SystemCall(ConnectorLine(Peer, "CheckIn", true).c_str(), &Code, TRUE, "CheckIn", FALSE, ""),
            S_OK);
  EXPECT_EQ(Code, CATProcess::StillActive);
  EXPECT_TRUE(std::filesystem::exists(Marker)) << "the run goes on after the start";
  // Waits at most 500 times 20 ms, that is 10 seconds of sleep, so a marker that stays fails the
  // test instead of hanging it.
  for (int i = 0; i < 500 && std::filesystem::exists(Marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(std::filesystem::exists(Marker));
  EXPECT_EQ(PdmPeer::Read(Peer.ExchangeFolder() + "/KDNCheckInResponse.xml"), kConnectorAnswer);
  // The marker goes before the run itself has ended, so the run is waited for while Peer still
  // exists.
  Peer.WaitForRuns();
}

TEST_P(PeerSystemCallTest, AHungRequestIsEndedByTheTimeOut) {
  PdmPeer Peer(GetParam());
  Peer.SetResponse("Query", kConnectorAnswer);
  Peer.SetControl("delay = forever\n");
  PdmPeer::Write(Peer.ExchangeFolder() + "/KdnRequest.xml", "<request><function name=\"query\"/></request>");
  // With a delay of "forever" nothing but this time-out ends the call.
  m_Env.Set(KDNSystemUtil::TimeOutVariable, "1");
  unsigned long Code = 22;
  const HRESULT hr =
      KDNSystemUtil::SystemCall(ConnectorLine(Peer, "Query", false).c_str(), &Code, FALSE, "Query", FALSE, "");
  // The key tells a time-out from a program that failed by itself, which would give a plain
  // E_FAIL. It is read before the error is forgotten.
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ProgramTimedOut_1402");
  kdn_test::ForgetError(hr);
  // 143 is 128 plus 15, the number of SIGTERM.
  EXPECT_EQ(Code, 143u) << "ended as by SIGTERM";
  EXPECT_FALSE(std::filesystem::exists(Peer.ExchangeFolder() + "/KDNQueryResponse.xml"));
}

// Runs each test once per mode. The names end in InProcess or RealProcess; a further mode needs a
// name of its own here, as it would otherwise also be called RealProcess and names must be unique.
INSTANTIATE_TEST_SUITE_P(BothWays, PeerSystemCallTest, ::testing::Values(PdmPeer::InProcess, PdmPeer::RealProcess),
                         [](const ::testing::TestParamInfo<PdmPeer::Mode>& iInfo) {
                           return iInfo.param == PdmPeer::InProcess ? "InProcess" : "RealProcess";
                         });

}  // namespace
