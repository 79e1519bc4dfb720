// The listener's log: one file a start day, levels DEBUG, INFO and ERROR,
// every written line echoed on standard output.

#include <fcntl.h>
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

void LogWrite(int iLevel, const char* pcLevel, const char* pcComponent, const char* pcFormat, va_list Arguments) {
  if (iLevel < s_iLevel) return;
  char Message[8192];
  std::vsnprintf(Message, sizeof(Message), pcFormat, Arguments);
  const std::string Stamp = LogTimeStamp();
  if (s_pFile) {
    std::fprintf(s_pFile, "%s %s [%s] %s\n", Stamp.c_str(), pcLevel, pcComponent, Message);
    std::fflush(s_pFile);
  }
  std::printf("%s [%s] %s\n", Stamp.c_str(), pcComponent, Message);
  std::fflush(stdout);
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
  const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (Fd >= 0) s_pFile = ::fdopen(Fd, "ab");
  if (!s_pFile) {
    const int iError = errno;
    if (Fd >= 0) ::close(Fd);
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
  char Message[8192];
  std::vsnprintf(Message, sizeof(Message), pcFormat, Arguments);
  va_end(Arguments);
  std::printf("%s [%s] %s\n", LogTimeStamp().c_str(), pcComponent, Message);
  std::fflush(stdout);
}
