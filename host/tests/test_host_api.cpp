// The external API driven by "api" lines against the peer on its SQLite
// store: the login data log in through the site's login form and start the
// session, the requests that follow carry its session id, the logout ends
// the session and forgets it; requests without login data, and logins with
// wrong ones, are refused; a password never comes from the script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_api_test {

using kdn_host_test::LinesStartingWith;

const char* const kPassword = "demo-Passw0rd";
const char* const kPasswordVariable = "KDN_HOST_API_PASSWORD";

// The store's runs as "Action#N exit E", in order.
std::vector<std::string> StoreRuns(const kdn_host_test::DemoStore& Store) {
  const kdn_host_test::ProgramRun Journal = Store.Admin({"journal"});
  EXPECT_EQ(Journal.iExitCode, 0) << Journal.output;
  std::vector<std::string> Runs;
  for (const std::string& Line : kdn_host_test::Lines(Journal.output)) {
    const size_t iSoap = Line.find(" soap ");
    if (Line.rfind("== run ", 0) != 0 || iSoap == std::string::npos) continue;
    std::string Run = Line.substr(iSoap + 6);
    const size_t iEnded = Run.find(" ended");
    if (iEnded != std::string::npos) Run.erase(iEnded, 6);
    Runs.push_back(Run);
  }
  return Runs;
}

// The store's runs as "Action#N with|without" a session id in their request.
std::vector<std::string> RunsWithASessionId(const kdn_host_test::DemoStore& Store) {
  const kdn_host_test::ProgramRun Journal = Store.Admin({"journal"});
  std::vector<std::string> Runs;
  std::vector<bool> WithId;
  for (const std::string& Line : kdn_host_test::Lines(Journal.output)) {
    const size_t iSoap = Line.find(" soap ");
    if (Line.rfind("== run ", 0) == 0 && iSoap != std::string::npos) {
      Runs.push_back(Line.substr(iSoap + 6, Line.find(' ', iSoap + 6) - iSoap - 6));
      WithId.push_back(false);
    } else if (!Runs.empty() && Line.find(" sessionId=\"") != std::string::npos &&
               Line.find(" sessionId=\"\"") == std::string::npos) {
      WithId.back() = true;
    }
  }
  for (size_t i = 0; i < Runs.size(); i++) Runs[i] += WithId[i] ? " with" : " without";
  return Runs;
}

class HostApi : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture())); }
  kdn_host_test::DemoStore m_Store;
  kdn_test::EnvGuard m_Env;
};

// Login data, a structure read, logout: the login starts a session, whose id
// the query, the expansion and the logout carry; after the logout the
// session's id and login data are gone, and the next request, which carries
// neither, is refused: the user reads that the session is not logged in.
TEST_F(HostApi, LoginDataAStructureAndTheLogout) {
  const std::string PasswordFile = m_Store.Root() + "/password.txt";
  kdn_test::WritePrivateFile(PasswordFile, std::string(kPassword) + "\n");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(
      {"api SetWorkingDirectory " + m_Store.Root() + "/xmap", "api SetDebug off",
       "api SetLoginData demo file:" + PasswordFile + " DemoDB \"\" false", "expect loggedin",
       "query \"CAD Product\" item_number=BIKE-100", "expand item_number=BIKE-100 \"CAD Structure\" 3",
       "api Logout", "expect loggedout", "query \"CAD Product\" item_number=BIKE-100"});
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= "}),
            (std::vector<std::string>{
                "= ok: SetWorkingDirectory: S_OK (exchange folder " + m_Store.Root() + "/xmap)",
                "= ok: SetDebug: S_OK (tracing off)",
                "= ok: SetLoginData: S_OK (logged in as demo, database DemoDB)",
                "= ok: the session is logged in", "= ok: 1 object found: BIKE-100",
                "= ok: 10 objects and 14 relations read (3 levels); the structure below BIKE-100 holds 11 objects",
                "= ok: Logout: S_OK", "= ok: the session is logged out",
                "= FAILED: You are not logged in to PDM. Please log in first."}))
      << Run.output;
  EXPECT_EQ(StoreRuns(m_Store),
            (std::vector<std::string>{"Login#1 exit 0", "GetPdmSessionInformation#1 exit 0", "Query#1 exit 0",
                                      "MultiExpand#1 exit 0", "Logout#1 exit 0", "Query#2 exit 1"}));
  EXPECT_EQ(RunsWithASessionId(m_Store),
            (std::vector<std::string>{"Login#1 without", "GetPdmSessionInformation#1 with", "Query#1 with",
                                      "MultiExpand#1 with", "Logout#1 with", "Query#2 without"}));
  EXPECT_EQ(Run.output.find(kPassword), std::string::npos) << Run.output;
}

TEST_F(HostApi, RequestsWithoutOrWithWrongLoginDataAreRefused) {
  struct {
    const char* what;
    const char* password;  // in the environment
    std::vector<std::string> actions;
    std::string failure;
    std::vector<std::string> runs;
  } Cases[] = {
      {"no login data", kPassword,
       {"api SetWorkingDirectory " + m_Store.Root() + "/xmap", "query \"CAD Product\" item_number=BIKE-100"},
       "= FAILED: You are not logged in to PDM. Please log in first.",
       {"Query#1 exit 1"}},
      // The login itself is refused: nothing more is asked.
      {"a wrong password", "wrong-Passw0rd",
       {"api SetLoginData demo env:KDN_HOST_API_PASSWORD DemoDB \"\" true", "query \"CAD Product\" item_number=BIKE-100"},
       "= FAILED: SetLoginData: Login failed: ",
       {"Login#1 exit 0"}},
      {"an unknown user", kPassword,
       {"api SetLoginData nobody env:KDN_HOST_API_PASSWORD DemoDB \"\" true", "query \"CAD Product\" item_number=BIKE-100"},
       "= FAILED: SetLoginData: Login failed: ",
       {"Login#2 exit 0"}},
      {"an empty password setting", "",
       {"api SetLoginData demo env:KDN_HOST_API_PASSWORD DemoDB \"\" true"},
       "= FAILED: SetLoginData: the environment setting KDN_HOST_API_PASSWORD holds no password",
       {}},
      {"a password file that is not there", kPassword,
       {"api SetLoginData demo file:" + m_Store.Root() + "/none.txt DemoDB \"\" true"},
       "= FAILED: SetLoginData: the password file " + m_Store.Root() + "/none.txt cannot be read",
       {}},
      // A pipe would wait for a writer for ever, a device never ends: both
      // are refused before anything is read, as is a file others can read.
      {"a pipe as the password file", kPassword,
       {"api SetLoginData demo file:" + m_Store.Root() + "/pipe DemoDB \"\" true"},
       "= FAILED: SetLoginData: the password file " + m_Store.Root() + "/pipe is not a regular file",
       {}},
      {"a device as the password file", kPassword,
       {"api SetLoginData demo file:/dev/zero DemoDB \"\" true"},
       "= FAILED: SetLoginData: the password file /dev/zero is not a regular file",
       {}},
      {"a password file others can read", kPassword,
       {"api SetLoginData demo file:" + m_Store.Root() + "/shared.txt DemoDB \"\" true"},
       "= FAILED: SetLoginData: the password file " + m_Store.Root() +
           "/shared.txt can be read by others: make it readable by you only (chmod 600)",
       {}},
      {"a password file over 64 KiB", kPassword,
       {"api SetLoginData demo file:" + m_Store.Root() + "/large.txt DemoDB \"\" true"},
       "= FAILED: SetLoginData: the password file " + m_Store.Root() + "/large.txt is larger than 65536 bytes",
       {}},
  };
  ASSERT_EQ(::mkfifo((m_Store.Root() + "/pipe").c_str(), 0600), 0);
  kdn_test::WriteFile(m_Store.Root() + "/shared.txt", std::string(kPassword) + "\n");
  ::chmod((m_Store.Root() + "/shared.txt").c_str(), 0644);
  kdn_test::WritePrivateFile(m_Store.Root() + "/large.txt", std::string(kPassword) + "\n" + std::string(70000, 'x'));
  std::vector<std::string> AllRuns;
  for (const auto& c : Cases) {
    m_Env.Set(kPasswordVariable, c.password);
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(c.actions);
    EXPECT_EQ(Run.iExitCode, 1) << c.what << "\n" << Run.output;
    const std::vector<std::string> Failed = LinesStartingWith(Run.output, {"= FAILED"});
    EXPECT_EQ(Failed, std::vector<std::string>{c.failure}) << c.what << "\n" << Run.output;
    if (*c.password) EXPECT_EQ(Run.output.find(c.password), std::string::npos) << c.what << "\n" << Run.output;
    AllRuns.insert(AllRuns.end(), c.runs.begin(), c.runs.end());
    EXPECT_EQ(StoreRuns(m_Store), AllRuns) << c.what;
  }
}

// A script that would carry the password is not run at all, and says so
// without the password.
TEST_F(HostApi, APasswordNeverComesFromTheScript) {
  struct {
    const char* what;
    std::vector<std::string> actions;
    const char* problem;
  } Cases[] = {
      {"written as the password", {"api SetLoginData demo demo-Passw0rd DemoDB \"\" true"},
       "line 4: the password of api SetLoginData comes from env:NAME or file:PATH, never from the script"},
      {"set by the script", {"set KDN_HOST_API_PASSWORD demo-Passw0rd", "api SetLoginData demo env:KDN_HOST_API_PASSWORD DemoDB \"\" true"},
       "line 5: the password of api SetLoginData must not be written into the script: line 4 sets "
       "KDN_HOST_API_PASSWORD"},
      {"no reconnect flag", {"api SetLoginData demo env:KDN_HOST_API_PASSWORD DemoDB \"\""},
       "line 4: usage: api SetLoginData USER env:NAME|file:PATH DATABASE RULE true|false"},
      {"no such function", {"api LoadAnything x"},
       "line 4: the external API has no function \"LoadAnything\" (SetWorkingDirectory, SetDebug, SetLoginData, "
       "LoadStructure, "
       "SynchronizeStructure, UpdateCatalogFilenames, Logout)"},
  };
  for (const auto& c : Cases) {
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(c.actions);
    EXPECT_EQ(Run.iExitCode, 2) << c.what << "\n" << Run.output;
    EXPECT_NE(Run.output.find(c.problem), std::string::npos) << c.what << "\n" << Run.output;
    EXPECT_EQ(Run.output.find(kPassword), std::string::npos) << c.what << "\n" << Run.output;
  }
  EXPECT_TRUE(StoreRuns(m_Store).empty());
}

}  // namespace host_api_test
