// The host's actions for the loads against the peer on its SQLite store: a
// part downloaded and opened as a load does is in the load registry and its
// file in the exchange folder; a file that is not there fails the check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

TEST(HostLoad, TheRegistryAndTheExchangeFolderFilesCanBeChecked) {
  kdn_test::EnvGuard Env;
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Saddle.CATPart", kdn_host_test::NewDocumentBytes("Part", Store.Root() + "/Saddle.CATPart")));
  ASSERT_TRUE(Store.Seed(Fixture));
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run =
      Store.RunHost({"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "dump registry",
                     "query \"CAD Part\" item_number=SADDLE-130", "download item_number=SADDLE-130",
                     "expect file Saddle.CATPart", "local open item_number=SADDLE-130", "dump registry"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Registry = LinesStartingWith(Run.output, {"  registry "});
  EXPECT_FALSE(Registry.empty()) << Run.output;
  EXPECT_NE(Run.output.find("0 registry entries"), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("/xmap/Saddle.CATPart exists ("), std::string::npos) << Run.output;

  const kdn_host_test::ProgramRun Missing = Store.RunHost({"expect file Missing.CATPart"});
  EXPECT_NE(Missing.iExitCode, 0);
  EXPECT_NE(Missing.output.find("no file"), std::string::npos) << Missing.output;
  EXPECT_NE(Missing.output.find("Missing.CATPart"), std::string::npos) << Missing.output;
}

}  // namespace
