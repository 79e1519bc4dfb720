// Replacing from the query dialog through the host against the peer on its
// SQLite store: the bike loaded, the hub of one wheel assembly picked in the
// product tree, "Replace" chosen, the hub's second version (same file name,
// same part number) searched and its result line double clicked. The
// hub's document in the session is saved aside under a new name in the
// exchange folder, its product renamed to that name, and the second
// version loaded in place of every instance of it; the dialog ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_replace_from_query {

using kdn_host_test::ActionOf;

// The demo store with a second version of the hub: another object, the
// same file name and CATIA part number, another nomenclature, its file
// stored at another time than the first version's.
std::string ReplaceFromQueryFixture() {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string End = "</fixture>";
  const size_t iAt = Fixture.rfind(End);
  if (iAt == std::string::npos) return std::string();
  Fixture.insert(iAt, "  <item key=\"DEMO-T123\" class=\"CAD Part\">\n"
                      "    <a name=\"item_number\">HUB-122-B</a><a name=\"name\">Hub B</a>"
                      "<a name=\"state\">Released</a>\n"
                      "    <info name=\"CatiaPartNumber\">HUB-122</info>\n"
                      "    <file name=\"Hub.CATPart\" stored=\"2001-01-01T00:00:00.000\">CATStandInDocument\t1\tCATPart\n"
                      "product\t1\tHUB-122\n"
                      "pprop\t1\tnomenclature\tHub B\n"
                      "end\n"
                      "</file>\n"
                      "  </item>\n");
  return Fixture;
}

class HostReplaceFromQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Fixture = ReplaceFromQueryFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostReplaceFromQuery, SecondVersionTakesTheInstancesPlace) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"select product Bike.CATProduct WheelAssy.1/Hub.1", "header KDNGenWksCtxReplaceCmdHdr",
       "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122-B",
       "dialog KDNQueryForInsertDialog press OK",
       "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0", "dump infolist",
       "dump product", "dump xmap", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The hub's document was moved aside under every instance of it (the
  // wheel assembly is placed twice): each of them is replaced, nobody is
  // asked.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"),
            (std::vector<std::string>{
          "> dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0",
          "  notification select of AttributeList",
          "  notification activate of AttributeList",
          "  dialog built: KDNInfoListDialog",
          "  dialog shown: KDNInfoListDialog",
          "  dialog destroyed: KDNQueryForInsertDialog",
          "= ok: row 0 (HUB-122-B) of the list activated in \"Insert or replace from PDM\""}))
      << R.output;
  // The instance now shows the second version's file object; the dialog
  // has ended.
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
          "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty rel=DEMO-R120 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T123",
          "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty rel=DEMO-R121 file=DEMO-P120",
          "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
          "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T123",
          "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130",
          "= ok: 16 products in the tree of Bike.CATProduct"}))
      << R.output;
  // The old document was saved aside as Hub_1.CATPart; the second
  // version's file, stored in PDM at another time than the first's, was
  // downloaded under the hub's file name.
  EXPECT_NE(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/Hub.CATPart").find("nomenclature\tHub B"),
            std::string::npos);
  EXPECT_EQ(m_Store.Normalised(ActionOf(R.output, "dump xmap")),
            (std::vector<std::string>{
          "> dump xmap",
          "  Bike.CATProduct 351 0600 c976c18eeb8bbc34",
          "  Blade.CATPart 85 0600 e5362bb72e242051",
          "  ForkAssy.CATProduct 280 0600 6117145abc85e1f1",
          "  FrameAssy.CATProduct 327 0600 851942a5acc01dd5",
          "  Hub.CATPart 78 0600 52d115f7f3f1e006",
          "  Hub_1.CATPart 76 0644 e282fe160d3d9fe4",
          "  KDNDownloadedFiles.xml 1128 0600",
          "  KDNUsedAttrVals.xml 227 0600 7584980d106680b2",
          "  Lug.CATPart 86 0600 2f6115d22db9eb27",
          "  Rim.CATPart 76 0600 fbdd31a204d52acf",
          "  Saddle.CATPart 82 0600 bd6a47796905da4f",
          "  Tube.CATPart 78 0600 69d83cd94a233b30",
          "  WheelAssy.CATProduct 162 0600 b37fdd0a8621f3ea",
          "= ok: 13 entries in the exchange folder STORE/xmap"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A schema that gives the CAD parts neither "LoadStructure" nor "Open":
// the second version cannot be loaded, so the replace fails after the hub's
// document was moved aside, and the user is told why in plain words. The hub gets back its part number, its links
// and its document under its old name; the copy made aside stays.
// The CAD parts lose "LoadStructure" (they have no "Open" either).
void HostReplaceFromQueryWithoutPartLoads(const kdn_host_test::DemoStore& Store) {
  const std::string SchemaPath = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaPath);
  const size_t iPart = Schema.find("<object name=\"CAD Part\"");
  ASSERT_NE(iPart, std::string::npos);
  const std::string Load = "<contextAction name=\"LoadStructure\" usedIn=\"PdmWindow|QueryDialog\"/>";
  const size_t iLoad = Schema.find(Load, iPart);
  ASSERT_LT(iLoad, Schema.find("</object>", iPart));
  Schema.erase(iLoad, Load.size());
  kdn_test::WriteFile(SchemaPath, Schema);
}

// The hub picked, "Replace" chosen, the second version searched and its
// line double clicked: the replace fails.
std::vector<std::string> HostReplaceFromQueryHubByItsSecondVersion(const std::vector<std::string>& iAfter) {
  std::vector<std::string> Lines = {
      "select product Bike.CATProduct WheelAssy.1/Hub.1", "header KDNGenWksCtxReplaceCmdHdr",
      "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
      "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" HUB-122-B",
      "dialog KDNQueryForInsertDialog press OK",
      "fails dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"};
  Lines.insert(Lines.end(), iAfter.begin(), iAfter.end());
  return Lines;
}

const char* const s_HostReplaceFromQueryRefusal =
    "  box error \"Error\": Objects of the class \"CAD Part\" can neither be loaded as a structure nor "
    "opened, so they cannot replace an instance. Ask your PDM administrator to give the class the action "
    "\"LoadStructure\" or \"Open\" in the schema. -> OK (no answer queued: the safe default)";

TEST_F(HostReplaceFromQuery, AFailedReplaceGivesTheInstanceBackWhatItWas) {
  ASSERT_NO_FATAL_FAILURE(HostReplaceFromQueryWithoutPartLoads(m_Store));
  const kdn_host_test::ProgramRun R = RunLoaded(HostReplaceFromQueryHubByItsSecondVersion({"dump product", "dump xmap"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The user reads which class the schema lets neither be loaded nor opened.
  EXPECT_EQ(kdn_host_test::LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{s_HostReplaceFromQueryRefusal})
      << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product");
  EXPECT_EQ(std::count(Product.begin(), Product.end(),
                       std::string("      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122")),
            2)
      << R.output;
  const std::vector<std::string> Xmap = m_Store.Normalised(ActionOf(R.output, "dump xmap"));
  EXPECT_NE(std::find(Xmap.begin(), Xmap.end(), "  Hub_1.CATPart 76 0644 e282fe160d3d9fe4"), Xmap.end())
      << R.output;
  EXPECT_NE(std::find_if(Xmap.begin(), Xmap.end(),
                         [](const std::string& Line) { return Line.rfind("  Hub.CATPart 76 ", 0) == 0; }),
            Xmap.end())
      << R.output;
}

// The same failure while the information list still holds what the server
// said to the query: the list stays shown and the user is told the failure
// all the same; the dialog ends.
TEST_F(HostReplaceFromQuery, AFailedReplaceIsToldBesideTheQuerysMessages) {
  ASSERT_NO_FATAL_FAILURE(HostReplaceFromQueryWithoutPartLoads(m_Store));
  ASSERT_EQ(m_Store.Admin({"inject", "Query#2",
                           "answerEdit = </response> | <pdmMessages><pdmMessage type=\"WARNING\">Hub B is reserved "
                           "for the spring models</pdmMessage></pdmMessages></response>"})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun R = RunLoaded(HostReplaceFromQueryHubByItsSecondVersion({"dump infolist"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(kdn_host_test::LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{s_HostReplaceFromQueryRefusal})
      << R.output;
  const std::vector<std::string> Activated =
      ActionOf(R.output, "fails dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0");
  EXPECT_NE(std::find(Activated.begin(), Activated.end(), "  dialog destroyed: KDNQueryForInsertDialog"),
            Activated.end())
      << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find_if(List.begin(), List.end(),
                         [](const std::string& Line) {
                           return Line.find("Hub B is reserved for the spring models") != std::string::npos;
                         }),
            List.end())
      << R.output;
}

}  // namespace kdn_host_replace_from_query

namespace kdn_host_replace_from_query_bom {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with a second version of the bolt: another part, the same
// CATIA part number, its own document of the same file name.
std::string BoltVersionFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string End = "</fixture>";
  const size_t iAt = Fixture.rfind(End);
  const std::string Session = "<session name=\"IdentifyingAttributes\"";
  const size_t iSession = Fixture.find(Session);
  if (iAt == std::string::npos || iSession == std::string::npos) return std::string();
  Fixture.insert(iAt, "  <item key=\"BOM-K113\" class=\"Component\">\n"
                      "    <a name=\"item_number\">BOLT-112-B</a><a name=\"name\">Bolt B</a>"
                      "<a name=\"state\">Preliminary</a>\n"
                      "    <info name=\"CatiaPartNumber\">BOLT-112</info>\n"
                      "  </item>\n"
                      "  <item key=\"BOM-C113\" class=\"CAD Part\">\n"
                      "    <a name=\"item_number\">BOLT-112-B</a><a name=\"name\">Bolt B</a>"
                      "<a name=\"state\">Preliminary</a>\n"
                      "    <info name=\"CatiaPartNumber\">BOLT-112</info>\n"
                      "    <file name=\"Bolt.CATPart\" stored=\"2001-01-01T00:00:00.000\">CATStandInDocument\t1\tCATPart\n"
                      "product\t1\tBOLT-112\n"
                      "pprop\t1\tnomenclature\tBolt B\n"
                      "end\n"
                      "</file>\n"
                      "  </item>\n"
                      "  <relation key=\"BOM-M113\" class=\"Part Document\" left=\"BOM-K113\" right=\"BOM-C113\"/>\n"
                      "  <item key=\"BOM-K114\" class=\"Component\">\n"
                      "    <a name=\"item_number\">NUT-114</a><a name=\"name\">Nut</a>"
                      "<a name=\"state\">Preliminary</a>\n"
                      "    <info name=\"CatiaPartNumber\">NUT-114</info>\n"
                      "  </item>\n"
                      "  <item key=\"BOM-C114\" class=\"CAD Part\">\n"
                      "    <a name=\"item_number\">NUT-114</a><a name=\"name\">Nut</a>"
                      "<a name=\"state\">Preliminary</a>\n"
                      "    <info name=\"CatiaPartNumber\">NUT-114</info>\n"
                      "    <file name=\"Nut.CATPart\">CATStandInDocument\t1\tCATPart\n"
                      "product\t1\tNUT-114\n"
                      "pprop\t1\tnomenclature\tNut\n"
                      "end\n"
                      "</file>\n"
                      "  </item>\n"
                      "  <relation key=\"BOM-M114\" class=\"Part Document\" left=\"BOM-K114\" right=\"BOM-C114\"/>\n");
  // The parts' number attribute carries their CATIA part number.
  Fixture.insert(iSession, "<session name=\"catiaPartNumberAttribute\" value=\"item_number\"/>\n  ");
  return Fixture;
}

// The road of the three cases below: the robot loaded from the result list,
// the first bolt of the arm selected and replaced from the query dialog by
// the part found under the item number, then the dumps asked for.
std::vector<std::string> ReplaceTheArmsBoltBy(kdn_host_test::BomStore& Store, const std::string& ItemNumber,
                                              bool bReplaceFails, std::initializer_list<const char*> Dumps) {
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.push_back(kdn_host_test::BomStore::LoadFromResultList("Assembly"));
  Lines.insert(Lines.end(),
               {"select product Robot.CATProduct Arm.1/Bolt.1", "header KDNGenWksCtxReplaceCmdHdr",
                "dialog KDNQueryForInsertDialog select KDNQueryList \"Component\"",
                "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/Component/item_number\" " + ItemNumber,
                "dialog KDNQueryForInsertDialog press OK",
                std::string(bReplaceFails ? "fails " : "") +
                    "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/Component/AttributeList\" 0"});
  Lines.insert(Lines.end(), Dumps.begin(), Dumps.end());
  return Lines;
}

// In a session of parts, the bolt replaced from the query dialog by the
// other version of its part: the new part brings the same CATIA part number,
// so the old bolt's document is first saved aside in the exchange folder
// under the first free name Bolt_<n>.CATPart, its product renamed Bolt_<n>
// and the load registry told so; then the new version takes the place of
// every bolt instance. A Bolt_1.CATPart already there (the user's) is left
// as it is and Bolt_2 is taken.
TEST(HostReplaceFromQueryBom, AnotherVersionOfThePartMovesTheOldDocumentAside) {
  const struct {
    bool bFirstNameTaken;
    const char* name;
  } Rows[] = {{false, "Bolt_1"}, {true, "Bolt_2"}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.name);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(BoltVersionFixture()));
    if (r.bFirstNameTaken) {
      std::filesystem::create_directories(Store.Root() + "/xmap");
      kdn_test::WriteFile(Store.Root() + "/xmap/Bolt_1.CATPart", "the user's work");
    }
    const std::vector<std::string> Lines =
        ReplaceTheArmsBoltBy(Store, "BOLT-112-B", false, {"dump infolist", "dump product", "dump registry", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // Both bolt instances show the new version's document.
    const std::vector<std::string> Product = ActionOf(R.output, "dump product");
    EXPECT_TRUE(kdn_host_test::HasText(Product, "Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) "
                                                "read-only rel=BOM-B112 file=BOM-C113"))
        << R.output;
    EXPECT_TRUE(kdn_host_test::HasText(Product, "Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 0) "
                                                "read-only rel=BOM-B122 file=BOM-C113"))
        << R.output;
    // The old bolt's document aside under the free name, the new version's
    // downloaded under the bolt's file name, the user's file untouched.
    const std::string Xmap = Store.Root() + "/xmap/";
    EXPECT_NE(kdn_host_test::ReadBytes(Xmap + r.name + ".CATPart").find("nomenclature\tBolt & nut"),
              std::string::npos);
    EXPECT_NE(kdn_host_test::ReadBytes(Xmap + "Bolt.CATPart").find("nomenclature\tBolt B"), std::string::npos);
    if (r.bFirstNameTaken) {
      EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "Bolt_1.CATPart"), "the user's work");
    } else {
      EXPECT_FALSE(std::filesystem::exists(Xmap + "Bolt_2.CATPart"));
    }
    // The registry knows the old part and its file under the new part
    // number, the bolt's part number now leads to the new version.
    const std::string Name = r.name;
    EXPECT_EQ(LinesStartingWith(R.output, {"  registry PartNumberToPdmPart: Bolt_", "  registry PartNumberToPdmPart: BOLT-"}),
              (std::vector<std::string>{"  registry PartNumberToPdmPart: " + Name + " -> BOM-K112",
                                        "  registry PartNumberToPdmPart: BOLT-112 -> BOM-K113"}))
        << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  registry PartNumberToPdmFile: Bolt_", "  registry PartNumberToPdmFile: BOLT-"}),
              (std::vector<std::string>{"  registry PartNumberToPdmFile: " + Name + " -> BOM-C112",
                                        "  registry PartNumberToPdmFile: BOLT-112 -> BOM-C113"}))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// A part of another CATIA part number brings no second product of the
// bolt's number: nothing is saved aside, the bolt keeps its file and part
// number in the registry, and the nut takes the selected instance's place.
TEST(HostReplaceFromQueryBom, APartOfAnotherNumberMovesNothingAside) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom(BoltVersionFixture()));
  const std::vector<std::string> Lines =
      ReplaceTheArmsBoltBy(Store, "NUT-114", false, {"dump product", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(kdn_host_test::StoreCatiaFiles(Store),
            (std::vector<std::string>{"Arm.CATProduct", "Base.CATProduct", "Bolt.CATPart", "Link.CATPart",
                                      "Nut.CATPart", "Plate.CATPart", "Robot.CATProduct", "WASHER-122.CATPart"}));
  EXPECT_NE(kdn_host_test::ReadBytes(Store.Root() + "/xmap/Bolt.CATPart").find("nomenclature\tBolt & nut"),
            std::string::npos);
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump product"), "NUT-114 (Nut.CATPart)")) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  registry PartNumberToPdmPart: Bolt_", "  registry PartNumberToPdmPart: BOLT-"}),
            (std::vector<std::string>{"  registry PartNumberToPdmPart: BOLT-112 -> BOM-K112"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A schema that lets the components be neither loaded nor opened: the
// replace by the bolt's other version fails after the old document was moved
// aside. The bolt gets its part number back, its document under its old name
// and its links in the registry; the copy made aside stays.
TEST(HostReplaceFromQueryBom, AFailedReplaceGivesTheBoltBackWhatItWas) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom(BoltVersionFixture()));
  const std::string SchemaPath = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaPath);
  const size_t iComponent = Schema.find("<object name=\"Component\"");
  ASSERT_NE(iComponent, std::string::npos);
  const std::string Load = "<contextAction name=\"LoadStructure\" usedIn=\"PdmWindow|QueryDialog\"/>";
  const size_t iLoad = Schema.find(Load, iComponent);
  ASSERT_LT(iLoad, Schema.find("</object>", iComponent));
  Schema.erase(iLoad, Load.size());
  kdn_test::WriteFile(SchemaPath, Schema);
  const std::vector<std::string> Lines =
      ReplaceTheArmsBoltBy(Store, "BOLT-112-B", true, {"dump product", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 1u) << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product");
  EXPECT_TRUE(kdn_host_test::HasText(Product, "Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) "
                                              "read-only rel=BOM-B112 file=BOM-C112"))
      << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(Product, "Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 0) "
                                              "read-only rel=BOM-B122 file=BOM-C112"))
      << R.output;
  const std::string Xmap = Store.Root() + "/xmap/";
  EXPECT_NE(kdn_host_test::ReadBytes(Xmap + "Bolt.CATPart").find("nomenclature\tBolt & nut"), std::string::npos);
  EXPECT_NE(kdn_host_test::ReadBytes(Xmap + "Bolt_1.CATPart").find("nomenclature\tBolt & nut"), std::string::npos);
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump registry"),
                                     "  registry PartNumberToPdmPart: BOLT-112 -> BOM-K112"))
      << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump registry"),
                                     "  registry PartNumberToPdmFile: BOLT-112 -> BOM-C112"))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace kdn_host_replace_from_query_bom
