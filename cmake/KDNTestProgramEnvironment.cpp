// Compiled into every test program (kdn_add_tests): whoever starts it, CTest or
// a developer from any folder, the program finds what it reads and runs as a
// user of its own.
//
// - KDN_SOURCE_DIR and KDN_BINARY_DIR, the source tree and the build the tests
//   read fixtures and programs from, are this build's when they are not set.
// - The user: unless KDN_TEST_USER names the test user already given to this
//   process (by CTest, or by the test program that started it, whose HOME and
//   CATUserSettingPath then stay as they are), the program makes a fresh
//   folder KDN_TEST_USER with its home (HOME) and its settings folder
//   (CATUserSettingPath) inside, and no administrator's folder applies
//   (CATReferenceSettingPath is emptied). So no test reads the options the
//   machine's user saved, nor writes into that user's home. The folder goes
//   when the program ends.
//
// The libraries a program loads read the environment as they are loaded (the
// options' library opens its repository then), before any initialiser of the
// program runs. So the program's pre-initialisation step, which comes before
// them all, starts the program again in the same process (execve) with the
// environment completed; it uses the C library only, and reads the
// environment it was given from its arguments.

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef KDN_TEST_SOURCE_DIR
#error "KDN_TEST_SOURCE_DIR must name the source tree"
#endif
#ifndef KDN_TEST_BINARY_DIR
#error "KDN_TEST_BINARY_DIR must name the build"
#endif

namespace {

// The process that made the test user's folder, which removes it at its end
// (the same process before and after the new start; the programs it starts
// inherit the variable, not the folder).
constexpr const char* kOwner = "KDN_TEST_USER_OWNER";

// The value of iName in iEnvironment; null when it is not set or empty.
const char* ValueIn(char** iEnvironment, const char* iName) {
  const size_t Length = std::strlen(iName);
  for (char** ppEntry = iEnvironment; ppEntry && *ppEntry; ++ppEntry)
    if (std::strncmp(*ppEntry, iName, Length) == 0 && (*ppEntry)[Length] == '=')
      return (*ppEntry)[Length + 1] ? *ppEntry + Length + 1 : nullptr;
  return nullptr;
}

[[noreturn]] void Fail(const char* iWhat, const char* iFolder) {
  std::fprintf(stderr, "test program set-up: %s %s: %s\n", iWhat, iFolder, std::strerror(errno));
  std::_Exit(2);
}

// "NAME=<iFolder><iLeaf>", in memory of its own.
char* Entry(const char* iName, const char* iFolder, const char* iLeaf) {
  const size_t Size = std::strlen(iName) + std::strlen(iFolder) + std::strlen(iLeaf) + 2;
  char* pcEntry = static_cast<char*>(std::malloc(Size));
  if (!pcEntry) Fail("no memory for", iName);
  std::snprintf(pcEntry, Size, "%s=%s%s", iName, iFolder, iLeaf);
  return pcEntry;
}

bool Replaced(const char* iEntry, char* const* iNew, size_t iCount) {
  for (size_t i = 0; i < iCount; i++) {
    const size_t Length = std::strchr(iNew[i], '=') - iNew[i] + 1;
    if (std::strncmp(iEntry, iNew[i], Length) == 0) return true;
  }
  return false;
}

void SetUpTestProgram(int, char** iArgv, char** iEnvironment) {
  char* aNew[8];
  size_t Count = 0;
  if (!ValueIn(iEnvironment, "KDN_SOURCE_DIR")) aNew[Count++] = Entry("KDN_SOURCE_DIR", KDN_TEST_SOURCE_DIR, "");
  if (!ValueIn(iEnvironment, "KDN_BINARY_DIR")) aNew[Count++] = Entry("KDN_BINARY_DIR", KDN_TEST_BINARY_DIR, "");
  char acUser[4096] = "";
  char* pcHome = nullptr;
  if (!ValueIn(iEnvironment, "KDN_TEST_USER")) {
    const char* pcTmp = ValueIn(iEnvironment, "TMPDIR");
    std::snprintf(acUser, sizeof acUser, "%s/kdn-test-user.XXXXXX", pcTmp ? pcTmp : "/tmp");
    if (!::mkdtemp(acUser)) Fail("no folder for the test user could be made as", acUser);
    pcHome = Entry("HOME", acUser, "/home");
    if (::mkdir(pcHome + 5, 0700) != 0) Fail("no home could be made in", acUser);
    char acPid[32];
    std::snprintf(acPid, sizeof acPid, "%ld", static_cast<long>(::getpid()));
    aNew[Count++] = pcHome;
    aNew[Count++] = Entry("CATUserSettingPath", acUser, "/settings");
    aNew[Count++] = Entry("CATReferenceSettingPath", "", "");
    aNew[Count++] = Entry("KDN_TEST_USER", acUser, "");
    aNew[Count++] = Entry(kOwner, acPid, "");
  }
  if (Count == 0) return;
  size_t Given = 0;
  while (iEnvironment && iEnvironment[Given]) Given++;
  char** ppEnvironment = static_cast<char**>(std::malloc((Given + Count + 1) * sizeof(char*)));
  if (!ppEnvironment) Fail("no memory for", "the environment");
  size_t n = 0;
  for (size_t i = 0; i < Given; i++)
    if (!Replaced(iEnvironment[i], aNew, Count)) ppEnvironment[n++] = iEnvironment[i];
  for (size_t i = 0; i < Count; i++) ppEnvironment[n++] = aNew[i];
  ppEnvironment[n] = nullptr;
  ::execve("/proc/self/exe", iArgv, ppEnvironment);
  if (pcHome) {
    ::rmdir(pcHome + 5);
    ::rmdir(acUser);
  }
  Fail("the program could not start again with its environment, as", "/proc/self/exe");
}

__attribute__((section(".preinit_array"), used)) void (*g_pSetUpTestProgram)(int, char**, char**) =
    SetUpTestProgram;

// After the new start: the process that made the folder removes it at its end.
char g_acOwnUser[4096];
pid_t g_OwnerPid = 0;

int RemoveEntry(const char* iPath, const struct stat*, int, struct FTW*) { return ::remove(iPath); }

void RemoveOwnUser() {
  // A child forked by a test inherits the record: only the maker removes it.
  if (::getpid() == g_OwnerPid) ::nftw(g_acOwnUser, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

struct OwnUser {
  OwnUser() {
    const char* pcOwner = std::getenv(kOwner);
    const char* pcUser = std::getenv("KDN_TEST_USER");
    if (!pcOwner || !pcUser || std::atol(pcOwner) != static_cast<long>(::getpid())) return;
    std::snprintf(g_acOwnUser, sizeof g_acOwnUser, "%s", pcUser);
    g_OwnerPid = ::getpid();
    std::atexit(RemoveOwnUser);
  }
};
__attribute__((init_priority(101))) OwnUser g_OwnUser;

}  // namespace
