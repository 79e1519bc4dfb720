// Relate a non-BOM document to a part through the host against the peer on
// its BOM store, as a user runs it: the plate's CATPart (a CAD document of a
// non-BOM representation type) opened in its window, the washer found in
// the query dialog, checked out there, and "Relate non-BOM document to part"
// picked from its result line's context menu. The store before and after,
// the PDM graph's new relation, and the session left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_relate_nonbom {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// iPlateType: the plate's representation type; iSession: the session's
// settings of the types.
bool NonBomSeed(kdn_host_test::BomStore& ioStore, const std::string& iPlateType,
                const std::vector<std::pair<std::string, std::string>>& iSession) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  // A setting given replaces the fixture's own of that name.
  for (const auto& Setting : iSession) {
    const size_t iOwn = Fixture.find("<session name=\"" + Setting.first + "\" ");
    if (iOwn != std::string::npos) Fixture.erase(iOwn, Fixture.find("/>", iOwn) + 2 - iOwn);
  }
  if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, iSession)) return false;
  const std::string Plate = "<a name=\"item_number\">PLATE-121</a><a name=\"name\">Plate</a>";
  const size_t iAt = Fixture.find(Plate, Fixture.find("<item key=\"BOM-C121\""));
  if (iAt == std::string::npos) return false;
  if (!iPlateType.empty()) Fixture.insert(iAt + Plate.size(), "<a name=\"rep_type\">" + iPlateType + "</a>");
  return ioStore.SeedBom(Fixture) &&
         ioStore.AddToObjectClasses(kdn_host_test::BomStore::PartClasses(),
                                    kdn_host_test::DemoStore::ContextActions({"RelateNonBomToPart"},
                                                                             "PdmWindow|QueryDialog"));
}

const char* const kNonBomMenu = "dialog KDNQueryDialog menu \"OuterResultFrame/Component/AttributeList\" 0 ";

// The plate's CATPart open in its window, the washer found and checked out,
// the store dumped; then the lines.
kdn_host_test::ProgramRun NonBomRun(const kdn_host_test::BomStore& iStore, const std::vector<std::string>& iLines) {
  std::vector<std::string> Lines = iStore.PartFound("Component", "PLATE-121");
  Lines.insert(Lines.end(), {std::string(kNonBomMenu) + "LoadStructure",
                             "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/Component/item_number\" WASHER-122",
                             "dialog KDNQueryDialog press OK", std::string(kNonBomMenu) + "CheckOut",
                             "dialog KDNQueryDialog press OK", "dump windows", "dump registry", "dump store"});
  Lines.insert(Lines.end(), iLines.begin(), iLines.end());
  return iStore.RunHost(Lines);
}

// The lines of the iNth store dump (without echo and summary).
std::vector<std::string> NonBomStore(const std::string& iOutput, int iNth) {
  std::vector<std::string> Lines = ActionOf(iOutput, "dump store", iNth);
  if (Lines.size() >= 2) Lines = std::vector<std::string>(Lines.begin() + 1, Lines.end() - 1);
  return Lines;
}

const std::vector<std::pair<std::string, std::string>> kNonBomSession = {{"RepTypeAttribute", "rep_type"},
                                                                         {"NonBom3DRepType", "Envelope|Simplified"}};

// The plate's CATPart, of the second non-BOM type, becomes a further CAD
// document of the washer: one "createRelation" of the session's
// part-to-document class, the new relation in the store and in the
// information list; the CATPart stays as it was.
TEST(HostRelateNonBom, TheCatPartIsRelatedToThePartAsANonBomDocument) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(NonBomSeed(Store, "Simplified", kNonBomSession));
  const std::string Echo = "dialog KDNQueryDialog menu OuterResultFrame/Component/AttributeList 0 RelateNonBomToPart";
  const kdn_host_test::ProgramRun R = NonBomRun(
      Store, {std::string(kNonBomMenu) + "RelateNonBomToPart", "dump store", "dump product", "dump infolist",
              "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Echo),
            (std::vector<std::string>{"> " + Echo, "  notification contextual-line of AttributeList",
                                      "  notification activate of RelateNonBomToPart",
                                      "  command started: KDNRelateNonBomToPartCmd",
                                      "  command ended: KDNRelateNonBomToPartCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog shown: KDNInfoListDialog",
                                      "= ok: \"Relate non-BOM document to part\" chosen in the menu of row 0 (WASHER-122) "
                                      "of the list in \"PDM Query (logged in as demo, "
                                      "database: DemoDB)\""}))
      << R.output;
  std::vector<std::string> Expected = NonBomStore(R.output, 1);
  Expected.push_back("  relation R-000001 Part Document BOM-K122 -> BOM-C121");
  EXPECT_EQ(NonBomStore(R.output, 2), Expected) << R.output;
  EXPECT_EQ(Store.RunsAfter("Query#3"), (std::vector<std::string>{"soap CreateRelation"})) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{"> dump product", "  PLATE-121 (Plate.CATPart) read-only file=BOM-C121",
                                      "= ok: 1 product in the tree of Plate.CATPart"}))
      << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | The relation \"Part Document\" was created between \"WASHER-122\" and \"PLATE-121\"."),
            InfoList.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// What relates nothing, each without a relation request and without a change
// in the store: a CAD document of another representation type (its type and
// the allowed ones named), a session without representation types (quietly),
// a session that lacks the non-BOM types (the administrator's to set), a new
// CATPart that PDM does not know while the schema does not allow registering
// it, a product window in front (the user told that it is no CATPart's),
// and a session without a part-to-document relation class (no relation of
// no class is asked for).
TEST(HostRelateNonBom, NothingIsRelatedWhereTheTypesOrTheFileDoNotAllowIt) {
  struct Case {
    const char* pcName;
    const char* pcPlateType;
    std::vector<std::pair<std::string, std::string>> session;
    const char* pcNew;  // the kind of a new document made current (null: none)
    bool bSucceeds;        // the attempt succeeds (the user reads no failure)
    std::string infoLine;  // a line the information list must hold ("" none)
    std::string box;       // the start of a box the attempt shows ("" none)
  };
  const std::vector<Case> Cases = {
      {"another type", "Drawing Model", kNonBomSession, nullptr, false,
       "  | The representation type \"Drawing Model\" is wrong; allowed: Envelope|Simplified", ""},
      {"no type attribute value", "Envelope", {{"RepTypeAttribute", ""}, {"NonBom3DRepType", "Envelope"}}, nullptr,
       true, "", ""},
      {"no non-BOM types", "Envelope", {{"RepTypeAttribute", "rep_type"}}, nullptr, false, "",
       "  box error \"Error 1630\": This action needs the PDM session setting \"NonBom3DRepType\""},
      {"CATPart not in PDM", "Envelope", kNonBomSession, "Part", false, "  | The CATPart is not registered in PDM.",
       ""},
      {"a product window", "Envelope", kNonBomSession, "Product", false, "",
       "  box information \"Information 1165\": The active window shows neither a CATPart nor a drawing."},
      {"no part-to-document relation class", "Envelope",
       {{"RepTypeAttribute", "rep_type"}, {"NonBom3DRepType", "Envelope"}, {"KdnPartToCadDocRelation", ""}}, nullptr,
       false, "",
       "  box warning \"Warning 1008\": The required attribute \"KdnPartToCadDocRelation\" is not set."},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(NonBomSeed(Store, c.pcPlateType, c.session));
    std::vector<std::string> Lines;
    if (c.pcNew) Lines.push_back(std::string("local new ") + c.pcNew);
    Lines.insert(Lines.end(), {"attempt " + std::string(kNonBomMenu) + "RelateNonBomToPart", "dump store",
                               "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun R = NonBomRun(Store, Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Attempt =
        ActionOf(R.output, "attempt dialog KDNQueryDialog menu OuterResultFrame/Component/AttributeList 0 "
                           "RelateNonBomToPart");
    ASSERT_FALSE(Attempt.empty()) << R.output;
    EXPECT_EQ(Attempt.back().find("it failed") != std::string::npos, !c.bSucceeds) << Attempt.back();
    EXPECT_EQ(NonBomStore(R.output, 2), NonBomStore(R.output, 1)) << R.output;
    EXPECT_TRUE(Store.RunsAfter("Query#3").empty()) << R.output;
    const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
    if (!c.infoLine.empty())
      EXPECT_NE(std::find(InfoList.begin(), InfoList.end(), c.infoLine), InfoList.end()) << R.output;
    std::vector<std::string> Boxes;
    for (const std::string& Line : Attempt)
      if (Line.rfind("  box ", 0) == 0) Boxes.push_back(Line);
    if (c.box.empty())
      EXPECT_TRUE(Boxes.empty()) << R.output;
    else
      EXPECT_TRUE(Boxes.size() == 1 && Boxes[0].rfind(c.box, 0) == 0) << ::testing::PrintToString(Boxes);
    EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  }
}

// A new CATPart that PDM does not know, while the schema allows registering
// it: a CAD document object is created with the CATPart's part number and
// the first non-BOM type, the CATPart uploaded by an update run, and only
// then related to the washer.
TEST(HostRelateNonBom, ANewCatPartIsRegisteredFirstWhereTheSchemaAllowsIt) {
  kdn_host_test::BomStore Store;
  std::vector<std::pair<std::string, std::string>> Session = kNonBomSession;
  Session.emplace_back("CatiaCadFilePartNumberAttr", "item_number");
  ASSERT_TRUE(NonBomSeed(Store, "Envelope", Session));
  ASSERT_TRUE(Store.AddToSchema(
      "<settings><setting name=\"RelateNonBomToPartEnableRegisterNew\" value=\"true\"/></settings>"));
  const kdn_host_test::ProgramRun R =
      NonBomRun(Store, {"local new Part", std::string(kNonBomMenu) + "RelateNonBomToPart", "dump store",
                        "dump product Part2.CATPart", "dump journal CreateItem", "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::vector<std::string> Expected = NonBomStore(R.output, 1);
  Expected.insert(Expected.begin() + 13, "  item N-000001 CAD Part generation 1 current locked by demo files 1");
  Expected.push_back("  relation R-000001 Part Document BOM-K122 -> N-000001");
  EXPECT_EQ(NonBomStore(R.output, 2), Expected) << R.output;
  EXPECT_EQ(Store.RunsAfter("Query#3"), (std::vector<std::string>{"soap CreateItem", "file upload",
                                                                   "soap UpdatePdmFileData", "soap CreateRelation"}))
      << R.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(R.output, "dump journal CreateItem")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<d><a name=\"item_number\">Part2</a><a name=\"rep_type\">Envelope</a></d>"),
            std::string::npos)
      << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump product Part2.CATPart"),
            (std::vector<std::string>{"> dump product Part2.CATPart", "  Part2 (Part2.CATPart) file=N-000001",
                                      "= ok: 1 product in the tree of Part2.CATPart"}))
      << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | The relation \"Part Document\" was created between \"WASHER-122\" and \"Part2\"."),
            InfoList.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump(true)) << R.output;
}

}  // namespace host_relate_nonbom
