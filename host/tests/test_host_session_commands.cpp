// The session commands made by class name in an interactive session against
// the peer on its SQLite store: the login command's dialog logs in with what
// the script typed, the logout asks first and ends the session, and the
// dialog's Cancel ends what is left of it. With the dialog hidden, the login
// command logs in again with the login data the session keeps.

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
  kdn_test::WritePrivateFile(Wrong, "demo-Passw0rX");
  kdn_test::WritePrivateFile(Right, "demo-Passw0rd");
  // The refused login's OK fails as the user reads it.
  auto Login = [](const std::string& iPasswordFile, bool bRefused) {
    return std::vector<std::string>{"command KDNLoginCmd 1", "dialog KDNLoginDialog set KDNLoginUser demo",
                                    "dialog KDNLoginDialog set KDNLoginPassword @" + iPasswordFile,
                                    "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                    std::string(bRefused ? "fails " : "") + "dialog KDNLoginDialog press OK"};
  };
  std::vector<std::string> Script = Login(Wrong, true);
  for (const std::vector<std::string>& Part :
       {std::vector<std::string>{"expect loggedout", "dump infolist"}, Login(Right, false),
        std::vector<std::string>{"expect loggedin", "answer No", "command KDNLogoutCmd", "expect loggedin",
                                 "answer Yes", "command KDNLogoutCmd", "expect loggedout", "command KDNLoginCmd 1",
                                 "dialog KDNLoginDialog press Cancel", "expect loggedout", "dump events"}})
    Script.insert(Script.end(), Part.begin(), Part.end());

  const kdn_host_test::ProgramRun Run = Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The wrong password fails (the server says why in the information list);
  // the right one logs in. The logout answered No changes nothing; Cancel of
  // a new login clears the session.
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
  // The failed login's server message, in the information list the session
  // object holds.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  | ", "= ok: the information list"}),
            (std::vector<std::string>{"  | Messages from the PDM server:", "  | ",
                                      "  | Error from the PDM server: The user name or password is wrong.", "  | ",
                                      "= ok: the information list is shown, 4 lines"}))
      << Run.output;
}

TEST(HostSessionCommands, HiddenLoginWithTheSessionsLoginData) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  // The schema the store wrote, with the login dialog hidden.
  ASSERT_TRUE(Store.AddToSchema("<settings><setting name=\"ShowLoginDialog\" value=\"false\"/></settings>"));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");

  const kdn_host_test::ProgramRun Run = Store.RunHost(
      {"command KDNLoginCmd 1", "expect loggedout", "login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
       "command KDNLoginCmd 1", "expect loggedin", "answer Yes", "command KDNLogoutCmd", "expect loggedout",
       "dump events"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // Without login data the form's own values are all it has: its required
  // user is empty, so the hidden login fails and its dialog ends. With the
  // data of the session it logs in again; after the logout the data is gone.
  EXPECT_EQ(LinesStartingWith(Run.output, {"> command", "  event: ", "  box ", "  dialog destroyed"}),
            (std::vector<std::string>{
                "> command KDNLoginCmd 1", "  dialog destroyed: KDNLoginDialog",
                "  box warning \"Warning 1008\": The required attribute \"User\" is not set. -> OK (no "
                "answer queued: the safe default)",
                "  event: KDNSessionStateNotif::LoginFailed", "> command KDNLoginCmd 1",
                "  dialog destroyed: KDNLoginDialog", "  event: KDNSessionStateNotif::LoginOK",
                "> command KDNLogoutCmd", "  box question \"Logout\": Do you want to log out from PDM? -> Yes",
                "  event: KDNSessionStateNotif::LoginExpired"}))
      << Run.output;
  EXPECT_EQ(Run.output.find("demo-Passw0rd"), std::string::npos);
}

// The logout warns about unsaved work only for documents loaded from PDM: a
// freshly loaded structure asks plainly; once a part below its root is
// modified the question says the changes cannot be saved in PDM any more.
TEST(HostSessionCommands, LogoutWarnsAboutModifiedDocumentsLoadedFromPdm) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Script =
      kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Script.insert(Script.end(), {"answer No", "command KDNLogoutCmd", "dirty Saddle.CATPart", "answer No",
                               "command KDNLogoutCmd", "expect loggedin"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box question \"Logout\""});
  ASSERT_EQ(Boxes.size(), 2u) << Run.output;
  EXPECT_EQ(Boxes[0], "  box question \"Logout\": Do you want to log out from PDM? -> No");
  EXPECT_NE(Boxes[1].find("Documents loaded from PDM have been modified"), std::string::npos) << Boxes[1];
}

}  // namespace
