#ifndef CATProcess_h
#define CATProcess_h
// Starting programs: from a Windows-style command line or an argument vector,
// never through a shell.
//
//   // Synchronous: start, wait, read the exit code.
//   unsigned long code = 0;
//   HRESULT hr = CATProcess::Run(commandLine, &code);
//
//   // Polling: start, then ask now and then whether it has ended.
//   CATProcess process;
//   if (SUCCEEDED(CATProcess::Start(commandLine, process))) {
//     if (process.Wait(1)) process.GetExitCode(&code);  // else still running
//   }
//
//   // Fire and forget: nobody waits, nothing is left behind.
//   CATProcess::StartDetached(commandLine);
//
// Command lines. SplitCommandLine turns a command line as Windows programs
// receive it into an argument vector by the rules of the Windows C run-time:
//   - blanks and tabs outside quotes separate arguments; leading and trailing
//     ones are dropped;
//   - a double quote that is not escaped starts or ends a quoted part, which
//     may hold blanks; the quote itself is dropped, and the quoted part runs on
//     into the text after it ("a b"c gives: a bc);
//   - backslashes count only before a double quote: 2n backslashes and a quote
//     give n backslashes and the quote starts or ends a quoted part; 2n+1
//     backslashes and a quote give n backslashes and a literal quote; anywhere
//     else backslashes are kept as they are;
//   - inside a quoted part, two double quotes in a row give one literal quote
//     and the part goes on;
//   - "" on its own is an empty argument and is kept; an unterminated quoted
//     part runs to the end of the line;
//   - the first argument, the program, follows the simpler rule of the
//     run-time for program names: double quotes start and end quoted parts and
//     are dropped, and backslashes are never special.
// Only blank, tab, double quote and backslash are special; UTF-8 text passes
// through unchanged. Callers remove line feeds themselves where they must.
//
// Building command lines. Every command line the system builds is made with
// QuoteProgram, QuoteArgument or JoinCommandLine, the exact inverse of
// SplitCommandLine: splitting a joined line gives the arguments back unchanged,
// whatever they hold (blanks, tabs, quotes, trailing backslashes, empty
// arguments, shell characters, UTF-8). Nobody quotes by hand.
//   - An argument is enclosed in double quotes; inside, a run of n
//     backslashes before a double quote becomes 2n+1 backslashes and the
//     quote, and a run of n backslashes at the end becomes 2n backslashes
//     (before the closing quote); other backslashes stay as they are. With
//     QuoteWhenNeeded an argument that is not empty and holds no blank, tab or
//     double quote is written as it is.
//   - The program is enclosed in double quotes (with QuoteWhenNeeded only when
//     it holds a blank or a tab), backslashes untouched. An empty program name,
//     or one holding a double quote, cannot be written (the run-time offers no
//     escape there).
//
// Starting. The program (first argument) is started with posix_spawnp when it
// holds no '/', so that it is looked for along PATH, else with posix_spawn. The
// child gets the caller's environment and current directory, signal
// dispositions and mask reset to their defaults, and no file descriptor of the
// caller besides standard input, output and error (nothing is inherited, as
// with a Windows start without inherited handles). The start flags stand for
// the Windows creation flags: HiddenWindow (no console window) and NewConsole
// (a console of its own) are accepted and change nothing here.
//
// A start that fails (empty command line, program not found or not executable)
// returns E_INVALIDARG for an empty or null command line and E_FAIL otherwise;
// after E_FAIL errno holds the system's error number of the failed start.
//
// Exit codes are unsigned 32-bit values as the system reports them: the
// program's exit status (0 to 255), or 128 plus the signal number for a
// program ended by a signal. StillActive (259) stands for "still running"; no
// ended program on this system reports it.
//
// Children. Each CATProcess waits for its own child's pid only (waitpid on
// that pid, never on any child), and SIGCHLD is left alone. A child that is
// still running when its CATProcess is destroyed or detached, or that was
// started with StartDetached, goes on running unobserved and is reaped when it
// ends by one background thread (made with the first such child, kept until the
// process ends) that waits for those pids alone, so no zombie is left behind
// and nobody blocks. When that thread cannot be created, the
// pid is kept in a table instead and reaped (waitpid with WNOHANG) by the next
// start, detach or ReapDetached call.
//
// Ending. Terminate ends a held program that is still running: the signal
// SIGTERM, a grace time to end by itself, then SIGKILL, and the child is reaped
// before it returns. A program started with NewProcessGroup leads a process
// group of its own, and the signals then go to the whole group, so that the
// programs it started itself end with it.
//
// A CATProcess is used from one thread at a time; starting and detaching may
// happen on several threads at once.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "IUnknown.h"

class CATProcess {
 public:
  // The exit code that stands for "still running" (Windows' STILL_ACTIVE).
  static constexpr unsigned long StillActive = 259;

  // Start flags, combined with |. HiddenWindow and NewConsole are accepted and
  // have no effect here; NewProcessGroup: see Terminate above.
  enum StartFlags { NoFlags = 0, HiddenWindow = 0x1, NewConsole = 0x2, NewProcessGroup = 0x4 };

  // How QuoteProgram, QuoteArgument and JoinCommandLine quote (see above).
  enum QuoteMode { QuoteAlways, QuoteWhenNeeded };

  // Holds no process.
  CATProcess() noexcept = default;
  // Detaches a child that is still running (see above).
  ~CATProcess();
  CATProcess(CATProcess&& iOther) noexcept;
  // Detaches the process held so far, then takes over iOther's.
  CATProcess& operator=(CATProcess&& iOther) noexcept;
  CATProcess(const CATProcess&) = delete;
  CATProcess& operator=(const CATProcess&) = delete;

  // The argument vector of a Windows-style command line (rules above). A line
  // of blanks only gives an empty vector.
  static std::vector<std::string> SplitCommandLine(std::string_view iCommandLine);

  // One argument (not the program) as it stands in a command line (rules
  // above).
  static std::string QuoteArgument(std::string_view iArgument, QuoteMode iMode = QuoteAlways);
  // The program as it stands first in a command line. False, and oQuoted left
  // alone, when it is empty or holds a double quote or a NUL.
  static bool QuoteProgram(std::string_view iProgram, std::string& oQuoted, QuoteMode iMode = QuoteAlways);
  // The command line of the argument vector (program first), its entries
  // separated by one blank. E_INVALIDARG, and oCommandLine left alone, when
  // the vector is empty, the program cannot be written or an entry holds a
  // NUL.
  static HRESULT JoinCommandLine(const std::vector<std::string>& iArguments, std::string& oCommandLine,
                                 QuoteMode iMode = QuoteAlways);

  // Starts the program of the command line (UTF-8, split as above), or of the
  // argument vector whose first entry names the program. oProcess is emptied
  // first (its previous process detached) and holds the new child on success.
  static HRESULT Start(const char* iCommandLine, CATProcess& oProcess, int iFlags = NoFlags);
  static HRESULT Start(const std::vector<std::string>& iArguments, CATProcess& oProcess,
                       int iFlags = NoFlags);

  // Starts the program and lets it run unobserved. oPid (optional) receives its
  // process id.
  static HRESULT StartDetached(const char* iCommandLine, int iFlags = NoFlags, pid_t* oPid = nullptr);
  static HRESULT StartDetached(const std::vector<std::string>& iArguments, int iFlags = NoFlags,
                               pid_t* oPid = nullptr);

  // Starts the program and waits for its end. S_OK once it has ended (whatever
  // its exit code); oExitCode (required, else E_POINTER and nothing starts)
  // then receives its exit code. It is left untouched when the start fails or
  // the code is lost (E_FAIL, see GetExitCode).
  static HRESULT Run(const char* iCommandLine, unsigned long* oExitCode, int iFlags = NoFlags);

  // Reaps detached children that could not get a waiting thread and have
  // ended. Called by every start and detach; callable at any time.
  static void ReapDetached();

  // Whether a process is held (started and neither detached nor moved away).
  bool IsStarted() const noexcept { return _pid > 0; }
  // The process id of the held process; 0 when none is held.
  pid_t GetPid() const noexcept { return _pid; }

  // Waits up to iMilliseconds (a negative value: without limit) for the held
  // process to end. True when it has ended (also when it had ended before, and
  // when no process is held); false when the time ran out.
  bool Wait(long iMilliseconds = -1);

  // Whether the held process is still running; false when none is held.
  bool IsRunning();

  // The exit code of the held process, StillActive while it runs. E_POINTER for
  // a null oExitCode; E_FAIL when no process is held, or when the child was
  // reaped by someone else (SIGCHLD ignored by the host) and its code is lost.
  HRESULT GetExitCode(unsigned long* oExitCode);

  // Lets the held process run on unobserved (reaped in the background as
  // above); the CATProcess then holds none. An ended process is simply dropped.
  void Detach();

  // Ends the held process when it still runs (see above): SIGTERM, up to
  // iGraceMilliseconds to end, then SIGKILL; returns once it is reaped, its
  // exit code then being the one it ended with (128 plus the signal's number
  // when a signal ended it). True when it had to be ended, false when it had
  // ended already or none is held.
  bool Terminate(long iGraceMilliseconds);

 private:
  // Non-blocking (iBlock false) or blocking check of the child; true once ended.
  bool Poll(bool iBlock);
  // Holds no process any more (without detaching).
  void Forget() noexcept;

  // Sends iSignal to the held process, or to its process group.
  void Signal(int iSignal) const;

  pid_t _pid = 0;
  bool _ownGroup = false;
  bool _ended = false;
  bool _codeKnown = false;
  unsigned long _exitCode = 0;
};

#endif
