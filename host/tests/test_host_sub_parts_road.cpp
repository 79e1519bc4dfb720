// Sub-part synchronisation on the update road through the host against the
// peer on its BOM store, as a user runs it: the robot's bill of materials
// loaded from the query dialog, the arm's part checked out in its PDM window
// and its document from the product tree; a designer inserts one more bolt
// into the arm and deletes its link; "update PDM" from the update dialog
// synchronises the arm's part, then its sub-parts: one "synchronizeSubParts"
// request creates the new bolt's BOM relation and deletes the link's, the
// answer links the new instance to its relation, the arm's children are
// recorded as synchronised and its document is uploaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSubPartsWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
const char* const kUpdateHeader = "header KDNGenWksUpdatePdmCmdHdr";
const char* const kUpdatePress = "dialog KDNUpdateParamsDialog press UpdateButton";

// The runs of the store up to the arm's check-outs.
const std::vector<std::string> kRunsToCheckOut = {
    "soap Login",         "soap GetPdmSessionInformation", "soap Query",    "soap MultiExpand",
    "soap GetFilteredModelsForPartSet", "file download",   "soap MultiExpand", "soap CheckOut", "soap CheckOut"};

// The new bolt as the request carries it (the arm already holds the bolt by
// a single relation) and the link's relation to delete.
const char* const kArmChildren =
    "<children><o action=\"create\"><a name=\"itemtype\">Component</a><a name=\"id\">BOM-K112</a><catiaMatrix>\n"
    "<a name=\"CatiaMatrix11\">1</a><a name=\"CatiaMatrix12\">0</a><a name=\"CatiaMatrix13\">0</a>"
    "<a name=\"CatiaMatrix14\">0</a><a name=\"CatiaMatrix21\">0</a><a name=\"CatiaMatrix22\">1</a>"
    "<a name=\"CatiaMatrix23\">0</a><a name=\"CatiaMatrix24\">0</a><a name=\"CatiaMatrix31\">0</a>"
    "<a name=\"CatiaMatrix32\">0</a><a name=\"CatiaMatrix33\">1</a><a name=\"CatiaMatrix34\">0</a>"
    "<a name=\"CatiaMatrix41\">0</a><a name=\"CatiaMatrix42\">0</a><a name=\"CatiaMatrix43\">0</a>"
    "<a name=\"CatiaMatrix44\">1</a></catiaMatrix>\n"
    "<catiaProperties><a name=\"CatiaUnit\">1.0</a><a name=\"CatiaInstanceName\">BOLT-112.1</a></catiaProperties>"
    "<r relationType=\"single\"/><d></d><a name=\"NodeType\">OBJECT</a><rightRelations><r>"
    "<a name=\"itemtype\">Part Document</a><a name=\"id\">BOM-M112</a><a name=\"Left\">BOM-K112</a>"
    "<a name=\"Right\">BOM-C112</a><a name=\"Class1\">Component</a><a name=\"Class2\">CAD Part</a>"
    "<a name=\"KdnRelationKey\">BOM-M112</a><a name=\"NodeType\">RELATION</a></r></rightRelations></o>"
    "<r action=\"delete\" relationType=\"single\"><a name=\"id\">BOM-B111</a>\n"
    "<a name=\"itemtype\">Part BOM</a>\n"
    "<a name=\"Class1\">Assembly</a>\n"
    "<a name=\"Left\">BOM-A110</a>\n"
    "<a name=\"KdnRelationKey\">BOM-B111</a></r></children>";

// The texts of one kind ("request", "response") of the runs a "dump
// journal ACTION" printed, in run order, each as its lines joined.
std::vector<std::string> JournalTexts(const std::vector<std::string>& iDump, const std::string& iKind) {
  std::vector<std::string> Texts;
  bool bIn = false;
  for (const std::string& Line : iDump) {
    if (Line.rfind("    ", 0) == 0 && Line.rfind("      ", 0) != 0) {
      bIn = Line == "    " + iKind + ":";
      if (bIn) Texts.emplace_back();
      continue;
    }
    if (Line.rfind("  run ", 0) == 0) bIn = false;
    if (bIn) Texts.back() += Line.substr(6) + "\n";
  }
  return Texts;
}
// The "children" element of a request ("" when it has none).
std::string ChildrenOf(const std::string& iRequest) {
  const size_t iStart = iRequest.find("<children>");
  const size_t iEnd = iRequest.find("</children>");
  return iStart == std::string::npos || iEnd == std::string::npos ? std::string()
                                                                   : iRequest.substr(iStart, iEnd + 11 - iStart);
}
// The arm's BOM relations in a "dump store relation".
std::vector<std::string> ArmBom(const std::vector<std::string>& iDump) {
  std::vector<std::string> Relations;
  for (const std::string& Line : iDump)
    if (Line.find(" Part BOM BOM-A110 -> ") != std::string::npos) Relations.push_back(Line);
  return Relations;
}

class HostSubPartsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedBom());
    ASSERT_TRUE(m_Store.AddPartClassActions({"CheckOut"}));
    // The update header is offered for a CATIA window of the session.
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // Logged in, the robot loaded and shown in a new PDM window, its bill of
  // materials expanded there, the arm's part checked out from it and the
  // arm's document from the product tree; then the lines.
  std::vector<std::string> ArmCheckedOut(const std::vector<std::string>& iThen) const {
    return kdn_host_test::ArmCheckedOut(m_Store, iThen);
  }
  static std::string W() { return kSubPartsWindow; }
  std::vector<std::string> Runs() const { return m_Store.RunsAfter("no mark"); }
  kdn_host_test::BomStore m_Store;
};

// The whole road: the request carries the new bolt (a single relation, as
// the arm's other bolt has) and the link's relation; the store's BOM of the
// arm then holds the bolts and not the link; the new instance is linked to
// its relation, the arm's children are recorded as they are now and its
// document is uploaded. The PDM window shows the store's BOM once the arm
// is expanded again, and a later update of the arm sends no sub-parts again.
TEST_F(HostSubPartsRoad, AnInsertedAndADeletedChildReachTheBomInOneRequest) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmCheckedOut(
      {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", "edit remove Robot.CATProduct Arm.1/Link.1", kUpdateHeader,
       kUpdatePress, "dump journal SynchronizeSubParts", "dump store relation", "dump product", "dump registry",
       "contextmenu pdm " + W() + " ROBOT-100 \"Components (Part BOM)\" ARM-110 \"Expand all levels/Components\"",
       "dump tree " + W(), "window Robot.CATProduct activate", "dirty Arm.CATProduct", kUpdateHeader, kUpdatePress,
       "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1").back(),
            "= ok: BOLT-112.1 -> BOLT-112 (Bolt.CATPart) inserted under Arm.1 in Robot.CATProduct");
  // The part's transaction, its sub-parts, the upload; after the new
  // expansion the second update uploads the document alone.
  std::vector<std::string> Expected = kRunsToCheckOut;
  Expected.insert(Expected.end(), {"soap SynchronizePart", "soap SynchronizeSubParts", "file upload",
                                   "soap UpdatePdmFileData", "soap MultiExpand", "file upload",
                                   "soap UpdatePdmFileData"});
  EXPECT_EQ(Runs(), Expected) << Run.output;

  const std::vector<std::string> Journal = ActionOf(Run.output, "dump journal SynchronizeSubParts");
  const std::vector<std::string> Requests = JournalTexts(Journal, "request");
  const std::vector<std::string> Answers = JournalTexts(Journal, "response");
  ASSERT_EQ(Requests.size(), 1u) << Run.output;
  ASSERT_EQ(Answers.size(), 1u) << Run.output;
  EXPECT_NE(Requests[0].find("<function name=\"synchronizeSubParts\""), std::string::npos) << Requests[0];
  EXPECT_NE(Requests[0].find("><o><a name=\"itemtype\">Assembly</a><a name=\"id\">BOM-A110</a>"), std::string::npos)
      << Requests[0];
  EXPECT_EQ(ChildrenOf(Requests[0]), kArmChildren) << Requests[0];
  // The answer: the arm's BOM as the store holds it, the new relation with
  // the instance name it was created for.
  EXPECT_NE(Answers[0].find("<a name=\"id\">R-000001</a>"), std::string::npos) << Answers[0];
  EXPECT_NE(Answers[0].find("<v name=\"CatiaInstanceName\">BOLT-112.1</v>"), std::string::npos) << Answers[0];
  EXPECT_EQ(Answers[0].find("BOM-B111"), std::string::npos) << Answers[0];

  EXPECT_EQ(ArmBom(ActionOf(Run.output, "dump store relation")),
            (std::vector<std::string>{"  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112",
                                      "  relation R-000001 Part BOM BOM-A110 -> BOM-K112"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product", 1),
            (std::vector<std::string>{
                "> dump product", "  ROBOT-100 (Robot.CATProduct) read-only file=BOM-C100",
                "    Arm.1 -> ARM-110 (Arm.CATProduct) rel=BOM-B110 file=BOM-C110",
                "      Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) read-only rel=BOM-B112 "
                "file=BOM-C112",
                "      BOLT-112.1 -> BOLT-112 (Bolt.CATPart) read-only rel=R-000001 file=BOM-C112",
                "    Base.1 -> BASE-120 (Base.CATProduct) @(1 0 0 0 1 0 0 0 1 0 0 -300) read-only rel=BOM-B120 "
                "file=BOM-C120",
                "      Plate.1 -> PLATE-121 (Plate.CATPart) read-only rel=BOM-B121 file=BOM-C121",
                "      Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 0) read-only rel=BOM-B122 "
                "file=BOM-C112",
                "      Washer.1 -> WASHER-122 (WASHER-122.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 10) read-only "
                "rel=BOM-B123",
                "= ok: 8 products in the tree of Robot.CATProduct"}))
      << Run.output;
  // The arm's children recorded as synchronised, the new one linked.
  const std::vector<std::string> Arm = LinesStartingWith(Run.output, {"  registry PersRefAttrNvSet: ARM-110 -> "});
  ASSERT_EQ(Arm.size(), 1u) << Run.output;
  EXPECT_NE(Arm[0].find("ChildInstanceInfos_Bom=ARM-110/Bolt.1|ARM-110/BOLT-112.1}"), std::string::npos) << Arm[0];
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry InstanceInfoToPdmRel: ARM-110/BOLT-112.1 "}),
            std::vector<std::string>{"  registry InstanceInfoToPdmRel: ARM-110/BOLT-112.1 -> R-000001"});

  EXPECT_EQ(
      ActionOf(Run.output, "dump tree " + W()),
      (std::vector<std::string>{"> dump tree " + W(), "  ROBOT-100 {I_KdnPdmObject}",
                                "    Components (Part BOM) / BASE-120 {I_KdnPdmObject}",
                                "      Components (Part BOM) / WASHER-122 {I_KdnPdmObject}",
                                "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                "      Components (Part BOM) / PLATE-121 {I_KdnPdmObject}",
                                "    Components (Part BOM) / ARM-110 {I_KdnPdmObject} #246",
                                "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                "= ok: 1 root, 8 nodes shown in ROBOT-100 (logged in as demo, database: DemoDB)"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// A child inserted in one update and deleted before the next: the first
// request creates its relation, the second deletes it again (and creates
// nothing); the arm's BOM is as loaded.
TEST_F(HostSubPartsRoad, AChildInsertedInOneUpdateAndDeletedBeforeTheNextLeavesTheBom) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmCheckedOut(
      {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", kUpdateHeader, kUpdatePress,
       "edit remove Robot.CATProduct Arm.1/BOLT-112.1", kUpdateHeader, kUpdatePress,
       "dump journal SynchronizeSubParts", "dump store relation", "dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Requests =
      JournalTexts(ActionOf(Run.output, "dump journal SynchronizeSubParts"), "request");
  ASSERT_EQ(Requests.size(), 2u) << Run.output;
  EXPECT_NE(ChildrenOf(Requests[0]).find("<a name=\"CatiaInstanceName\">BOLT-112.1</a>"), std::string::npos)
      << Requests[0];
  const std::string Second = ChildrenOf(Requests[1]);
  EXPECT_NE(Second.find("<r action=\"delete\" relationType=\"single\"><a name=\"id\">R-000001</a>"),
            std::string::npos)
      << Requests[1];
  EXPECT_EQ(Second.find("action=\"create\""), std::string::npos) << Requests[1];
  EXPECT_EQ(ArmBom(ActionOf(Run.output, "dump store relation")),
            (std::vector<std::string>{"  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
                                      "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112"}))
      << Run.output;
  const std::vector<std::string> Tree = ActionOf(Run.output, "dump product");
  ASSERT_GE(Tree.size(), 5u) << Run.output;
  EXPECT_EQ(Tree[3], "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111");
  EXPECT_EQ(Tree[4],
            "      Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) read-only rel=BOM-B112 file=BOM-C112");
  EXPECT_EQ(Tree.back(), "= ok: 8 products in the tree of Robot.CATProduct");
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// New instances of a part: two of a part the arm did not hold before go,
// where the site allows multi-quantity relations, as new multi-quantity
// instances and the store makes one BOM relation holding both; otherwise
// each gets a relation of its own. A third instance in the next update goes
// the way of the relation its siblings have: into the multi-quantity
// relation, or as a single relation of its own. New bolts, which the arm
// holds by a single relation, get single relations also where the site
// allows multi-quantity ones.
TEST(HostSubPartsRoadMulti, NewInstancesOfOnePartShareARelationWhereTheSiteAndTheirSiblingsAllowIt) {
  struct Case {
    const char* pcAllowed;  // the session's "MultiQuantityRelationAllowed"
    const char* pcSource;   // the instance copied into the arm
    const char* pcName;     // the new instances' name before ".1", ".2", ".3"
    const char* pcType;     // the relation type the requests carry
    std::vector<std::string> Bom;
    std::vector<std::string> Links;
  };
  const std::string B111 = "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111";
  const std::string B112 = "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112";
  const std::string Link = "  registry InstanceInfoToPdmRel: ARM-110/";
  const std::vector<Case> Cases = {
      {"true", "Base.1/Plate.1", "PLATE-121", "multi",
       {B111, B112, "  relation R-000001 Part BOM BOM-A110 -> BOM-K121"},
       {Link + "PLATE-121.1 -> R-000001", Link + "PLATE-121.2 -> R-000001", Link + "PLATE-121.3 -> R-000001"}},
      {"false", "Base.1/Plate.1", "PLATE-121", "single",
       {B111, B112, "  relation R-000001 Part BOM BOM-A110 -> BOM-K121",
        "  relation R-000002 Part BOM BOM-A110 -> BOM-K121", "  relation R-000003 Part BOM BOM-A110 -> BOM-K121"},
       {Link + "PLATE-121.1 -> R-000001", Link + "PLATE-121.2 -> R-000002", Link + "PLATE-121.3 -> R-000003"}},
      {"true", "Arm.1/Bolt.1", "BOLT-112", "single",
       {B111, B112, "  relation R-000001 Part BOM BOM-A110 -> BOM-K112",
        "  relation R-000002 Part BOM BOM-A110 -> BOM-K112", "  relation R-000003 Part BOM BOM-A110 -> BOM-K112"},
       {Link + "BOLT-112.1 -> R-000001", Link + "BOLT-112.2 -> R-000002", Link + "BOLT-112.3 -> R-000003"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.pcAllowed) + " " + C.pcSource);
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"MultiQuantityRelationAllowed", C.pcAllowed}}));
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    ASSERT_TRUE(Store.AddPartClassActions({"CheckOut"}));
    ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    const std::string Insert = std::string("edit insert Robot.CATProduct Arm.1 ") + C.pcSource;
    const kdn_host_test::ProgramRun Run = Store.RunHost(kdn_host_test::ArmCheckedOut(
        Store, {Insert, Insert, kUpdateHeader, kUpdatePress, Insert, kUpdateHeader, kUpdatePress,
                "dump journal SynchronizeSubParts", "dump store relation", "dump registry", "dump state"}));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    const std::vector<std::string> Requests =
        JournalTexts(ActionOf(Run.output, "dump journal SynchronizeSubParts"), "request");
    ASSERT_EQ(Requests.size(), 2u) << Run.output;
    // A new instance of a multi-quantity relation goes as the relation's
    // list of one name at a matrix index still to be given.
    const bool bMulti = std::string(C.pcType) == "multi";
    const auto Instance = [&](int iNumber) {
      const std::string Name = std::string(C.pcName) + "." + std::to_string(iNumber);
      return bMulti ? "<a name=\"CatiaInstanceNames\">{" + Name +
                          "}</a><a name=\"CatiaMatrixIndices\">{-1}</a></catiaProperties><r relationType=\"multi\"/>"
                    : "<a name=\"CatiaInstanceName\">" + Name + "</a></catiaProperties><r relationType=\"single\"/>";
    };
    EXPECT_NE(ChildrenOf(Requests[0]).find(Instance(1)), std::string::npos) << Requests[0];
    EXPECT_NE(ChildrenOf(Requests[0]).find(Instance(2)), std::string::npos) << Requests[0];
    EXPECT_NE(ChildrenOf(Requests[1]).find(Instance(3)), std::string::npos) << Requests[1];
    EXPECT_EQ(ArmBom(ActionOf(Run.output, "dump store relation")), C.Bom) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {Link + C.pcName + "."}), C.Links) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"});
  }
}

// A site that names a server method for the attributes of new relation
// instances: a new child goes with the properties of its reference (part
// number, nomenclature, definition, reference description and revision),
// which that method reads; other sites send only unit and instance name.
TEST(HostSubPartsRoadReference, ANewChildCarriesItsReferencesPropertiesWhereTheSiteAsksForThem) {
  for (const bool bAsked : {true, false}) {
    SCOPED_TRACE(bAsked ? "asked for" : "not asked for");
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    if (bAsked)
      ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
          Fixture, {{"CustomMethod_PreProcRelInstCreAttrs", "PreProcRelInstCreAttrs"}}));
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    ASSERT_TRUE(Store.AddPartClassActions({"CheckOut"}));
    ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    const kdn_host_test::ProgramRun Run = Store.RunHost(kdn_host_test::ArmCheckedOut(
        Store, {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", kUpdateHeader, kUpdatePress,
                "dump journal SynchronizeSubParts"}));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Requests =
        JournalTexts(ActionOf(Run.output, "dump journal SynchronizeSubParts"), "request");
    ASSERT_EQ(Requests.size(), 1u) << Run.output;
    const std::string Children = ChildrenOf(Requests[0]);
    const size_t iProperties = Children.find("<catiaProperties><a name=\"CatiaUnit\">1.0</a>");
    ASSERT_NE(iProperties, std::string::npos) << Children;
    const std::string Properties = Children.substr(iProperties, Children.find("</catiaProperties>") - iProperties);
    EXPECT_EQ(bAsked, Properties.find("<a name=\"Reference_PartNumber\">BOLT-112</a>") != std::string::npos)
        << Properties;
    for (const char* pcName : {"Reference_CatiaNomenclature", "Reference_CatiaDefinition",
                               "Reference_CatiaDescriptionReference", "Reference_CatiaRevision"})
      EXPECT_EQ(bAsked, Properties.find(std::string("<a name=\"") + pcName + "\">") != std::string::npos)
          << pcName << " in " << Properties;
  }
}

// The store applies the request but its answer is lost: the transaction
// fails (the user is told), nothing is uploaded and the arm's children are
// not recorded as synchronised. The next update asks the store for the
// arm's BOM before it sends anything: the store holds the new bolt and no
// longer the link, so no request is sent again; the new instance is linked
// to the relation the first request made, the arm's children are recorded
// as synchronised and a later update neither asks nor sends again.
TEST_F(HostSubPartsRoad, ALostAnswerIsAskedForAndTheStoreHoldsTheChangeOnce) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizeSubParts#1", "response = none"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmCheckedOut(
      {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", "edit remove Robot.CATProduct Arm.1/Link.1", kUpdateHeader,
       std::string("fails ") + kUpdatePress, "dump dialog KDNUpdateParamsDialog", "dump store relation",
       "dump product", kUpdateHeader, kUpdatePress, "dump journal SynchronizeSubParts", "dump journal Expand", "dump store relation", "dump product",
       "dump registry", "dirty Arm.CATProduct", kUpdateHeader, kUpdatePress, "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The user is told that the update failed, in the update's dialog, which
  // took over the information list's messages.
  std::string Shown;
  for (const std::string& Line : ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog")) Shown += Line + "\n";
  EXPECT_NE(Shown.find("The PDM update could not be completed."), std::string::npos) << Shown;
  EXPECT_NE(Shown.find("label \"StatusMessage\": \"The action failed.\""), std::string::npos) << Shown;
  // The failure of the task is the one the user reads, not an internal error
  // of the call that scheduled it.
  EXPECT_EQ(Shown.find("Task.Schedule"), std::string::npos) << Shown;
  std::vector<std::string> Expected = kRunsToCheckOut;
  Expected.insert(Expected.end(), {"soap SynchronizePart", "soap SynchronizeSubParts", "soap SynchronizePart",
                                   "soap Expand", "file upload", "soap UpdatePdmFileData", "file upload",
                                   "soap UpdatePdmFileData"});
  EXPECT_EQ(Runs(), Expected) << Run.output;
  const std::vector<std::string> Bom = {"  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112",
                                        "  relation R-000001 Part BOM BOM-A110 -> BOM-K112"};
  EXPECT_EQ(ArmBom(ActionOf(Run.output, "dump store relation", 1)), Bom) << Run.output;
  EXPECT_EQ(ArmBom(ActionOf(Run.output, "dump store relation", 2)), Bom) << Run.output;
  const std::vector<std::string> Requests =
      JournalTexts(ActionOf(Run.output, "dump journal SynchronizeSubParts"), "request");
  ASSERT_EQ(Requests.size(), 1u) << Run.output;
  EXPECT_EQ(ChildrenOf(Requests[0]), kArmChildren) << Requests[0];
  // The store is asked for the arm's BOM.
  const std::vector<std::string> Asked = JournalTexts(ActionOf(Run.output, "dump journal Expand"), "request");
  ASSERT_EQ(Asked.size(), 1u) << Run.output;
  EXPECT_NE(Asked[0].find("<function name=\"expand\""), std::string::npos) << Asked[0];
  EXPECT_NE(Asked[0].find("BOM-A110"), std::string::npos) << Asked[0];
  EXPECT_NE(Asked[0].find("Part BOM"), std::string::npos) << Asked[0];
  // Before: the arm's document still modified, the new instance unlinked;
  // after: linked, saved and uploaded. Only the arm is checked out: the
  // bolt's document stays read-only.
  const std::vector<std::string> Before = ActionOf(Run.output, "dump product", 1);
  const std::vector<std::string> After = ActionOf(Run.output, "dump product", 2);
  ASSERT_GE(Before.size(), 5u) << Run.output;
  ASSERT_GE(After.size(), 5u) << Run.output;
  EXPECT_EQ(Before[2], "    Arm.1 -> ARM-110 (Arm.CATProduct) dirty rel=BOM-B110 file=BOM-C110");
  EXPECT_EQ(Before[4], "      BOLT-112.1 -> BOLT-112 (Bolt.CATPart) read-only file=BOM-C112");
  EXPECT_EQ(After[2], "    Arm.1 -> ARM-110 (Arm.CATProduct) rel=BOM-B110 file=BOM-C110");
  EXPECT_EQ(After[4], "      BOLT-112.1 -> BOLT-112 (Bolt.CATPart) read-only rel=R-000001 file=BOM-C112");
  // The arm's children recorded as synchronised, nothing left waiting.
  const std::vector<std::string> Arm = LinesStartingWith(Run.output, {"  registry PersRefAttrNvSet: ARM-110 -> "});
  ASSERT_EQ(Arm.size(), 1u) << Run.output;
  EXPECT_NE(Arm[0].find("ChildInstanceInfos_Bom=ARM-110/Bolt.1|ARM-110/BOLT-112.1}"), std::string::npos) << Arm[0];
  EXPECT_EQ(Arm[0].find("Pending"), std::string::npos) << Arm[0];
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry InstanceInfoToPdmRel: ARM-110/BOLT-112.1 "}),
            std::vector<std::string>{"  registry InstanceInfoToPdmRel: ARM-110/BOLT-112.1 -> R-000001"});
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// A site whose multi-quantity BOM line of the base's bolts lacks its matrix
// indices ("CatiaMatrixIndices"): the base's part and document checked out, a
// bolt inserted into the base. The update synchronises the base's sub-parts:
// PDM takes the new bolt's line, but the answer, which carries the damaged
// line, cannot be taken into CATIA. The update fails, and the user reads why
// (the line named, with what it lacks) and what PDM kept: on a BOM site
// nothing of a sub-part synchronisation is taken back, so PDM holds the new
// line afterwards. Where that answer is lost, the next update asks PDM for
// the base's BOM first and meets the damaged line there: it fails before it
// sends anything, with the same reason, and PDM holds the new line once.
TEST(HostSubPartsRoadDamagedLine, AFailedUpdateSaysWhyAndWhatPdmKept) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  std::string Line =
      "<relation key=\"BOM-B122\" class=\"Part BOM\" left=\"BOM-A120\" right=\"BOM-K112\">"
      "<info name=\"CatiaInstanceNames\">{Bolt.2}{Bolt.3}</info>";
  const char* const kMatrix[16] = {"{1}{1}", "{0}{0}", "{0}{0}", "{100}{100}", "{0}{0}", "{1}{1}", "{0}{0}", "{0}{0}",
                                   "{0}{0}", "{0}{0}", "{1}{1}", "{0}{20}",    "{0}{0}", "{0}{0}", "{0}{0}", "{1}{1}"};
  for (int i = 0; i < 16; i++)
    Line += "<info name=\"CatiaMatrix" + std::to_string(i / 4 + 1) + std::to_string(i % 4 + 1) + "\">" + kMatrix[i] +
            "</info>";
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture,
      "<relation key=\"BOM-B122\" class=\"Part BOM\" left=\"BOM-A120\" right=\"BOM-K112\" instance=\"Bolt.2\" "
      "offset=\"100 0 0\"/>",
      Line + "</relation>"));
  const std::string Damaged =
      "The PDM relation BOM-B122 from \"BASE-120\" to \"BOLT-112\" cannot be read: it holds 2 instance names "
      "(\"CatiaInstanceNames\") and 0 matrix indices (\"CatiaMatrixIndices\"), which must pair, one whole number "
      "for each name. Please ask your administrator to correct the relation in PDM.";
  const struct {
    const char* what;
    bool bAnswerLost;           // the first answer to the sub-parts request never comes
    const char* pcKept;         // what the dialog says PDM kept ("" for nothing)
  } Rows[] = {
      {"the answer read", false,
       "PDM has taken the changes of the sub-parts of \\\"BASE-120\\\" (added: BOLT-112.1; removed: -) and keeps "
       "them, although this update failed after it."},
      {"the answer lost, PDM asked for the BOM", true, ""},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.what);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture));
    ASSERT_TRUE(Store.AddPartClassActions({"CheckOut"}));
    ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    if (r.bAnswerLost)
      ASSERT_EQ(Store.Admin({"inject", "SynchronizeSubParts#1", "response = none"}).iExitCode, 0);
    const std::string Press = std::string("fails ") + kUpdatePress;
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(),
                 {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                  "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                  "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                  std::string("contextmenu pdm ") + kSubPartsWindow + " ROBOT-100 \"Expand all levels/Components\"",
                  std::string("contextmenu pdm ") + kSubPartsWindow +
                      " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Check out\"",
                  "select product Robot.CATProduct Base.1", "header KDNGenWksClaimCmdHdr",
                  "window Robot.CATProduct activate", "edit insert Robot.CATProduct Base.1 Base.1/Bolt.2",
                  "dump store relation"});
    // The update whose answer is lost fails; the next one is the update
    // judged here.
    if (r.bAnswerLost) Lines.insert(Lines.end(), {kUpdateHeader, Press});
    Lines.insert(Lines.end(), {kUpdateHeader, Press, "dump dialog KDNUpdateParamsDialog", "dump infolist",
                               "dump store relation", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, Press, r.bAnswerLost ? 2 : 1).back(),
              "= failed as expected: \"Update\" pressed in \"Update PDM\"; \"Update PDM\" reads \"The action "
              "failed.\": " +
                  Damaged + " / The PDM update could not be completed.")
        << Run.output;
    // The dialog, which took the information list's messages over, says what
    // PDM kept.
    std::string Shown;
    for (const std::string& Text : ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog")) Shown += Text + "\n";
    if (*r.pcKept)
      EXPECT_NE(Shown.find(r.pcKept), std::string::npos) << Shown;
    else
      EXPECT_EQ(Shown.find("PDM has taken the changes"), std::string::npos) << Shown;
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
    // After the lost answer the next update synchronised the base's part,
    // asked PDM for its BOM and sent nothing more.
    if (r.bAnswerLost)
      EXPECT_EQ(Store.RunsAfter(" SynchronizeSubParts#1"),
                (std::vector<std::string>{"soap SynchronizePart", "soap Expand"}))
          << Run.output;
    // The store: the base's lines as seeded, then with the new bolt's line.
    auto BaseBom = [&](int iNth) {
      std::vector<std::string> Bom;
      for (const std::string& Relation : ActionOf(Run.output, "dump store relation", iNth))
        if (Relation.find(" Part BOM BOM-A120 -> ") != std::string::npos) Bom.push_back(Relation);
      return Bom;
    };
    const std::vector<std::string> Seeded = {"  relation BOM-B121 Part BOM BOM-A120 -> BOM-K121",
                                             "  relation BOM-B122 Part BOM BOM-A120 -> BOM-K112",
                                             "  relation BOM-B123 Part BOM BOM-A120 -> BOM-K122"};
    EXPECT_EQ(BaseBom(1), Seeded) << Run.output;
    std::vector<std::string> Kept = Seeded;
    Kept.push_back("  relation R-000001 Part BOM BOM-A120 -> BOM-K112");
    EXPECT_EQ(BaseBom(2), Kept) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// What a designer cannot do is refused with the reason, and the run stops
// there: the root deleted, an instance not on the path, a component inserted
// into its own structure.
TEST_F(HostSubPartsRoad, ImpossibleEditsAreRefused) {
  const struct {
    const char* pcLine;
    const char* pcRefusal;
  } kCases[] = {
      {"edit remove Robot.CATProduct .", "= FAILED: the root product cannot be removed"},
      {"edit remove Robot.CATProduct Arm.1/Nut.1",
       "= FAILED: no instance Nut.1 on the path Arm.1/Nut.1 in Robot.CATProduct"},
      {"edit insert Robot.CATProduct Arm.1 .",
       "= FAILED: the component of . cannot be inserted under Arm.1 in Robot.CATProduct"},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.pcLine);
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), Case.pcLine, "dump product"});
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
    EXPECT_EQ(Run.iExitCode, 1) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, Case.pcLine).back(), Case.pcRefusal) << Run.output;
    EXPECT_TRUE(ActionOf(Run.output, "dump product").empty()) << Run.output;
  }
}

}  // namespace
