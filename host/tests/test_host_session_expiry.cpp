// The PDM session that the server ends while the user works, through the
// host against the peer on its SQLite store: an action that meets the expiry
// (a check-out, a query) tells the user why it stopped and asks whether to
// log in again. Yes opens the login dialog for the same user, and the work
// goes on after the password is typed again; No ends the session, and no PDM
// window or dialog of the program stays open on it. The logout itself warns
// more strongly when documents loaded from PDM are modified.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kExpiryQuestion =
    "  box question \"PDM session expired\": Your PDM session has expired. The action that met the expiry was not "
    "completed.\nDo you want to log in again with the current settings?\nNo ends the session: the PDM windows and "
    "dialogs are closed. -> ";
const char* const kExpiryMessage = "The PDM session has expired.";

class HostSessionExpiry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  std::vector<std::string> Locks() const {
    std::vector<std::string> Locked;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
      if (Line.rfind("item ", 0) == 0 && Line.find(" locked by ") != std::string::npos) Locked.push_back(Line);
    return Locked;
  }
  static size_t Count(const std::string& iText, const std::string& iPart) {
    size_t iCount = 0;
    for (size_t At = iText.find(iPart); At != std::string::npos; At = iText.find(iPart, At + 1)) iCount++;
    return iCount;
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The check-out from the query dialog's result line meets the expiry: the
// user is asked once, answers Yes, logs in again and checks the saddle out.
TEST_F(HostSessionExpiry, ACheckOutThatMeetsTheExpiryAsksAndGoesOnAfterTheLoginAgain) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", "<contextAction name=\"CheckOut\" usedIn=\"QueryDialog\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "CheckOut#1", "expireSessions = true"}).iExitCode, 0);
  const std::string CheckOut = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 CheckOut";
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Part", "SADDLE-130");
  // The first check-out does not complete: the action fails, and the script goes on.
  const std::string FailedCheckOut = "fails " + CheckOut;
  Lines.insert(Lines.end(), {"answer Yes", FailedCheckOut, "expect loggedin", "dump dialog KDNLoginDialog",
                             "relogin @" + m_PasswordFile, "expect loggedin", CheckOut, "close KDNQueryDialog",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string First;
  for (const std::string& Line : ActionOf(Run.output, FailedCheckOut)) First += Line + "\n";
  // Asked once, then told why the check-out stopped (no internal error).
  EXPECT_EQ(Count(Run.output, kExpiryQuestion), 1u) << Run.output;
  EXPECT_NE(First.find(std::string(kExpiryQuestion) + "Yes\n"), std::string::npos) << First;
  EXPECT_NE(First.find(kExpiryMessage), std::string::npos) << First;
  EXPECT_EQ(Run.output.find("Internal"), std::string::npos) << Run.output;
  // The login dialog asks only for the password: user and database are the
  // expired session's.
  EXPECT_NE(Run.output.find("editor \"KDNLoginUser\" read-only: \"demo\""), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("editor \"LoginDatabase\" read-only: \"DemoDB\""), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("= ok: logged in again to PDM as demo"), std::string::npos) << Run.output;
  // The second check-out took the lock.
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  // The password appears nowhere.
  EXPECT_EQ(Run.output.find("demo-Passw0rd"), std::string::npos);
}

// Without a login dialog open there is nothing to log in again in.
TEST_F(HostSessionExpiry, ReloginWithoutTheExpiryIsRefused) {
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
  Lines.push_back("relogin @" + m_PasswordFile);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_NE(Run.output.find("= FAILED: no login dialog is open: the session did not offer to log in again"),
            std::string::npos)
      << Run.output;
}

// A query that meets the expiry, answered No: the session ends, its PDM
// window and the query dialog close, and nobody is logged in.
TEST_F(HostSessionExpiry, AQueryThatMeetsTheExpiryAnsweredNoEndsTheSession) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query#2", "expireSessions = true"}).iExitCode, 0);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectInNewPdmWindow(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dump windows", "answer No", "fails dialog KDNQueryDialog press OK", "expect loggedout", "dump windows",
                "dump state", "expect unavailable KDNGenWksLogoutCmdHdr", "expect available KDNGenWksLoginCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Count(Run.output, kExpiryQuestion), 1u) << Run.output;
  EXPECT_NE(Run.output.find(std::string(kExpiryQuestion) + "No\n"), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find(kExpiryMessage), std::string::npos) << Run.output;
  // The PDM window was there before and is gone after; so is the dialog.
  bool bPdmWindowBefore = false;
  for (const std::string& Line : ActionOf(Run.output, "dump windows", 1))
    bPdmWindowBefore = bPdmWindowBefore || Line.find("logged in as demo") != std::string::npos;
  EXPECT_TRUE(bPdmWindowBefore) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows", 2), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}))
      << Run.output;
  EXPECT_NE(Run.output.find("dialog destroyed: KDNQueryDialog"), std::string::npos) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The logout warns more strongly only for a modified document loaded from
// PDM; after it no PDM window or dialog of the program stays open.
// Only documents loaded from PDM count: a modified document of CATIA's own
// (a new part) is no reason for the stronger warning.
TEST_F(HostSessionExpiry, TheLogoutWarnsOfModifiedDocumentsAndLeavesNoWindowOrDialog) {
  struct Row {
    const char* pcCase;
    std::vector<std::string> Work;
    bool bModified;
  } Rows[] = {{"unchanged", {}, false},
              {"a new part of CATIA's own modified", {"local new Part", "dirty Part2.CATPart"}, false},
              {"modified", {"dirty Saddle.CATPart"}, true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    const bool bModified = r.bModified;
    std::vector<std::string> Lines = kdn_host_test::DemoObjectInNewPdmWindow(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure"});
    Lines.insert(Lines.end(), r.Work.begin(), r.Work.end());
    Lines.insert(Lines.end(), {"answer Yes", "header KDNGenWksLogoutCmdHdr", "expect loggedout", "dump windows",
                               "dump state"});
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << Run.output;
    EXPECT_EQ(Boxes[0].find("Documents loaded from PDM have been modified") != std::string::npos, bModified)
        << Boxes[0];
    EXPECT_NE(Run.output.find("dialog destroyed: KDNQueryDialog"), std::string::npos) << Run.output;
    std::vector<std::string> Windows = ActionOf(Run.output, "dump windows");
    for (const std::string& Line : Windows) EXPECT_EQ(Line.find("logged in as demo"), std::string::npos) << Line;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

}  // namespace
