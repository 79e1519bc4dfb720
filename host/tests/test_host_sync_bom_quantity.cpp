// The quantity of a BOM line after "Update PDM", through the host against
// the peer on its BOM store with the session's sync-to-BOM methods and the
// BOM quantity attribute: the base's part and document checked out, a
// second bolt put into the base (whose BOM already holds the bolt once), the
// link put in (a part the base's BOM lacks) and the washer taken out. The
// align dialog shows the bolt's one BOM line with its quantity changed; the
// update's sub-part synchronisation gives the new instances lines of their
// own, and the mapping sent after the upload makes the bolt's line count
// both bolts. PDM then holds one bolt line with quantity 2, a fresh session
// finds the bolt once below the base with that quantity, a query of the
// base's BOM reads its three lines, and the next update of the base finds
// its BOM in step and leaves it as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kQuantityWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

// The BOM store with the sync-to-BOM methods, each BOM line holding one of
// its part, and the forms a product's PDM properties show: the BOM line's
// quantity, the part's and the document's number.
bool SeedQuantityStore(kdn_host_test::BomStore& ioStore) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  kdn_host_test::BomStore::AddToBomLines(Fixture, "<a name=\"Quantity\">1</a>");
  const std::string Number =
      "<form name=\"UpdateItem\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
      "mode=\"output\"/></form>";
  return kdn_host_test::DemoStore::AddSessionSettings(
             Fixture, {{"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"},
                       {"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"},
                       {"SyncToBomWasCadInStructureMethod", "KdnWasCadInStructure"},
                       {"BomQuantityAttr", "Quantity"}}) &&
         ioStore.SeedBom(Fixture) && ioStore.AddPartClassActions({"CheckOut"}) &&
         ioStore.AddToRelationClass("Part BOM", "<form name=\"UpdateItem\"><formAttribute name=\"Quantity\" "
                                                "widgetType=\"SingleLineEditor\" mode=\"output\"/></form>") &&
         ioStore.AddToObjectClasses({"Component", "CAD Part"}, Number);
}

// The lines of a store dump that belong to the base's BOM: its lines and
// their attributes.
std::vector<std::string> BaseLines(const std::vector<std::string>& iDump) {
  std::vector<std::string> Keys, Lines;
  for (const std::string& Line : iDump)
    if (Line.find(" Part BOM BOM-A120 -> ") != std::string::npos) {
      Lines.push_back(Line);
      Keys.push_back(Line.substr(11, Line.find(' ', 11) - 11));
    }
  for (const std::string& Line : iDump)
    for (const std::string& Key : Keys)
      if (Line.rfind("  attr " + Key + " ", 0) == 0) Lines.push_back(Line);
  return Lines;
}

const char* const kChildren = "dump dialog KDNSyncBomChildDialog";

class HostSyncBomQuantity : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SeedQuantityStore(m_Store)); }
  // The road: logged in, the robot loaded and shown in a PDM window, the
  // base's part and document checked out; a second bolt and the link put
  // into the base, the washer taken out; "Update PDM" through the align
  // dialog, the washer's BOM line deleted there; then the lines.
  kdn_host_test::ProgramRun Road(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = RobotInPdmWindow();
    Lines.insert(
        Lines.end(),
        {"contextmenu pdm " + W() + " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Check out\"",
         "select product Robot.CATProduct Base.1", "header KDNGenWksClaimCmdHdr", "window Robot.CATProduct activate",
         "edit insert Robot.CATProduct Base.1 Base.1/Bolt.2", "edit insert Robot.CATProduct Base.1 Arm.1/Link.1",
         "edit remove Robot.CATProduct Base.1/Washer.1", "dump store relation attr",
         "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNAlignCadAndBomDialog activate MappedDocList 0", kChildren,
         "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0",
         "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"Delete the BOM line\"",
         "dialog KDNSyncBomActionDialog press OK", "dialog KDNSyncBomChildDialog press Close",
         "dialog KDNAlignCadAndBomDialog press OK", "dialog KDNUpdateParamsDialog press UpdateButton"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  // A session of its own: logged in, the robot loaded and shown in a PDM
  // window, its BOM expanded there; then the lines.
  kdn_host_test::ProgramRun FreshSession(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = RobotInPdmWindow();
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  // The same in a session on another store.
  kdn_host_test::ProgramRun FreshSession(const kdn_host_test::BomStore& iStore,
                                         const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = RobotInPdmWindow(iStore);
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return iStore.RunHost(Lines);
  }
  static std::string W() { return kQuantityWindow; }
  kdn_host_test::BomStore m_Store;

 private:
  std::vector<std::string> RobotInPdmWindow() const { return RobotInPdmWindow(m_Store); }
  static std::vector<std::string> RobotInPdmWindow(const kdn_host_test::BomStore& iStore) {
    std::vector<std::string> Lines = iStore.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                               "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               "contextmenu pdm " + W() + " ROBOT-100 \"Expand all levels/Components\""});
    return Lines;
  }
};

// The whole road, then a fresh session on the store and an update there.
TEST_F(HostSyncBomQuantity, ASecondInstanceOfAPartInTheBomCountsOnItsOneLine) {
  const kdn_host_test::ProgramRun Run = Road({"dump dialog KDNUpdateParamsDialog", "dump journal getMethodResult",
                                              "dump store relation attr", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;

  // The base's children: the washer's line without CATIA child, the bolt's
  // one line with two CATIA instances, the link's line to create.
  std::string Children;
  for (const std::string& Line : ActionOf(Run.output, kChildren))
    if (Line.find("ChildrenList") != std::string::npos) Children = Line;
  EXPECT_EQ(Children,
            "      multilist \"KDNSyncBomChildDialogChildrenList\": columns [\"CAD key\", \"Part key\", \"Action\", "
            "\"Document\", \"CATIA quantity\", \"BOM line\", \"Changeable\", \"Part\"]; row 0 [\"\", \"BOM-K122\", "
            "\"No CATIA child\" icon I_KdnSyncPartNotMapped, \"\", \"\", \"Part BOM\", \"TRUE\", \"WASHER-122\"]; "
            "row 1 [\"BOM-C112\", \"BOM-K112\", \"Quantity changed\" icon I_KdnSyncChangeQuantity, "
            "\"Bolt.CATPart\", \"2\", \"Part BOM\", \"TRUE\", \"BOLT-112\"]; row 2 [\"BOM-C111\", \"BOM-K111\", "
            "\"BOM line created\" icon I_KdnSyncCreatePartBom, \"Link.CATPart\", \"1\", \"\", \"TRUE\", "
            "\"LINK-111\"]; row 3 [\"BOM-C121\", \"BOM-K121\", \"Mapped\" icon I_KdnSyncNoAction, "
            "\"Plate.CATPart\", \"1\", \"Part BOM\", \"TRUE\", \"PLATE-121\"]")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton").back(),
            "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
      << Run.output;
  // The mapping sent after the upload names the bolt's line with both
  // instances, its quantity to update.
  std::string Sent;
  for (const std::string& Line : ActionOf(Run.output, "dump journal getMethodResult")) Sent += Line + "\n";
  EXPECT_NE(Sent.find("PartBOM = &quot;BOM-B122&quot; &gt;&lt;fileName&gt;Bolt.CATPart&lt;/fileName&gt;"
                      "&lt;instanceNames&gt;Bolt.2:BOLT-112.1&lt;/instanceNames&gt;&lt;activated&gt;true:true"
                      "&lt;/activated&gt;&lt;catiaQuantity&gt;2&lt;/catiaQuantity&gt;&lt;ignore&gt;0&lt;/ignore&gt;"
                      "&lt;addPartBom&gt;0&lt;/addPartBom&gt;&lt;updateQuantity&gt;1&lt;/updateQuantity&gt;"),
            std::string::npos)
      << Sent;
  // What the server reports for the base: the link's line is the one the
  // sub-part synchronisation made, the bolt's second line is folded into
  // its first.
  std::string Text;
  for (const std::string& Line : ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog"))
    if (Line.find("editor \"UpdateText\"") != std::string::npos) Text = Line;
  EXPECT_NE(Text.find("Part BOM-A120: 0 BOM lines created, 1 removed, 2 updated."), std::string::npos) << Text;

  // PDM before and after: the washer's line gone, the bolt's one line with
  // quantity 2, one new line for the link with quantity 1; nothing else of
  // the store's BOM lines changed.
  const std::vector<std::string> Before = ActionOf(Run.output, "dump store relation attr", 1);
  const std::vector<std::string> After = ActionOf(Run.output, "dump store relation attr", 2);
  std::string NewLine;
  for (const std::string& Line : After)
    if (Line.rfind("  relation ", 0) == 0 && std::find(Before.begin(), Before.end(), Line) == Before.end())
      NewLine += Line;
  const std::string Link = NewLine.substr(11, NewLine.find(' ', 11) - 11);
  EXPECT_EQ(NewLine, "  relation " + Link + " Part BOM BOM-A120 -> BOM-K111") << Run.output;
  EXPECT_EQ(BaseLines(After),
            (std::vector<std::string>{"  relation BOM-B121 Part BOM BOM-A120 -> BOM-K121",
                                      "  relation BOM-B122 Part BOM BOM-A120 -> BOM-K112",
                                      "  relation " + Link + " Part BOM BOM-A120 -> BOM-K111",
                                      "  attr BOM-B121 Quantity = 1", "  attr BOM-B122 Quantity = 2",
                                      "  attr " + Link + " Quantity = 1"}))
      << Run.output;
  std::vector<std::string> Others = Before, OthersAfter = After;
  for (std::vector<std::string>* pLines : {&Others, &OthersAfter}) {
    const std::vector<std::string> Base = BaseLines(*pLines);
    pLines->erase(std::remove_if(pLines->begin(), pLines->end(),
                                 [&Base](const std::string& iLine) {
                                   return std::find(Base.begin(), Base.end(), iLine) != Base.end() ||
                                          iLine.rfind("= ", 0) == 0 || iLine.rfind("> ", 0) == 0;
                                 }),
                  pLines->end());
  }
  EXPECT_EQ(OthersAfter, Others);
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;

  // A fresh session: the robot loaded and its BOM expanded show the bolt
  // once below the base, the PDM properties of the bolt's instance its
  // line's quantity 2; a query of the base and the expansion of its BOM
  // read its three lines.
  const kdn_host_test::ProgramRun Again =
      FreshSession({"dump tree " + W(), "dump product Robot.CATProduct",
                    "contextmenu product Robot.CATProduct Base.1/Bolt.2 \"PDM/PDM properties\"",
                    "dump dialog KDNPdmPropertiesDialog", "dialog KDNPdmPropertiesDialog press Cancel",
                    "query Assembly item_number=BASE-120", "expand BOM-A120 \"Part BOM\"", "dump state",
                    "window Robot.CATProduct activate",
                    "edit product Robot.CATProduct Base.1 Nomenclature \"Base frame\"",
                    "header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNAlignCadAndBomDialog", "dump mapping",
                    "dialog KDNAlignCadAndBomDialog press OK", "dialog KDNUpdateParamsDialog press UpdateButton",
                    "dump dialog KDNUpdateParamsDialog", "dump store relation attr", "dump state"});
  ASSERT_EQ(Again.iExitCode, 0) << Again.output;
  EXPECT_TRUE(LinesStartingWith(Again.output, {"  box "}).empty()) << Again.output;
  const std::vector<std::string> Tree = ActionOf(Again.output, "dump tree " + W());
  const auto Base = std::find(Tree.begin(), Tree.end(), "    Components (Part BOM) / BASE-120 {I_KdnPdmObject} #246");
  ASSERT_GE(Tree.end() - Base, 5) << Again.output;
  EXPECT_EQ(std::vector<std::string>(Base + 1, Base + 5),
            (std::vector<std::string>{"      Components (Part BOM) / LINK-111 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / PLATE-121 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / ARM-110 {I_KdnPdmObject}"}))
      << Again.output;
  // The base's four instances as the loaded document holds them: both
  // bolts are the bolt's one BOM line's.
  std::vector<std::string> Instances;
  for (const std::string& Line : ActionOf(Again.output, "dump product Robot.CATProduct"))
    if (Line.rfind("      ", 0) == 0 && Line.find("Base.1") == std::string::npos) Instances.push_back(Line);
  ASSERT_EQ(Instances.size(), 6u) << Again.output;
  EXPECT_EQ(std::vector<std::string>(Instances.begin() + 2, Instances.end()),
            (std::vector<std::string>{
                "      Plate.1 -> PLATE-121 (Plate.CATPart) read-only rel=BOM-B121 file=BOM-C121",
                "      Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 0) read-only rel=BOM-B122 "
                "file=BOM-C112",
                "      BOLT-112.1 -> BOLT-112 (Bolt.CATPart) read-only file=BOM-C112",
                "      LINK-111.1 -> LINK-111 (Link.CATPart) read-only rel=" + Link + " file=BOM-C111"}))
      << Again.output;
  const std::vector<std::string> Properties = ActionOf(Again.output, "dump dialog KDNPdmPropertiesDialog");
  EXPECT_NE(std::find(Properties.begin(), Properties.end(), "              editor \"Quantity\" read-only: \"2\""),
            Properties.end())
      << Again.output;
  EXPECT_EQ(LinesStartingWith(Again.output, {"= ok: 1 object found", "= ok: 3 objects and"}),
            (std::vector<std::string>{"= ok: 1 object found: BASE-120",
                                      "= ok: 3 objects and 3 relations read (1 level); the structure below BASE-120 "
                                      "holds 8 objects"}))
      << Again.output;
  EXPECT_EQ(ActionOf(Again.output, "dump state").back(), "= ok: clean state") << Again.output;

  // The BOM the road left is in step with the structure: the next update
  // of the base finds every child mapped, the bolt's line holding both
  // bolts, and leaves the BOM as it is.
  std::string Align;
  for (const std::string& Line : ActionOf(Again.output, "dump dialog KDNAlignCadAndBomDialog"))
    if (Line.find("MappedDocList") != std::string::npos) Align = Line;
  EXPECT_NE(Align.find("row 0 [\"BOM-C120\", \"All children mapped\" icon I_KdnAlignAllChildrenMapped, \"Base.CATProduct\""), std::string::npos)
      << Again.output;
  const std::vector<std::string> Mapping = ActionOf(Again.output, "dump mapping");
  EXPECT_NE(std::find(Mapping.begin(), Mapping.end(),
                      "    mapped child Bolt.CATPart (Bolt.2, BOLT-112.1) -> part BOM-K112, BOM line BOM-B122"),
            Mapping.end())
      << Again.output;
  std::string NextText;
  for (const std::string& Line : ActionOf(Again.output, "dump dialog KDNUpdateParamsDialog"))
    if (Line.find("editor \"UpdateText\"") != std::string::npos) NextText = Line;
  EXPECT_NE(NextText.find("File Base.CATProduct uploaded."), std::string::npos) << NextText;
  EXPECT_NE(NextText.find("Part BOM-A120: 0 BOM lines created, 0 removed, 0 updated."), std::string::npos)
      << NextText;
  std::vector<std::string> Left = After;
  std::vector<std::string> Kept = ActionOf(Again.output, "dump store relation attr");
  ASSERT_FALSE(Left.empty());
  ASSERT_FALSE(Kept.empty());
  Left.erase(Left.begin());
  Kept.erase(Kept.begin());
  EXPECT_EQ(Kept, Left) << Again.output;
  EXPECT_EQ(ActionOf(Again.output, "dump state", 2).back(), "= ok: clean state") << Again.output;
}

// The washer is a part without CAD document: the load made its CATPart,
// which PDM does not hold. It is still the base's child in CATIA, and the
// BOM line it stands for is never offered as missing: with a second bolt put
// into the base the align dialog has the base's BOM changed by itself (OK is
// open to the user), the washer's line is a mapped line, and the update keeps
// it; with a second washer too its line counts both washers, as the bolt's
// line counts both bolts.
TEST_F(HostSyncBomQuantity, APartWhoseDocumentTheLoadMadeKeepsItsLine) {
  struct WasherCase {
    const char* pcName;
    std::vector<std::string> Edits;
    int iWasherRow;
    const char* pcWasherLine;
    const char* pcWasherChoices;  // "" when its action dialog ends unseen
    const char* pcWasherQuantity;
  };
  const WasherCase Cases[] = {
      {"a second bolt", {"edit insert Robot.CATProduct Base.1 Base.1/Bolt.2"}, 2,
       "[\"\", \"BOM-K122\", \"Mapped\" icon I_KdnSyncNoAction, \"WASHER-122.CATPart\", \"1\", \"Part BOM\", "
       "\"TRUE\", \"WASHER-122\"]",
       "", "1"},
      {"a second bolt and a second washer",
       {"edit insert Robot.CATProduct Base.1 Base.1/Bolt.2", "edit insert Robot.CATProduct Base.1 Base.1/Washer.1"}, 1,
       "[\"\", \"BOM-K122\", \"Quantity changed\" icon I_KdnSyncChangeQuantity, \"WASHER-122.CATPart\", \"2\", "
       "\"Part BOM\", \"TRUE\", \"WASHER-122\"]",
       "      combo \"KDNSyncBomActionCombo\": \"Correct the quantity\" lines [\"Correct the quantity\"*]", "2"},
  };
  for (const WasherCase& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedQuantityStore(Store));
    const std::string Row = std::to_string(Case.iWasherRow);
    std::vector<std::string> Lines = {
        "contextmenu pdm " + W() + " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Check out\"",
        "select product Robot.CATProduct Base.1", "header KDNGenWksClaimCmdHdr", "window Robot.CATProduct activate"};
    Lines.insert(Lines.end(), Case.Edits.begin(), Case.Edits.end());
    Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNAlignCadAndBomDialog",
                               "dialog KDNAlignCadAndBomDialog activate MappedDocList 0", kChildren,
                               "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList " + Row});
    if (*Case.pcWasherChoices)
      Lines.insert(Lines.end(), {"dump dialog KDNSyncBomActionDialog", "dialog KDNSyncBomActionDialog press Cancel"});
    else
      Lines.push_back("fails dump dialog KDNSyncBomActionDialog");
    Lines.insert(Lines.end(), {"dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press OK",
                               "dialog KDNUpdateParamsDialog press UpdateButton", "dump store relation attr",
                               "dump state"});
    const kdn_host_test::ProgramRun Run = FreshSession(Store, Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    // The one box tells that the washer's file is not in PDM yet.
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << Run.output;
    EXPECT_EQ(Boxes[0].rfind("  box information \"BOM synchronisation\": Some components", 0), 0u) << Run.output;

    std::string Align, Children, Choices;
    for (const std::string& Line : ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog"))
      if (Line.find("MappedDocList") != std::string::npos) Align = Line;
    EXPECT_NE(Align.find("row 0 [\"BOM-C120\", \"Automatic action\" icon I_KdnAlignAutomaticAction"),
              std::string::npos)
        << Run.output;
    for (const std::string& Line : ActionOf(Run.output, kChildren))
      if (Line.find("ChildrenList") != std::string::npos) Children = Line;
    EXPECT_NE(Children.find("row " + Row + " " + Case.pcWasherLine), std::string::npos) << Children;
    EXPECT_EQ(Children.find("No CATIA child"), std::string::npos) << Children;
    for (const std::string& Line : ActionOf(Run.output, "dump dialog KDNSyncBomActionDialog"))
      if (Line.find("KDNSyncBomActionCombo") != std::string::npos) Choices = Line;
    EXPECT_EQ(Choices, Case.pcWasherChoices) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton").back(),
              "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
        << Run.output;

    // PDM keeps the washer's line, counting the washers CATIA holds, and the
    // bolt's one line counts both bolts.
    EXPECT_EQ(BaseLines(ActionOf(Run.output, "dump store relation attr")), (std::vector<std::string>{"  relation BOM-B121 Part BOM BOM-A120 -> BOM-K121",
                                                   "  relation BOM-B122 Part BOM BOM-A120 -> BOM-K112",
                                                   "  relation BOM-B123 Part BOM BOM-A120 -> BOM-K122",
                                                   "  attr BOM-B121 Quantity = 1", "  attr BOM-B122 Quantity = 2",
                                                   std::string("  attr BOM-B123 Quantity = ") +
                                                       Case.pcWasherQuantity}))
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// A BOM line whose quantity is no whole number (2.5 washers) matches no count
// of instances and is not rounded: the washer stays a CATIA child for the
// user to decide, the information list says why, and its line is not offered
// as a BOM child without CATIA child (whose action would delete it).
TEST_F(HostSyncBomQuantity, ALineOfNoWholeQuantityIsLeftToTheUserNotOfferedAsMissing) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  kdn_host_test::BomStore::AddToBomLines(Fixture, "<a name=\"Quantity\">1</a>");
  const std::string Line = "key=\"BOM-B123\"";
  const size_t iAt = Fixture.find(Line);
  ASSERT_NE(iAt, std::string::npos);
  const size_t iQuantity = Fixture.find("<a name=\"Quantity\">1</a>", iAt);
  ASSERT_NE(iQuantity, std::string::npos);
  Fixture.replace(iQuantity, std::string("<a name=\"Quantity\">1</a>").size(), "<a name=\"Quantity\">2.5</a>");
  kdn_host_test::BomStore Halves;
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
                  Fixture, {{"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"},
                            {"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"},
                            {"SyncToBomWasCadInStructureMethod", "KdnWasCadInStructure"},
                            {"BomQuantityAttr", "Quantity"}}) &&
              Halves.SeedBom(Fixture) && Halves.AddPartClassActions({"CheckOut"}) &&
              Halves.AddToRelationClass("Part BOM", "<form name=\"UpdateItem\"><formAttribute name=\"Quantity\" "
                                                    "widgetType=\"SingleLineEditor\" mode=\"output\"/></form>"));
  const std::vector<std::string> Lines = {
      "contextmenu pdm " + W() + " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Check out\"",
      "select product Robot.CATProduct Base.1", "header KDNGenWksClaimCmdHdr", "window Robot.CATProduct activate",
      "edit insert Robot.CATProduct Base.1 Base.1/Bolt.2", "header KDNGenWksUpdatePdmCmdHdr", "dump infolist", "dialog KDNAlignCadAndBomDialog activate MappedDocList 0",
      kChildren, "dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press Cancel",
      "dump store relation attr"};
  const kdn_host_test::ProgramRun Run = FreshSession(Halves, Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Children;
  for (const std::string& Shown : ActionOf(Run.output, kChildren))
    if (Shown.find("ChildrenList") != std::string::npos) Children = Shown;
  EXPECT_NE(Children.find("\"No part\" icon"), std::string::npos) << Children;
  EXPECT_NE(Children.find("WASHER-122"), std::string::npos) << Children;
  EXPECT_EQ(Children.find("No CATIA child"), std::string::npos) << Children;
  const std::vector<std::string> Info = ActionOf(Run.output, "dump infolist");
  bool bSaid = false;
  for (const std::string& Shown : Info)
    bSaid = bSaid || Shown.find("The BOM quantity \"2.5\"") != std::string::npos;
  EXPECT_TRUE(bSaid) << Run.output;
  bool bKept = false;
  for (const std::string& Shown : ActionOf(Run.output, "dump store relation attr"))
    bKept = bKept || Shown == "  attr BOM-B123 Quantity = 2.5";
  EXPECT_TRUE(bKept) << Run.output;
}

}  // namespace
