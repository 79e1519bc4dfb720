#ifndef KDNSystemUtil_h
#define KDNSystemUtil_h
// Starting external programs: the SOAP client and file-transfer programs of
// every PDM request, the archive tools, the rename tool and the user's
// callback programs. The only place where the system starts programs.
//
// Command lines. A command line is one text by the Windows rules; it is split
// into the program and its arguments exactly as a Windows program's run-time
// would split it, and the program is started with that argument vector, never
// through a shell (CATProcess.h). Callers build their command lines with
// CATProcess::QuoteProgram / QuoteArgument / JoinCommandLine only. The command
// line itself is never written to the trace: a caller whose line carries a
// secret (a password, the login XML) passes a trace text in which those
// arguments are replaced; a caller with nothing to hide passes the line
// itself or an empty text (no trace line then).
//
// SystemCall. Line feeds are removed from the line before it is started.
// - Synchronous: waits for the program's end, at most the time set by the
//   environment variable "KDN_SYSTEMCALL_TIMEOUT" (whole seconds, 1 or more;
//   unset or anything else: 30 minutes). A program still running then is
//   ended (SIGTERM, two seconds' grace, SIGKILL, reaped; the programs it
//   started itself with it), its exit code is stored and the call fails with
//   the error "KDNMessageUtil.ProgramTimedOut_1402".
//   S_OK for exit code 0; any other code is a plain failure (E_FAIL without
//   an error object) with the code in *pExitCode.
// - Asynchronous: does not wait. S_OK when the program was started and has
//   not already ended with a code other than 0; *pExitCode is its exit code
//   when it has ended, else CATProcess::StillActive (259, which no ended
//   program reports here): a program still running is not reported as one
//   that ended well. A program already ended with another code: E_FAIL with
//   that code. It runs on unobserved and is reaped when it ends.
// Failures with a user error set: a program that cannot be started
// ("KDNMessageUtil.ProgramNotStarted_1401" with the program and the system's
// reason; *pExitCode untouched) and an ended program whose exit code cannot
// be read ("KDNMessageUtil.ProgramExitCodeUnknown_1403"; *pExitCode
// untouched).
//
// SystemCallAsync. Starts the line as it is (line feeds kept) and returns at
// once; the application's event loop then looks at the program every 200 ms
// (a one-shot time-out of the client command, added again while the program
// runs) and, once it has ended, calls the continuation on the command, once,
// with the exit code (UnknownExitCode when it cannot be read), from the loop,
// never from inside SystemCallAsync. When the command is destroyed before,
// its time-out goes with it: the continuation is never called and the program
// runs on unobserved, or, with bEndWithClient, is ended as a synchronous call
// past its time-out is (an in-process run is asked to end).
//
// HandOver. The programs of asynchronous PDM requests are started by the
// communication services through SystemCall; the asynchronous request manager
// opens a HandOver around that start to take them over: while it is open (on
// the main thread; an inner one replaces an outer one until it closes), every
// program an asynchronous SystemCall starts is, once started, watched as if
// SystemCallAsync had started it for the hand-over's command, continuation
// and bEndWithClient (the program ends with the command then). SystemCall
// answers as without the hand-over. Programs() counts the programs handed
// over.
//
// UseClaimUnclaim. Whether the claim and unclaim commands are offered: true
// unless the PDM server's client library "IOM" is found with a product version
// whose major number (read as a signed 16-bit number) is below 12. Examined
// once per process (CATLibraryVersion.h tells how a library's version is read
// here).
//
// In-process programs (a seam for tests only). While a test has installed
// an InProcessProgram (through KDNSystemCallTestAccess of the tests' support,
// KDNBase/tests/support/KDNPdmPeerTestSupport.h), no process is started:
// every start runs the installed program instead, on a thread of its own,
// with the argument vector a real start would get, and it is looked at as a
// process would be: SystemCall waits for a synchronous run with the same
// time-out (a run that outlasts it is asked to end through its iEnd flag,
// gets the same grace, and is then waited for, and the call fails as for a
// process), returns at once from an asynchronous one (CATProcess::StillActive
// while it runs), and SystemCallAsync's loop looks at the run every 200 ms
// and calls the continuation from the loop once it has ended. A run never
// fails to start. Without an installed program nothing of this is used.
//
// Everything runs on the session's main thread.

#include <atomic>
#include <string>
#include <vector>

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATCommand;
class KDNSystemCallTestAccess;

class KDNSystemUtil {
 public:
  // A method of the client command called with the exit code.
  typedef void (CATCommand::*Continuation)(const unsigned long& iExitCode);

  // The exit code handed to a continuation when the program's real code
  // cannot be read; no program reports it here.
  static constexpr unsigned long UnknownExitCode = 0xFFFFFFFFul;
  // The variable of the synchronous time-out and its default, in seconds.
  static const char* const TimeOutVariable;  // "KDN_SYSTEMCALL_TIMEOUT"
  static constexpr int DefaultTimeOutSeconds = 1800;
  // The time-out the variable sets, in seconds (its default when unset or not
  // a whole number of 1 or more); also the limit of an asynchronous request.
  static int TimeOutSeconds();
  // The system error number of the last program start that failed (0 while
  // every start succeeded).
  static int LastStartErrorNumber();

  // usAction: used only in the trace; bNewConsole: no effect here (the
  // program shares the caller's standard streams either way).
  // Null pExitCode: assertion error "pExitCode != NULL", nothing started.
  static HRESULT SystemCall(const CATUnicodeString& usCommandline, unsigned long* pExitCode, unsigned char bAsync,
                            const CATUnicodeString& usAction, unsigned char bNewConsole,
                            const CATUnicodeString& usTraceCommandline);

  // Null client or continuation: assertion errors "pClientCmd != NULL",
  // "pContinuation != NULL", nothing started.
  static HRESULT SystemCallAsync(const CATUnicodeString& usCommandline, CATCommand* pClientCmd,
                                 Continuation pContinuation, unsigned char bEndWithClient = FALSE);

  static CATBoolean UseClaimUnclaim();

  class HandOver {
   public:
    HandOver(CATCommand* pClientCmd, Continuation pContinuation, unsigned char bEndWithClient);
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    int Programs() const { return m_iPrograms; }

   private:
    friend class KDNSystemUtil;
    CATCommand* m_pClientCmd;
    Continuation m_pContinuation;
    unsigned char m_bEndWithClient;
    int m_iPrograms = 0;
    HandOver* m_pOuter;
  };

  // A program run inside the process in place of a started one (see above).
  class InProcessProgram {
   public:
    virtual ~InProcessProgram() = default;
    // Runs the program of iArguments (the program first) to its end and
    // returns its exit code. Called on a thread of its own, possibly on
    // several at once. iEnd turns true when the caller ends the program: it
    // should then return soon.
    virtual unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) = 0;
  };

  // Set once the library "IOM" has been examined, whatever the outcome; the
  // cached answer (true until a version below 12 is read).
  static CATBoolean s_bIomChecked;
  static CATBoolean s_bUseClaimUnclaim;

 private:
  // The time-out callback of SystemCallAsync; pPI is its pending call.
  static void WaitForAsyncSystemCall(CATCommand* pClientCmd, int iArgument, void* pPI);
  // The open hand-over (null: none).
  static HandOver* s_pHandOver;
  // Watches a started program (pPendingCall, taken over) for the command.
  static void WatchStartedProgram(CATCommand* pClientCmd, void* pPendingCall);

  // ---- the in-process seam, for KDNSystemCallTestAccess only ----
  friend class KDNSystemCallTestAccess;
  // Installs iProgram (not owned) for every later start; null: processes
  // again. Any run of the program installed before is asked to end and
  // waited for first, so that program is no longer used on return.
  static void SetInProcessProgram(InProcessProgram* iProgram);
  // Waits for the end of every run started so far (none is asked to end).
  static void WaitForInProcessPrograms();

  KDNSystemUtil() = delete;
};

#endif
