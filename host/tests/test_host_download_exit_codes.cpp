// The file-transfer program's word after a load's download, through the host
// against the peer on its SQLite store: a program that ends with exit code 4
// ("some files could not be downloaded") although every file arrived. The
// user reads that the program reported a problem and that every file is
// there, not a pointer to an information list that names nothing; the load
// goes on as with a clean download.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostDownloadExitCodes, ExitCodeFourWithEveryFileThereSaysSo) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_EQ(Store.Admin({"inject", "download", "exit = 4"}).iExitCode, 0);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  const std::string Load = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
  Lines.insert(Lines.end(), {Load, "dump infolist", "close KDNQueryDialog", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Action = ActionOf(Run.output, Load);
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{"  box question \"File transfer\": The file transfer program reported a download "
                                     "problem, but every file arrived. -> OK (no answer queued: the safe default)"})
      << Run.output;
  ASSERT_FALSE(Action.empty());
  EXPECT_NE(Action.back().find("16 products loaded (Bike.CATProduct), 10 files downloaded"), std::string::npos)
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
