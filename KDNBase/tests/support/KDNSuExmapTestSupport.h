#ifndef KDNSuExmapTestSupport_h
#define KDNSuExmapTestSupport_h
// Test support for the exchange folder, client programs, templates and dialog
// settings of the current schema.
//
// Some of these answers are fixed once per process (the schema's values are
// read with the environment of the moment, the warning about a bad exchange
// folder is handed out once, the template part number is kept). Such cases
// run in a fresh process: the test binary starts itself again
// (RunInFreshProcess: posix_spawn of /proc/self/exe, never a shell) with
// --gtest_filter on a child test and the environment of the case. A child
// test begins with KDN_SUEXMAP_CHILD_ONLY(), so that it is skipped in the
// ordinary run; it writes what it finds with ReportLine into the file the
// parent names, and fails its own process when an expectation fails.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KDNSchemaLoaderTestSupport.h"

extern char** environ;

namespace kdn_suexmap_test {

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

constexpr const char* kChildMarker = "KDN_SUEXMAP_CHILD";
constexpr const char* kReportVariable = "KDN_SUEXMAP_REPORT";

#define KDN_SUEXMAP_CHILD_ONLY()                                          \
  do {                                                                    \
    if (!std::getenv(kdn_suexmap_test::kChildMarker))                     \
      GTEST_SKIP() << "runs only in a fresh process started by its test"; \
  } while (0)

// The minimal schema with the exchange folder element replaced by iXmap (the
// whole element) and iExtra inserted before the end of the schema element.
inline std::string MinimalSchemaWith(const std::string& iXmap, const std::string& iExtra = "") {
  std::string text = kdn_schema_test::ReadFile(kdn_schema_test::FixtureDir() + "/minimal.xml");
  const std::string xmap = "<xmap value=\"/tmp/kdn-minimal-xmap\"/>";
  const size_t xmapPos = text.find(xmap);
  EXPECT_NE(xmapPos, std::string::npos);
  if (xmapPos != std::string::npos) text.replace(xmapPos, xmap.size(), iXmap);
  const size_t endPos = text.find("</KDNSchema>");
  EXPECT_NE(endPos, std::string::npos);
  if (endPos != std::string::npos) text.insert(endPos, iExtra);
  return text;
}

// Whether the environment entry's name is one the cases decide: everything
// the schema reader reads, and the test framework's own settings (sharding
// would make the child skip its one test). The child runs as the same test
// user (KDN_TEST_USER), so that a settings folder the case names stays.
inline bool DecidedByTheCase(const std::string& iName) {
  if (iName == "KDN_SOURCE_DIR" || iName == "KDN_BINARY_DIR" || iName == "KDN_TEST_USER") return false;
  return iName.rfind("KDN_", 0) == 0 || iName.rfind("GTEST_", 0) == 0 || iName == "CATDLLPath" ||
         iName == "CATReffilesPath";
}

struct ChildResult {
  int ExitCode = -1;                          // the child's exit code; 128 + signal when killed
  std::string Output;                         // what it wrote to stdout and stderr
  std::map<std::string, std::string> Report;  // its ReportLine entries
};

// Runs the test iTestName (Suite.Name) of this binary in a new process with
// this process's environment, less the entries the case decides, plus iEnv
// and the child marker. iWorkDir receives the child's output and report.
inline ChildResult RunInFreshProcess(const std::string& iTestName, const std::map<std::string, std::string>& iEnv,
                                     const std::string& iWorkDir) {
  ChildResult result;
  char acExe[4096];
  const ssize_t length = readlink("/proc/self/exe", acExe, sizeof acExe - 1);
  if (length <= 0) {
    ADD_FAILURE() << "cannot find the test binary";
    return result;
  }
  acExe[length] = '\0';

  static int s_Run = 0;
  const std::string base = iWorkDir + "/child-" + std::to_string(++s_Run);
  const std::string outputPath = base + ".out", reportPath = base + ".report";

  std::vector<std::string> entries;
  for (char** ppEntry = environ; *ppEntry; ++ppEntry) {
    const std::string entry = *ppEntry;
    if (!DecidedByTheCase(entry.substr(0, entry.find('=')))) entries.push_back(entry);
  }
  for (const auto& variable : iEnv) entries.push_back(variable.first + "=" + variable.second);
  entries.push_back(std::string(kChildMarker) + "=1");
  entries.push_back(std::string(kReportVariable) + "=" + reportPath);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::string filter = "--gtest_filter=" + iTestName;
  std::vector<char*> argv = {acExe, filter.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, acExe, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "posix_spawn failed: " << std::strerror(rc);
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid failed";
      return result;
    }
  }
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Output = kdn_schema_test::ReadFile(outputPath);
  std::istringstream report(kdn_schema_test::ReadFile(reportPath));
  for (std::string line; std::getline(report, line);) {
    const size_t pos = line.find('=');
    if (pos != std::string::npos) result.Report[line.substr(0, pos)] = line.substr(pos + 1);
  }
  return result;
}

// In a child: appends "iName=iValue" to the parent's report file.
inline void ReportLine(const std::string& iName, const std::string& iValue) {
  const char* pcPath = std::getenv(kReportVariable);
  ASSERT_NE(pcPath, nullptr);
  std::ofstream(pcPath, std::ios::app) << iName << "=" << iValue << "\n";
}

// A text result as the report gives it: the value on success, else "FAILED"
// and the error ("FAILED" alone for a plain failure).
inline std::string TextResult(HRESULT iHR, const CATUnicodeString& iValue) {
  if (SUCCEEDED(iHR)) return Narrow(iValue);
  const std::string error = ErrorOf(iHR);
  return error.empty() ? "FAILED" : "FAILED " + error;
}

}  // namespace kdn_suexmap_test

#endif
