// What the host's verbs tell the user when they cannot do what the line asks,
// through the host against the peer on the demo store: the reason itself,
// never a guess. An open names why the file was not opened (not downloaded
// yet, or downloaded and no document CATIA can read); an action that asks
// the PDM server after the logout says that the session is not logged in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

struct ReasonCase {
  const char* pcWhat;
  // The saddle's file in the store is no CATIA document.
  bool bDamagedFile;
  // The lines after the login (the failing one last); its summary.
  std::vector<std::string> lines;
  std::string told;
  // How many queries the store answered.
  size_t iQueries;
};

TEST(HostBatchReasons, EachRefusalSaysItsReason) {
  const std::string kQuery = "query \"CAD Part\" item_number=SADDLE-130";
  const std::string kNotLoggedIn = "You are not logged in to PDM. Please log in first.";
  const ReasonCase Cases[] = {
      {"open before the download", false, {kQuery, "fails open item_number=SADDLE-130"},
       "the file STORE/xmap/Saddle.CATPart is not in the exchange folder: download it first", 1},
      {"open of a file downloaded but unreadable", true,
       {kQuery, "download item_number=SADDLE-130", "fails open item_number=SADDLE-130"},
       "the file STORE/xmap/Saddle.CATPart cannot be opened: CATIA cannot read it as a document (it is damaged, or "
       "no CATIA document)",
       1},
      {"the interactive open before the download", false,
       {kQuery, "fails local open item_number=SADDLE-130"},
       "the file STORE/xmap/Saddle.CATPart is not in the exchange folder: download it first", 1},
      // The query goes (without a session or credentials, which the server
      // refuses); the user reads why.
      {"query after the logout", false, {kQuery, "logout", "fails " + kQuery}, kNotLoggedIn, 2},
      {"check-out after the logout", false, {kQuery, "logout", "fails checkout item_number=SADDLE-130"},
       kNotLoggedIn, 1},
  };
  for (const ReasonCase& Case : Cases) {
    SCOPED_TRACE(Case.pcWhat);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (Case.bDamagedFile)
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(Fixture, "Saddle.CATPart", "no CATIA document\n"));
    ASSERT_TRUE(Store.Seed(Fixture));
    std::vector<std::string> Lines = {"login demo demo-Passw0rd DemoDB"};
    Lines.insert(Lines.end(), Case.lines.begin(), Case.lines.end());
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Failed = ActionOf(Run.output, Case.lines.back());
    ASSERT_FALSE(Failed.empty()) << Run.output;
    EXPECT_EQ(Store.Normalised(Failed.back()), "= failed as expected: " + Case.told) << Run.output;
    const std::vector<std::string> Runs = Store.RunsAfter("no mark");
    EXPECT_EQ(static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap Query")), Case.iQueries) << Run.output;
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap CheckOut"), 0) << Run.output;
  }
}

}  // namespace
