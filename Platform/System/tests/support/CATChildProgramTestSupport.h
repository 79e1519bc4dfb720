#ifndef CATChildProgramTestSupport_H
#define CATChildProgramTestSupport_H
// The test child program (tests/fixtures/TSTChildProgram.cpp, built beside
// the test programs) and what tests look at of the processes they start.

#include <errno.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace cat_test {

// The path of the child program: in the folder of the running test program.
inline std::string ChildProgramPath() {
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "TSTChildProgram";
  std::string path(self, static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + "TSTChildProgram";
}

// The arguments the child's "write" mode wrote (NUL after each); a single
// "<no file>" when there is no such file.
inline std::vector<std::string> ReadChildArguments(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  if (!in) return {"<no file>"};
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  size_t begin = 0;
  for (size_t end; (end = content.find('\0', begin)) != std::string::npos; begin = end + 1)
    arguments.push_back(content.substr(begin, end - begin));
  return arguments;
}

// The pids the child's "hang" modes wrote, waiting up to iMs for the file.
inline std::vector<pid_t> WaitForChildPids(const std::string& iPath, int iMs = 10000) {
  for (int waited = 0; waited <= iMs; waited += 5) {
    std::ifstream in(iPath);
    if (in) {
      std::vector<pid_t> pids;
      for (long pid; in >> pid;) pids.push_back(static_cast<pid_t>(pid));
      return pids;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

// The state letter of the process in /proc ('R', 'S', 'Z', ...), or 0 when it
// does not exist (any more).
inline char ProcessState(pid_t iPid) {
  std::ifstream in("/proc/" + std::to_string(iPid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const size_t paren = line.rfind(')');
  return paren == std::string::npos || paren + 2 >= line.size() ? 0 : line[paren + 2];
}

// Whether the process is gone entirely within iMs: ended and reaped, so no
// zombie is left.
inline bool ProcessGoneWithin(pid_t iPid, int iMs) {
  for (int waited = 0; waited <= iMs; waited += 5) {
    if (ProcessState(iPid) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Whether the process no longer runs within iMs (gone, or a zombie that its
// parent, not the test, has to reap).
inline bool ProcessEndedWithin(pid_t iPid, int iMs) {
  for (int waited = 0; waited <= iMs; waited += 5) {
    const char state = ProcessState(iPid);
    if (state == 0 || state == 'Z' || state == 'X') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace cat_test

#endif
