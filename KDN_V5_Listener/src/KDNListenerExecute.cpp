// The listener's command execution: the command taken out of the first
// message and checked, the structure document written as the exchange file,
// the launcher started with the sender's command line and waited for.

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KDNListener.h"

extern char** environ;

namespace {

const char* const kExchangeFileName = "KdnToCatia.xml";

// The command grammar the session's dispatcher accepts: a known command
// name, then "|"-separated items of letters, digits, '_' and '='.
bool CommandIsAccepted(const std::string& sCommand) {
  if (sCommand.size() > 256) return false;
  const size_t iBar = sCommand.find('|');
  const std::string Name = sCommand.substr(0, iBar);
  if (Name != "KDNToCatiaCmd" && Name != "KDNAddTempToCatiaCmd" && Name != "KDNToCreoCmd") return false;
  for (char c : sCommand.substr(Name.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '=' ||
          c == '|'))
      return false;
  return true;
}

// The process group of the launcher that runs now; 0 when none runs. Set
// before the launcher can be reaped, cleared before it is, so that a stop
// that ends it never signals a group whose number was given again.
std::mutex s_LauncherLock;
pid_t s_RunningLauncher = 0;
bool s_bEndedByStop = false;

void SetRunningLauncher(pid_t Pid) {
  const std::lock_guard<std::mutex> Lock(s_LauncherLock);
  s_RunningLauncher = Pid;
  s_bEndedByStop = false;
}

bool EndedByStop() {
  const std::lock_guard<std::mutex> Lock(s_LauncherLock);
  return s_bEndedByStop;
}

// Waits until the process has ended (it is not reaped) or the milliseconds
// have passed; whether it ended.
bool WaitForEnd(pid_t Pid, int iPidFd, long long llMilliseconds) {
  if (iPidFd >= 0) {
    pollfd Poll = {iPidFd, POLLIN, 0};
    const int iWait = llMilliseconds > INT_MAX ? INT_MAX : static_cast<int>(llMilliseconds);
    const int n = ::poll(&Poll, 1, iWait < 0 ? 0 : iWait);
    return n > 0;
  }
  siginfo_t Info = {};
  if (::waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0 && Info.si_pid == Pid)
    return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(llMilliseconds < 2 ? llMilliseconds : 2));
  return false;
}

// Starts the program with its arguments (no shell) and waits at most the
// seconds; the exit code, -1 when it could not be started, -2 when it was
// ended at the time-out, -3 when a stop of the listener ended it.
int RunProgram(const std::vector<std::string>& Arguments, int iTimeOutSeconds, int* piError) {
  std::vector<char*> Argv;
  for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  Argv.push_back(nullptr);
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&Attributes, 0);
  pid_t Pid = 0;
  *piError = posix_spawn(&Pid, Argv[0], nullptr, &Attributes, Argv.data(), environ);
  posix_spawnattr_destroy(&Attributes);
  if (*piError != 0) return -1;
  SetRunningLauncher(Pid);
  const int iPidFd = static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeOutSeconds);
  bool bTimedOut = false;
  for (;;) {
    const long long llLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (WaitForEnd(Pid, iPidFd, llLeft > 0 ? llLeft : 0)) break;
    if (std::chrono::steady_clock::now() >= Deadline) {
      ::kill(-Pid, SIGKILL);
      bTimedOut = true;
      break;
    }
  }
  const bool bStopped = EndedByStop();
  SetRunningLauncher(0);
  if (iPidFd >= 0) ::close(iPidFd);
  int iStatus = 0;
  while (::waitpid(Pid, &iStatus, 0) < 0 && errno == EINTR) {
  }
  if (bTimedOut) return -2;
  if (bStopped) return -3;
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + (WIFSIGNALED(iStatus) ? WTERMSIG(iStatus) : 0);
}

}  // namespace

void endRunningLauncher() {
  const std::lock_guard<std::mutex> Lock(s_LauncherLock);
  if (s_RunningLauncher <= 0) return;
  s_bEndedByStop = true;
  ::kill(-s_RunningLauncher, SIGKILL);
}

int getKdnCommandString(const std::string& sMessage, std::string* psCommand) {
  if (!psCommand) return 1;
  if (sMessage.size() < 8 || sMessage.compare(0, 8, "COMMAND:") != 0) {
    logError("getKdnCommandString", "NoCommand found");
    return 1;
  }
  *psCommand = sMessage.substr(8);
  if (psCommand->empty()) {
    logError("getKdnCommandString", "Command is empty");
    return 1;
  }
  return 0;
}

std::string listenerExchangeFolder(const ListenerConfig& Config) {
  std::string Folder = Config.KDN_XMAP;
  if (Folder.empty()) {
    const char* pcRuntime = std::getenv("XDG_RUNTIME_DIR");
    Folder = (pcRuntime && *pcRuntime) ? std::string(pcRuntime) + "/kdn-listener/"
                                       : "/tmp/kdn-listener-" + std::to_string(::getuid()) + "/";
    ::mkdir(Folder.c_str(), 0700);
    struct stat Stat;
    if (::lstat(Folder.c_str(), &Stat) != 0 || !S_ISDIR(Stat.st_mode) || Stat.st_uid != ::getuid() ||
        (Stat.st_mode & 077))
      return std::string();
  }
  return Folder;
}

int WriteToDir(const std::string& sFolder, const std::string& sFileName, const std::string& sText) {
  const std::string FullPath = sFolder + sFileName;
  logDebug("WriteToDir", "sFullPath: %s ", FullPath.c_str());
  // A fresh file of the user's alone, renamed over the old one: no link
  // followed, never half written.
  std::string Temporary = sFolder + "." + sFileName + "-XXXXXX";
  std::vector<char> Name(Temporary.begin(), Temporary.end());
  Name.push_back('\0');
  const int Fd = ::mkstemp(Name.data());
  if (Fd < 0) {
    logError("WriteToDir", "Failed to open file: %s", FullPath.c_str());
    return 1;
  }
  ::fchmod(Fd, 0600);
  const std::string Text = sText.substr(0, sText.find('\0'));
  size_t Done = 0;
  bool bWritten = true;
  while (bWritten && Done < Text.size()) {
    const ssize_t n = ::write(Fd, Text.data() + Done, Text.size() - Done);
    if (n < 0 && errno == EINTR) continue;
    bWritten = n > 0;
    if (n > 0) Done += static_cast<size_t>(n);
  }
  bWritten = (::close(Fd) == 0) && bWritten;
  if (!bWritten || ::rename(Name.data(), FullPath.c_str()) != 0) {
    ::unlink(Name.data());
    logError("WriteToDir", "Failed to open file: %s", FullPath.c_str());
    return 1;
  }
  return 0;
}

int executeKdnCommand(const ListenerConfig* pConfig, const std::string& sCommand, const std::string& sStructure,
                      std::string* psResponse) {
  const char* pcComponent = "executeKdnCommand";
  if (!psResponse || !pConfig) {
    logError(pcComponent, "executeKdnCommand psResponse = NULL or config = NULL");
    return 1;
  }
  logDebug(pcComponent, "Command: %s \nMessage: \n%s", sCommand.c_str(), sStructure.c_str());
  if (sCommand.empty()) {
    logError(pcComponent, "No command");
    *psResponse = "FAILED: No command";
    return 1;
  }
  if (sStructure.empty()) {
    logError(pcComponent, "No structure");
    *psResponse = "FAILED: No structure";
    return 1;
  }
  if (!CommandIsAccepted(sCommand)) {
    logError(pcComponent, "Command refused: it is not a known command with options of letters, digits, '_' and '='");
    *psResponse = "FAILED: Command refused";
    return 1;
  }
  const std::string Folder = listenerExchangeFolder(*pConfig);
  if (Folder.empty() || WriteToDir(Folder, kExchangeFileName, sStructure) != 0) {
    logError(pcComponent, "Failed o write Structure file");
    *psResponse = "FAILED: Failed o write Structure file";
    return 1;
  }
  const std::string ExchangeFile = Folder + kExchangeFileName;
  std::vector<std::string> Arguments;
  if (sCommand == "KDNToCreoCmd") {
    logDebug(pcComponent, "calling for Creo");
    if (const char* pcValue = std::getenv("PRO_COMM_MSG_EXE")) logDebug(pcComponent, "env var value:'%s'", pcValue);
    if (pConfig->CREO_BATCH_FILE.empty()) {
      logError(pcComponent, "No CREO_BATCH_FILE configured");
      *psResponse = "FAILED: No CREO_BATCH_FILE configured";
      return 1;
    }
    Arguments = {pConfig->CREO_BATCH_FILE, sCommand, ExchangeFile};
  } else {
    logDebug(pcComponent, "calling for CATIA");
    Arguments = {pConfig->CATSTART_PATH, "-env", pConfig->CATIA_ENV_FILE};
    if (!pConfig->CATIA_ENV_DIR.empty()) {
      Arguments.insert(Arguments.end(), {"-direnv", pConfig->CATIA_ENV_DIR});
    } else if (!pConfig->KDN_DIR.empty()) {
      Arguments.insert(Arguments.end(), {"-direnv", pConfig->KDN_DIR + "config"});
    }
    // The command is one argument of the sender's command line (it holds no
    // blank and no quote), the path another, quoted.
    Arguments.insert(Arguments.end(), {"-run", "KDNSender.exe " + sCommand + " \"" + ExchangeFile + "\""});
  }
  std::string Line;
  for (const std::string& Argument : Arguments) Line += (Line.empty() ? "" : " ") + Argument;
  logDebug(pcComponent, "%s", Line.c_str());
  int iError = 0;
  const int iExitCode = RunProgram(Arguments, pConfig->LAUNCHER_TIMEOUT, &iError);
  if (iExitCode == -1) {
    logError(pcComponent, "%s", Line.c_str());
    logError(pcComponent, "CreateProcess failed %d", iError);
    *psResponse = "FAILED: CreateProcess failed";
    return 1;
  }
  if (iExitCode == -2) {
    logError(pcComponent, "SystemCall -> no end after %d seconds, ended", pConfig->LAUNCHER_TIMEOUT);
    *psResponse = "FAILED: SystemCall timed out";
    return 1;
  }
  if (iExitCode == -3) {
    logError(pcComponent, "SystemCall -> ended by the listener's stop");
    *psResponse = "FAILED: Listener stopped";
    return 1;
  }
  if (iExitCode != 0) {
    logError(pcComponent, "SystemCall -> ExitCode %d ", iExitCode);
    *psResponse = "FAILED: SystemCall failed";
    return 1;
  }
  *psResponse = "OK";
  return 0;
}
