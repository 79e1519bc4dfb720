#ifndef CATSystemTestSupport_H
#define CATSystemTestSupport_H
// Small helpers shared by the tests of the platform frameworks and of the
// system's own frameworks.

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace cat_test {

// Sets or unsets one environment variable for a test and restores it at the
// end of the scope (the time zone is read again when it was "TZ").
class ScopedEnv {
 public:
  // Keeps the variable as it is until the test changes it.
  explicit ScopedEnv(const char* iName) : _name(iName) {
    const char* old = std::getenv(iName);
    _had = old != nullptr;
    if (old) _old = old;
  }
  ScopedEnv(const char* iName, const std::string& iValue) : ScopedEnv(iName) {
    ::setenv(iName, iValue.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_had)
      ::setenv(_name.c_str(), _old.c_str(), 1);
    else
      ::unsetenv(_name.c_str());
    if (_name == "TZ") ::tzset();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string _name;
  bool _had = false;
  std::string _old;
};

// Calls iCall on another thread. A reader that waits for a writer on the FIFO
// iFifo would never return: after five seconds a writer is opened and closed
// again until the call returns. Tells whether it returned on its own.
template <class Call>
bool ReturnsWithoutAWriter(const std::string& iFifo, Call iCall) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    iCall();
    done = true;
  });
  for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool returned = done;
  while (!done) {
    int fd = ::open(iFifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  worker.join();
  return returned;
}

}  // namespace cat_test

#endif
