// The login road through the login dialog against the peer on its SQLite
// store: the login command shows the dialog, the script types user, password
// (from a file) and database and presses OK. Plain and MD5 encodings, a
// password outside ASCII, a wrong password, a server of another version and
// one of another data model: a refused login leaves no session open on the
// server, and the password appears nowhere in the transcript or the store's
// journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

// Replaces the first occurrence of iFind; false when there is none.
bool ReplaceText(std::string& ioText, const std::string& iFind, const std::string& iReplace) {
  const size_t iPos = ioText.find(iFind);
  if (iPos == std::string::npos) return false;
  ioText.replace(iPos, iFind.size(), iReplace);
  return true;
}

// The client's data model: a BOM part structure the server does not report.
bool AskForBomPartStructure(const std::string& iSchemaFile) {
  std::string Schema = kdn_host_test::ReadBytes(iSchemaFile);
  if (!ReplaceText(Schema, "<KDNSchema ", "<KDNSchema UseBomPartStructure=\"TRUE\" ")) return false;
  kdn_test::WriteFile(iSchemaFile, Schema);
  return true;
}

struct LoginCase {
  const char* pcName;
  const char* pcEncryption;    // the fixture's password encoding
  const char* pcUserPassword;  // the user's password in the store
  const char* pcTyped;         // what the script types
  const char* pcSession;       // a session attribute added to the fixture ("" none)
  bool bDatamodel;             // the client asks for a BOM part structure
  bool bLoggedIn;
  const char* pcBox;           // a part of the box the refused login shows ("" none)
  const char* pcAutoname;      // typed into the form's autoname rule field ("" no such field)
};

// The login form with a field for the session's autoname rule.
bool AddAutonameField(const std::string& iSchemaFile) {
  std::string Schema = kdn_host_test::ReadBytes(iSchemaFile);
  const std::string Database =
      "<kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>";
  if (!ReplaceText(Schema, Database,
                   Database + "<kdnFormAttribute name=\"kdnAutonameRule\" widgetType=\"SingleLineEditor\" "
                              "mode=\"update\"/>"))
    return false;
  if (!ReplaceText(Schema, "</KDNSchema>",
                   "<kdnAttribute name=\"kdnAutonameRule\" displayName=\"Autoname rule\"/>\n  </KDNSchema>"))
    return false;
  kdn_test::WriteFile(iSchemaFile, Schema);
  return true;
}

TEST(HostLogin, LoginThroughTheDialogLeavesNoRefusedSessionAndNoPassword) {
  const LoginCase Cases[] = {
      {"plain", "none", "Kan4ry-plain-7", "Kan4ry-plain-7", "", false, true, "", ""},
      {"MD5", "MD5", "Kan4ry-md5-7", "Kan4ry-md5-7", "", false, true, "", ""},
      {"MD5 outside ASCII", "MD5", "p\xc3\xa4sswo\xcc\x88rt-K4n", "p\xc3\xa4sswo\xcc\x88rt-K4n", "", false, true, "",
       ""},
      {"plain outside ASCII", "none", "J\xc3\xbcrgen-K4n!", "J\xc3\xbcrgen-K4n!", "", false, true, "", ""},
      {"MD5 cut text", "MD5", "p\xc3\xa4sswo\xcc\x88rt-K4n", "p\xc3\xa4sswo\xcc\x88rt-XYZ", "", false, false, "Error 1052",
       ""},
      {"wrong password", "none", "Kan4ry-plain-7", "Kan4ry-plain-8", "", false, false, "Error 1052", ""},
      {"server version", "none", "Kan4ry-plain-7", "Kan4ry-plain-7",
       "<session name=\"KDNServerModuleVersion\" value=\"20.1.3\"/>", false, false, "Error 1153", ""},
      {"data model", "none", "Kan4ry-plain-7", "Kan4ry-plain-7", "", true, false, "Error 1294", ""},
      // The rule typed at login becomes the session's, over what the server
      // sent.
      {"autoname rule", "none", "Kan4ry-plain-7", "Kan4ry-plain-7",
       "<session name=\"kdnAutonameRule\" value=\"SERVER-####\"/>", false, true, "", "BIKE-###"},
  };
  for (const LoginCase& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(ReplaceText(Fixture, "<login passwordEncryption=\"\"",
                            std::string("<login passwordEncryption=\"") + Case.pcEncryption + "\""));
    ASSERT_TRUE(ReplaceText(Fixture, "<user name=\"demo\" password=\"demo-Passw0rd\"/>",
                            std::string("<user name=\"demo\" password=\"") + Case.pcUserPassword + "\"/>"));
    if (*Case.pcSession) ASSERT_TRUE(ReplaceText(Fixture, "  <database ", std::string(Case.pcSession) + "\n  <database "));
    ASSERT_TRUE(Store.Seed(Fixture));
    if (Case.bDatamodel) ASSERT_TRUE(AskForBomPartStructure(Store.Root() + "/KDNSchema.xml"));
    if (*Case.pcAutoname) ASSERT_TRUE(AddAutonameField(Store.Root() + "/KDNSchema.xml"));
    const std::string PasswordFile = Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(PasswordFile, Case.pcTyped);

    std::vector<std::string> Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
                                      "dialog KDNLoginDialog set KDNLoginPassword @" + PasswordFile,
                                      "dialog KDNLoginDialog set LoginDatabase DemoDB"};
    if (*Case.pcAutoname) Lines.push_back(std::string("dialog KDNLoginDialog set kdnAutonameRule ") + Case.pcAutoname);
    Lines.push_back(std::string(*Case.pcBox ? "fails " : "") + "dialog KDNLoginDialog press OK");
    Lines.push_back(Case.bLoggedIn ? "expect loggedin" : "expect loggedout");
    if (*Case.pcAutoname) Lines.push_back("dump session kdnAutonameRule");
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    if (*Case.pcAutoname)
      EXPECT_NE(Run.output.find(std::string("  kdnAutonameRule = \"") + Case.pcAutoname + "\""), std::string::npos)
          << Run.output;
    const std::vector<std::string> Events = LinesStartingWith(Run.output, {"  event: KDNSessionStateNotif::Login"});
    EXPECT_EQ(Events, (std::vector<std::string>{Case.bLoggedIn ? "  event: KDNSessionStateNotif::LoginOK"
                                                               : "  event: KDNSessionStateNotif::LoginFailed"}))
        << Run.output;
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    if (*Case.pcBox) {
      ASSERT_EQ(Boxes.size(), 1u) << Run.output;
      EXPECT_NE(Boxes[0].find(Case.pcBox), std::string::npos) << Boxes[0];
    } else {
      EXPECT_TRUE(Boxes.empty()) << Run.output;
    }
    // The dialog has ended, whatever the answer.
    EXPECT_NE(Run.output.find("dialog destroyed: KDNLoginDialog"), std::string::npos) << Run.output;

    // A refused login leaves no session open on the server.
    const std::string Dump = Store.Admin({"dump"}).output;
    size_t iOpen = 0;
    for (const std::string& Line : LinesStartingWith(Dump, {"session of "}))
      if (Line == "session of demo on \"DemoDB\": valid") iOpen++;
    EXPECT_EQ(iOpen, Case.bLoggedIn ? 1u : 0u) << Dump;

    // The password is neither in the transcript nor in the store's journal.
    const std::string Journal = Store.Admin({"journal"}).output;
    for (const char* pcSecret : {Case.pcTyped, Case.pcUserPassword}) {
      EXPECT_EQ(Run.output.find(pcSecret), std::string::npos) << Run.output;
      EXPECT_EQ(Journal.find(pcSecret), std::string::npos);
    }
  }
}

// The user fills the dialog and presses Return instead of OK: OK is the
// login dialog's default button, so the login goes through the same way.
TEST(HostLogin, ReturnInTheDialogLogsIn) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string PasswordFile = Store.Root() + "/password.txt";
  kdn_test::WritePrivateFile(PasswordFile, "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run = Store.RunHost(
      {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
       "dialog KDNLoginDialog set KDNLoginPassword @" + PasswordFile, "dialog KDNLoginDialog set LoginDatabase DemoDB",
       "dialog KDNLoginDialog press Return", "expect loggedin"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: Return pressed"}).size(), 1u) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  event: KDNSessionStateNotif::Login"}),
            (std::vector<std::string>{"  event: KDNSessionStateNotif::LoginOK"}))
      << Run.output;
  EXPECT_NE(Run.output.find("dialog destroyed: KDNLoginDialog"), std::string::npos) << Run.output;
  EXPECT_EQ(Run.output.find("demo-Passw0rd"), std::string::npos);
}

}  // namespace
