// The server's check of the values chosen in the update dialog's own row
// (the session's "CustomMethod_CheckPostProcUpdate"), through the host
// against the peer on its SQLite store, when the check cannot be made: the
// site's schema gives the dialog a row of server-defined widgets, the server
// answers their definition and, at the first Update, fails the check with a
// SOAP fault or an answer that cannot be read. The user reads in a box and
// in the output that the values could not be checked and, where the server
// said so, why; nothing is uploaded, and the next Update checks again and
// runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kNotChecked =
    "The PDM server could not check the values chosen for the update: the update was not started. Press Update to "
    "try again.";

class HostUpdateCheckFault : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"CustomMethod_PostProcUpdateInfo", "KdnUpdDlgInfo"},
                  {"CustomMethod_CheckPostProcUpdate", "KdnUpdDlgCheck"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema(
        "<form name=\"UpdDlgCustomFrame\" info=\"visible=true|title=true\">"
        "<frame name=\"Opts\" displayName=\"Options\" info=\"visible=true|title=true\">"
        "<cusAttr name=\"Mode\" displayName=\"Mode\" widgetType=\"ComboBox\"/>"
        "<cusAttr name=\"Notify\" displayName=\"Notify\" widgetType=\"Button\"/></frame></form>"));
    // The site's methods answer from the peer folder: the widgets'
    // definition and a check that passes.
    std::filesystem::create_directories(Peer() + "/responses");
    kdn_test::WriteFile(Peer() + "/responses/getMethodResult.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\"><o>"
                        "<a name=\"PostProcUpdateInfo\">Mode|||Fast|F||Exact|E|||||Notify=true</a>"
                        "<a name=\"CheckPostProcUpdateResult\">ok</a></o></function>"
                        "<resultSuccess>true</resultSuccess></response>\n");
  }
  std::string Peer() const { return m_Store.Root() + "/peer"; }
  // The check (the second method call) fails with iFault; the hub changed,
  // the update picked and Update pressed twice.
  kdn_host_test::ProgramRun UpdateTwice(const std::string& iFault) const {
    EXPECT_EQ(m_Store.Admin({"inject", "getMethodResult#2", iFault}).iExitCode, 0);
    std::vector<std::string> Lines{"set KDN_PDM_PEER_DIR " + Peer()};
    const std::vector<std::string> Loaded =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Loaded.begin(), Loaded.end());
    Lines.insert(Lines.end(), {"checkout item_number=HUB-122", "edit product Hub.CATPart . DescriptionRef Lighter",
                               "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
                               "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press UpdateButton",
                               "dump dialog KDNUpdateParamsDialog", "dump state"});
    return m_Store.RunHost(Lines);
  }
  // The failed check: the box and the output say it, nothing was sent after
  // the check, Update is sensitive; the second press checked again and ran
  // the update (the calls: the widgets' definition, the two checks).
  void ExpectNotChecked(const kdn_host_test::ProgramRun& iRun, const std::string& iShown,
                        const std::string& iOutput) const {
    ASSERT_EQ(iRun.iExitCode, 0) << iRun.output;
    std::string First;
    for (const std::string& Line : ActionOf(iRun.output, "dialog KDNUpdateParamsDialog press UpdateButton"))
      First += Line + "\n";
    EXPECT_NE(First.find("\n  box information \"\": " + iShown +
                         " -> OK (no answer queued: the safe default)\n"),
              std::string::npos)
        << First;
    EXPECT_EQ(LinesStartingWith(First, {"  box "}).size(), 1u) << First;
    const std::vector<std::string> Shown = ActionOf(iRun.output, "dump dialog KDNUpdateParamsDialog");
    EXPECT_TRUE(std::find(Shown.begin(), Shown.end(), "      editor \"UpdateText\" read-only: \"" + iOutput + "\"") !=
                Shown.end())
        << iRun.output;
    EXPECT_TRUE(std::find(Shown.begin(), Shown.end(), "        button \"UpdateButton\": \"Update\"") != Shown.end())
        << iRun.output;
    EXPECT_EQ(iRun.output.find("Internal error"), std::string::npos) << iRun.output;
    EXPECT_EQ(iRun.output.find(".cpp"), std::string::npos) << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dialog KDNUpdateParamsDialog press UpdateButton", 2).back(),
              "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
        << iRun.output;
    EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"),
              (std::vector<std::string>{"soap getMethodResult", "soap getMethodResult", "soap getMethodResult",
                                        "file upload", "soap UpdatePdmFileData"}))
        << m_Store.Admin({"journal"}).output;
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
  }
  kdn_host_test::DemoStore m_Store;
};

// The server answers the check with a SOAP fault: the user reads that the
// values could not be checked and the server's words.
TEST_F(HostUpdateCheckFault, ASoapFaultOfTheCheckIsSaidInPlainWords) {
  const kdn_host_test::ProgramRun Run =
      UpdateTwice("fault = The check service is not available; faultCode = soap:Server; faultDetail = at Check.run");
  const std::string Server = "The PDM server reported an error: The check service is not available";
  ExpectNotChecked(Run, std::string(kNotChecked) + "\n" + Server,
                   std::string(kNotChecked) + "\\n" + Server);
}

// The check's answer is no XML document: the same plain sentence, without
// the communication layer's own message (which the trace keeps).
TEST_F(HostUpdateCheckFault, AnUnreadableAnswerOfTheCheckIsSaidInPlainWords) {
  const kdn_host_test::ProgramRun Run = UpdateTwice("response = malformed");
  ExpectNotChecked(Run, kNotChecked, kNotChecked);
}

}  // namespace
