// Programs watched by the application's event loop: the 200 ms time-out
// added again while the program runs, the continuation called once with the
// exit code, from the loop only, and nothing left when the command goes first.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CATApplication.h"
#include "CATChildProgramTestSupport.h"
#include "CATCommand.h"
#include "CATFrmDesktop.h"
#include "CATProcess.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"

namespace {

// The command that waits: records every call of its continuation.
class AsyncCallTestCommand : public CATCommand {
 public:
  void Continue(const unsigned long& iExitCode) { m_Codes.push_back(iExitCode); }
  std::vector<unsigned long> m_Codes;
};

const KDNSystemUtil::Continuation AsyncCallTestContinue =
    static_cast<KDNSystemUtil::Continuation>(&AsyncCallTestCommand::Continue);

// The loop's clock, moved on by the test.
class AsyncCallTestClock : public CATApplication::Clock {
 public:
  long long NowMilliseconds() override { return m_Now; }
  void Sleep(long long iMilliseconds) override { m_Now += iMilliseconds; }
  long long m_Now = 50000;
};

class SystemCallAsyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pApplication = CATApplication::MainApplication();
    m_pApplication->SetClock(&m_Clock);
    m_pCommand = new AsyncCallTestCommand();
  }
  void TearDown() override {
    if (m_pCommand) m_pCommand->Release();
    EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
    m_pApplication->SetClock(nullptr);
  }

  std::string Line(const std::vector<std::string>& iArguments) {
    std::vector<std::string> All = {cat_test::ChildProgramPath()};
    All.insert(All.end(), iArguments.begin(), iArguments.end());
    std::string Joined;
    EXPECT_EQ(CATProcess::JoinCommandLine(All, Joined), S_OK);
    return Joined;
  }
  HRESULT Start(const std::string& iLine) {
    return KDNSystemUtil::SystemCallAsync(iLine.c_str(), m_pCommand, AsyncCallTestContinue);
  }
  // Moves the clock on and runs the loop; the number of time-outs fired.
  int Advance(long long iMilliseconds) {
    m_Clock.m_Now += iMilliseconds;
    return m_pApplication->RunUntilIdle();
  }
  // Polls every 200 ms of the loop's clock (real time passing between) until
  // the continuation was called; the number of polls.
  int PollUntilContinued() {
    int Polls = 0;
    for (int i = 0; i < 2000 && m_pCommand->m_Codes.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Polls += Advance(200);
    }
    return Polls;
  }
  std::string File(const std::string& iName) const { return (m_Folder / iName).string(); }

  kdn_test::TempFolder m_Folder{"kdn-systemcall-async"};
  AsyncCallTestClock m_Clock;
  CATApplication* m_pApplication = nullptr;
  AsyncCallTestCommand* m_pCommand = nullptr;
};

TEST_F(SystemCallAsyncTest, TheContinuationGetsTheExitCodeOnceWhenTheProgramHasEnded) {
  const std::string Gate = File("gate");
  ASSERT_EQ(Start(Line({"wait-for", Gate, "7"})), S_OK);
  EXPECT_EQ(m_pApplication->GetTimeOutCount(m_pCommand), 1);
  EXPECT_EQ(Advance(0), 0);
  EXPECT_EQ(Advance(199), 0) << "the first look comes after 200 ms";
  // The program waits for the gate: the time-out is added again.
  EXPECT_EQ(Advance(1), 1);
  EXPECT_EQ(Advance(199), 0);
  EXPECT_EQ(Advance(1), 1);
  EXPECT_TRUE(m_pCommand->m_Codes.empty());
  EXPECT_EQ(m_pApplication->GetTimeOutCount(m_pCommand), 1);

  std::ofstream(Gate) << "open";
  EXPECT_GE(PollUntilContinued(), 1);
  EXPECT_EQ(m_pCommand->m_Codes, (std::vector<unsigned long>{7}));
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
  EXPECT_EQ(Advance(1000), 0);
  EXPECT_EQ(m_pCommand->m_Codes.size(), 1u) << "called once";
}

TEST_F(SystemCallAsyncTest, AProgramThatEndsAtOnceIsReportedByTheLoopOnly) {
  const std::string Output = File("arguments");
  // Line feeds stay in the line of an asynchronous call.
  ASSERT_EQ(Start(Line({"write", Output, "a\nb", ""})), S_OK);
  for (int i = 0; i < 1000 && !std::filesystem::exists(Output); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(m_pApplication->RunUntilIdle(), 0);
  EXPECT_TRUE(m_pCommand->m_Codes.empty()) << "never called before the time-out";
  EXPECT_GE(PollUntilContinued(), 1);
  EXPECT_EQ(m_pCommand->m_Codes, (std::vector<unsigned long>{0}));
  EXPECT_EQ(cat_test::ReadChildArguments(Output), (std::vector<std::string>{"a\nb", ""}));
}

TEST_F(SystemCallAsyncTest, ACommandDestroyedFirstIsNeverCalledAndLeavesNothing) {
  const std::string PidFile = File("pids");
  ASSERT_EQ(Start(Line({"hang", PidFile})), S_OK);
  const std::vector<pid_t> Pids = cat_test::WaitForChildPids(PidFile);
  ASSERT_EQ(Pids.size(), 1u);
  EXPECT_EQ(Advance(200), 1);
  m_pCommand->Release();
  m_pCommand = nullptr;
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
  EXPECT_EQ(Advance(1000), 0);
  // The program ran on unobserved; ended, it is reaped all the same.
  EXPECT_NE(cat_test::ProcessState(Pids[0]), 0);
  kill(Pids[0], SIGTERM);
  EXPECT_TRUE(cat_test::ProcessGoneWithin(Pids[0], 5000)) << "left as a zombie";
}

TEST_F(SystemCallAsyncTest, AProgramToEndWithItsCommandIsEndedWhenTheCommandGoes) {
  const std::string PidFile = File("pids");
  ASSERT_EQ(KDNSystemUtil::SystemCallAsync(Line({"hang", PidFile}).c_str(), m_pCommand, AsyncCallTestContinue, TRUE),
            S_OK);
  const std::vector<pid_t> Pids = cat_test::WaitForChildPids(PidFile);
  ASSERT_EQ(Pids.size(), 1u);
  EXPECT_EQ(Advance(200), 1);
  m_pCommand->Release();
  m_pCommand = nullptr;
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
  EXPECT_TRUE(cat_test::ProcessGoneWithin(Pids[0], 5000)) << "ended and reaped with its command";
}

TEST_F(SystemCallAsyncTest, NothingIsWatchedWhenNothingStarted) {
  HRESULT hr = Start("\"" + File("no such program") + "\" x");
  std::string Program;
  EXPECT_EQ(kdn_test::ErrorKey(hr, &Program), "KDNMessageUtil.ProgramNotStarted_1401");
  EXPECT_EQ(Program, File("no such program"));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);

  hr = KDNSystemUtil::SystemCallAsync(Line({"exit", "0"}).c_str(), nullptr, AsyncCallTestContinue);
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(hr), kdn_test::kAssertionFailed + "pClientCmd != NULL");
  hr = KDNSystemUtil::SystemCallAsync(Line({"exit", "0"}).c_str(), m_pCommand, nullptr);
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(hr), kdn_test::kAssertionFailed + "pContinuation != NULL");
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
  EXPECT_EQ(Advance(1000), 0);
  EXPECT_TRUE(m_pCommand->m_Codes.empty());
}

// A program an asynchronous SystemCall starts while a hand-over is open is
// watched for the hand-over's command: its end reaches the continuation, and
// with bEndWithClient the program ends with the command. Outside the
// hand-over a program runs on unobserved as before.
TEST_F(SystemCallAsyncTest, AHandOverWatchesTheProgramsAnAsynchronousSystemCallStarts) {
  unsigned long iExitCode = 0;
  const std::string Gate = File("gate");
  {
    KDNSystemUtil::HandOver HandOver(m_pCommand, AsyncCallTestContinue, FALSE);
    ASSERT_EQ(KDNSystemUtil::SystemCall(Line({"wait-for", Gate, "5"}).c_str(), &iExitCode, TRUE, "", FALSE, ""), S_OK);
    EXPECT_EQ(HandOver.Programs(), 1);
  }
  EXPECT_EQ(m_pApplication->GetTimeOutCount(m_pCommand), 1);
  std::ofstream(Gate) << "open";
  EXPECT_GE(PollUntilContinued(), 1);
  EXPECT_EQ(m_pCommand->m_Codes, (std::vector<unsigned long>{5}));

  const std::string PidFile = File("pids");
  ASSERT_EQ(KDNSystemUtil::SystemCall(Line({"exit", "0"}).c_str(), &iExitCode, TRUE, "", FALSE, ""), S_OK);
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0) << "no hand-over open: not watched";
  {
    KDNSystemUtil::HandOver HandOver(m_pCommand, AsyncCallTestContinue, TRUE);
    ASSERT_EQ(KDNSystemUtil::SystemCall(Line({"hang", PidFile}).c_str(), &iExitCode, TRUE, "", FALSE, ""), S_OK);
  }
  const std::vector<pid_t> Pids = cat_test::WaitForChildPids(PidFile);
  ASSERT_EQ(Pids.size(), 1u);
  m_pCommand->Release();
  m_pCommand = nullptr;
  EXPECT_EQ(m_pApplication->GetTimeOutCount(), 0);
  EXPECT_TRUE(cat_test::ProcessGoneWithin(Pids[0], 5000)) << "ended with its command";
}

}  // namespace

// A program started to run on its own may bring its window to the front; one
// the caller waits for is not given that right.
TEST_F(SystemCallAsyncTest, OnlyAProgramStartedToRunOnItsOwnMayComeToTheFront) {
  unsigned long iExitCode = 0;
  CATFrmDesktop::ResetCallRecord();
  ASSERT_EQ(KDNSystemUtil::SystemCall(Line({"exit", "0"}).c_str(), &iExitCode, FALSE, "", FALSE, ""), S_OK);
  EXPECT_TRUE(CATFrmDesktop::GetCallRecord().empty());
  ASSERT_EQ(KDNSystemUtil::SystemCall(Line({"exit", "0"}).c_str(), &iExitCode, TRUE, "", FALSE, ""), S_OK);
  EXPECT_EQ(CATFrmDesktop::GetCallRecord(), std::vector<std::string>{"AllowSetForegroundWindow ANY"});
  CATFrmDesktop::ResetCallRecord();
}
