// Starting programs: command-line splitting, exit codes, waiting and detached starts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CATProcess.h"

extern char** environ;

namespace {

using Args = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Args expected;
};

TEST(CATProcessSplitTest, WindowsRunTimeRules) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"prog", {"prog"}},
      {"prog a b", {"prog", "a", "b"}},
      {"  prog\t a  \t b  ", {"prog", "a", "b"}},
      // Quotes group and are dropped; a quoted part runs on into the text around it.
      {"prog \"a b\" c", {"prog", "a b", "c"}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog \"unterminated part", {"prog", "unterminated part"}},
      // "" is an empty argument and is kept, also several and at the end.
      {"prog \"\"", {"prog", ""}},
      {"prog \"\" \"\" x", {"prog", "", "", "x"}},
      {"prog a \"\"", {"prog", "a", ""}},
      // Inside quotes, "" is one literal quote and the quoted part goes on.
      {"prog \"a\"\"b c\"", {"prog", "a\"b c"}},
      {"prog \"\"\"\"", {"prog", "\""}},
      // Backslashes not before a quote are plain.
      {"prog a\\b c\\\\d \\\\server\\share\\", {"prog", "a\\b", "c\\\\d", "\\\\server\\share\\"}},
      // 2n+1 backslashes and a quote: n backslashes and a literal quote.
      {"prog a\\\"b", {"prog", "a\"b"}},
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
      {"prog \"a\\\"b c\"", {"prog", "a\"b c"}},
      // 2n backslashes and a quote: n backslashes, and the quote groups.
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
      {"prog a\\\\\\\\\"b c\"", {"prog", "a\\\\b c"}},
      {"prog \"C:\\ex map\\\\\" next", {"prog", "C:\\ex map\\", "next"}},
      // Without the doubled backslash the quote is literal and the part goes on.
      {"prog \"C:\\ex map\\\" next", {"prog", "C:\\ex map\" next"}},
      // The program: quotes group, backslashes are never special.
      {"\"/opt/my tools/client\" -exit \"/tmp/ex map\"", {"/opt/my tools/client", "-exit", "/tmp/ex map"}},
      {"\"C:\\Program Files\\client.exe\" x", {"C:\\Program Files\\client.exe", "x"}},
      {"\"a b\"c d", {"a bc", "d"}},
      {"pro\\\"g x", {"pro\\g x"}},
      // Only blank and tab separate; other characters, UTF-8 included, pass unchanged.
      {"prog \"\xC3\xBC" "ber stra\xC3\x9F" "e\" $HOME;*|`x`", {"prog", "\xC3\xBC" "ber stra\xC3\x9F" "e", "$HOME;*|`x`"}},
      {"prog a\rb", {"prog", "a\rb"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(CATProcess::SplitCommandLine(c.line), c.expected) << "line: [" << c.line << "]";
}

// Captures what started programs write to standard output (they inherit it).
class StdoutCapture {
 public:
  StdoutCapture() {
    char name[] = "/tmp/kdn_process_out_XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    _path = name;
    std::fflush(stdout);
    _saved = dup(1);
    dup2(fd, 1);
    close(fd);
  }
  ~StdoutCapture() {
    Restore();
    unlink(_path.c_str());
  }
  std::string Text() {
    Restore();
    std::ifstream in(_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void Restore() {
    if (_saved < 0) return;
    std::fflush(stdout);
    dup2(_saved, 1);
    close(_saved);
    _saved = -1;
  }
  std::string _path;
  int _saved = -1;
};

TEST(CATProcessStartTest, ArgumentsReachTheProgramUnchangedWithoutShell) {
  StdoutCapture capture;
  unsigned long code = 99;
  ASSERT_EQ(CATProcess::Run("/usr/bin/printf \"[%s]\\n\" \"a b\" \"\" c\\\"d $HOME ';' \"*\" \"\xC3\xA9t\xC3\xA9\"",
                            &code),
            S_OK);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(capture.Text(), "[a b]\n[]\n[c\"d]\n[$HOME]\n[';']\n[*]\n[\xC3\xA9t\xC3\xA9]\n");
}

TEST(CATProcessStartTest, ProgramWithoutSlashIsLookedUpAlongPath) {
  unsigned long code = 99;
  EXPECT_EQ(CATProcess::Run("true", &code), S_OK);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(CATProcess::Run("false", &code), S_OK);
  EXPECT_EQ(code, 1u);
}

TEST(CATProcessStartTest, ExitCodes) {
  struct {
    const char* line;
    unsigned long code;
  } cases[] = {
      {"/bin/true", 0},
      {"/bin/false", 1},
      {"/usr/bin/env /nonexistent/program", 127},
      {"/usr/bin/timeout 0.05 /bin/sleep 5", 124},
  };
  for (const auto& c : cases) {
    unsigned long code = 99;
    EXPECT_EQ(CATProcess::Run(c.line, &code), S_OK) << c.line;
    EXPECT_EQ(code, c.code) << c.line;
  }
}

TEST(CATProcessStartTest, FailedStarts) {
  unsigned long code = 42;
  errno = 0;
  EXPECT_EQ(CATProcess::Run("/nonexistent/program arg", &code), E_FAIL);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(CATProcess::Run("kdn-no-such-program-anywhere", &code), E_FAIL);
  EXPECT_EQ(CATProcess::Run("/tmp", &code), E_FAIL) << "a folder is no program";
  EXPECT_EQ(code, 42u) << "the exit code is left alone when nothing started";

  EXPECT_EQ(CATProcess::Run("", &code), E_INVALIDARG);
  EXPECT_EQ(CATProcess::Run("  \t ", &code), E_INVALIDARG);
  EXPECT_EQ(CATProcess::Run(nullptr, &code), E_INVALIDARG);
  EXPECT_EQ(CATProcess::Run("/bin/true", nullptr), E_POINTER);

  CATProcess p;
  EXPECT_EQ(CATProcess::Start(Args{}, p), E_INVALIDARG);
  EXPECT_EQ(CATProcess::Start(Args{""}, p), E_FAIL);
  EXPECT_FALSE(p.IsStarted());
  EXPECT_EQ(p.GetExitCode(&code), E_FAIL);
  EXPECT_EQ(CATProcess::StartDetached("/nonexistent/program"), E_FAIL);
}

TEST(CATProcessStartTest, CallersDescriptorsAreNotInherited) {
  int fd = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(fd, 0);
  ASSERT_EQ(dup2(fd, 57), 57);
  close(fd);
  std::string listing;
  {
    StdoutCapture capture;
    unsigned long code = 99;
    ASSERT_EQ(CATProcess::Run("/bin/ls /proc/self/fd", &code), S_OK);
    EXPECT_EQ(code, 0u);
    listing = capture.Text();
  }
  close(57);
  std::istringstream lines(listing);
  std::vector<std::string> fds;
  for (std::string line; std::getline(lines, line);) fds.push_back(line);
  EXPECT_NE(std::find(fds.begin(), fds.end(), "1"), fds.end()) << listing;
  EXPECT_EQ(std::find(fds.begin(), fds.end(), "57"), fds.end()) << listing;
}

TEST(CATProcessWaitTest, PollWhileRunningThenExitCode) {
  CATProcess p;
  ASSERT_EQ(CATProcess::Start("/bin/sleep 0.3", p, CATProcess::HiddenWindow), S_OK);
  EXPECT_TRUE(p.IsStarted());
  EXPECT_GT(p.GetPid(), 0);
  EXPECT_FALSE(p.Wait(1));
  EXPECT_TRUE(p.IsRunning());
  unsigned long code = 0;
  EXPECT_EQ(p.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, CATProcess::StillActive);
  EXPECT_EQ(CATProcess::StillActive, 259u);

  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.Wait(50));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));

  EXPECT_TRUE(p.Wait(10000));
  EXPECT_FALSE(p.IsRunning());
  EXPECT_EQ(p.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 0u);
  // Asking again gives the same code.
  EXPECT_TRUE(p.Wait(0));
  EXPECT_EQ(p.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(p.GetExitCode(nullptr), E_POINTER);
}

// The times this thread has gone to sleep of its own (waiting, sleeping).
long SleepsOfThisThread() {
  std::ifstream status("/proc/thread-self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
  return -1;
}

TEST(CATProcessWaitTest, AWaitSleepsUntilTheProgramEnds) {
  // Looking at the program in slices lost up to the length of a slice after
  // it had ended, on every request; the wait now sleeps once until it ends.
#ifdef SYS_pidfd_open
  const long probe = syscall(SYS_pidfd_open, getpid(), 0);
#else
  const long probe = -1;
#endif
  if (probe < 0) GTEST_SKIP() << "no process descriptors here: the wait looks in short slices";
  close(static_cast<int>(probe));
  for (long limit : {10000L, -1L}) {
    SCOPED_TRACE(limit);
    CATProcess p;
    ASSERT_EQ(CATProcess::Start(Args{"/bin/sleep", "0.3"}, p), S_OK);
    const long before = SleepsOfThisThread();
    ASSERT_GE(before, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(p.Wait(limit));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_LT(SleepsOfThisThread() - before, 8);
    unsigned long code = 1;
    EXPECT_EQ(p.GetExitCode(&code), S_OK);
    EXPECT_EQ(code, 0u);
  }
}

TEST(CATProcessWaitTest, ProgramEndedBySignal) {
  CATProcess p;
  ASSERT_EQ(CATProcess::Start(Args{"/bin/sleep", "30"}, p), S_OK);
  ASSERT_EQ(kill(p.GetPid(), SIGTERM), 0);
  EXPECT_TRUE(p.Wait());
  unsigned long code = 0;
  EXPECT_EQ(p.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 128u + SIGTERM);
}

TEST(CATProcessWaitTest, MovedProcessStaysObserved) {
  CATProcess a;
  ASSERT_EQ(CATProcess::Start("/bin/false", a), S_OK);
  pid_t pid = a.GetPid();
  CATProcess b(std::move(a));
  EXPECT_FALSE(a.IsStarted());
  EXPECT_EQ(b.GetPid(), pid);
  CATProcess c;
  c = std::move(b);
  EXPECT_TRUE(c.Wait());
  unsigned long code = 0;
  EXPECT_EQ(c.GetExitCode(&code), S_OK);
  EXPECT_EQ(code, 1u);
}

// True when the process has gone entirely (reaped: no zombie left) within iMs.
bool GoneWithin(pid_t iPid, int iMs) {
  std::string path = "/proc/" + std::to_string(iPid);
  for (int waited = 0; waited <= iMs; waited += 5) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(CATProcessDetachTest, DetachedStartLeavesNoZombie) {
  pid_t pid = 0;
  ASSERT_EQ(CATProcess::StartDetached("/bin/true", CATProcess::HiddenWindow, &pid), S_OK);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(GoneWithin(pid, 5000));

  ASSERT_EQ(CATProcess::StartDetached(Args{"/bin/false"}, CATProcess::NoFlags, &pid), S_OK);
  EXPECT_TRUE(GoneWithin(pid, 5000));
}

TEST(CATProcessDetachTest, RunningChildLetGoIsReapedWhenItEnds) {
  pid_t detached = 0, destroyed = 0;
  {
    CATProcess p;
    ASSERT_EQ(CATProcess::Start("/bin/sleep 0.2", p), S_OK);
    detached = p.GetPid();
    p.Detach();
    EXPECT_FALSE(p.IsStarted());

    CATProcess q;
    ASSERT_EQ(CATProcess::Start("/bin/sleep 0.2", q), S_OK);
    destroyed = q.GetPid();
  }  // q destroyed while its program runs
  EXPECT_TRUE(GoneWithin(detached, 5000));
  EXPECT_TRUE(GoneWithin(destroyed, 5000));
}

// The threads of this process, as the system lists them.
size_t ThreadCount() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

// Detached children are reaped by one thread that stays: no thread is made
// (and later ends) per child, as a thread ending while the process exits
// breaks tools that stop every thread then.
TEST(CATProcessDetachTest, ManyDetachedChildrenShareOneReaperThread) {
  pid_t first = 0;
  ASSERT_EQ(CATProcess::StartDetached("/bin/true", 0, &first), S_OK);
  ASSERT_TRUE(GoneWithin(first, 5000));
  const size_t before = ThreadCount();
  std::vector<pid_t> pids;
  for (int i = 0; i < 6; ++i) {
    pid_t pid = 0;
    ASSERT_EQ(CATProcess::StartDetached(Args{"/bin/sleep", "0.3"}, 0, &pid), S_OK);
    pids.push_back(pid);
    CATProcess held;
    ASSERT_EQ(CATProcess::Start(Args{"/bin/sleep", "0.2"}, held), S_OK);
    pids.push_back(held.GetPid());
  }  // each held one let go while it runs
  EXPECT_EQ(ThreadCount(), before);
  for (pid_t pid : pids) EXPECT_TRUE(GoneWithin(pid, 5000)) << pid;
  EXPECT_EQ(ThreadCount(), before);
}

TEST(CATProcessDetachTest, OtherChildrenOfTheCallerAreNotWaitedFor) {
  // A child of the test's own, started without CATProcess.
  pid_t own = 0;
  char arg0[] = "/bin/false";
  char* argv[] = {arg0, nullptr};
  ASSERT_EQ(posix_spawn(&own, "/bin/false", nullptr, nullptr, argv, environ), 0);

  // Meanwhile CATProcess starts, waits, detaches and reaps its own.
  unsigned long code = 0;
  EXPECT_EQ(CATProcess::Run("/bin/true", &code), S_OK);
  pid_t pid = 0;
  ASSERT_EQ(CATProcess::StartDetached("/bin/true", 0, &pid), S_OK);
  EXPECT_TRUE(GoneWithin(pid, 5000));
  CATProcess::ReapDetached();

  int status = 0;
  ASSERT_EQ(waitpid(own, &status, 0), own) << "the test's child was reaped by someone else";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(CATProcessWaitTest, LostExitCodeIsNoSuccess) {
  // A host that ignores SIGCHLD makes the system reap children itself.
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &old), 0);
  unsigned long code = 77;
  HRESULT hr = CATProcess::Run("/bin/false", &code);
  sigaction(SIGCHLD, &old, nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(code, 77u);
}

}  // namespace
