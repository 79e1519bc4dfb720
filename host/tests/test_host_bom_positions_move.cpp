// The BOM positions of a 2D product moving an instance, through the host
// against the peer on the demo store: the frame assembly is a 2D product
// whose tubes name BOM instances the server holds (the first stands where
// its BOM instance does, the second does not), whose lug names one the
// server does not know and whose fork names none. One request fetches the
// BOM instances of all rows; the user selects the second tube and the lug
// and uses the BOM positions: the tube moves to its BOM instance's position,
// the lug is refused with the information and stays; Cancel ends the dialog
// and keeps the moved tube where it now stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace bompositionsmove {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The KdnInfo placement of a BOM instance: identity orientation, the
// translation in row 4.
std::string BomPositionsMovePlacement(const char* iX, const char* iY, const char* iZ) {
  const char* const Values[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", iX, iY, iZ, "1"};
  std::string Info;
  for (int i = 0; i < 16; i++)
    Info += "<info name=\"CatiaMatrix" + std::to_string(i / 4 + 1) + std::to_string(i % 4 + 1) + "\">" + Values[i] +
            "</info>";
  return Info;
}

// Gives the structure relation its BOM instance and CAD matrix attributes.
bool BomPositionsMoveRelation(std::string& ioFixture, const std::string& iKey, const std::string& iAttributes) {
  const size_t iAt = ioFixture.find("<relation key=\"" + iKey + "\"");
  if (iAt == std::string::npos) return false;
  const size_t iEnd = ioFixture.find("/>", iAt);
  if (iEnd == std::string::npos) return false;
  ioFixture.replace(iEnd, 2, ">" + iAttributes + "</relation>");
  return true;
}

std::string BomPositionsMoveFixture() {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const size_t iAt = Fixture.find("<a name=\"item_number\">FRAME-110</a>");
  if (iAt == std::string::npos) return std::string();
  Fixture.insert(Fixture.find('\n', iAt), "<info name=\"KdnIs2DCatPrd\">true</info>");
  if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"Inst2DProdRelIdAttr", "BomInstanceId"},
                                                              {"CadInstTrafoAttr", "CadMatrix"},
                                                              {"BomInstTrafoAttr", "BomMatrix"},
                                                              {"PdmBomInstanceClass", "BOM Instance"},
                                                              {"CatiaInstanceNameAttribute", "item_number"}}))
    return std::string();
  const std::string Instances =
      "<objectClass name=\"BOM Instance\"/>\n  "
      "<item key=\"DEMO-B111\" class=\"BOM Instance\"><a name=\"item_number\">TUBE-111/1</a>"
      "<a name=\"BomMatrix\">1 0 0 0 1 0 0 0 1 0 0 0</a>" +
      BomPositionsMovePlacement("0", "0", "0") +
      "</item>\n  "
      "<item key=\"DEMO-B112\" class=\"BOM Instance\"><a name=\"item_number\">TUBE-111/2</a>"
      "<a name=\"BomMatrix\">1 0 0 0 1 0 0 0 1 0 250 0</a>" +
      BomPositionsMovePlacement("0", "250", "0") + "</item>\n  ";
  Fixture.insert(Fixture.find("<item key=\"DEMO-P100\""), Instances);
  if (!BomPositionsMoveRelation(Fixture, "DEMO-R111",
                                "<a name=\"BomInstanceId\">DEMO-B111</a><a name=\"CadMatrix\">1 0 0 0 1 0 0 0 1 0 0 "
                                "0</a>") ||
      !BomPositionsMoveRelation(Fixture, "DEMO-R112",
                                "<a name=\"BomInstanceId\">DEMO-B112</a><a name=\"CadMatrix\">1 0 0 0 1 0 0 0 1 0 200 "
                                "0</a>") ||
      !BomPositionsMoveRelation(Fixture, "DEMO-R113",
                                "<a name=\"BomInstanceId\">DEMO-B119</a><a name=\"CadMatrix\">1 0 0 0 1 0 0 0 1 0 100 "
                                "0</a>"))
    return std::string();
  return Fixture;
}

TEST(HostBomPositionsMove, TheSecondTubeMovesToItsBomInstanceAndTheUnknownLugIsRefused) {
  kdn_host_test::DemoStore Store;
  const std::string Fixture = BomPositionsMoveFixture();
  ASSERT_FALSE(Fixture.empty());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "dump product", "dump store item", "select product Bike.CATProduct FrameAssy.1",
                "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dump dialog KDNUseBomPosFor2DProdDialog",
                "dialog KDNUseBomPosFor2DProdDialog row UseBomPosList 1,2",
                "dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId",
                "dump dialog KDNUseBomPosFor2DProdDialog", "dialog KDNUseBomPosFor2DProdDialog press Cancel",
                "dump journal getPdmObjects", "dump product", "dump store item", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  auto Rows = [](const std::string& iSecondTube, const char* pcSelected) {
    return std::vector<std::string>{
        "> dump dialog KDNUseBomPosFor2DProdDialog", "  dialog \"KDNUseBomPosFor2DProdDialog\": \"BOM positions\"",
        "    multilist \"UseBomPosList\": columns [\"Instance\", \"Position\"]; row 0 [\"Tube.1\", \"Same as the "
        "BOM\"]; row 1" + std::string(pcSelected) + " [\"Tube.2\", \"" + iSecondTube + "\"]; row 2" + pcSelected +
            " [\"Lug.1\", \"No BOM instance known\"]; row 3 [\"ForkAssy.1\", \"No BOM instance known\"]",
        "    button \"UseBomPushButtonId\": \"Use the BOM positions\"", "= ok: 2 widgets in \"BOM positions\""};
  };
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNUseBomPosFor2DProdDialog", 1), Rows("Not the BOM position", ""))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNUseBomPosFor2DProdDialog", 2), Rows("Same as the BOM", "*"))
      << Run.output;
  // The tube moved before the lug was refused; nothing else was asked.
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId"),
            (std::vector<std::string>{
                "> dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId",
                "  notification activate of UseBomPushButtonId",
                "  box information \"Information 1228\": The position could not be set. -> OK (no answer queued: the "
                "safe default)",
                "= ok: \"Use the BOM positions\" pressed in \"BOM positions\""}))
      << Run.output;
  // The products before and after: only the second tube stands elsewhere,
  // where its BOM instance does, and the frame assembly has changed.
  const std::vector<std::string> Before = ActionOf(Run.output, "dump product", 1);
  const std::vector<std::string> After = ActionOf(Run.output, "dump product", 2);
  ASSERT_EQ(Before.size(), After.size()) << Run.output;
  std::vector<std::string> Changed;
  for (size_t i = 0; i < Before.size(); i++)
    if (Before[i] != After[i]) Changed.push_back(Before[i] + " => " + After[i]);
  EXPECT_EQ(Changed,
            (std::vector<std::string>{
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110 => "
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only dirty rel=DEMO-R110 file=DEMO-P110",
                "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 "
                "file=DEMO-T111 =>       Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 250 0) read-only "
                "rel=DEMO-R112 file=DEMO-T111"}))
      << Run.output;
  // The store is as it was; one request fetched the BOM instances of all
  // rows, and named the one it does not hold.
  EXPECT_EQ(ActionOf(Run.output, "dump store item", 1), ActionOf(Run.output, "dump store item", 2)) << Run.output;
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap getPdmObjects"), 1) << Run.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(Run.output, "dump journal getPdmObjects")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<a name=\"Class\">BOM Instance</a><a name=\"PdmKeys\">DEMO-B111|DEMO-B112|DEMO-B119</a>"),
            std::string::npos)
      << Journal;
  EXPECT_NE(Journal.find("<objectsNotFound>DEMO-B119</objectsNotFound>"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUseBomPosFor2DProdDialog press Cancel"),
            (std::vector<std::string>{
                "> dialog KDNUseBomPosFor2DProdDialog press Cancel", "  dialog hidden: KDNUseBomPosFor2DProdDialog",
                "  dialog destroyed: KDNUseBomPosFor2DProdDialog", "= ok: Cancel pressed in \"BOM positions\""}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The second tube's relation without its CAD matrix: its position cannot be
// compared, so its row knows nothing more and the user is told which
// attribute is missing; the dialog still shows every row.
TEST(HostBomPositionsMove, AnInstanceWhosePositionCannotBeComparedIsToldAndTheDialogStays) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = BomPositionsMoveFixture();
  const std::string Matrix = "<a name=\"CadMatrix\">1 0 0 0 1 0 0 0 1 0 200 0</a>";
  ASSERT_NE(Fixture.find(Matrix), std::string::npos);
  Fixture.erase(Fixture.find(Matrix), Matrix.size());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct FrameAssy.1",
                "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dump dialog KDNUseBomPosFor2DProdDialog",
                "dump infolist", "dialog KDNUseBomPosFor2DProdDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> List =
      LinesStartingWith(Run.output, {"    multilist \"UseBomPosList\""});
  ASSERT_EQ(List.size(), 1u) << Run.output;
  EXPECT_EQ(List[0],
            "    multilist \"UseBomPosList\": columns [\"Instance\", \"Position\"]; row 0 [\"Tube.1\", \"Same as the "
            "BOM\"]; row 1 [\"Tube.2\", \"No BOM instance known\"]; row 2 [\"Lug.1\", \"No BOM instance known\"]; "
            "row 3 [\"ForkAssy.1\", \"No BOM instance known\"]");
  EXPECT_TRUE(kdn_host_test::Has(ActionOf(Run.output, "dump infolist"),
                                 "  | The position of Tube.2 cannot be compared: the attribute \"CadMatrix\" is "
                                 "missing."))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The first tube's relation names no BOM instance: with both tubes selected,
// the first is refused with the information and the use of the BOM positions
// stops there; the second tube stays where it stands.
TEST(HostBomPositionsMove, ARefusedRowStopsTheRowsAfterIt) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = BomPositionsMoveFixture();
  const std::string Identifier = "<a name=\"BomInstanceId\">DEMO-B111</a>";
  ASSERT_NE(Fixture.find(Identifier), std::string::npos);
  Fixture.erase(Fixture.find(Identifier), Identifier.size());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "dump product", "select product Bike.CATProduct FrameAssy.1",
                "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dialog KDNUseBomPosFor2DProdDialog row UseBomPosList 0,1",
                "dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId",
                "dump dialog KDNUseBomPosFor2DProdDialog", "dump product",
                "dialog KDNUseBomPosFor2DProdDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(kdn_host_test::Has(ActionOf(Run.output, "dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId"),
                                 "  box information \"Information 1228\": The position could not be set. -> OK (no "
                                 "answer queued: the safe default)"))
      << Run.output;
  const std::vector<std::string> List = LinesStartingWith(Run.output, {"    multilist \"UseBomPosList\""});
  ASSERT_EQ(List.size(), 1u) << Run.output;
  EXPECT_NE(List[0].find("row 1* [\"Tube.2\", \"Not the BOM position\"]"), std::string::npos) << List[0];
  EXPECT_EQ(ActionOf(Run.output, "dump product", 1), ActionOf(Run.output, "dump product", 2)) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace bompositionsmove
