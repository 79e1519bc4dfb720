// Building command lines (the inverse of the splitting) and ending programs
// that run too long.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "CATChildProgramTestSupport.h"
#include "CATProcess.h"

namespace {

using QuotingArgs = std::vector<std::string>;

TEST(CATProcessQuotingTest, ArgumentsAreQuotedByTheRunTimeRules) {
  struct {
    const char* argument;
    const char* always;
    const char* whenNeeded;
  } cases[] = {
      {"", "\"\"", "\"\""},
      {"plain", "\"plain\"", "plain"},
      {"a b", "\"a b\"", "\"a b\""},
      {"a\tb", "\"a\tb\"", "\"a\tb\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
      // Backslashes double only before a quote or the closing quote.
      {"C:\\dir\\", "\"C:\\dir\\\\\"", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\"", "\"C:\\my dir\\\\\""},
      {"a\\\"b", "\"a\\\\\\\"b\"", "\"a\\\\\\\"b\""},
      {"\\\\server\\share", "\"\\\\server\\share\"", "\\\\server\\share"},
      {"$(x);`y`|z", "\"$(x);`y`|z\"", "$(x);`y`|z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CATProcess::QuoteArgument(c.argument), c.always) << c.argument;
    EXPECT_EQ(CATProcess::QuoteArgument(c.argument, CATProcess::QuoteWhenNeeded), c.whenNeeded) << c.argument;
  }
}

// A program name has no escape for a double quote, so such a name is refused instead of quoted.
// Its closing backslash stays single, where the same text as an argument would get two.
TEST(CATProcessQuotingTest, ProgramsAndWholeLines) {
  std::string quoted = "unchanged";
  EXPECT_TRUE(CATProcess::QuoteProgram("/opt/my tools/client", quoted));
  EXPECT_EQ(quoted, "\"/opt/my tools/client\"");
  // The program's backslashes are never special, also at the end.
  EXPECT_TRUE(CATProcess::QuoteProgram("C:\\Program Files\\", quoted, CATProcess::QuoteWhenNeeded));
  EXPECT_EQ(quoted, "\"C:\\Program Files\\\"");
  EXPECT_TRUE(CATProcess::QuoteProgram("/bin/true", quoted, CATProcess::QuoteWhenNeeded));
  EXPECT_EQ(quoted, "/bin/true");
  // A program no command line can name.
  for (std::string bad : {std::string(""), std::string("a\"b"), std::string("a\0b", 3)}) {
    // Earlier calls wrote to this string, so it is set again to show that a refusal leaves the
    // output alone.
    quoted = "unchanged";
    EXPECT_FALSE(CATProcess::QuoteProgram(bad, quoted)) << bad;
    EXPECT_EQ(quoted, "unchanged");
  }

  std::string line = "unchanged";
  ASSERT_EQ(CATProcess::JoinCommandLine({"/opt/kdn/client", "Query", "", "pa\"ss\\"}, line), S_OK);
  // In the last argument the inner quote gets one backslash, and the final backslash is doubled
  // because the closing quote follows it.
  EXPECT_EQ(line, "\"/opt/kdn/client\" \"Query\" \"\" \"pa\\\"ss\\\\\"");
  ASSERT_EQ(CATProcess::JoinCommandLine({"prog", "a", "b c"}, line, CATProcess::QuoteWhenNeeded), S_OK);
  EXPECT_EQ(line, "prog a \"b c\"");
  line = "unchanged";
  // An empty list has no program, and neither a quote in the program nor a zero byte in an
  // argument can be expressed in a line. Each refusal must leave the line as it was.
  EXPECT_EQ(CATProcess::JoinCommandLine({}, line), E_INVALIDARG);
  EXPECT_EQ(CATProcess::JoinCommandLine({"pro\"g", "a"}, line), E_INVALIDARG);
  EXPECT_EQ(CATProcess::JoinCommandLine({"prog", std::string("a\0b", 3)}, line), E_INVALIDARG);
  EXPECT_EQ(line, "unchanged");
}

// Any argument vector survives joining and splitting, in both modes: random
// vectors over the characters that matter to the rules.
TEST(CATProcessQuotingTest, SplittingAJoinedLineGivesTheArgumentsBack) {
  // Some pieces are pairs, such as two backslashes or a backslash with a quote, so runs of
  // backslashes before quotes come up often.
  const std::string alphabet[] = {" ", "\t", "\"", "\\", "\\\\", "a", "Z", "$", "`", ";", "|", "&", "'", "%",
                                  "<", ">", "\r", "\n", "*", "\xC3\xA9", "\xE2\x82\xAC", "\"\"", "\\\""};
  // The fixed seed gives the same vectors on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  auto text = [&](size_t maxLength) {
    std::string s;
    // The remainder runs from 0 to maxLength, so empty texts occur too. It counts pieces, and a
    // piece may be several bytes long.
    const size_t length = random() % (maxLength + 1);
    for (size_t i = 0; i < length; ++i) s += alphabet[random() % std::size(alphabet)];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    QuotingArgs arguments;
    std::string program = text(6);
    // A program has a name without double quotes.
    for (char& c : program)
      if (c == '"') c = '_';
    // JoinCommandLine refuses an empty program, so "p" stands in for it.
    arguments.push_back(program.empty() ? "p" : program);
    const size_t count = random() % 6;
    for (size_t i = 0; i < count; ++i) arguments.push_back(text(8));
    for (CATProcess::QuoteMode mode : {CATProcess::QuoteAlways, CATProcess::QuoteWhenNeeded}) {
      std::string line;
      ASSERT_EQ(CATProcess::JoinCommandLine(arguments, line, mode), S_OK);
      ASSERT_EQ(CATProcess::SplitCommandLine(line), arguments) << "line: [" << line << "]";
    }
  }
}

// ---- ending programs ----

class CATProcessTerminateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, which needs a writable array.
    char name[] = "/tmp/kdn-terminate-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    _folder = name;
  }
  void TearDown() override {
    // rmdir removes only an empty folder, so the pid file has to go first.
    std::remove(PidFile().c_str());
    rmdir(_folder.c_str());
  }
  std::string PidFile() const { return _folder + "/pids"; }

  std::string _folder;
};

// The first program ends at SIGTERM, giving 128 + 15 = 143. The second ignores it, so Terminate
// has to use up the 300 ms of grace and then send SIGKILL, giving 128 + 9 = 137.
TEST_F(CATProcessTerminateTest, ARunningProgramIsEndedAndReaped) {
  struct {
    const char* mode;
    int signal;
    long minimumMilliseconds;  // time spent waiting for the grace to end
  } cases[] = {
      {"hang", SIGTERM, 0},
      {"hang-ignoring-term", SIGKILL, 300},
  };
  for (const auto& c : cases) {
    CATProcess process;
    ASSERT_EQ(CATProcess::Start(QuotingArgs{cat_test::ChildProgramPath(), c.mode, PidFile()}, process), S_OK);
    // Terminate is called only after the program has reported its pid, so the signal meets a
    // program that already runs its own code.
    const std::vector<pid_t> pids = cat_test::WaitForChildPids(PidFile());
    ASSERT_EQ(pids.size(), 1u) << c.mode;
    EXPECT_EQ(pids[0], process.GetPid());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(process.Terminate(300)) << c.mode;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.minimumMilliseconds));
    EXPECT_FALSE(process.IsRunning());
    unsigned long code = 0;
    EXPECT_EQ(process.GetExitCode(&code), S_OK);
    EXPECT_EQ(code, 128u + static_cast<unsigned long>(c.signal)) << c.mode;
    // A wait of 0 ms is enough only if Terminate itself has already collected the process.
    EXPECT_TRUE(cat_test::ProcessGoneWithin(pids[0], 0)) << c.mode << ": left as a zombie";
    // The next case uses the same path, and pids left here would be taken for those of its
    // program.
    std::remove(PidFile().c_str());
  }
}

TEST_F(CATProcessTerminateTest, AProgramOfItsOwnGroupEndsWithWhatItStarted) {
  CATProcess process;
  ASSERT_EQ(CATProcess::Start(QuotingArgs{cat_test::ChildProgramPath(), "hang-with-child", PidFile()}, process,
                              CATProcess::NewProcessGroup),
            S_OK);
  const std::vector<pid_t> pids = cat_test::WaitForChildPids(PidFile());
  ASSERT_EQ(pids.size(), 2u);
  // A group leader's group id equals its own pid. The child it starts inherits that group, which
  // lets Terminate reach both.
  EXPECT_EQ(getpgid(pids[0]), pids[0]) << "the program leads a group of its own";
  EXPECT_EQ(getpgid(pids[1]), pids[0]);
  EXPECT_TRUE(process.Terminate(2000));
  EXPECT_TRUE(cat_test::ProcessGoneWithin(pids[0], 0));
  // This process is not the parent of the second program and cannot reap it, so the test asks that
  // it has ended, not that it is gone.
  EXPECT_TRUE(cat_test::ProcessEndedWithin(pids[1], 5000)) << "the program's own child runs on";
}

TEST_F(CATProcessTerminateTest, NothingToEnd) {
  CATProcess none;
  EXPECT_FALSE(none.Terminate(10));

  CATProcess ended;
  ASSERT_EQ(CATProcess::Start(QuotingArgs{cat_test::ChildProgramPath(), "exit", "3"}, ended), S_OK);
  ASSERT_TRUE(ended.Wait(10000));
  EXPECT_FALSE(ended.Terminate(10));
  unsigned long code = 0;
  EXPECT_EQ(ended.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 3u) << "an ended program keeps its own code";

  // Ended on its own but not yet reaped: its code is kept too.
  CATProcess unreaped;
  // The state is polled through the process table, because Wait or IsRunning could collect the
  // exit status and spoil the case.
  ASSERT_EQ(CATProcess::Start(QuotingArgs{cat_test::ChildProgramPath(), "exit", "4"}, unreaped), S_OK);
  while (cat_test::ProcessState(unreaped.GetPid()) != 'Z') std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // A signal to a zombie is accepted without effect, so Terminate cannot take a successful kill as
  // proof that the program was still running.
  EXPECT_FALSE(unreaped.Terminate(10));
  EXPECT_EQ(unreaped.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 4u);
}

}  // namespace
