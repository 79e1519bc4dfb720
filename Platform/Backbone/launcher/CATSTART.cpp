// The launcher stand-in: starts the program of its -run line inside the
// session's environment and ends with that program's exit code.
//
//   CATSTART -env ENVIRONMENT [-direnv FOLDER] -run "PROGRAM.exe ARGUMENTS"
//
// The -run line is split by the Windows rules; a program named without a
// folder is the program of that name (".exe" dropped) beside the launcher.
// Exit codes: the program's; 1 wrong usage or the program cannot be started.

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CATProcess.h"

int main(int argc, char** argv) {
  std::string Environment, Run;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "-env")) Environment = argv[i + 1];
    else if (!std::strcmp(argv[i], "-run")) Run = argv[i + 1];
    else if (std::strcmp(argv[i], "-direnv")) {
      std::printf("CATSTART: unknown option %s\n", argv[i]);
      return 1;
    }
  }
  std::vector<std::string> Arguments = CATProcess::SplitCommandLine(Run);
  if (Environment.empty() || Arguments.empty()) {
    std::printf("Usage: CATSTART -env ENVIRONMENT [-direnv FOLDER] -run \"PROGRAM ARGUMENTS\"\n");
    return 1;
  }
  std::string& Program = Arguments[0];
  if (Program.size() > 4 && Program.compare(Program.size() - 4, 4, ".exe") == 0) Program.resize(Program.size() - 4);
  if (Program.find('/') == std::string::npos) {
    char Self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", Self, sizeof(Self) - 1);
    std::string Folder = n > 0 ? std::string(Self, static_cast<size_t>(n)) : std::string("./x");
    Program = Folder.substr(0, Folder.find_last_of('/')) + "/" + Program;
  }
  std::fflush(stdout);
  CATProcess Process;
  if (FAILED(CATProcess::Start(Arguments, Process))) {
    std::printf("CATSTART: cannot start %s\n", Program.c_str());
    return 1;
  }
  Process.Wait(-1);
  unsigned long ExitCode = 1;
  if (FAILED(Process.GetExitCode(&ExitCode))) ExitCode = 1;
  return static_cast<int>(ExitCode);
}
