// Inserting from the query dialog through the host against the peer on its
// SQLite store: the bike loaded, a product picked in the product tree,
// "Insert from PDM" chosen, a part searched and its result line double
// clicked. The part's file comes into the exchange folder and a new
// instance of it stands below the picked product; the dialog stays open for
// further inserts, unless the site has it closed after an insert.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_insert_from_query {

using kdn_host_test::ActionOf;

class HostInsertFromQuery : public ::testing::Test {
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
  // The wheel assembly picked (its document checked out to the user first,
  // so that it takes the new component), "Insert from PDM" chosen, the hub
  // searched and its result line double clicked.
  static std::vector<std::string> HubInsertedBelowTheWheel() {
    return {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr",
            "select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr",
            "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
            "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122",
            "dialog KDNQueryForInsertDialog press OK",
            "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"};
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostInsertFromQuery, DoubleClickedPartStandsBelowTheSelectedProduct) {
  std::vector<std::string> Lines = HubInsertedBelowTheWheel();
  Lines.insert(Lines.end(),
               {"dump infolist", "dump product", "dump xmap", "close KDNQueryForInsertDialog", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = RunLoaded(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The load runs as a command of its own once the double click is handled.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"),
            (std::vector<std::string>{
          "> dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
          "  notification select of AttributeList", "  notification activate of AttributeList",
          "  command started: KDNLoadAllStructureCmd",
          "  command ended: KDNLoadAllStructureCmd",
          "  dialog built: KDNInfoListDialog",
          "  dialog shown: KDNInfoListDialog",
          "= ok: row 0 (HUB-122) of the list activated in \"Insert or replace from PDM\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{
          "> dump infolist",
          "  | Warnings:",
          "  | CATIA changed the invalid file name \"HUB-122.CATPart\" to \"Hub.CATPart\".",
          "  | ",
          "= ok: the information list is shown, 3 lines"}))
      << R.output;
  // A new instance of the hub below each occurrence of the picked wheel
  // assembly, linked to the hub's file; no relation yet.
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
          "> dump product",
          "  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100",
          "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
          "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
          "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 file=DEMO-T111",
          "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
          "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only rel=DEMO-R114 file=DEMO-P115",
          "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 file=DEMO-T116",
          "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 file=DEMO-T116",
          "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 file=DEMO-T112",
          "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) dirty rel=DEMO-R120 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
          "      HUB-122.1 -> HUB-122 (Hub.CATPart) read-only file=DEMO-T122",
          "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) dirty rel=DEMO-R121 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
          "      HUB-122.1 -> HUB-122 (Hub.CATPart) read-only file=DEMO-T122",
          "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130",
          "= ok: 18 products in the tree of Bike.CATProduct"}))
      << R.output;
  // The hub's file was already there: nothing new in the exchange folder.
  EXPECT_EQ(m_Store.Normalised(ActionOf(R.output, "dump xmap")),
            (std::vector<std::string>{
          "> dump xmap",
          "  Bike.CATProduct 351 0600 c976c18eeb8bbc34",
          "  Blade.CATPart 85 0600 e5362bb72e242051",
          "  ForkAssy.CATProduct 280 0600 6117145abc85e1f1",
          "  FrameAssy.CATProduct 327 0600 851942a5acc01dd5",
          "  Hub.CATPart 76 0600 e282fe160d3d9fe4",
          "  KDNDownloadedFiles.xml 1129 0600",
          "  KDNUsedAttrVals.xml 225 0600 a519f8dbbd46fe1b",
          "  Lug.CATPart 86 0600 2f6115d22db9eb27",
          "  Rim.CATPart 76 0600 fbdd31a204d52acf",
          "  Saddle.CATPart 82 0600 bd6a47796905da4f",
          "  Tube.CATPart 78 0600 69d83cd94a233b30",
          "  WheelAssy.CATProduct 162 0600 b37fdd0a8621f3ea",
          "= ok: 12 entries in the exchange folder STORE/xmap"}))
      << R.output;
  // The dialog stayed open for further inserts.
  EXPECT_EQ(ActionOf(R.output, "close KDNQueryForInsertDialog"),
            (std::vector<std::string>{
          "> close KDNQueryForInsertDialog",
          "  dialog destroyed: KDNQueryForInsertDialog",
          "= ok: \"Insert or replace from PDM\" closed"}))
      << R.output;
  // PDM holds the user's lock of the wheel assembly and nothing new: the
  // insert is in the session until PDM is updated.
  EXPECT_EQ(ActionOf(R.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << R.output;
  std::vector<std::string> Locked;
  for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
    if (Line.rfind("item ", 0) == 0 && Line.find(" locked by ") != std::string::npos) Locked.push_back(Line);
  EXPECT_EQ(Locked, std::vector<std::string>{"item DEMO-P120 CAD Product generation 1 current locked by demo files 1"});
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A PDM object that has no CATIA file (the bell: a part without CAD
// document) cannot be put into CATIA: inserted from the insert dialog or
// loaded from the query dialog, the user reads that the action needs a CATIA
// file object; CATIA, the exchange folder and PDM keep what they held.
TEST_F(HostInsertFromQuery, AnObjectWithoutACatiaFileIsRefusedInPlainWords) {
  const std::string Refusal = "This action is possible only for CATIA file objects.";
  {
    const kdn_host_test::ProgramRun R = RunLoaded(
        {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr",
         "select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr",
         "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
         "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" BELL-140",
         "dialog KDNQueryForInsertDialog press OK",
         "fails dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
         "dump product", "dump store", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = kdn_host_test::LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_NE(Boxes[0].find(Refusal), std::string::npos) << Boxes[0];
    EXPECT_EQ(ActionOf(R.output, "dump product").back(), "= ok: 16 products in the tree of Bike.CATProduct") << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
  {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Part", "BELL-140");
    Lines.insert(Lines.end(), {"fails dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 LoadStructure",
                               "dump xmap", "dump state"});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = kdn_host_test::LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_NE(Boxes[0].find(Refusal), std::string::npos) << Boxes[0];
    EXPECT_EQ(kdn_host_test::LinesStartingWith(R.output, {"  BELL-140"}).size(), 0u) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// A site that closes the dialog after an insert (the setting's "true" in
// any letter case): the double-clicked part stands below the picked product
// and the dialog ends with the insert.
TEST_F(HostInsertFromQuery, TheSitesSettingEndsTheDialogWithTheInsert) {
  ASSERT_TRUE(
      m_Store.AddToSchema("<settings><setting name=\"InsertFromArasCloseAfterInsert\" value=\"True\"/></settings>"));
  std::vector<std::string> Lines = HubInsertedBelowTheWheel();
  Lines.push_back("dump product");
  const kdn_host_test::ProgramRun R = RunLoaded(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Activated =
      ActionOf(R.output, "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0");
  EXPECT_NE(std::find(Activated.begin(), Activated.end(), "  dialog destroyed: KDNQueryForInsertDialog"),
            Activated.end())
      << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product");
  EXPECT_EQ(std::count(Product.begin(), Product.end(), "      HUB-122.1 -> HUB-122 (Hub.CATPart) read-only file=DEMO-T122"),
            2)
      << R.output;
}

// Several result lines, in the server's order, make no insert: the dialog's
// own button with no line selected while the list holds several tells the
// user to pick one object and keeps the dialog open; the one line picked
// then is inserted.
TEST_F(HostInsertFromQuery, SeveralLinesAskForOneObjectAndKeepTheDialog) {
  const std::string Result = "\"OuterResultFrame/CAD Part/AttributeList\"";
  const std::string Button = "dialog KDNQueryForInsertDialog press OpenInNewPdmWindowButton";
  std::vector<std::string> Lines = {"select product Bike.CATProduct WheelAssy.1", "header KDNGenWksClaimCmdHdr",
                                    "select product Bike.CATProduct WheelAssy.1", "header KDNGenWksCtxInsertCmdHdr",
                                    "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
                                    "dialog KDNQueryForInsertDialog set "
                                    "\"OuterFormAttrListContFrame/CAD Part/item_number\" *-12*",
                                    "dialog KDNQueryForInsertDialog press OK",
                                    "dump dialog KDNQueryForInsertDialog",
                                    Button,
                                    "dialog KDNQueryForInsertDialog row " + Result + " 0",
                                    Button,
                                    "dump product"};
  const kdn_host_test::ProgramRun R = RunLoaded(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = kdn_host_test::LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("1142"), std::string::npos) << Boxes[0];
  // The results stand in the order the server gave them: the dialog does
  // not sort them.
  const std::vector<std::string> Shown = ActionOf(R.output, "dump dialog KDNQueryForInsertDialog");
  const auto Parts = std::find_if(Shown.begin(), Shown.end(), [](const std::string& iLine) {
    return iLine.find("multilist \"AttributeList\"") != std::string::npos && iLine.find("row 1 ") != std::string::npos;
  });
  ASSERT_NE(Parts, Shown.end()) << R.output;
  EXPECT_LT(Parts->find("row 0 [\"RIM-121\""), Parts->find("row 1 [\"HUB-122\"")) << *Parts;
  EXPECT_NE(Parts->find("row 1 [\"HUB-122\""), std::string::npos) << *Parts;
  {
    const std::vector<std::string> Pressed = ActionOf(R.output, Button, 1);
    ASSERT_FALSE(Pressed.empty()) << R.output;
    EXPECT_NE(std::find(Pressed.begin(), Pressed.end(), Boxes[0]), Pressed.end()) << R.output;
    EXPECT_EQ(std::count(Pressed.begin(), Pressed.end(), "  dialog destroyed: KDNQueryForInsertDialog"), 0)
        << R.output;
    EXPECT_EQ(std::count_if(Pressed.begin(), Pressed.end(),
                            [](const std::string& iLine) { return iLine.rfind("  command started: ", 0) == 0; }),
              0)
        << R.output;
  }
  // The one line picked at last is inserted below both wheel assemblies.
  const std::vector<std::string> Product = ActionOf(R.output, "dump product");
  EXPECT_EQ(std::count_if(Product.begin(), Product.end(),
                          [](const std::string& iLine) { return iLine.find(".1 -> ") != std::string::npos &&
                                                                iLine.find(" rel=") == std::string::npos; }),
            2)
      << R.output;
}

}  // namespace kdn_host_insert_from_query
