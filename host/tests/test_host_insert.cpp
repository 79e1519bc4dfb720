// The insert command through the host against the peer on its SQLite
// store: the bike loaded, a product picked in the product tree and "Insert
// from PDM" chosen; the query dialog for inserting opens on it (its search
// is the query dialog's), and a second selected product makes the command
// say that one product must be selected, with no dialog. A part, which holds
// no children, and an assembly whose document is not checked out to the
// user are refused in words before anything changes, when the command
// starts and again when the dialog inserts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

class HostInsert : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostInsert, OneSelectedProductOpensTheInsertQuery) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr",
       "select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr",
       "dump dialog KDNQueryForInsertDialog", "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122",
       "dialog KDNQueryForInsertDialog press OK", "dump dialog KDNQueryForInsertDialog",
       "close KDNQueryForInsertDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCtxInsertCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksCtxInsertCmdHdr", "  command started: KDNInsertCmd",
                                      "  command ended: KDNInsertCmd", "  dialog built: KDNQueryForInsertDialog",
                                      "  dialog shown: KDNQueryForInsertDialog", "= ok: \"Insert from PDM\" picked"}))
      << R.output;
  // The dialog searches as the query dialog does.
  const std::vector<std::string> Found = ActionOf(R.output, "dump dialog KDNQueryForInsertDialog", 2);
  bool bHub = false;
  for (const std::string& Line : Found) bHub = bHub || Line.find("HUB-122") != std::string::npos;
  EXPECT_TRUE(bHub) << R.output;
  EXPECT_EQ(ActionOf(R.output, "close KDNQueryForInsertDialog"),
            (std::vector<std::string>{"> close KDNQueryForInsertDialog",
                                      "  dialog destroyed: KDNQueryForInsertDialog",
                                      "= ok: \"Insert or replace from PDM\" closed"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

TEST_F(HostInsert, TwoSelectedProductsOpenNothing) {
  const kdn_host_test::ProgramRun R =
      RunLoaded({"select product Bike.CATProduct WheelAssy.1", "select more product Bike.CATProduct WheelAssy.2",
                 "answer OK", "fails header KDNGenWksCtxInsertCmdHdr", "answer OK",
                 "fails header KDNGenWksCtxReplaceCmdHdr", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(
      ActionOf(R.output, "fails header KDNGenWksCtxInsertCmdHdr"),
      (std::vector<std::string>{"> fails header KDNGenWksCtxInsertCmdHdr", "  command started: KDNInsertCmd",
                                "  command ended: KDNInsertCmd",
                                "  box information \"Information 1037\": This action works on one node only. -> OK",
                                "= failed as expected: \"Insert from PDM\" picked; the command ended "
                                "without completing its work"}))
      << R.output;
  // The replace command likewise opens no dialog.
  const std::vector<std::string> Replace = ActionOf(R.output, "fails header KDNGenWksCtxReplaceCmdHdr");
  EXPECT_EQ(std::count(Replace.begin(), Replace.end(),
                       "  box information \"Information 1037\": This action works on one node only. -> OK"),
            1)
      << R.output;
  for (const std::string& Line : Replace) EXPECT_EQ(Line.find("dialog built"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The products that cannot take the insert: the rim (a part) and the wheel
// assembly while it is not checked out. Each is refused with a message that
// names the product, no dialog opens, nothing is loaded and PDM holds what
// it held.
TEST_F(HostInsert, APartOrADocumentNotCheckedOutTakesNothing) {
  const std::string Pick = "fails header KDNGenWksCtxInsertCmdHdr";
  const kdn_host_test::ProgramRun R =
      RunLoaded({"select product Bike.CATProduct WheelAssy.1/Rim.1", Pick, "select product Bike.CATProduct WheelAssy.1",
                 Pick, "dump product Bike.CATProduct", "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Failed = "= failed as expected: \"Insert from PDM\" picked; the command ended without completing "
                             "its work";
  EXPECT_EQ(ActionOf(R.output, Pick, 1),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNInsertCmd", "  command ended: KDNInsertCmd",
                                      "  box error \"Error 1693\": Nothing can be inserted into Rim.1: it is a part, "
                                      "and a part holds no other parts or products. Select the assembly that is to "
                                      "hold the new component. -> OK (no answer queued: the safe default)",
                                      Failed}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick, 2),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNInsertCmd", "  command ended: KDNInsertCmd",
                                      "  box error \"Error 1694\": Nothing can be inserted into WheelAssy.1: its "
                                      "document WheelAssy.CATProduct is not checked out to you. Check it out first, "
                                      "then insert. -> OK (no answer queued: the safe default)",
                                      Failed}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product Bike.CATProduct").back(), "= ok: 16 products in the tree of Bike.CATProduct")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The dialog opened on the checked-out wheel assembly, then the user picks
// the rim in the tree and double-clicks a result: the insert reads the
// selection again and refuses the part before any load starts.
TEST_F(HostInsert, TheDialogRefusesAPartPickedAfterItOpened) {
  const std::string Activate = "fails dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0";
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr",
       "select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr",
       "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122",
       "dialog KDNQueryForInsertDialog press OK", "select product Bike.CATProduct WheelAssy.1/Rim.1", Activate,
       "dump product Bike.CATProduct", "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Refused = ActionOf(R.output, Activate);
  bool bBox = false, bLoad = false;
  for (const std::string& Line : Refused) {
    bBox = bBox || Line.find("Nothing can be inserted into Rim.1: it is a part") != std::string::npos;
    bLoad = bLoad || Line.find("command started: KDNLoad") != std::string::npos ||
            Line.find("command started: KDNOpenCmd") != std::string::npos;
  }
  EXPECT_TRUE(bBox) << R.output;
  EXPECT_FALSE(bLoad) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product Bike.CATProduct").back(), "= ok: 16 products in the tree of Bike.CATProduct")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The window of the insert and of the replace dialog follows the schema's
// custom query buttons: without them it has OK and Cancel only; with them
// (the OK button shown or not) it is the window of the custom buttons,
// with Apply and Close as well.
TEST_F(HostInsert, TheDialogsWindowFollowsTheSchemasCustomQueryButtons) {
  for (const bool bCustom : {false, true}) {
    SCOPED_TRACE(bCustom ? "custom query buttons" : "no custom query buttons");
    if (bCustom)
      ASSERT_TRUE(m_Store.AddToSchema("<displayCustomQueryButtons value=\"true\" showOkButton=\"false\"/>"));
    const std::string Apply = std::string(bCustom ? "" : "fails ") + "dialog KDNQueryForInsertDialog press Apply";
    // The wheel assembly stays checked out to the user in the store.
    std::vector<std::string> Lines;
    if (!bCustom) Lines = {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr"};
    Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr", Apply,
                               "close KDNQueryForInsertDialog", "select product Bike.CATProduct WheelAssy.1/Hub.1",
                               "header KDNGenWksCtxReplaceCmdHdr", Apply, "close KDNQueryForInsertDialog",
                               "dump state"});
    const kdn_host_test::ProgramRun R = RunLoaded(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    for (int iNth : {1, 2}) {
      const std::vector<std::string> Pressed = ActionOf(R.output, Apply, iNth);
      ASSERT_FALSE(Pressed.empty()) << R.output;
      EXPECT_EQ(Pressed.back(), bCustom ? "= ok: Apply pressed in \"Insert or replace from PDM\""
                                        : "= failed as expected: Apply of \"Insert or replace from PDM\" cannot be "
                                          "pressed: KDNQueryForInsertDialog has no button Apply")
          << R.output;
    }
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace
