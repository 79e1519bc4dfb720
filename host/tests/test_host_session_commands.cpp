// The session commands made by class name in an interactive session against
// the peer on its SQLite store: the login command's dialog logs in with what
// the script typed, the logout asks first and ends the session, and the
// dialog's Cancel ends what is left of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

TEST(HostSessionCommands, LoginAndLogoutThroughTheirCommands) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Wrong = Store.Root() + "/wrong.txt", Right = Store.Root() + "/right.txt";
  kdn_test::WriteFile(Wrong, "demo-Passw0rX");
  kdn_test::WriteFile(Right, "demo-Passw0rd");
  auto Login = [](const std::string& iPasswordFile) {
    return std::vector<std::string>{"command KDNLoginCmd 1", "dialog KDNLoginDialog set KDNLoginUser demo",
                                    "dialog KDNLoginDialog set KDNLoginPassword @" + iPasswordFile,
                                    "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK"};
  };
  std::vector<std::string> Script = Login(Wrong);
  for (const std::vector<std::string>& Part :
       {std::vector<std::string>{"expect loggedout"}, Login(Right),
        std::vector<std::string>{"expect loggedin", "answer No", "command KDNLogoutCmd", "expect loggedin",
                                 "answer Yes", "command KDNLogoutCmd", "expect loggedout", "command KDNLoginCmd 1",
                                 "dialog KDNLoginDialog press Cancel", "expect loggedout", "dump events"}})
    Script.insert(Script.end(), Part.begin(), Part.end());

  const kdn_host_test::ProgramRun Run = Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The wrong password fails and says so; the right one logs in. The logout
  // answered No changes nothing; Cancel of a new login clears the session.
  EXPECT_EQ(LinesStartingWith(Run.output, {"> command", "  event: ", "  box "}),
            (std::vector<std::string>{
                "> command KDNLoginCmd 1",
                "  box error \"Error 1052\": Login failed:  -> OK (no answer queued: the safe default)",
                "  event: KDNSessionStateNotif::LoginFailed",
                "> command KDNLoginCmd 1", "  event: KDNSessionStateNotif::LoginOK",
                "> command KDNLogoutCmd", "  box question \"Logout\": Do you want to log out from PDM? -> No",
                "> command KDNLogoutCmd", "  box question \"Logout\": Do you want to log out from PDM? -> Yes",
                "  event: KDNSessionStateNotif::LoginExpired",
                "> command KDNLoginCmd 1", "  event: KDNSessionStateNotif::LoginExpired"}))
      << Run.output;
}

}  // namespace
