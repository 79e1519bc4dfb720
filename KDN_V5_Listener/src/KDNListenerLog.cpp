// The listener's log: one file a start day, levels DEBUG, INFO and ERROR,
// every written line echoed on standard output.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "KDNListener.h"

namespace {

int s_iLevel = 0;
FILE* s_pFile = nullptr;

std::string LogTimeStamp() {
  timeval Now;
  gettimeofday(&Now, nullptr);
  tm Local;
  localtime_r(&Now.tv_sec, &Local);
  char Text[64];
  std::snprintf(Text, sizeof(Text), "%d-%02d-%02d %02d:%02d:%02d,%03d", Local.tm_year + 1900, Local.tm_mon + 1,
                Local.tm_mday, Local.tm_hour, Local.tm_min, Local.tm_sec, static_cast<int>(Now.tv_usec / 1000));
  return Text;
}

// The message of a printf-style format, whole, however long (a structure
// document at DEBUG is up to 16 MiB).
std::string LogMessage(const char* pcFormat, va_list Arguments) {
  va_list Copy;
  va_copy(Copy, Arguments);
  char Short[1024];
  const int n = std::vsnprintf(Short, sizeof(Short), pcFormat, Copy);
  va_end(Copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof(Short)) return std::string(Short, static_cast<size_t>(n));
  std::string Message(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(Message.data(), Message.size(), pcFormat, Arguments);
  Message.resize(static_cast<size_t>(n));
  return Message;
}

void LogWrite(int iLevel, const char* pcLevel, const char* pcComponent, const char* pcFormat, va_list Arguments) {
  if (iLevel < s_iLevel) return;
  const std::string Message = LogMessage(pcFormat, Arguments);
  const std::string Stamp = LogTimeStamp();
  if (s_pFile) {
    std::fprintf(s_pFile, "%s %s [%s] ", Stamp.c_str(), pcLevel, pcComponent);
    std::fwrite(Message.data(), 1, Message.size(), s_pFile);
    std::fputc('\n', s_pFile);
    std::fflush(s_pFile);
  }
  std::printf("%s [%s] ", Stamp.c_str(), pcComponent);
  std::fwrite(Message.data(), 1, Message.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Why the opened file may not be the log: the log folder may be shared (the
// default is $TEMP, else /tmp), and what lies there under the day's name may
// be another's.
std::string LogFileRefusal(int iFd) {
  struct stat Stat;
  if (::fstat(iFd, &Stat) != 0) return "it cannot be examined";
  if (!S_ISREG(Stat.st_mode)) return "it is not a regular file";
  if (Stat.st_uid != ::geteuid()) return "it belongs to another user";
  if ((Stat.st_mode & 07777) != 0600) return "its mode is not 0600 (readable and writable by its owner alone)";
  if (Stat.st_nlink != 1) return "it has more than one name";
  return std::string();
}

}  // namespace

int openListenerLog(const ListenerConfig& Config) {
  s_iLevel = Config.LOG_LEVEL;
  s_pFile = nullptr;
  time_t Now = time(nullptr);
  tm Local;
  localtime_r(&Now, &Local);
  char Date[32];
  std::snprintf(Date, sizeof(Date), "%d%02d%02d", Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
  const std::string Path = Config.LOG_DIR + "/KdnListener." + Date + ".log";
  // Never blocking (a FIFO under the log's name), never following a link.
  const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (Fd < 0 && errno == ENXIO) {
    // A FIFO nobody reads.
    logConsole("Logger", "The log file %s is not used: it is not a regular file\nLogging only to stdout", Path.c_str());
    return 1;
  }
  if (Fd < 0) {
    const int iError = errno;
    logConsole("Logger", "Failed to open log file with code [%d]: [%s]\nLogging only to stdout", iError,
               std::strerror(iError));
    return 1;
  }
  const std::string Refusal = LogFileRefusal(Fd);
  if (!Refusal.empty()) {
    ::close(Fd);
    logConsole("Logger", "The log file %s is not used: %s\nLogging only to stdout", Path.c_str(), Refusal.c_str());
    return 1;
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  s_pFile = ::fdopen(Fd, "ab");
  if (!s_pFile) {
    const int iError = errno;
    ::close(Fd);
    logConsole("Logger", "Failed to open log file with code [%d]: [%s]\nLogging only to stdout", iError,
               std::strerror(iError));
    return 1;
  }
  return 0;
}

void closeListenerLog() {
  if (s_pFile) std::fclose(s_pFile);
  s_pFile = nullptr;
}

void logDebug(const char* pcComponent, const char* pcFormat, ...) {
  va_list Arguments;
  va_start(Arguments, pcFormat);
  LogWrite(0, "DEBUG", pcComponent, pcFormat, Arguments);
  va_end(Arguments);
}

void logInfo(const char* pcComponent, const char* pcFormat, ...) {
  va_list Arguments;
  va_start(Arguments, pcFormat);
  LogWrite(1, "INFO", pcComponent, pcFormat, Arguments);
  va_end(Arguments);
}

void logError(const char* pcComponent, const char* pcFormat, ...) {
  va_list Arguments;
  va_start(Arguments, pcFormat);
  LogWrite(2, "ERROR", pcComponent, pcFormat, Arguments);
  va_end(Arguments);
}

void logConsole(const char* pcComponent, const char* pcFormat, ...) {
  va_list Arguments;
  va_start(Arguments, pcFormat);
  const std::string Message = LogMessage(pcFormat, Arguments);
  va_end(Arguments);
  std::printf("%s [%s] ", LogTimeStamp().c_str(), pcComponent);
  std::fwrite(Message.data(), 1, Message.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
