// Starting external programs, synchronously, asynchronously, or watched by
// the application's event loop; the claim/unclaim check of the PDM server's
// client library.

#include "KDNSystemUtil.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "CATApplication.h"
#include "CATCommand.h"
#include "CATFrmDesktop.h"
#include "CATLibraryVersion.h"
#include "CATProcess.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"

const char* const KDNSystemUtil::TimeOutVariable = "KDN_SYSTEMCALL_TIMEOUT";
CATBoolean KDNSystemUtil::s_bIomChecked = FALSE;
CATBoolean KDNSystemUtil::s_bUseClaimUnclaim = TRUE;

namespace {

// The grace a program that ran out of time gets to end after SIGTERM.
constexpr long SystemCallGraceMilliseconds = 2000;
// The slices of the synchronous wait, and the period of the asynchronous watch.
constexpr long SystemCallWaitSliceMilliseconds = 10000;
constexpr int SystemCallWatchMilliseconds = 200;

// One run of the installed in-process program, on its thread.
class KDNInProcessRun {
 public:
  std::atomic<bool> m_End{false};
  std::thread m_Thread;

  // Called by the run's thread at its end.
  void Ended(unsigned long iExitCode) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_ExitCode = iExitCode;
    m_Ended = true;
    m_EndedCondition.notify_all();
  }
  // As CATProcess::Wait: true once the run has ended.
  bool Wait(long iMilliseconds) {
    std::unique_lock<std::mutex> Lock(m_Mutex);
    if (iMilliseconds < 0)
      m_EndedCondition.wait(Lock, [this] { return m_Ended; });
    else
      m_EndedCondition.wait_for(Lock, std::chrono::milliseconds(iMilliseconds), [this] { return m_Ended; });
    return m_Ended;
  }
  // As CATProcess::GetExitCode: StillActive while it runs.
  unsigned long ExitCode() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Ended ? m_ExitCode : CATProcess::StillActive;
  }

 private:
  std::mutex m_Mutex;
  std::condition_variable m_EndedCondition;
  bool m_Ended = false;
  unsigned long m_ExitCode = 0;
};

// The installed program and every run not yet waited for (joined).
struct KDNInProcessSeam {
  std::mutex m_Mutex;
  KDNSystemUtil::InProcessProgram* m_pProgram = nullptr;
  std::vector<std::shared_ptr<KDNInProcessRun>> m_Runs;
};

KDNInProcessSeam& SystemCallSeam() {
  // Never destroyed: runs may be joined while the process ends.
  static KDNInProcessSeam* s_pSeam = new KDNInProcessSeam;
  return *s_pSeam;
}

// A run of the installed program for the argument vector; null when none is
// installed (a process is started then).
std::shared_ptr<KDNInProcessRun> StartInProcessRun(const std::vector<std::string>& iArguments) {
  KDNInProcessSeam& Seam = SystemCallSeam();
  std::lock_guard<std::mutex> Lock(Seam.m_Mutex);
  if (!Seam.m_pProgram) return nullptr;
  std::shared_ptr<KDNInProcessRun> pRun = std::make_shared<KDNInProcessRun>();
  KDNSystemUtil::InProcessProgram* pProgram = Seam.m_pProgram;
  KDNInProcessRun* pRaw = pRun.get();
  // The seam's list owns the run until it is joined.
  pRun->m_Thread = std::thread([pProgram, pRaw, iArguments] { pRaw->Ended(pProgram->Run(iArguments, pRaw->m_End)); });
  Seam.m_Runs.push_back(pRun);
  return pRun;
}

// Joins every run of the seam, after asking them to end when iEnd is set.
void JoinInProcessRuns(bool iEnd) {
  KDNInProcessSeam& Seam = SystemCallSeam();
  std::vector<std::shared_ptr<KDNInProcessRun>> Runs;
  {
    std::lock_guard<std::mutex> Lock(Seam.m_Mutex);
    Runs.swap(Seam.m_Runs);
  }
  for (const std::shared_ptr<KDNInProcessRun>& pRun : Runs) {
    if (iEnd) pRun->m_End = true;
    if (pRun->m_Thread.joinable()) pRun->m_Thread.join();
  }
}

// A program started by SystemCallAsync, until its continuation has returned:
// a process, or a run of the in-process program.
struct KDNPendingSystemCall {
  KDNSystemUtil::Continuation continuation;
  CATProcess process;
  std::shared_ptr<KDNInProcessRun> pRun;
  CATUnicodeString usProgram;
  // The program ends with its command (SystemCallAsync's bEndWithClient).
  bool bEndWithClient = false;
};

// Frees the pending call of a time-out dropped before the program ended (its
// command was destroyed): the program runs on unobserved, or is ended first
// when it was to end with its command.
void ReleasePendingSystemCall(void* pData) {
  KDNPendingSystemCall* pCall = static_cast<KDNPendingSystemCall*>(pData);
  if (pCall->bEndWithClient) {
    KDN_TRACE_LINE("KDNSystemUtil::WaitForAsyncSystemCall -> the command is gone: ending '", pCall->usProgram, "'");
    if (pCall->pRun)
      pCall->pRun->m_End = true;
    else
      pCall->process.Terminate(SystemCallGraceMilliseconds);
    delete pCall;
    return;
  }
  KDN_TRACE_LINE("KDNSystemUtil::WaitForAsyncSystemCall -> the command is gone before '", pCall->usProgram,
                 "' ended; nobody is told of its end");
  delete pCall;
}

// The program of an argument vector, for messages and traces (never its
// arguments).
CATUnicodeString SystemCallProgramOf(const std::vector<std::string>& iArguments) {
  return iArguments.empty() ? CATUnicodeString() : CATUnicodeString(iArguments[0].c_str());
}

// The system error number of the last start that failed.
int s_iLastStartErrorNumber = 0;

// The error of a start that failed with hr (errno set by CATProcess).
CATError* SystemCallStartFailure(HRESULT hr, int iErrorNumber, const CATUnicodeString& usProgram) {
  s_iLastStartErrorNumber = hr == E_INVALIDARG ? EINVAL : iErrorNumber;
  const CATUnicodeString usReason(std::strerror(s_iLastStartErrorNumber));
  KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> the program '", usProgram, "' could not be started: ", usReason);
  return KDNMessageUtil::ProgramNotStartedError(usProgram, usReason);
}

// The synchronous time-out in seconds: the variable's value when it is a whole
// number from 1 to the largest int, else the default.
int SystemCallTimeOutSeconds() {
  CATUnicodeString usValue;
  KDNEnvVarUtil::GetOptionalEnvVarValue(KDNSystemUtil::TimeOutVariable, &usValue);
  const std::string value = usValue.Strip().ConvertToStdString();
  if (value.empty()) return KDNSystemUtil::DefaultTimeOutSeconds;
  char* end = nullptr;
  errno = 0;
  const long seconds = std::strtol(value.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value[0] < '0' || value[0] > '9' || seconds < 1 || seconds > 2147483647L) {
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> ", KDNSystemUtil::TimeOutVariable, " '", usValue,
                   "' is no number of seconds; the time-out stays ", KDNSystemUtil::DefaultTimeOutSeconds, " s");
    return KDNSystemUtil::DefaultTimeOutSeconds;
  }
  return static_cast<int>(seconds);
}

// Waits for the program's end (a process or an in-process run) in slices, at
// most iSeconds; whether it ended.
template <class Program>
bool WaitForSystemCall(Program& ioProcess, int iSeconds) {
  const auto start = std::chrono::steady_clock::now();
  const long long limit = static_cast<long long>(iSeconds) * 1000;
  for (;;) {
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (elapsed >= limit) return ioProcess.Wait(0);
    const long long slice = std::min<long long>(SystemCallWaitSliceMilliseconds, limit - elapsed);
    if (ioProcess.Wait(static_cast<long>(slice))) return true;
  }
}

}  // namespace

HRESULT KDNSystemUtil::SystemCall(const CATUnicodeString& usCommandline, unsigned long* pExitCode,
                                  unsigned char bAsync, const CATUnicodeString& usAction, unsigned char bNewConsole,
                                  const CATUnicodeString& usTraceCommandline) {
  KDN_DEBUG_SCOPE("KDNSystemUtil::SystemCall");
  KDN_CHECK_ASSERT(pExitCode != NULL);

  // The line started: line feeds removed.
  CATUnicodeString usLine = usCommandline;
  usLine.ReplaceAll("\n", "");

  // Only the caller's trace text, never the line itself.
  if (usTraceCommandline != "")
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> usCommandline:'", usTraceCommandline, "'.");
  if (usAction != "")
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> ", bAsync ? "asynchronous" : "synchronous", " PDM call for action '",
                   usAction, "'");
  else
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> ", bAsync ? "asynchronous" : "synchronous", " PDM call");
  // A program started to run on its own may bring its window to the front.
  if (bAsync) CATFrmDesktop::AllowSetForegroundWindowForAny();

  const std::vector<std::string> Arguments = CATProcess::SplitCommandLine(usLine.ConvertToStdString());
  const CATUnicodeString usProgram = SystemCallProgramOf(Arguments);

  if (std::shared_ptr<KDNInProcessRun> pRun = StartInProcessRun(Arguments)) {
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> '", usProgram, "' runs in-process");
    if (!bAsync) {
      const int Seconds = SystemCallTimeOutSeconds();
      if (!WaitForSystemCall(*pRun, Seconds)) {
        KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> '", usProgram, "' did not end within ", Seconds,
                       " s and is ended");
        pRun->m_End = true;
        if (!pRun->Wait(SystemCallGraceMilliseconds)) pRun->Wait(-1);
        *pExitCode = pRun->ExitCode();
        KDN_RETURN_ERROR(KDNMessageUtil::ProgramTimedOutError(usProgram, Seconds));
      }
    }
    const unsigned long RunExitCode = pRun->ExitCode();
    *pExitCode = RunExitCode;
    if (bAsync && s_pHandOver) {
      std::unique_ptr<KDNPendingSystemCall> pCall(new KDNPendingSystemCall);
      pCall->pRun = pRun;
      pCall->continuation = s_pHandOver->m_pContinuation;
      pCall->usProgram = usProgram;
      pCall->bEndWithClient = s_pHandOver->m_bEndWithClient != 0;
      s_pHandOver->m_iPrograms++;
      WatchStartedProgram(s_pHandOver->m_pClientCmd, pCall.release());
    }
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall (in-process) -> ExitCode:'", RunExitCode, "'");
    if (bAsync && RunExitCode == CATProcess::StillActive) KDN_RETURN_OK;
    if (RunExitCode != 0) KDN_RETURN_FAIL;
    KDN_RETURN_OK;
  }

  int Flags = bNewConsole ? CATProcess::NewConsole : CATProcess::HiddenWindow;
  // A synchronous call may have to end the program and what it started.
  if (!bAsync) Flags |= CATProcess::NewProcessGroup;
  CATProcess Process;
  HRESULT hr = CATProcess::Start(Arguments, Process, Flags);
  if (FAILED(hr)) {
    const int ErrorNumber = errno;
    KDN_RETURN_ERROR(SystemCallStartFailure(hr, ErrorNumber, usProgram));
  }

  if (!bAsync) {
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> synchronous PDM request");
    const int Seconds = SystemCallTimeOutSeconds();
    if (!WaitForSystemCall(Process, Seconds)) {
      KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> '", usProgram, "' did not end within ", Seconds,
                     " s and is ended");
      Process.Terminate(SystemCallGraceMilliseconds);
      unsigned long Code = 0;
      if (SUCCEEDED(Process.GetExitCode(&Code))) *pExitCode = Code;
      KDN_RETURN_ERROR(KDNMessageUtil::ProgramTimedOutError(usProgram, Seconds));
    }
  } else {
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> asynchronous PDM request");
  }

  unsigned long ExitCode = 0;
  if (FAILED(Process.GetExitCode(&ExitCode))) {
    KDN_TRACE_LINE("KDNSystemUtil::SystemCall -> the exit code of '", usProgram, "' cannot be read");
    KDN_RETURN_ERROR(KDNMessageUtil::ProgramExitCodeUnknownError(usProgram));
  }
  *pExitCode = ExitCode;
  if (bAsync && s_pHandOver) {
    std::unique_ptr<KDNPendingSystemCall> pCall(new KDNPendingSystemCall);
    pCall->process = std::move(Process);
    pCall->continuation = s_pHandOver->m_pContinuation;
    pCall->usProgram = usProgram;
    pCall->bEndWithClient = s_pHandOver->m_bEndWithClient != 0;
    s_pHandOver->m_iPrograms++;
    WatchStartedProgram(s_pHandOver->m_pClientCmd, pCall.release());
  }
  KDN_TRACE_LINE("KDNSystemUtil::SystemCall (Windows) -> ExitCode:'", ExitCode, "', *pExitCode:'", *pExitCode, "'");
  // An asynchronously started program that still runs goes on unobserved
  // (the CATProcess lets it go); its start is the success.
  if (bAsync && ExitCode == CATProcess::StillActive) KDN_RETURN_OK;
  if (ExitCode != 0) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNSystemUtil::SystemCallAsync(const CATUnicodeString& usCommandline, CATCommand* pClientCmd,
                                       Continuation pContinuation, unsigned char bEndWithClient) {
  KDN_DEBUG_SCOPE("KDNSystemUtil::SystemCallAsync");
  KDN_CHECK_ASSERT(pClientCmd != NULL);
  KDN_CHECK_ASSERT(pContinuation != NULL);
  // The line as it is, line feeds included.
  const std::vector<std::string> Arguments = CATProcess::SplitCommandLine(usCommandline.ConvertToStdString());

  std::unique_ptr<KDNPendingSystemCall> pProcessInformation(new (std::nothrow) KDNPendingSystemCall);
  KDN_CHECK_ASSERT(pProcessInformation != NULL);
  pProcessInformation->continuation = pContinuation;
  pProcessInformation->usProgram = SystemCallProgramOf(Arguments);
  pProcessInformation->bEndWithClient = bEndWithClient ? true : false;

  pProcessInformation->pRun = StartInProcessRun(Arguments);
  HRESULT hr = pProcessInformation->pRun
                   ? S_OK
                   : CATProcess::Start(Arguments, pProcessInformation->process, CATProcess::HiddenWindow);
  if (FAILED(hr)) {
    const int ErrorNumber = errno;
    KDN_RETURN_ERROR(SystemCallStartFailure(hr, ErrorNumber, pProcessInformation->usProgram));
  }
  WatchStartedProgram(pClientCmd, pProcessInformation.release());
  KDN_RETURN_OK;
}

void KDNSystemUtil::WatchStartedProgram(CATCommand* pClientCmd, void* pPendingCall) {
  // From here on the time-out owns the pending call.
  CATApplication::MainApplication()->AddTimeOut(SystemCallWatchMilliseconds, pClientCmd, pPendingCall,
                                                &KDNSystemUtil::WaitForAsyncSystemCall, &ReleasePendingSystemCall);
}

KDNSystemUtil::HandOver* KDNSystemUtil::s_pHandOver = nullptr;

KDNSystemUtil::HandOver::HandOver(CATCommand* pClientCmd, Continuation pContinuation, unsigned char bEndWithClient)
    : m_pClientCmd(pClientCmd), m_pContinuation(pContinuation), m_bEndWithClient(bEndWithClient),
      m_pOuter(s_pHandOver) {
  // Without a command or a continuation nothing is handed over.
  if (m_pClientCmd && m_pContinuation) s_pHandOver = this;
}

KDNSystemUtil::HandOver::~HandOver() {
  if (s_pHandOver == this) s_pHandOver = m_pOuter;
}

void KDNSystemUtil::WaitForAsyncSystemCall(CATCommand* pClientCmd, int, void* pPI) {
  KDN_DEBUG_SCOPE("KDNSystemUtil::WaitForAsyncSystemCall");
  if (!pPI) {
    KDN_TRACE("error pPI = NULL returning");
    return;
  }
  KDNPendingSystemCall* pCall = static_cast<KDNPendingSystemCall*>(pPI);
  CATApplication* pApplication = CATApplication::MainApplication();
  if (pCall->pRun ? !pCall->pRun->Wait(1) : !pCall->process.Wait(1)) {
    // Still running: looked at again in 200 ms.
    pApplication->AddTimeOut(SystemCallWatchMilliseconds, pClientCmd, pCall, &KDNSystemUtil::WaitForAsyncSystemCall,
                             &ReleasePendingSystemCall);
    return;
  }
  // Ended: the call is ours again, freed once the continuation has returned.
  std::unique_ptr<KDNPendingSystemCall> pEnded(pCall);
  pApplication->RemoveTimeOut(pClientCmd, pCall, &KDNSystemUtil::WaitForAsyncSystemCall);
  unsigned long ExitCode = UnknownExitCode;
  if (pCall->pRun) {
    ExitCode = pCall->pRun->ExitCode();
  } else if (FAILED(pCall->process.GetExitCode(&ExitCode))) {
    ExitCode = UnknownExitCode;
    KDN_TRACE("the exit code of '", pCall->usProgram, "' cannot be read; the command is told ", ExitCode);
  }
  (pClientCmd->*(pCall->continuation))(ExitCode);
}

void KDNSystemUtil::SetInProcessProgram(InProcessProgram* iProgram) {
  KDNInProcessSeam& Seam = SystemCallSeam();
  {
    std::lock_guard<std::mutex> Lock(Seam.m_Mutex);
    Seam.m_pProgram = nullptr;
  }
  JoinInProcessRuns(true);
  std::lock_guard<std::mutex> Lock(Seam.m_Mutex);
  Seam.m_pProgram = iProgram;
}

void KDNSystemUtil::WaitForInProcessPrograms() { JoinInProcessRuns(false); }

CATBoolean KDNSystemUtil::UseClaimUnclaim() {
  KDN_DEBUG_SCOPE("KDNSystemUtil::UseClaimUnclaim");
  if (s_bIomChecked) return s_bUseClaimUnclaim;
  // Missing, or without a version: the answer stays as it is.
  unsigned short Version[4] = {0, 0, 0, 0};
  if (SUCCEEDED(CATGetLibraryProductVersion("IOM", Version))) {
    KDN_TRACE("IOM File Version: ", Version[0], ".", Version[1], ".", Version[2], ".", Version[3]);
    s_bUseClaimUnclaim = static_cast<short>(Version[0]) >= 12 ? TRUE : FALSE;
  }
  s_bIomChecked = TRUE;
  return s_bUseClaimUnclaim;
}

int KDNSystemUtil::TimeOutSeconds() { return SystemCallTimeOutSeconds(); }

int KDNSystemUtil::LastStartErrorNumber() { return s_iLastStartErrorNumber; }
