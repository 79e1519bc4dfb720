// What the duplicate-structure dialog refuses before it shows, through the
// host against the peer on its SQLite store: the bike opened by the user from
// its downloaded file rather than loaded from PDM, its root selected and the
// general toolbar's "Duplicate structure" picked. With only the bike's own
// file downloaded its instances' documents cannot be found: the first one is
// highlighted and named in an error; with every file downloaded the products
// of the bike were never loaded from PDM, and an information lists them.
// Either way the dialog ends without showing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace dupstruct_refusals_host_test {

using kdn_host_test::ActionOf;

const char* const kPick = "header KDNGenWksCtxDuplicateStructureCmdHdr";

class HostDuplicateStructureRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo site's structure dialog, offered on its products.
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  }
  // Logged in, the bike found, iBefore, the bike's files downloaded and its
  // own opened, the duplicate picked (iPick) on its root, then the dumps.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iBefore, const std::string& iPick) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.push_back("query \"CAD Product\" item_number=BIKE-100");
    Lines.insert(Lines.end(), iBefore.begin(), iBefore.end());
    Lines.insert(Lines.end(), {"download DEMO-P100", "local open DEMO-P100", "select product Bike.CATProduct .", iPick,
                               "dump highlight", "dump state"});
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// The frame assembly's document was never downloaded: its instance is named
// in the error, below the bike's number, and highlighted; the dialog ends
// without showing.
TEST_F(HostDuplicateStructureRefusals, AnInstanceWhoseDocumentCannotBeFoundIsNamedAndHighlighted) {
  const std::string Pick = std::string("fails ") + kPick;
  const kdn_host_test::ProgramRun R = Run({}, Pick);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{
                "> " + Pick, "  command started: KDNDuplicateCmd", "  command ended: KDNDuplicateCmd",
                "  dialog built: KDNDuplicateStructureDialog", "  dialog destroyed: KDNDuplicateStructureDialog",
                "  box error \"Error 1236\": The reference of BIKE-100/FrameAssy.1 could not be found. -> OK (no "
                "answer queued: the safe default)",
                "= failed as expected: \"Duplicate structure\" picked; an error was shown: \"Error 1236\": The "
                "reference of BIKE-100/FrameAssy.1 could not be found."}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  \"Bike.CATProduct\" (current):", "    product FrameAssy.1",
                                      "= ok: 1 object highlighted"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Every file downloaded, the bike's own registered for it: the products
// below it were never loaded from PDM and the information names them; the
// dialog ends without showing, nothing is highlighted.
TEST_F(HostDuplicateStructureRefusals, ProductsNotLoadedFromPdmAreListed) {
  const kdn_host_test::ProgramRun R = Run({"expand DEMO-P100 \"CAD Structure\" 9"}, kPick);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Pick = ActionOf(R.output, kPick);
  ASSERT_GE(Pick.size(), 6u) << R.output;
  EXPECT_EQ(std::vector<std::string>(Pick.begin(), Pick.begin() + 5),
            (std::vector<std::string>{"> " + std::string(kPick), "  command started: KDNDuplicateCmd",
                                      "  command ended: KDNDuplicateCmd", "  dialog built: KDNDuplicateStructureDialog",
                                      "  dialog destroyed: KDNDuplicateStructureDialog"}))
      << R.output;
  const std::string Box = R.output.substr(R.output.find("  box information \"Information 1209\""));
  EXPECT_EQ(Box.rfind("  box information \"Information 1209\": The action is not possible, because these documents "
                      "were not loaded from PDM:\nBIKE-100, \nFRAME-110, \nTUBE-111, ",
                      0),
            0u)
      << R.output;
  EXPECT_NE(Box.find("\nSADDLE-130\n -> OK"), std::string::npos) << R.output;
  EXPECT_EQ(Pick.back(), "= ok: \"Duplicate structure\" picked") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight").back(), "= ok: nothing is highlighted") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace dupstruct_refusals_host_test
