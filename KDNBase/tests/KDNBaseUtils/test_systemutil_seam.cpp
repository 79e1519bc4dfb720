// Programs run in-process in place of started ones: the argument vector a
// real program gets, exit codes, the synchronous time-out, asynchronous
// starts that go on running, the event loop's 200 ms watch, and processes
// again once the program is removed.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CATApplication.h"
#include "CATChildProgramTestSupport.h"
#include "CATCommand.h"
#include "CATProcess.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"

namespace {

// The program: records its argument vectors; waits while the gate is shut
// (until asked to end); then returns m_Code, or 143 when it was ended.
class SeamTestProgram : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    {
      std::lock_guard<std::mutex> Lock(m_Mutex);
      m_Calls.push_back(iArguments);
    }
    ++m_Running;
    while (!m_Open && !iEnd) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_SawEnd = iEnd.load();
    --m_Running;
    return m_SawEnd ? 143 : m_Code.load();
  }
  std::vector<std::vector<std::string>> Calls() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Calls;
  }

  std::atomic<bool> m_Open{true};
  std::atomic<unsigned long> m_Code{0};
  std::atomic<int> m_Running{0};
  std::atomic<bool> m_SawEnd{false};

 private:
  std::mutex m_Mutex;
  std::vector<std::vector<std::string>> m_Calls;
};

class SeamTestCommand : public CATCommand {
 public:
  void Continue(const unsigned long& iExitCode) { m_Codes.push_back(iExitCode); }
  std::vector<unsigned long> m_Codes;
};

class SeamTestClock : public CATApplication::Clock {
 public:
  long long NowMilliseconds() override { return m_Now; }
  void Sleep(long long iMilliseconds) override { m_Now += iMilliseconds; }
  long long m_Now = 1000;
};

std::string SeamTestLine(const std::vector<std::string>& iArguments) {
  std::string Line;
  EXPECT_EQ(CATProcess::JoinCommandLine(iArguments, Line), S_OK);
  return Line;
}

HRESULT SeamTestCall(const std::string& iLine, unsigned long* pExitCode, unsigned char bAsync = FALSE) {
  return KDNSystemUtil::SystemCall(iLine.c_str(), pExitCode, bAsync, "Query", FALSE, "");
}

class SystemCallSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Env.Unset(KDNSystemUtil::TimeOutVariable);
    KDNSystemCallTestAccess::Install(&m_Program);
  }
  void TearDown() override {
    m_Program.m_Open = true;
    KDNSystemCallTestAccess::Install(nullptr);
  }

  kdn_test::TempFolder m_Folder{"kdn-systemcall-seam"};
  kdn_test::EnvGuard m_Env;
  SeamTestProgram m_Program;
};

// The program gets exactly the vector a started program gets (compared with
// the test child program started for real), and its exit code decides as a
// process's would.
TEST_F(SystemCallSeamTest, TheProgramGetsTheArgumentsOfARealStartAndItsExitCodeCounts) {
  const std::string Output = (m_Folder / "arguments").string();
  const std::vector<std::string> Arguments = {
      cat_test::ChildProgramPath(), "write", Output, "Query", "a \"quoted\" value", "C:\\ex map\\", "",
      "<?xml version=\"1.0\"?><a name=\"Password\">p\"w\\</a>", "line 1\nline 2", "$(touch x)"};
  const std::string Line = SeamTestLine(Arguments);

  unsigned long Code = 22;
  m_Program.m_Code = 0;
  EXPECT_EQ(SeamTestCall(Line, &Code), S_OK);
  EXPECT_EQ(Code, 0u);
  m_Program.m_Code = 3;
  EXPECT_EQ(SeamTestCall(Line, &Code), E_FAIL) << "a plain failure, as for a process";
  EXPECT_EQ(Code, 3u);
  const std::vector<std::vector<std::string>> Calls = m_Program.Calls();
  ASSERT_EQ(Calls.size(), 2u);

  KDNSystemCallTestAccess::Install(nullptr);
  Code = 22;
  ASSERT_EQ(SeamTestCall(Line, &Code), S_OK) << "a process again";
  std::vector<std::string> Real = cat_test::ReadChildArguments(Output);
  Real.insert(Real.begin(), {cat_test::ChildProgramPath(), "write", Output});
  EXPECT_EQ(Calls[0], Real) << "line feeds removed, quoting undone, as for the real program";
  EXPECT_EQ(Calls[1], Real);
  EXPECT_EQ(m_Program.Calls().size(), 2u) << "not run once removed";
}

// A run that outlasts the time-out is asked to end, waited for, and the call
// fails with the time-out message and the code the run ended with.
TEST_F(SystemCallSeamTest, ARunThatOutlastsTheTimeOutIsEnded) {
  m_Env.Set(KDNSystemUtil::TimeOutVariable, "1");
  m_Program.m_Open = false;
  unsigned long Code = 22;
  const auto Start = std::chrono::steady_clock::now();
  const HRESULT hr = SeamTestCall(SeamTestLine({"KdnArasSoapClient.exe", "Query"}), &Code);
  const auto Elapsed = std::chrono::steady_clock::now() - Start;
  EXPECT_GE(Elapsed, std::chrono::milliseconds(990));
  EXPECT_LT(Elapsed, std::chrono::seconds(10));
  std::string Program;
  EXPECT_EQ(kdn_test::ErrorKey(hr, &Program), "KDNMessageUtil.ProgramTimedOut_1402");
  EXPECT_EQ(Program, "KdnArasSoapClient.exe");
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(m_Program.m_SawEnd);
  EXPECT_EQ(m_Program.m_Running, 0) << "returned before the call did";
  EXPECT_EQ(Code, 143u);
}

// An asynchronous start returns while the run goes on (still active, no exit
// code 0); a run that has ended with a failure before is reported as one.
TEST_F(SystemCallSeamTest, AnAsynchronousStartReturnsWhileTheRunGoesOn) {
  m_Program.m_Open = false;
  unsigned long Code = 22;
  EXPECT_EQ(SeamTestCall(SeamTestLine({"KdnArasSoapClient.exe", "CheckIn"}), &Code, TRUE), S_OK);
  EXPECT_EQ(Code, CATProcess::StillActive);
  for (int i = 0; i < 5000 && m_Program.m_Running == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(m_Program.m_Running, 1) << "runs on after the call";
  m_Program.m_Open = true;
  KDNSystemCallTestAccess::WaitForRuns();
  EXPECT_EQ(m_Program.m_Running, 0);
  EXPECT_FALSE(m_Program.m_SawEnd) << "waiting asks no run to end";
}

// SystemCallAsync looks at the run from the loop every 200 ms and calls the
// continuation once, with the exit code, never from inside the start.
TEST_F(SystemCallSeamTest, TheLoopWatchesARunAsItWatchesAProcess) {
  CATApplication* pApplication = CATApplication::MainApplication();
  SeamTestClock Clock;
  pApplication->SetClock(&Clock);
  SeamTestCommand* pCommand = new SeamTestCommand();
  m_Program.m_Open = false;
  m_Program.m_Code = 7;
  ASSERT_EQ(KDNSystemUtil::SystemCallAsync(SeamTestLine({"callback", "-id", "K1"}).c_str(), pCommand,
                                           static_cast<KDNSystemUtil::Continuation>(&SeamTestCommand::Continue)),
            S_OK);
  EXPECT_EQ(pApplication->GetTimeOutCount(pCommand), 1);
  Clock.m_Now += 199;
  EXPECT_EQ(pApplication->RunUntilIdle(), 0) << "the first look comes after 200 ms";
  Clock.m_Now += 1;
  EXPECT_EQ(pApplication->RunUntilIdle(), 1);
  EXPECT_TRUE(pCommand->m_Codes.empty()) << "still running: looked at again later";
  EXPECT_EQ(pApplication->GetTimeOutCount(pCommand), 1);

  m_Program.m_Open = true;
  for (int i = 0; i < 2000 && pCommand->m_Codes.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Clock.m_Now += 200;
    pApplication->RunUntilIdle();
  }
  EXPECT_EQ(pCommand->m_Codes, (std::vector<unsigned long>{7}));
  EXPECT_EQ(pApplication->GetTimeOutCount(), 0);
  ASSERT_EQ(m_Program.Calls().size(), 1u);
  EXPECT_EQ(m_Program.Calls()[0], (std::vector<std::string>{"callback", "-id", "K1"}));
  pCommand->Release();
  pApplication->SetClock(nullptr);
}

// Removing the program ends the runs still going and waits for them, so the
// program is no longer used once the call returns.
TEST_F(SystemCallSeamTest, RemovingTheProgramEndsItsRunsFirst) {
  m_Program.m_Open = false;
  unsigned long Code = 22;
  EXPECT_EQ(SeamTestCall(SeamTestLine({"KdnArasFileClient.exe", "upload"}), &Code, TRUE), S_OK);
  KDNSystemCallTestAccess::Install(nullptr);
  EXPECT_EQ(m_Program.m_Running, 0);
  EXPECT_TRUE(m_Program.m_SawEnd);
}

}  // namespace
