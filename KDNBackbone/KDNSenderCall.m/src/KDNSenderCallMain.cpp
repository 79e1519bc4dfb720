// The sender-call program: runs a program with a message and a time-out.
//
//   KDNSenderCall -e command -m message -t seconds
//
// The command line "command message" is split by the Windows rules and
// started without a shell. Exit codes: -1 (255) wrong usage or the program
// cannot be started; -2 (254) the program was still running at the
// time-out and was ended; else the program's own exit code.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CATProcess.h"

namespace {

const char* SenderCallOption(int argc, char** argv, const char* pcOption) {
  for (int i = 0; i < argc; ++i)
    if (!std::strcmp(argv[i], pcOption)) return i + 1 < argc ? argv[i + 1] : nullptr;
  return nullptr;
}

// A copy of an option's value of its own, exactly as long as the text;
// null (and told) when no memory is left.
char* SenderCallCopy(const char* pcValue) {
  const size_t iSize = std::strlen(pcValue) + 1;
  char* pcCopy = static_cast<char*>(std::malloc(iSize));
  if (!pcCopy) {
    std::printf("sys_malloc: allocation failed\n");
    return nullptr;
  }
  std::memcpy(pcCopy, pcValue, iSize);
  return pcCopy;
}

// The three copies, freed when the program ends.
struct SenderCallValues {
  char* pcCommand = nullptr;
  char* pcMessage = nullptr;
  char* pcTimeOut = nullptr;
  ~SenderCallValues() {
    std::free(pcCommand);
    std::free(pcMessage);
    std::free(pcTimeOut);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("Usage:\n %s %s %s %s\n", argv[0], "-e <Command to execute>", "-m <Message to send>",
                "-t <Timeout in seconds>");
    return -1;
  }
  SenderCallValues Values;
  const char* pcOption = SenderCallOption(argc, argv, "-e");
  if (!pcOption) {
    std::printf(" Missing option:  -e <Command to execute>\n");
    return -1;
  }
  if (!(Values.pcCommand = SenderCallCopy(pcOption))) return -1;
  pcOption = SenderCallOption(argc, argv, "-m");
  if (!pcOption) {
    std::printf(" Missing option:  -m <Message to send>\n");
    return -1;
  }
  if (!(Values.pcMessage = SenderCallCopy(pcOption))) return -1;
  pcOption = SenderCallOption(argc, argv, "-t");
  if (!pcOption) {
    std::printf(" Missing option:  -t <Timeout in seconds>\n");
    return -1;
  }
  if (!(Values.pcTimeOut = SenderCallCopy(pcOption))) return -1;
  const char* pcCommand = Values.pcCommand;
  const char* pcMessage = Values.pcMessage;
  const char* pcTimeOut = Values.pcTimeOut;
  // The leading decimal digits; a text that does not begin with one (a
  // blank or a sign first) counts as 0.
  long Seconds = 0;
  for (const char* p = pcTimeOut; *p >= '0' && *p <= '9' && Seconds < 100000000; ++p) Seconds = Seconds * 10 + (*p - '0');
  const std::string CommandLine = std::string(pcCommand) + " " + pcMessage;
  if (CommandLine.size() > 1023) {
    std::printf("Error calling Process : %s\n", pcCommand);
    return -1;
  }
  CATProcess Process;
  if (FAILED(CATProcess::Start(CommandLine.c_str(), Process))) {
    std::printf("Error calling Process : %s\n", pcCommand);
    return -1;
  }
  std::fflush(stdout);
  if (!Process.Wait(Seconds * 1000)) {
    std::printf("Stop processing because of timeout\n");
    Process.Terminate(0);
    return -2;
  }
  unsigned long ExitCode = 0;
  if (FAILED(Process.GetExitCode(&ExitCode))) ExitCode = 0;
  return static_cast<int>(ExitCode);
}
