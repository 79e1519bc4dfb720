// The information list opens at the end of its text, through the host
// against the peer on its SQLite store: the check of CATIA links on a tube
// linked to more missing files than the list's text field shows at once
// fills a list longer than its window; the user sees its last lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

TEST(HostInfoListScroll, ALongListOpensAtItsLastLines) {
  std::vector<std::string> Missing;
  for (int i = 1; i <= 14; i++) Missing.push_back("Missing" + std::to_string(i) + ".CATPart");
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithLinkedTube(Missing));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const kdn_host_test::ProgramRun R =
      Store.RunHost({"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Part\" item_number=TUBE-111",
                     "download item_number=TUBE-111", "local open item_number=TUBE-111",
                     "header KDNModWksCheckCadLinksCmdHdr", "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump infolist");
  ASSERT_GT(List.size(), 14u) << R.output;
  EXPECT_NE(List[List.size() - 4].find("Missing14.CATPart"), std::string::npos) << R.output;
  // Shown at its end: no line the user would have to scroll down to.
  EXPECT_EQ(List.back(), "= ok: the information list is shown, " + std::to_string(List.size() - 2) + " lines")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
