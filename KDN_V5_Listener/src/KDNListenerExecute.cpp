// The listener's command execution: the command taken out of the first
// message and checked, the structure document written as the exchange file,
// the launcher started with the sender's command line and waited for.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// Starts the program with its arguments (no shell) and waits at most the
// seconds; the exit code, -1 when it could not be started, -2 when it was
// ended at the time-out.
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
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iTimeOutSeconds);
  int iStatus = 0;
  for (;;) {
    const pid_t Done = ::waitpid(Pid, &iStatus, WNOHANG);
    if (Done == Pid) break;
    if (Done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= Deadline) {
      ::kill(-Pid, SIGKILL);
      while (::waitpid(Pid, &iStatus, 0) < 0 && errno == EINTR) {
      }
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + (WIFSIGNALED(iStatus) ? WTERMSIG(iStatus) : 0);
}

}  // namespace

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
  if (iExitCode != 0) {
    logError(pcComponent, "SystemCall -> ExitCode %d ", iExitCode);
    *psResponse = "FAILED: SystemCall failed";
    return 1;
  }
  *psResponse = "OK";
  return 0;
}
