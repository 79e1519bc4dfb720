// The PDM workshop in the host: set up when the first PDM window becomes the
// current one, its headers listed with the others and following the
// session's state, and its access tree among the toolbars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

class HostPdmWorkshop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  std::vector<std::string> Login() const {
    return {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
            "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
            "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK"};
  }
  // The PDM workshop's lines of a header dump (its fixed headers and the
  // demo schema's expand and set-configuration headers).
  static std::vector<std::string> WorkshopHeaders(const std::vector<std::string>& iDump) {
    std::vector<std::string> Lines;
    for (const std::string& Line : iDump)
      if (Line.rfind("  KDNPdmWksCtx", 0) == 0 || Line.rfind("  SingleExpand", 0) == 0 ||
          Line.rfind("  MultiExpand", 0) == 0 || Line.rfind("  ---_CmdHdr", 0) == 0)
        Lines.push_back(Line);
    return Lines;
  }
  static size_t Count(const std::vector<std::string>& iLines, const std::string& iPart) {
    size_t n = 0;
    for (const std::string& Line : iLines) n += Line.find(iPart) != std::string::npos ? 1 : 0;
    return n;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// Before a login no PDM window opens, so no workshop is there; the first PDM
// window made current sets the workshop up once: its headers join the list
// (40 fixed, the schema's expand and set-configuration headers), its access
// tree is an empty menu bar; they go grey with the logout and come back
// with the next login.
TEST_F(HostPdmWorkshop, SetUpByTheFirstPdmWindowItsHeadersFollowTheSession) {
  // Before the login: no workshop, and no PDM window opens.
  const kdn_host_test::ProgramRun R0 = m_Store.RunHost({"dump headers", "dump toolbars", "open pdmwindow"});
  EXPECT_NE(R0.iExitCode, 0);
  EXPECT_TRUE(WorkshopHeaders(kdn_host_test::ActionOf(R0.output, "dump headers")).empty()) << R0.output;
  EXPECT_EQ(Count(kdn_host_test::ActionOf(R0.output, "dump toolbars"), "workshop"), 0u) << R0.output;
  EXPECT_EQ(kdn_host_test::ActionOf(R0.output, "open pdmwindow"),
            (std::vector<std::string>{"> open pdmwindow",
                                      "= FAILED: the new-window header is unavailable: the user cannot pick it"}));

  std::vector<std::string> Lines = Login();
  for (const char* pcLine : {"dump headers", "open pdmwindow", "dump toolbars", "dump headers", "open pdmwindow",
                             "dump toolbars", "answer Yes", "command KDNLogoutCmd", "dump headers"})
    Lines.push_back(pcLine);
  const std::vector<std::string> Again = Login();
  Lines.insert(Lines.end(), Again.begin(), Again.end());
  Lines.push_back("dump headers");
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Logged in, before a PDM window: still none.
  EXPECT_TRUE(WorkshopHeaders(kdn_host_test::ActionOf(R.output, "dump headers", 1)).empty());

  const std::vector<std::string> Toolbars1 = kdn_host_test::ActionOf(R.output, "dump toolbars", 1);
  ASSERT_GE(Toolbars1.size(), 3u) << R.output;
  EXPECT_EQ(std::vector<std::string>(Toolbars1.end() - 3, Toolbars1.end()),
            (std::vector<std::string>{"  workshop KDNPdmWks (document type KDNDocument):",
                                      "    menu bar KDNPdmWksMbr: empty",
                                      "= ok: 1 toolbars, 17 entries, 1 workshop"}));
  // A second PDM window sets nothing up again.
  EXPECT_EQ(kdn_host_test::ActionOf(R.output, "dump toolbars", 2), Toolbars1);

  const std::vector<std::string> LoggedIn = WorkshopHeaders(kdn_host_test::ActionOf(R.output, "dump headers", 2));
  EXPECT_EQ(Count(LoggedIn, "  KDNPdmWksCtx"), 40u) << R.output;
  // Claim and unclaim are offered: no check-in identifiers.
  EXPECT_EQ(Count(LoggedIn, "KDNPdmWksCtxCheckInCmdHdr"), 0u);
  for (const char* pcLine : {"  KDNPdmWksCtxUnclaimCmdHdr \"Check in\": available, command KDNCheckInCmd",
                             "  KDNPdmWksCtxClaimAllCmdHdr \"Check out all\": available, command KDNCheckOutCmd",
                             "  KDNPdmWksCtxOpenCatalogCmdHdr \"Open catalog\": available, command KDNOpenCmd",
                             "  SingleExpandArasCAD Structure-> \"Consists of\": available, command KDNExpandCmd",
                             "  SingleExpandArasCAD Structure<- \"Used in\": available, command KDNExpandCmd"})
    EXPECT_EQ(Count(LoggedIn, pcLine), 1u) << pcLine << "\n" << R.output;
  // The site names no configuration action: no header titled "---".
  EXPECT_EQ(Count(LoggedIn, "  ---_CmdHdr"), 0u) << R.output;
  EXPECT_EQ(Count(LoggedIn, ": unavailable"), 0u);

  const std::vector<std::string> LoggedOut = WorkshopHeaders(kdn_host_test::ActionOf(R.output, "dump headers", 3));
  EXPECT_EQ(LoggedOut.size(), LoggedIn.size());
  EXPECT_EQ(Count(LoggedOut, ": available"), 0u) << R.output;
  // Logged in again: the same headers, available again.
  EXPECT_EQ(WorkshopHeaders(kdn_host_test::ActionOf(R.output, "dump headers", 4)), LoggedIn);
}

}  // namespace
