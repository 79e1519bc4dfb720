// The listener's command execution: the command taken out of the first
// message and checked, the structure document written as the exchange file,
// the launcher started with the sender's command line and waited for.

#include <dirent.h>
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
// The listener's temporary of the exchange file: "." and the file's name,
// "-", the process number and "-XXXXXX" (mkstemp's part).
const char* const kTemporaryPrefix = ".KdnToCatia.xml-";
// The file in the bus folder that names the listener's exchange folder for
// the session's receiver (the folder is set once, for the listener).
const char* const kFolderRecordName = "KDNListener.folder";
// The sender's exit code when the session answered with a failure.
const int kSenderSessionFailed = 4;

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

// Whether the process has ended (it is not reaped).
bool HasEnded(pid_t Pid) {
  siginfo_t Info = {};
  return ::waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0 && Info.si_pid == Pid;
}

// The lines the started program writes on its standard output: each one
// goes on to the listener's console as it comes; the sender's last line
// ("KDN: " and the session's answer) is kept.
class LauncherOutput {
 public:
  void Take(const char* pcBytes, size_t iCount) {
    m_Pending.append(pcBytes, iCount);
    size_t iEnd = 0;
    while ((iEnd = m_Pending.find('\n')) != std::string::npos) {
      Line(m_Pending.substr(0, iEnd));
      m_Pending.erase(0, iEnd + 1);
    }
    // A line without an end is passed on in pieces.
    if (m_Pending.size() > 64 * 1024) {
      Line(m_Pending);
      m_Pending.clear();
    }
  }
  void Finish() {
    if (!m_Pending.empty()) Line(m_Pending);
    m_Pending.clear();
  }
  const std::string& SenderLine() const { return m_SenderLine; }

 private:
  void Line(const std::string& sLine) {
    std::fwrite(sLine.data(), 1, sLine.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (sLine.compare(0, 5, "KDN: ") == 0) m_SenderLine = sLine.substr(5);
  }
  std::string m_Pending;
  std::string m_SenderLine;
};

// Reads what the program wrote so far; false at the end of its output.
bool ReadOutput(int iFd, LauncherOutput& ioOutput) {
  char Chunk[4096];
  for (;;) {
    const ssize_t n = ::read(iFd, Chunk, sizeof(Chunk));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;
    ioOutput.Take(Chunk, static_cast<size_t>(n));
  }
}

// Starts the program with its arguments (no shell), its standard output
// passed through ioOutput, and waits at most the seconds; the exit code, -1
// when it could not be started, -2 when it was ended at the time-out, -3
// when a stop of the listener ended it.
int RunProgram(const std::vector<std::string>& Arguments, int iTimeOutSeconds, int* piError,
               LauncherOutput& ioOutput) {
  std::vector<char*> Argv;
  for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  Argv.push_back(nullptr);
  int Pipe[2] = {-1, -1};
  if (::pipe2(Pipe, O_CLOEXEC) != 0) {
    *piError = errno;
    return -1;
  }
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&Attributes, 0);
  pid_t Pid = 0;
  *piError = posix_spawn(&Pid, Argv[0], &Actions, &Attributes, Argv.data(), environ);
  posix_spawnattr_destroy(&Attributes);
  posix_spawn_file_actions_destroy(&Actions);
  ::close(Pipe[1]);
  if (*piError != 0) {
    ::close(Pipe[0]);
    return -1;
  }
  ::fcntl(Pipe[0], F_SETFL, ::fcntl(Pipe[0], F_GETFL) | O_NONBLOCK);
  SetRunningLauncher(Pid);
  const int iPidFd = static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeOutSeconds);
  bool bTimedOut = false, bOutputOpen = true;
  for (;;) {
    const long long llLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (llLeft <= 0) {
      ::kill(-Pid, SIGKILL);
      bTimedOut = true;
      break;
    }
    // Without a process descriptor the end is looked for every few ms.
    const int iWait = iPidFd < 0 ? 2 : llLeft > INT_MAX ? INT_MAX : static_cast<int>(llLeft);
    pollfd Polls[2];
    nfds_t n = 0;
    if (bOutputOpen) Polls[n++] = {Pipe[0], POLLIN, 0};
    if (iPidFd >= 0) Polls[n++] = {iPidFd, POLLIN, 0};
    const int r = n ? ::poll(Polls, n, iWait) : 0;
    if (!n) std::this_thread::sleep_for(std::chrono::milliseconds(iWait));
    if (bOutputOpen && r > 0 && Polls[0].revents) bOutputOpen = ReadOutput(Pipe[0], ioOutput);
    if (HasEnded(Pid)) break;
  }
  // What the program wrote before it ended (a program it started and left
  // running keeps the pipe open: only what is there now is read).
  if (bOutputOpen) ReadOutput(Pipe[0], ioOutput);
  ioOutput.Finish();
  ::close(Pipe[0]);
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

// The session's reason in the sender's last line ("COMMAND failed: REASON");
// "" when the sender said none.
std::string SessionReason(const std::string& sCommand, const std::string& sSenderLine) {
  std::string Reason = sSenderLine;
  const std::string Failed = sCommand + " failed: ";
  if (Reason.compare(0, Failed.size(), Failed) == 0) Reason.erase(0, Failed.size());
  else if (Reason == sCommand + " finished") Reason.clear();
  return Reason;
}

// Names the exchange folder in the bus folder (KDN_BACKBONE_BUS), where the
// session's receiver finds it: written under a temporary name, for the user
// alone, and renamed. Nothing without a bus folder of the user's alone.
void RecordFolderForTheSession(const std::string& sFolder) {
  const char* pcBus = std::getenv("KDN_BACKBONE_BUS");
  if (!pcBus || !*pcBus) return;
  std::string Bus = pcBus;
  while (Bus.size() > 1 && Bus.back() == '/') Bus.pop_back();
  ::mkdir(Bus.c_str(), 0700);
  struct stat Stat;
  if (::lstat(Bus.c_str(), &Stat) != 0 || !S_ISDIR(Stat.st_mode) || Stat.st_uid != ::geteuid() ||
      (Stat.st_mode & 077)) {
    logError("executeKdnCommand", "The bus folder %s is not the user's alone: the session is not told the folder %s",
             Bus.c_str(), sFolder.c_str());
    return;
  }
  std::string Temporary = Bus + "/." + kFolderRecordName + "-XXXXXX";
  const int Fd = ::mkstemp(Temporary.data());
  if (Fd < 0) return;
  ::fchmod(Fd, 0600);
  const std::string Text = sFolder + "\n";
  const bool bWritten = ::write(Fd, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
  if (::close(Fd) != 0 || !bWritten || ::rename(Temporary.c_str(), (Bus + "/" + kFolderRecordName).c_str()) != 0)
    ::unlink(Temporary.c_str());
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

namespace {

// The exchange folder when none is configured: the user's own.
std::string DefaultExchangeFolder() {
  const char* pcRuntime = std::getenv("XDG_RUNTIME_DIR");
  return (pcRuntime && *pcRuntime) ? std::string(pcRuntime) + "/kdn-listener/"
                                   : "/tmp/kdn-listener-" + std::to_string(::getuid()) + "/";
}

}  // namespace

std::string listenerExchangeFolder(const ListenerConfig& Config) {
  std::string Folder = Config.KDN_XMAP;
  if (Folder.empty()) {
    Folder = DefaultExchangeFolder();
    ::mkdir(Folder.c_str(), 0700);
    struct stat Stat;
    if (::lstat(Folder.c_str(), &Stat) != 0 || !S_ISDIR(Stat.st_mode) || Stat.st_uid != ::getuid() ||
        (Stat.st_mode & 077))
      return std::string();
  }
  return Folder;
}

int checkExchangeFolder(const ListenerConfig& Config) {
  if (Config.KDN_XMAP.empty()) {
    if (!listenerExchangeFolder(Config).empty()) return 0;
    logError("Listener", "The exchange folder %s cannot be made for the user alone: not started",
             DefaultExchangeFolder().c_str());
    return 1;
  }
  const char* pcFolder = Config.KDN_XMAP.c_str();
  struct stat Stat;
  const int iError = ::stat(pcFolder, &Stat) == 0 ? 0 : errno;
  if (iError == ENOENT) {
    logError("Listener", "The exchange folder %s (KDN_XMAP) does not exist: not started", pcFolder);
    return 1;
  }
  // The folder keeps its separator: a file of that name is ENOTDIR.
  if (iError == ENOTDIR || (iError == 0 && !S_ISDIR(Stat.st_mode))) {
    logError("Listener", "The exchange folder %s (KDN_XMAP) is not a folder: not started", pcFolder);
    return 1;
  }
  if (iError != 0) {
    logError("Listener", "The exchange folder %s (KDN_XMAP) cannot be used (%s): not started", pcFolder,
             std::strerror(iError));
    return 1;
  }
  if (::access(pcFolder, W_OK | X_OK) != 0) {
    logError("Listener", "The exchange folder %s (KDN_XMAP) cannot be written by the listener: not started",
             pcFolder);
    return 1;
  }
  return 0;
}

void removeStaleTemporaries(const ListenerConfig& Config) {
  const std::string Folder = listenerExchangeFolder(Config);
  if (Folder.empty()) return;
  DIR* pDir = ::opendir(Folder.c_str());
  if (!pDir) return;
  const std::string Prefix = kTemporaryPrefix;
  while (const dirent* pEntry = ::readdir(pDir)) {
    const std::string Name = pEntry->d_name;
    if (Name.compare(0, Prefix.size(), Prefix) != 0) continue;
    // Its own naming: the prefix, the process number, "-" and six characters.
    const size_t iDash = Name.find('-', Prefix.size());
    if (iDash == std::string::npos || iDash == Prefix.size() || Name.size() != iDash + 7) continue;
    const std::string Number = Name.substr(Prefix.size(), iDash - Prefix.size());
    if (Number.size() > 9 || Number.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t Pid = static_cast<pid_t>(std::stol(Number));
    // A process that runs (this one, or another listener writing now) keeps
    // its temporary.
    if (Pid <= 0 || Pid == ::getpid() || ::kill(Pid, 0) == 0 || errno != ESRCH) continue;
    // The user's own, a regular file.
    struct stat Stat;
    if (::fstatat(::dirfd(pDir), Name.c_str(), &Stat, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(Stat.st_mode) ||
        Stat.st_uid != ::geteuid())
      continue;
    if (::unlinkat(::dirfd(pDir), Name.c_str(), 0) == 0)
      logInfo("Listener", "Removed the temporary %s%s a listener that no longer runs left", Folder.c_str(),
              Name.c_str());
  }
  ::closedir(pDir);
}

int WriteToDir(const std::string& sFolder, const std::string& sFileName, const std::string& sText) {
  const std::string FullPath = sFolder + sFileName;
  logDebug("WriteToDir", "sFullPath: %s ", FullPath.c_str());
  // A fresh file of the user's alone, renamed over the old one: no link
  // followed, never half written.
  // The name tells the process, so that a listener that was killed meanwhile
  // leaves a temporary the next start knows for its own (removeStaleTemporaries).
  std::string Temporary = sFolder + "." + sFileName + "-" + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<char> Name(Temporary.begin(), Temporary.end());
  Name.push_back('\0');
  const int Fd = ::mkstemp(Name.data());
  if (Fd < 0) {
    const int iError = errno;
    logError("WriteToDir", "Failed to open file: %s", FullPath.c_str());
    logError("WriteToDir", "The folder %s cannot take it: %s", sFolder.c_str(), std::strerror(iError));
    return 1;
  }
  ::fchmod(Fd, 0600);
  // Written as a text file: every line feed as a carriage return and a
  // line feed, up to the first NUL.
  const std::string Given = sText.substr(0, sText.find('\0'));
  std::string Text;
  Text.reserve(Given.size() + Given.size() / 32);
  for (char c : Given) {
    if (c == '\n') Text.push_back('\r');
    Text.push_back(c);
  }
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
  if (sStructure.find('\0') != std::string::npos) {
    // Written, the document would end at the NUL, and what came before it
    // would be loaded.
    logError(pcComponent, "The structure document holds a NUL character: refused");
    *psResponse = "FAILED: the structure document holds a NUL character";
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
    Arguments = {pConfig->CATSTART_PATH};
    if (!pConfig->CATIA_ENV_FILE.empty()) Arguments.insert(Arguments.end(), {"-env", pConfig->CATIA_ENV_FILE});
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
  RecordFolderForTheSession(Folder);
  int iError = 0;
  LauncherOutput Output;
  const int iExitCode = RunProgram(Arguments, pConfig->LAUNCHER_TIMEOUT, &iError, Output);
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
    // The client reads why, when the session said it (the sender printed its
    // answer); the outcome is the exit code.
    const std::string Reason = iExitCode == kSenderSessionFailed ? SessionReason(sCommand, Output.SenderLine()) : "";
    *psResponse = "FAILED: " + (Reason.empty() ? std::string("SystemCall failed") : Reason);
    return 1;
  }
  *psResponse = "OK";
  return 0;
}
