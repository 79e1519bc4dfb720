// The session commands made by class name in an interactive session against
// the peer on its SQLite store: the hidden login confirms the login data the
// session holds, the logout asks first and ends the session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

TEST(HostSessionCommands, HiddenLoginAndLogoutThroughTheirCommands) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  // The schema the store wrote, with the login dialog hidden.
  const std::string SchemaFile = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iEnd = Schema.find("  </KDNSchema>");
  ASSERT_NE(iEnd, std::string::npos);
  Schema.insert(iEnd, "    <settings>\n      <setting name=\"ShowLoginDialog\" value=\"false\"/>\n    </settings>\n");
  kdn_test::WriteFile(SchemaFile, Schema);
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");

  const kdn_host_test::ProgramRun Run = Store.RunHost(
      {"command KDNLoginCmd 1", "expect loggedout", "login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
       "command KDNLoginCmd 1", "expect loggedin", "answer No", "command KDNLogoutCmd", "expect loggedin",
       "answer Yes", "command KDNLogoutCmd", "expect loggedout", "command KDNLoginCmd 1", "expect loggedout",
       "dump events"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // Without login data the hidden login fails and says so; with the data of
  // the session it logs in again. The logout answered No changes nothing.
  EXPECT_EQ(LinesStartingWith(Run.output, {"> command", "  event: ", "  box "}),
            (std::vector<std::string>{
                "> command KDNLoginCmd 1", "  event: KDNSessionStateNotif::LoginFailed",
                "> command KDNLoginCmd 1", "  event: KDNSessionStateNotif::LoginOK",
                "> command KDNLogoutCmd", "  box question \"Logout\": Do you want to log out from PDM? -> No",
                "> command KDNLogoutCmd", "  box question \"Logout\": Do you want to log out from PDM? -> Yes",
                "  event: KDNSessionStateNotif::LoginExpired",
                "> command KDNLoginCmd 1", "  event: KDNSessionStateNotif::LoginFailed"}))
      << Run.output;
}

}  // namespace
