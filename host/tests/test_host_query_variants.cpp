// The query dialog's variants through the host against the peer on its
// SQLite store: a part found in the insert dialog and inserted below a
// product of the loaded bike, then replaced by another version of it; the
// neighbourhood of a PDM window node opened in the context the user picked;
// the configuration picked in the special query and written onto the
// selected relations; each dialog closed before and after what opened it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_query_variants {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kQvBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kQvNeighbourWindow = "\"Neighbourhood: BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kQvInsertTitle = "\"Insert or replace from PDM\"";

// The demo fixture with a second version of the hub (another object, the
// same file name and CATIA part number) and a configuration expression.
std::string QvFixture() {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string Classes = "  <objectClass name=\"CAD\"/>";
  const size_t iClassAt = Fixture.find(Classes);
  const size_t iEnd = Fixture.rfind("</fixture>");
  if (iClassAt == std::string::npos || iEnd == std::string::npos) return std::string();
  Fixture.insert(iEnd, "  <item key=\"DEMO-T123\" class=\"CAD Part\">\n"
                       "    <a name=\"item_number\">HUB-122-B</a><a name=\"name\">Hub B</a>"
                       "<a name=\"state\">Released</a>\n"
                       "    <info name=\"CatiaPartNumber\">HUB-122</info>\n"
                       "    <file name=\"Hub.CATPart\">CATStandInDocument\t1\tCATPart\n"
                       "product\t1\tHUB-122\n"
                       "pprop\t1\tnomenclature\tHub B\n"
                       "end\n"
                       "</file>\n"
                       "  </item>\n"
                       "  <item key=\"DEMO-C100\" class=\"QZ_ConfigurationExpression\">\n"
                       "    <a name=\"item_number\">CFG-100</a><a name=\"name\">Winter</a>\n"
                       "  </item>\n"
                       "  <item key=\"DEMO-C200\" class=\"QZ_ConfigurationExpression\">\n"
                       "    <a name=\"item_number\">CFG-200</a><a name=\"name\">Summer</a>\n"
                       "  </item>\n");
  Fixture.insert(iClassAt, "  <objectClass name=\"QZ_ConfigurationExpression\"/>\n");
  return Fixture;
}

// The relation's fixture line with KdnInfo entries instead of its closing.
bool QvRelationInfo(std::string& ioFixture, const std::string& iKey, const std::string& iInfo) {
  const size_t iAt = ioFixture.find("<relation key=\"" + iKey + "\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : ioFixture.find("/>", iAt);
  if (iEnd == std::string::npos) return false;
  ioFixture.replace(iEnd, 2, ">" + iInfo + "</relation>");
  return true;
}

// Adds the element to the schema entry of the relation class.
bool QvAddToRelation(const kdn_host_test::DemoStore& iStore, const std::string& iRelation, const std::string& iElement) {
  const std::string Path = iStore.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iAt = Schema.find("<relation name=\"" + iRelation + "\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : Schema.find("</relation>", iAt);
  if (iEnd == std::string::npos) return false;
  Schema.insert(iEnd, iElement + "\n    ");
  kdn_test::WriteFile(Path, Schema);
  return true;
}

size_t QvRequests(const kdn_host_test::DemoStore& iStore, const std::string& iFunction) {
  const std::vector<std::string> Runs = iStore.RunsAfter("no such mark");
  return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap " + iFunction));
}

class HostQueryVariants : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = QvFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"SetConfigAtInstanceRelation", "SetInstanceConfiguration"},
                  {"SetConfigAtReferenceRelation", "SetReferenceConfiguration"},
                  {"RemoveConfigAtInstanceRelation", "RemoveInstanceConfiguration"},
                  {"RemoveConfigAtReferenceRelation", "RemoveReferenceConfiguration"}}));
    ASSERT_TRUE(QvRelationInfo(Fixture, "DEMO-R130", "<info name=\"KdnIsEditAllowed\">true</info>"));
    ASSERT_TRUE(QvRelationInfo(Fixture, "DEMO-R140", "<info name=\"KdnIsEditAllowed\">true</info>"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses({"CAD Product", "CAD Part"},
                                           kdn_host_test::DemoStore::ContextActions({"Expand", "ShowNeighbor"})));
    ASSERT_TRUE(QvAddToRelation(m_Store, "CAD Structure",
                                kdn_host_test::DemoStore::ContextActions({"SetConfigInfoOnRelations"})));
  }
  // Logged in, the bike loaded from the query dialog, then the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // Logged in, the bike in a new PDM window, expanded, then the lines.
  kdn_host_test::ProgramRun RunInWindow(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.push_back(std::string("contextmenu pdm ") + kQvBikeWindow +
                    " BIKE-100 \"Expand/Consists of\"");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  static std::string Node(const char* pcNumber) {
    return std::string(kQvBikeWindow) + " BIKE-100 \"Consists of (CAD Structure)\" " + pcNumber;
  }
  kdn_host_test::DemoStore m_Store;
};

// The hub found in the insert dialog goes below the frame assembly (checked
// out to the user, so that its document may take it); that new
// instance is then replaced by the hub's second version: the old document is
// saved aside under a free name, the instance shows the second version.
TEST_F(HostQueryVariants, AnInsertedPartIsReplacedByItsOtherVersion) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"select product Bike.CATProduct FrameAssy.1", "header KDNGenWksClaimCmdHdr",
       "select product Bike.CATProduct FrameAssy.1", "header KDNGenWksCtxInsertCmdHdr",
       "dump dialog KDNQueryForInsertDialog",
       "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122",
       "dialog KDNQueryForInsertDialog press OK",
       "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
       "close KDNQueryForInsertDialog", "dump product", "dump xmap",
       "select product Bike.CATProduct FrameAssy.1/HUB-122.1", "header KDNGenWksCtxReplaceCmdHdr",
       "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122-B",
       "dialog KDNQueryForInsertDialog press OK",
       "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0", "dump product",
       "dump xmap", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The insert dialog offers the classes a product structure can take (no
  // drawing), each with its load-with-links check button, hidden as the
  // schema wants it; OK runs the query and Cancel closes the dialog.
  EXPECT_EQ(kdn_host_test::LinesStartingWith(
                R.output, {"        combo \"KDNQueryList\"", "          check \"Load with links\"", "  dialog \"KDNQueryForInsertDialog\""}),
            (std::vector<std::string>{
                "  dialog \"KDNQueryForInsertDialog\" buttons [OK \"Query\", Cancel \"Close\"]: "
                "\"Insert or replace from PDM\"",
                "        combo \"KDNQueryList\": \"CAD\" lines [\"CAD\"*, \"CAD Product\", \"CAD Part\"]",
                "          check \"Load with links\" hidden: off", "          check \"Load with links\" hidden: off",
                "          check \"Load with links\" hidden: off"}))
      << R.output;
  // A new hub instance below the frame assembly, linked to the first
  // version's file.
  EXPECT_EQ(ActionOf(R.output, "dump product", 1),
            (std::vector<std::string>{
          "> dump product",
          "  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100",
          "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) dirty rel=DEMO-R110 file=DEMO-P110",
          "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
          "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 file=DEMO-T111",
          "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
          "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only rel=DEMO-R114 file=DEMO-P115",
          "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 file=DEMO-T116",
          "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 file=DEMO-T116",
          "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 file=DEMO-T112",
          "      HUB-122.1 -> HUB-122 (Hub.CATPart) read-only file=DEMO-T122",
          "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only rel=DEMO-R120 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
          "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only rel=DEMO-R121 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
          "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130",
          "= ok: 17 products in the tree of Bike.CATProduct"}))
      << R.output;
  const std::vector<std::string> XmapBefore{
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
      "= ok: 12 entries in the exchange folder STORE/xmap"};
  EXPECT_EQ(m_Store.Normalised(ActionOf(R.output, "dump xmap", 1)), XmapBefore) << R.output;
  // The replace: the hub's document in the session was saved aside as
  // Hub_1.CATPart (a new file; nothing of the exchange folder was saved
  // over) and renamed Hub_1 where it stands. Every instance of it shows the
  // second version, the wheel assemblies' too: none is left on the renamed
  // copy, which is no PDM object. Nobody is asked; the dialog has ended.
  EXPECT_NE(R.output.find("  dialog destroyed: KDNQueryForInsertDialog\n"
                          "= ok: row 0 (HUB-122-B) of the list activated in " + std::string(kQvInsertTitle)),
            std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product", 2),
            (std::vector<std::string>{
          "> dump product",
          "  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100",
          "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) dirty rel=DEMO-R110 file=DEMO-P110",
          "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
          "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 file=DEMO-T111",
          "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
          "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only rel=DEMO-R114 file=DEMO-P115",
          "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 file=DEMO-T116",
          "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 file=DEMO-T116",
          "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 file=DEMO-T112",
          "      HUB-122.1 -> HUB-122 (Hub.CATPart) read-only file=DEMO-T123",
          "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty rel=DEMO-R120 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T123",
          "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty rel=DEMO-R121 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T123",
          "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130",
          "= ok: 17 products in the tree of Bike.CATProduct"}))
      << R.output;
  std::vector<std::string> XmapAfter = XmapBefore;
  XmapAfter.insert(XmapAfter.begin() + 6, "  Hub_1.CATPart 76 0644 e282fe160d3d9fe4");
  XmapAfter[8] = "  KDNUsedAttrVals.xml 235 0600 d72421a662377a79";
  XmapAfter.back() = "= ok: 13 entries in the exchange folder STORE/xmap";
  EXPECT_EQ(m_Store.Normalised(ActionOf(R.output, "dump xmap", 2)), XmapAfter) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace kdn_host_query_variants

namespace kdn_host_query_variants {

// Picked in the bike's PDM window, the frame assembly's neighbourhood opens
// in a new window of the neighbourhood kind, under the context the user
// found: the bike, with the path down to the frame and what lies below it.
TEST_F(HostQueryVariants, TheNeighbourhoodOpensUnderThePickedContext) {
  const kdn_host_test::ProgramRun R =
      RunInWindow({"contextmenu pdm " + Node("FRAME-110") + " \"Show neighbourhood\"",
                   "dump dialog KDNQueryNeighborContextDialog",
                   "dialog KDNQueryNeighborContextDialog select KDNQueryList \"CAD Product\"",
                   "dialog KDNQueryNeighborContextDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                   "dialog KDNQueryNeighborContextDialog press OK",
                   "dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0",
                   "dump windows", std::string("dump tree ") + kQvNeighbourWindow, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The compact dialog: the short title, the CATProduct classes, no link
  // frame and no button bar.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNQueryNeighborContextDialog\"", "        combo \"KDNQueryList\"",
                                         "      frame \"OuterLinkFrame\"", "      frame \"ButtonFrame\""}),
            (std::vector<std::string>{
                "  dialog \"KDNQueryNeighborContextDialog\": \"Find the PDM object (logged in as demo)\"",
                "        combo \"KDNQueryList\": \"CAD\" lines [\"CAD\"*, \"CAD Product\"]"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0"),
            (std::vector<std::string>{
                "> dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0",
                "  notification select of AttributeList", "  notification activate of AttributeList",
                "  dialog hidden: KDNQueryNeighborContextDialog", "  dialog destroyed: KDNQueryNeighborContextDialog",
                "= ok: row 0 (BIKE-100) of the list activated in \"Find the PDM object (logged in as demo)\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{
                "> dump windows", "  1. \"BIKE-100 (logged in as demo, database: DemoDB)\" 800x600",
                "  2. \"Neighbourhood: BIKE-100 (logged in as demo, database: DemoDB)\" current 800x600",
                "  pdm 1. \"BIKE-100 (logged in as demo, database: DemoDB)\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                "  pdm 2. \"Neighbourhood: BIKE-100 (logged in as demo, database: DemoDB)\" "
                "KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH, 1 root",
                "= ok: 2 windows, 2 PDM windows"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, std::string("dump tree ") + kQvNeighbourWindow),
            (std::vector<std::string>{
                std::string("> dump tree ") + kQvNeighbourWindow, "  BIKE-100 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
                "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                "= ok: 1 root, 6 nodes shown in Neighbourhood: BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(QvRequests(m_Store, "ExpandNeighborhood"), 1u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// What the server says with the neighbourhood it sends is shown to the
// user once the new window holds it.
TEST_F(HostQueryVariants, TheServersWordOnTheNeighbourhoodIsShown) {
  ASSERT_EQ(m_Store.Admin({"inject", "ExpandNeighborhood",
                           "answerEdit = </response> | <return>Only two levels were searched</return></response>"})
                .iExitCode,
            0);
  const std::string Pick =
      "dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0";
  const kdn_host_test::ProgramRun R =
      RunInWindow({"contextmenu pdm " + Node("FRAME-110") + " \"Show neighbourhood\"",
                   "dialog KDNQueryNeighborContextDialog select KDNQueryList \"CAD Product\"",
                   "dialog KDNQueryNeighborContextDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                   "dialog KDNQueryNeighborContextDialog press OK", Pick, "dump windows"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(kdn_host_test::Joined(ActionOf(R.output, Pick)), {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("Only two levels were searched"), std::string::npos) << Boxes[0];
  EXPECT_EQ(ActionOf(R.output, "dump windows").back(), "= ok: 2 windows, 2 PDM windows") << R.output;
}

// In a session of parts the context is a part that has parts of its own
// (the only class offered), and the neighbourhood of the arm follows the part
// BOM from the robot found there: the request names the BOM relation class,
// the new window of the neighbourhood kind holds the robot with the path down
// to the arm and the arm's own parts.
TEST(HostQueryVariantsBom, TheNeighbourhoodOfAPartFollowsThePartBom) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  ASSERT_TRUE(Store.AddPartClassActions({"ShowNeighbor"}));
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  const std::string N = "\"Neighbourhood (restricted): ROBOT-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
                "contextmenu pdm " + W + " ROBOT-100 \"Components (Part BOM)\" ARM-110 \"Show neighbourhood\"",
                "dump dialog KDNQueryNeighborContextDialog",
                "dialog KDNQueryNeighborContextDialog set \"OuterFormAttrListContFrame/Assembly/item_number\" ROBOT-100",
                "dialog KDNQueryNeighborContextDialog press OK",
                "dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/Assembly/AttributeList\" 0",
                "dump windows", "dump tree " + N, "dump journal ExpandNeighborhood", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"        combo \"KDNQueryList\""}),
            (std::vector<std::string>{"        combo \"KDNQueryList\": \"Assembly\" lines [\"Assembly\"*]"}))
      << Run.output;
  const std::vector<std::string> Windows = ActionOf(Run.output, "dump windows");
  EXPECT_TRUE(kdn_host_test::HasText(Windows, "KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH, 1 root")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump tree " + N),
            (std::vector<std::string>{"> dump tree " + N, "  ROBOT-100 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / ARM-110 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / LINK-111 {I_KdnPdmObject}",
                                      "= ok: 1 root, 4 nodes shown in " + N.substr(1, N.size() - 2)}))
      << Run.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(Run.output, "dump journal ExpandNeighborhood")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<o><a name=\"id\">BOM-A100</a>"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("<a name=\"relationship\">Part BOM</a>"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("<neigbour><a name=\"id\">BOM-A110</a>"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The configuration picked in the special query goes onto the two selected
// relations (a Cancel writes nothing: DialogsAndTheirWindowsCloseInEitherOrder).
TEST_F(HostQueryVariants, TheSpecialQueryWritesThePickedConfiguration) {
  const kdn_host_test::ProgramRun R =
      RunInWindow({"select pdm " + Node("SADDLE-130"), "select more pdm " + Node("BELL-140"), "answer Yes",
                   "contextmenu pdm " + Node("SADDLE-130") +
                       " \"Set configuration information/Set on the instance\"",
                   "dump dialog KDNSpecialQueryDialog",
                   "dialog KDNSpecialQueryDialog set \"OuterFormAttrListContFrame/QZ_ConfigurationExpression/item_number\" \"R&D <1>\"",
                   "dialog KDNSpecialQueryDialog press OK",
                   "dialog KDNSpecialQueryDialog set \"OuterFormAttrListContFrame/QZ_ConfigurationExpression/item_number\" CFG-200",
                   "dialog KDNSpecialQueryDialog press OK",
                   "dialog KDNSpecialQueryDialog activate \"OuterResultFrame/QZ_ConfigurationExpression/AttributeList\" 0",
                   "dump store info", "dump infolist", "dump journal Query", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // One class, the configuration expressions; no link frame, no buttons.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNSpecialQueryDialog\"", "        combo \"KDNQueryList\"",
                                         "      frame \"OuterLinkFrame\"", "      frame \"ButtonFrame\""}),
            (std::vector<std::string>{
                "  dialog \"KDNSpecialQueryDialog\": \"Find the configuration (logged in as demo)\"",
                "        combo \"KDNQueryList\": \"Configuration expression\" lines [\"Configuration expression\"*]"}))
      << R.output;
  // The double click writes and ends the dialog.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNSpecialQueryDialog activate "
                               "OuterResultFrame/QZ_ConfigurationExpression/AttributeList 0"),
            (std::vector<std::string>{
                "> dialog KDNSpecialQueryDialog activate OuterResultFrame/QZ_ConfigurationExpression/AttributeList 0",
                "  notification select of AttributeList", "  notification activate of AttributeList",
                "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
                "  dialog hidden: KDNSpecialQueryDialog", "  dialog destroyed: KDNSpecialQueryDialog",
                "= ok: row 0 (CFG-200) of the list activated in \"Find the configuration (logged in as demo)\""}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  info DEMO-R130 KdnInstance", "  info DEMO-R140 KdnInstance"}),
            (std::vector<std::string>{"  info DEMO-R130 KdnInstanceConfiguration = DEMO-C200",
                                      "  info DEMO-R140 KdnInstanceConfiguration = DEMO-C200"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{
                "> dump infolist", "  | Messages from the PDM server:", "  | ",
                "  | Information from the PDM server: The configuration DEMO-C200 was set on 2 relations.", "  | ",
                "= ok: the information list is shown, 4 lines"}))
      << R.output;
  // A typed value reaches the server escaped once.
  std::string Journal;
  for (const std::string& Line : ActionOf(R.output, "dump journal Query")) Journal += Line + "\n";
  EXPECT_NE(Journal.find(">R&amp;D &lt;1&gt;<"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("&amp;amp;"), std::string::npos) << Journal;
  EXPECT_EQ(QvRequests(m_Store, "SetConfigInfoToRelations"), 1u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Each dialog and the window it was opened from closed in both orders: the
// session ends clean and nothing is sent for a dialog that was only closed.
TEST_F(HostQueryVariants, DialogsAndTheirWindowsCloseInEitherOrder) {
  const std::string Window = std::string("window ") + kQvBikeWindow + " close";
  const std::vector<std::string> Open{"contextmenu pdm " + Node("FRAME-110") + " \"Show neighbourhood\"",
                                      "select pdm " + Node("SADDLE-130"), "answer Yes",
                                      "contextmenu pdm " + Node("SADDLE-130") +
                                          " \"Set configuration information/Set on the instance\""};
  // The dialogs first, then their window.
  std::vector<std::string> DialogsFirst = Open;
  DialogsFirst.insert(DialogsFirst.end(), {"close KDNQueryNeighborContextDialog", "dialog KDNSpecialQueryDialog press Cancel",
                                           Window, "dump windows", "dump state"});
  const kdn_host_test::ProgramRun R1 = RunInWindow(DialogsFirst);
  ASSERT_EQ(R1.iExitCode, 0) << R1.output;
  EXPECT_EQ(ActionOf(R1.output, "dialog KDNSpecialQueryDialog press Cancel"),
            (std::vector<std::string>{"> dialog KDNSpecialQueryDialog press Cancel", "  dialog hidden: KDNSpecialQueryDialog",
                                      "  dialog destroyed: KDNSpecialQueryDialog",
                                      "= ok: Cancel pressed in \"Find the configuration (logged in as demo)\""}))
      << R1.output;
  EXPECT_EQ(ActionOf(R1.output, "dump state").back(), "= ok: clean state") << R1.output;

  // The window first: the special query closes; the neighbourhood dialog
  // still queries, and picking its context then tells the user that the
  // node's window has gone, opens nothing and ends.
  std::vector<std::string> WindowFirst = Open;
  WindowFirst.insert(WindowFirst.end(),
                     {Window, "dialog KDNSpecialQueryDialog press WindowClose",
                      "dialog KDNQueryNeighborContextDialog select KDNQueryList \"CAD Product\"",
                      "dialog KDNQueryNeighborContextDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                      "dialog KDNQueryNeighborContextDialog press OK",
                      "dialog KDNQueryNeighborContextDialog activate \"OuterResultFrame/CAD Product/AttributeList\" 0",
                      "dump infolist", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun R2 = RunInWindow(WindowFirst);
  ASSERT_EQ(R2.iExitCode, 0) << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | The PDM window of the node whose neighbourhood you asked for has been closed: "
                                      "nothing was opened.",
                                      "  | ", "= ok: the information list is shown, 3 lines"}))
      << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dump windows"), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}))
      << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dump state").back(), "= ok: clean state") << R2.output;
  EXPECT_EQ(QvRequests(m_Store, "SetConfigInfoToRelations"), 0u);
  EXPECT_EQ(QvRequests(m_Store, "ExpandNeighborhood"), 0u);
}

// The insert dialog and the product's window closed in both orders.
TEST_F(HostQueryVariants, TheInsertDialogAndTheProductWindowCloseInEitherOrder) {
  const std::vector<std::string> Open{"select product Bike.CATProduct FrameAssy.1", "header KDNGenWksClaimCmdHdr",
       "select product Bike.CATProduct FrameAssy.1", "header KDNGenWksCtxInsertCmdHdr"};
  std::vector<std::string> DialogFirst = Open;
  DialogFirst.insert(DialogFirst.end(), {"close KDNQueryForInsertDialog", "window Bike.CATProduct close", "dump state"});
  const kdn_host_test::ProgramRun R1 = RunLoaded(DialogFirst);
  ASSERT_EQ(R1.iExitCode, 0) << R1.output;
  EXPECT_EQ(ActionOf(R1.output, "dump state").back(), "= ok: clean state") << R1.output;

  // The window first: a result used then finds no product to insert below;
  // the user is told, nothing is loaded and the dialog stays for another
  // try.
  // (The first run left the frame assembly checked out to the user.)
  std::vector<std::string> WindowFirst{"select product Bike.CATProduct FrameAssy.1", "header KDNGenWksCtxInsertCmdHdr"};
  WindowFirst.insert(WindowFirst.end(),
                     {"window Bike.CATProduct close", "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
                      "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122",
                      "dialog KDNQueryForInsertDialog press OK",
                      "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
                      "dump infolist", "close KDNQueryForInsertDialog", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun R2 = RunLoaded(WindowFirst);
  ASSERT_EQ(R2.iExitCode, 0) << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"),
            (std::vector<std::string>{
                "> dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
                "  notification select of AttributeList", "  notification activate of AttributeList",
                "  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog",
                std::string("= ok: row 0 (HUB-122) of the list activated in ") + kQvInsertTitle}))
      << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | No CATIA window is open: open the structure and select its product first.",
                                      "  | ", "= ok: the information list is shown, 3 lines"}))
      << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "close KDNQueryForInsertDialog"),
            (std::vector<std::string>{"> close KDNQueryForInsertDialog",
                                      "  dialog destroyed: KDNQueryForInsertDialog",
                                      std::string("= ok: ") + kQvInsertTitle + " closed"}))
      << R2.output;
  EXPECT_EQ(ActionOf(R2.output, "dump state").back(), "= ok: clean state") << R2.output;
}

}  // namespace kdn_host_query_variants

namespace kdn_host_query_variants {

// The lines of an action that start with one of the prefixes.
std::vector<std::string> QvShownIn(const std::vector<std::string>& iAction, const std::vector<std::string>& iPrefixes) {
  return LinesStartingWith(kdn_host_test::Joined(iAction), iPrefixes);
}

// The session lets an object be superseded by a duplicate, and the hub
// names its second version (DEMO-T123) as the object that supersedes it.
class HostReplaceSuperseding : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = QvFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"EnableDuplicateSupersede", "true"}}));
    const std::string HubInfo = "<info name=\"CatiaPartNumber\">HUB-122</info>";
    const size_t iHub = Fixture.find("<item key=\"DEMO-T122\"");
    const size_t iAt = iHub == std::string::npos ? iHub : Fixture.find(HubInfo, iHub);
    ASSERT_NE(iAt, std::string::npos);
    Fixture.insert(iAt + HubInfo.size(), "<info name=\"KdnSupersededByObject\">DEMO-T123</info>");
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
  kdn_host_test::DemoStore m_Store;
};

// The hub of the loaded bike is to be replaced: the replace dialog opens on
// the class of the hub's second version, its search form filled with that
// object's values, once the session holds that object (found in the query
// dialog before); without it the dialog opens on its first class, empty.
TEST_F(HostReplaceSuperseding, TheReplaceDialogStartsFromTheSupersedingObject) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct WheelAssy.1/Hub.1",
                "header KDNGenWksCtxReplaceCmdHdr", "dump dialog KDNQueryForInsertDialog",
                "close KDNQueryForInsertDialog", "header KDNGenWksQueryCmdHdr",
                "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122-B",
                "dialog KDNQueryDialog press OK", "close KDNQueryDialog",
                "select product Bike.CATProduct WheelAssy.1/Hub.1", "header KDNGenWksCtxReplaceCmdHdr",
                "dump dialog KDNQueryForInsertDialog", "close KDNQueryForInsertDialog", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The load asks whether the hub below the root, superseded by its second
  // version, is to be replaced, naming it as the PDM window does; no answer is
  // queued, so it stays.
  EXPECT_NE(kdn_host_test::Joined(ActionOf(
                  R.output, "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure"))
                .find("  box question \"Superseded object\": The following objects are superseded by other objects:\n"
                      "HUB-122, superseded\n\nOpen the superseding objects instead? -> No (no answer queued: the "
                      "safe default)\n"),
            std::string::npos)
      << R.output;
  // The class combo and the search forms of the two classes.
  const std::vector<std::string> Shown = {"        combo \"KDNQueryList\"", "                editor "};
  EXPECT_EQ(QvShownIn(ActionOf(R.output, "dump dialog KDNQueryForInsertDialog", 1), Shown),
            (std::vector<std::string>{
                "        combo \"KDNQueryList\": \"CAD\" lines [\"CAD\"*, \"CAD Product\", \"CAD Part\"]",
                "                editor \"item_number\": \"\"", "                editor \"name\": \"\"",
                "                editor \"state\": \"\"", "                editor \"item_number\": \"\"",
                "                editor \"name\": \"\"", "                editor \"state\": \"\""}))
      << R.output;
  EXPECT_EQ(QvShownIn(ActionOf(R.output, "dump dialog KDNQueryForInsertDialog", 2), Shown),
            (std::vector<std::string>{
                "        combo \"KDNQueryList\": \"CAD Part\" lines [\"CAD\", \"CAD Product\", \"CAD Part\"*]",
                "                editor \"item_number\": \"HUB-122-B\"", "                editor \"name\": \"Hub B\"",
                "                editor \"state\": \"Released\"", "                editor \"item_number\": \"HUB-122-B\"",
                "                editor \"name\": \"Hub B\"", "                editor \"state\": \"Released\""}))
      << R.output;
  // The visible form is the part class's.
  const std::vector<std::string> Second = ActionOf(R.output, "dump dialog KDNQueryForInsertDialog", 2);
  EXPECT_NE(std::find(Second.begin(), Second.end(), "          frame \"CAD Part\""), Second.end()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace kdn_host_query_variants
