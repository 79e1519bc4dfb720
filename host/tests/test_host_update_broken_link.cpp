// Update PDM of a structure with a broken link, through the host against the
// peer on its SQLite store: the bike loaded and the session saved, then its
// product file names the saddle by a file the exchange folder does not hold,
// so the restored bike's saddle instance has no document. The user checks
// the bike out and picks "Update PDM": the update dialog opens and names the
// broken link. With the schema's allowBrokenLinkAtNewProduct "false" the
// Update button stays insensitive and nothing reaches the server; with "true"
// the link is a warning and the update goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::Has;
using kdn_host_test::UpdateText;

const char* const kBrokenLinkText = "The child node \\\"BIKE-100/Saddle.1\\\" is a broken link.\\n";

class HostUpdateBrokenLink : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  // The schema's setting, the saved session restored after the login, the
  // bike checked out and the update picked (its question about the saved
  // session answered Yes; where broken links are not allowed the pick fails:
  // the dialog's verdict is a failure); then the lines.
  kdn_host_test::ProgramRun UpdateRestored(const char* pcAllow, const std::vector<std::string>& iThen) const {
    EXPECT_TRUE(m_Store.AddToSchema(std::string("<allowBrokenLinkAtNewProduct value=\"") + pcAllow + "\"/>"));
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"command KDNLocalRestoreCmd", "dump product Bike.CATProduct",
                               "checkout item_number=BIKE-100", "answer Yes", PickLine(pcAllow),
                               "dump dialog KDNUpdateParamsDialog"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  static std::string PickLine(const char* pcAllow) {
    return std::string(pcAllow) == "true" ? "header KDNGenWksUpdatePdmCmdHdr" : "fails header KDNGenWksUpdatePdmCmdHdr";
  }
  // The picked update opened its dialog: no internal error, the saddle a
  // broken link in the restored bike; the pick failed with the broken link
  // where it is not allowed.
  static void ExpectTheDialogOpened(const kdn_host_test::ProgramRun& iRun, const char* pcAllow) {
    EXPECT_TRUE(Has(ActionOf(iRun.output, "dump product Bike.CATProduct"),
                    "    Saddle.1 -> ? (broken link) @(1 0 0 0 1 0 0 0 1 0 0 600) rel=DEMO-R130"))
        << iRun.output;
    const std::vector<std::string> Picked = ActionOf(iRun.output, PickLine(pcAllow));
    EXPECT_EQ(Picked.back(), std::string(pcAllow) == "true"
                                 ? "= ok: \"Update PDM\" picked"
                                 : "= failed as expected: \"Update PDM\" picked; the information list reads \"The "
                                   "action failed.\": The child node \"BIKE-100/Saddle.1\" is a broken link.")
        << iRun.output;
    EXPECT_EQ(iRun.output.find("Internal error"), std::string::npos) << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
  }
  kdn_host_test::DemoStore m_Store;
};

// Broken links are not allowed: the dialog lists the bike, names the broken
// link among its errors and keeps Update insensitive; the user cannot press
// it and nothing is sent.
TEST_F(HostUpdateBrokenLink, ABrokenLinkKeepsUpdateInsensitiveWhereTheSchemaRefusesIt) {
  ASSERT_NO_FATAL_FAILURE(kdn_host_test::DemoSavedWithoutTheSaddlesFile(m_Store));
  const std::map<std::string, std::string> Before = m_Store.LatestVersions();
  const kdn_host_test::ProgramRun Run = UpdateRestored(
      "false", {"fails dialog KDNUpdateParamsDialog press UpdateButton", "dump infolist", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  ExpectTheDialogOpened(Run, "false");
  const std::vector<std::string> Shown = ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog");
  EXPECT_TRUE(Has(Shown, "        button \"UpdateButton\" insensitive: \"Update\"")) << Run.output;
  EXPECT_EQ(UpdateText(Run.output, 1), std::string("      editor \"UpdateText\" read-only: \"Errors:\\n") + kBrokenLinkText + "\"")
      << Run.output;
  EXPECT_TRUE(Has(Shown, "          label \"StatusMessage\": \"The action failed.\"")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Errors:",
                                      "  | The child node \"BIKE-100/Saddle.1\" is a broken link.", "  | ",
                                      "= ok: the information list is shown, 3 lines"}))
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), std::vector<std::string>{}) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(m_Store.LatestVersions(), Before);
}

// Broken links are allowed: the link is a warning, Update is sensitive and
// the update sends the bike's changed product; the saddle stays as PDM has
// it.
TEST_F(HostUpdateBrokenLink, ABrokenLinkIsAWarningWhereTheSchemaAllowsIt) {
  ASSERT_NO_FATAL_FAILURE(kdn_host_test::DemoSavedWithoutTheSaddlesFile(m_Store));
  const std::map<std::string, std::string> Before = m_Store.LatestVersions();
  const kdn_host_test::ProgramRun Run =
      UpdateRestored("true", {"dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
                              "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  ExpectTheDialogOpened(Run, "true");
  const std::vector<std::string> Shown = ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog");
  EXPECT_TRUE(Has(Shown, "        button \"UpdateButton\": \"Update\"")) << Run.output;
  EXPECT_EQ(UpdateText(Run.output, 1), std::string("      editor \"UpdateText\" read-only: \"Warnings:\\n") + kBrokenLinkText + "\"")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton").back(),
            "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
      << Run.output;
  EXPECT_NE(UpdateText(Run.output, 2).find("File Bike.CATProduct uploaded."), std::string::npos) << Run.output;
  EXPECT_TRUE(Has(ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 2),
                  "          label \"StatusMessage\": \"The action succeeded with warnings.\""))
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  std::map<std::string, std::string> After = m_Store.LatestVersions();
  EXPECT_NE(After.at("DEMO-P100 Bike.CATProduct"), Before.at("DEMO-P100 Bike.CATProduct"));
  std::map<std::string, std::string> Others = Before;
  for (std::map<std::string, std::string>* pVersions : {&After, &Others}) pVersions->erase("DEMO-P100 Bike.CATProduct");
  EXPECT_EQ(After, Others);
}

}  // namespace
