// A file the user has open in CATIA and that another user changes on the
// server meanwhile is outdated: the host and the peer as real processes
// against a SQLite store seeded from the demo fixture (the saddle's file a
// real CATPart). The script downloads and opens the saddle's file; the second
// query is answered after the store got a new version of that file; the
// check-out that follows is refused with the user message and sends nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

struct OutdatedCase {
  const char* pcName;
  bool bOpened;     // the user opens the downloaded file
  bool bChanged;    // another user checks a new version in before the second query
  bool bRefused;
};

class HostOutdated : public ::testing::TestWithParam<OutdatedCase> {};

TEST_P(HostOutdated, ALoadedOutdatedFileIsNotCheckedOut) {
  const OutdatedCase& Case = GetParam();
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Saddle.CATPart", kdn_host_test::NewDocumentBytes("Part", Store.Root() + "/empty.CATPart")));
  ASSERT_TRUE(Store.Seed(Fixture));
  if (Case.bChanged) {
    const kdn_host_test::ProgramRun Inject = Store.Admin({"inject", "Query#2", "newFileVersion = DEMO-T130"});
    ASSERT_EQ(Inject.iExitCode, 0) << Inject.output;
  }
  std::vector<std::string> Actions{"login demo demo-Passw0rd DemoDB", "query \"CAD Part\" item_number=SADDLE-130",
                                   "download item_number=SADDLE-130"};
  if (Case.bOpened) Actions.push_back("open item_number=SADDLE-130");
  Actions.insert(Actions.end(), {"query \"CAD Part\" item_number=SADDLE-130", "checkout item_number=SADDLE-130",
                                 "logout"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Actions);

  if (Case.bOpened)
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: SADDLE-130: "}),
              (std::vector<std::string>{"= ok: SADDLE-130: " + Store.Root() + "/xmap/Saddle.CATPart opened"}))
        << Run.output;
  const kdn_host_test::ProgramRun Dump = Store.Admin({"dump"});
  ASSERT_EQ(Dump.iExitCode, 0) << Dump.output;
  const kdn_host_test::ProgramRun Journal = Store.Admin({"journal"});
  ASSERT_EQ(Journal.iExitCode, 0) << Journal.output;
  if (Case.bRefused) {
    EXPECT_EQ(Run.iExitCode, 1) << Run.output;
    // The check-out is the action that failed, with the user message; the
    // peer's schema describes its classes by no attribute and ships no
    // catalogue for their display names: the object is named by its class's
    // display name and its key.
    const std::vector<std::string> Failed = LinesStartingWith(Run.output, {"> ", "= FAILED"});
    ASSERT_GE(Failed.size(), 2u) << Run.output;
    EXPECT_EQ(Failed[Failed.size() - 2], "> checkout item_number=SADDLE-130") << Run.output;
    EXPECT_EQ(Failed.back(), "= FAILED: The file of SADDLE-130 is outdated; it cannot be locked.")
        << Run.output;
    // Nothing was sent: the server never saw a check-out, the saddle is not
    // locked.
    EXPECT_EQ(Journal.output.find(" soap CheckOut#"), std::string::npos) << Journal.output;
    EXPECT_NE(Dump.output.find("\nitem DEMO-T130 CAD Part generation 1 current files 2\n"), std::string::npos)
        << Dump.output;
  } else {
    // Not loaded or not changed: the check-out goes to the server, which
    // locks the saddle for the user.
    EXPECT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_NE(Dump.output.find("\nitem DEMO-T130 CAD Part generation 1 current locked by demo files " +
                               std::string(Case.bChanged ? "2" : "1") + "\n"),
              std::string::npos)
        << Dump.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: SADDLE-130 checked out"}),
              (std::vector<std::string>{"= ok: SADDLE-130 checked out; editing allowed"}))
        << Run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(, HostOutdated,
                         ::testing::Values(OutdatedCase{"OpenAndChanged", true, true, true},
                                           OutdatedCase{"OpenAndUnchanged", true, false, false},
                                           OutdatedCase{"ChangedButNotOpen", false, true, false}),
                         [](const ::testing::TestParamInfo<OutdatedCase>& Info) { return Info.param.pcName; });

}  // namespace
