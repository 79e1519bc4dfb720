// Starting external programs: arguments reach a real program unchanged, exit
// codes and failed starts, the time-out of a synchronous call, the command
// line kept out of the trace.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "CATChildProgramTestSupport.h"
#include "CATProcess.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace {

using kdn_test::ErrorKey;
using kdn_test::ErrorParameter;

// A command line of the child program with these arguments, made by the
// quoting helper.
std::string SysUtilChildLine(const std::vector<std::string>& iArguments,
                             CATProcess::QuoteMode iMode = CATProcess::QuoteAlways) {
  std::vector<std::string> all = {cat_test::ChildProgramPath()};
  all.insert(all.end(), iArguments.begin(), iArguments.end());
  std::string line;
  EXPECT_EQ(CATProcess::JoinCommandLine(all, line, iMode), S_OK);
  return line;
}

HRESULT SysUtilRun(const std::string& iLine, unsigned long* pExitCode, unsigned char bAsync = FALSE) {
  return KDNSystemUtil::SystemCall(iLine.c_str(), pExitCode, bAsync, "", FALSE, "");
}

class SystemCallTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Env.Unset(KDNSystemUtil::TimeOutVariable); }

  std::string File(const std::string& iName) const { return (m_Folder / iName).string(); }

  kdn_test::TempFolder m_Folder{"kdn-systemcall"};
  kdn_test::EnvGuard m_Env;
};

// Hostile values go through the quoting helper, the command line and the
// splitting into a real program's argument vector unchanged; nothing of them
// is ever seen by a shell.
TEST_F(SystemCallTest, ArgumentsReachTheProgramExactly) {
  const std::string Marker = File("shell-ran");
  const std::vector<std::string> Values = {
      "\"",
      "\\",
      "C:\\ex map\\",
      "trailing\\\\",
      "a\\\"b",
      "",
      "",
      "$(touch " + Marker + ")",
      "`touch " + Marker + "`",
      "; touch " + Marker,
      "| touch " + Marker,
      "a&b>c<d*e?f~g%PATH%'h'",
      "\xC3\xBC" "ber \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC",
      "  blanks  around  ",
      "\ttab\tinside\t",
      "<?xml version=\"1.0\"?><request customization=\"C\"><a name=\"Password\">p\"w\\</a></request>",
      "-exit",
  };
  const std::string Output = File("arguments");
  std::vector<std::string> Arguments = {"write", Output};
  Arguments.insert(Arguments.end(), Values.begin(), Values.end());
  for (CATProcess::QuoteMode Mode : {CATProcess::QuoteAlways, CATProcess::QuoteWhenNeeded}) {
    unsigned long Code = 99;
    EXPECT_EQ(SysUtilRun(SysUtilChildLine(Arguments, Mode), &Code), S_OK);
    EXPECT_EQ(Code, 0u);
    EXPECT_EQ(cat_test::ReadChildArguments(Output), Values) << "mode " << Mode;
    std::filesystem::remove(Output);
  }
  EXPECT_FALSE(std::filesystem::exists(Marker)) << "a shell interpreted an argument";

  // Line feeds are taken out of the whole line before the start.
  unsigned long Code = 99;
  EXPECT_EQ(SysUtilRun(SysUtilChildLine({"write", Output, "line 1\nline 2", "\n"}), &Code), S_OK);
  EXPECT_EQ(cat_test::ReadChildArguments(Output), (std::vector<std::string>{"line 1line 2", ""}));
}

TEST_F(SystemCallTest, ExitCodesAndStartsThatFail) {
  struct {
    std::string line;
    HRESULT result;
    unsigned long code;     // 22: left as preset
    std::string error;      // key of the error set, "" for none
    std::string program;    // its first parameter
    std::string reason;     // its second parameter
  } cases[] = {
      {SysUtilChildLine({"exit", "0"}), S_OK, 0, "", "", ""},
      {SysUtilChildLine({"exit", "3"}), E_FAIL, 3, "", "", ""},
      {SysUtilChildLine({"exit", "255"}), E_FAIL, 255, "", "", ""},
      {"\"" + File("no such program") + "\" \"secret\"", E_FAIL, 22, "KDNMessageUtil.ProgramNotStarted_1401",
       File("no such program"), "No such file or directory"},
      {"\"" + m_Folder.Path() + "\" arg", E_FAIL, 22, "KDNMessageUtil.ProgramNotStarted_1401", m_Folder.Path(),
       "Permission denied"},
      {"kdn-no-such-program-anywhere", E_FAIL, 22, "KDNMessageUtil.ProgramNotStarted_1401",
       "kdn-no-such-program-anywhere", "No such file or directory"},
      {" \n ", E_FAIL, 22, "KDNMessageUtil.ProgramNotStarted_1401", "", "Invalid argument"},
  };
  for (const auto& c : cases) {
    unsigned long Code = 22;
    const HRESULT hr = SysUtilRun(c.line, &Code);
    EXPECT_EQ(FAILED(hr), FAILED(c.result)) << c.line;
    EXPECT_EQ(Code, c.code) << c.line;
    std::string Program;
    EXPECT_EQ(ErrorKey(hr, &Program), c.error) << c.line;
    if (!c.error.empty()) {
      EXPECT_EQ(Program, c.program);
      EXPECT_EQ(ErrorParameter(hr, 2), c.reason);
    }
    kdn_test::ForgetError(hr);
  }
  HRESULT hr = KDNSystemUtil::SystemCall(SysUtilChildLine({"exit", "0"}).c_str(), nullptr, FALSE, "", FALSE, "");
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(hr), kdn_test::kAssertionFailed + "pExitCode != NULL");
}

TEST_F(SystemCallTest, AsynchronousStartDoesNotWaitAndDoesNotCallARunningProgramSuccessful) {
  const std::string PidFile = File("pids");
  unsigned long Code = 22;
  const auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(SysUtilRun(SysUtilChildLine({"hang", PidFile}), &Code, TRUE), S_OK);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
  EXPECT_EQ(Code, CATProcess::StillActive) << "still running, so no exit code 0";

  // It runs on unobserved and is reaped once it ends.
  const std::vector<pid_t> Pids = cat_test::WaitForChildPids(PidFile);
  ASSERT_EQ(Pids.size(), 1u);
  EXPECT_NE(cat_test::ProcessState(Pids[0]), 0);
  kill(Pids[0], SIGTERM);
  EXPECT_TRUE(cat_test::ProcessGoneWithin(Pids[0], 5000)) << "left as a zombie";

  // A failed start is a failure in this mode too.
  Code = 22;
  HRESULT hr = SysUtilRun("\"" + File("no such program") + "\"", &Code, TRUE);
  EXPECT_EQ(ErrorKey(hr), "KDNMessageUtil.ProgramNotStarted_1401");
  EXPECT_EQ(Code, 22u);
  kdn_test::ForgetError(hr);
}

// A hung program is ended when the time runs out, with what it started, and
// reaped; the call fails with the time-out message.
TEST_F(SystemCallTest, AHungProgramIsEndedWhenTheTimeRunsOut) {
  m_Env.Set(KDNSystemUtil::TimeOutVariable, " 1 ");
  const std::string PidFile = File("pids");
  unsigned long Code = 22;
  const auto Start = std::chrono::steady_clock::now();
  const HRESULT hr = SysUtilRun(SysUtilChildLine({"hang-with-child", PidFile}), &Code);
  const auto Elapsed = std::chrono::steady_clock::now() - Start;
  EXPECT_GE(Elapsed, std::chrono::milliseconds(990));
  EXPECT_LT(Elapsed, std::chrono::seconds(10));
  std::string Program;
  EXPECT_EQ(ErrorKey(hr, &Program), "KDNMessageUtil.ProgramTimedOut_1402");
  EXPECT_EQ(Program, cat_test::ChildProgramPath());
  EXPECT_EQ(ErrorParameter(hr, 2), "1");
  kdn_test::ForgetError(hr);
  EXPECT_EQ(Code, 128u + SIGTERM) << "the code of the ended program";

  const std::vector<pid_t> Pids = cat_test::WaitForChildPids(PidFile, 0);
  ASSERT_EQ(Pids.size(), 2u);
  EXPECT_TRUE(cat_test::ProcessGoneWithin(Pids[0], 0)) << "left as a zombie";
  EXPECT_TRUE(cat_test::ProcessEndedWithin(Pids[1], 5000)) << "what it started runs on";

  // Within the time a program ends as usual.
  Code = 22;
  EXPECT_EQ(SysUtilRun(SysUtilChildLine({"exit", "0"}), &Code), S_OK);
  EXPECT_EQ(Code, 0u);
}

// Only the caller's trace text reaches the trace, never the command line.
class SystemCallTraceTest : public KDNTraceTest {
 protected:
  kdn_test::TempFolder m_Folder{"kdn-systemcall-trace"};
};

TEST_F(SystemCallTraceTest, TheCommandLineIsNeverTraced) {
  StartTracing("ON1");
  const std::string ArgumentsFile = (m_Folder / "arguments").string();
  const std::string Secret = "pa55-Secret";
  const std::string Line = SysUtilChildLine({"write", ArgumentsFile, "alice", Secret, "<a name=\"Password\">" + Secret + "</a>"});
  unsigned long Code = 22;
  ASSERT_EQ(KDNSystemUtil::SystemCall(Line.c_str(), &Code, FALSE, "Login", FALSE, "\"client\" \"alice\" --- ---"),
            S_OK);
  std::string Trace = Output();
  EXPECT_NE(Trace.find("KDNSystemUtil::SystemCall -> usCommandline:'\"client\" \"alice\" --- ---'.\n"),
            std::string::npos)
      << Trace;
  EXPECT_NE(Trace.find("KDNSystemUtil::SystemCall -> synchronous PDM call for action 'Login'\n"), std::string::npos);
  EXPECT_EQ(Trace.find(Secret), std::string::npos) << Trace;
  EXPECT_EQ(cat_test::ReadChildArguments(ArgumentsFile).size(), 3u);

  // No trace text: no command-line line; a failed start names the program only.
  const std::string Missing = "\"" + (m_Folder / "missing client").string() + "\" \"alice\" \"" + Secret + "\"";
  const HRESULT hr = KDNSystemUtil::SystemCall(Missing.c_str(), &Code, TRUE, "", FALSE, "");
  EXPECT_TRUE(FAILED(hr));
  Trace = Output();
  EXPECT_EQ(Trace.find("usCommandline"), std::string::npos) << Trace;
  EXPECT_NE(Trace.find("missing client"), std::string::npos) << Trace;
  EXPECT_EQ(Trace.find(Secret), std::string::npos) << Trace;
  EXPECT_EQ(ErrorParameter(hr, 1).find(Secret), std::string::npos);
  kdn_test::ForgetError(hr);
}

}  // namespace
