// The interactive synchronisation to the BOM on the update road through the
// host against the peer on its BOM store, as a user runs it: the robot's
// bill of materials loaded, the arm's part and document checked out; a
// designer puts a plate into the arm (its CATIA file stands for two parts,
// none of them in the arm's BOM) and takes the link out. "Update PDM" opens
// the align-CAD-and-BOM dialog instead of the update dialog; a double click
// on the arm opens its children, a double click on the plate offers its
// actions and the plate is mapped to one of its parts, the link's BOM line
// is kept; closing the children refreshes the align dialog, OK validates the
// mapping with the server and hands over to the update, whose run sends the
// decisions: the plate's BOM line is created once, the link's stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace syncbomdialogs {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSyncBomWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

// The BOM store with the session's sync-to-BOM methods, the plate's CATIA
// file related to a second part.
std::string SyncBomFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"},
                                                         {"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"},
                                                         {"SyncToBomWasCadInStructureMethod", "KdnWasCadInStructure"},
                                                         {"BomQuantityAttr", "Quantity"}});
  // Each BOM line holds one of its part.
  kdn_host_test::BomStore::AddToBomLines(Fixture, "<a name=\"Quantity\">1</a>");
  const std::string Spacer =
      "<item key=\"BOM-K113\" class=\"Component\">\n"
      "    <a name=\"item_number\">SPACER-113</a><a name=\"name\">Spacer</a><a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">SPACER-113</info>\n  </item>\n  ";
  Fixture.insert(Fixture.find("<item key=\"BOM-C100\""), Spacer);
  const std::string Relation =
      "<relation key=\"BOM-M113\" class=\"Part Document\" left=\"BOM-K113\" right=\"BOM-C121\"/>\n  ";
  Fixture.insert(Fixture.find("</fixture>"), Relation);
  return Fixture;
}

// The store seeded for the road, with further relations when given and the
// components given locked by another user.
bool SeedSyncBomStore(kdn_host_test::BomStore& ioStore, const std::string& iMoreRelations = "",
                      const std::vector<std::string>& iLockedByOther = {}) {
  std::string Fixture = SyncBomFixture();
  Fixture.insert(Fixture.find("</fixture>"), iMoreRelations);
  for (const std::string& Key : iLockedByOther) {
    const std::string Item = "<item key=\"" + Key + "\" class=\"Component\"";
    if (!kdn_host_test::DemoStore::ReplaceText(Fixture, Item, Item + " lockedBy=\"other\"")) return false;
  }
  return ioStore.SeedBom(Fixture) && ioStore.AddPartClassActions({"CheckOut"}) &&
         ioStore.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>");
}

class HostSyncBomDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SeedSyncBomStore(m_Store)); }
  // Logged in, the robot loaded and shown in a PDM window, the arm's part
  // and document checked out, the plate put into the arm and the link taken
  // out; then the lines.
  std::vector<std::string> ArmChanged(const std::vector<std::string>& iThen) const {
    return ArmChangedIn(m_Store, iThen);
  }
  static std::vector<std::string> ArmChangedIn(const kdn_host_test::BomStore& iStore,
                                               const std::vector<std::string>& iThen) {
    std::vector<std::string> Lines = iStore.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                               "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               "contextmenu pdm " + W() + " ROBOT-100 \"Expand all levels/Components\"",
                               "contextmenu pdm " + W() + " ROBOT-100 \"Components (Part BOM)\" ARM-110 \"Check out\"",
                               "select product Robot.CATProduct Arm.1", "header KDNGenWksClaimCmdHdr",
                               "window Robot.CATProduct activate", "edit insert Robot.CATProduct Arm.1 Base.1/Plate.1",
                               "edit remove Robot.CATProduct Arm.1/Link.1"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  static std::string W() { return kSyncBomWindow; }
  kdn_host_test::BomStore m_Store;
};

// The lines that walk from the update header to the arm's children.
const std::vector<std::string> kSyncBomToChildren = {"header KDNGenWksUpdatePdmCmdHdr",
                                                     "dialog KDNAlignCadAndBomDialog activate MappedDocList 0"};
const char* const kSyncBomChildRow0 = "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0";

// The requests of the store up to the arm's check-outs.
const std::vector<std::string> kSyncBomRunsToCheckOut = {"soap Login",
                                                         "soap GetPdmSessionInformation",
                                                         "soap Query",
                                                         "soap MultiExpand",
                                                         "soap GetFilteredModelsForPartSet",
                                                         "file download",
                                                         "soap MultiExpand",
                                                         "soap CheckOut",
                                                         "soap CheckOut"};

// The arm's BOM lines in a "dump store relation".
std::vector<std::string> SyncBomArmLines(const std::vector<std::string>& iDump) {
  std::vector<std::string> Relations;
  for (const std::string& Line : iDump)
    if (Line.find(" Part BOM BOM-A110 -> ") != std::string::npos) Relations.push_back(Line);
  return Relations;
}

// The whole road. The align dialog lists the arm, which needs the user; its
// children show the plate without part, the link's BOM line without CATIA
// child and the mapped bolt. The plate gets the plate part (a BOM line to
// create), the link's BOM line is kept; the first fill asks the server once
// for the CAD documents of the undecided BOM line and once whether the
// link's document was in the arm's structure, the refills ask nothing. OK in
// the align dialog validates the mapping and shows the update dialog, whose
// run sends the decisions with the update method. The run's own sub-part
// synchronisation makes the plate's line and leaves the kept link line
// alone; the update method then finds the plate's line made and adds none.
TEST_F(HostSyncBomDialogs, APlateMappedAndALinkLineKeptReachTheUpdateRun) {
  std::vector<std::string> Lines = kSyncBomToChildren;
  Lines.insert(
      Lines.end(),
      {"dump dialog KDNSyncBomChildDialog", kSyncBomChildRow0, "dump dialog KDNSyncBomActionDialog",
       "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#4\"", "dialog KDNSyncBomActionDialog press OK",
       "dump dialog KDNSyncBomChildDialog", kSyncBomChildRow0, "dump dialog KDNSyncBomActionDialog",
       "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"", "dialog KDNSyncBomActionDialog press OK",
       "dump dialog KDNSyncBomChildDialog", "dialog KDNSyncBomChildDialog press Close",
       "dump dialog KDNAlignCadAndBomDialog", "dialog KDNAlignCadAndBomDialog press OK", "dump journal getMethodResult",
       "dialog KDNUpdateParamsDialog press UpdateButton", "dump store relation", "dump state"});
  Lines.insert(Lines.begin() + 1, "dump dialog KDNAlignCadAndBomDialog");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChanged(Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksUpdatePdmCmdHdr", "  command started: KDNUpdatePdmCmd",
                                      "  command ended: KDNUpdatePdmCmd", "  dialog built: KDNUpdateParamsDialog",
                                      "  dialog built: KDNAlignCadAndBomDialog",
                                      "  dialog shown: KDNAlignCadAndBomDialog", "= ok: \"Update PDM\" picked"}))
      << Run.output;
  const std::string kColumns =
      "columns [\"CAD key\", \"Part key\", \"Action\", \"Document\", \"CATIA quantity\", \"BOM line\", "
      "\"Changeable\", \"Part\"]";
  const std::string kBolt =
      "; row 2 [\"BOM-C112\", \"BOM-K112\", \"Mapped\" icon I_KdnSyncNoAction, \"Bolt.CATPart\", \"1\", "
      "\"Part BOM\", \"TRUE\", \"BOLT-112\"]";
  auto Children = [&](const std::string& iRows) {
    return std::vector<std::string>{
        "> dump dialog KDNSyncBomChildDialog",
        "  dialog \"KDNSyncBomChildDialog\": \"Children and BOM lines\"",
        "    frame \"KDNSyncBomChildDialogEditorFrame\"",
        "      label \"KDNSyncBomChildDialogParentPartlabel\": \"ARM-110\"",
        "      multilist \"KDNSyncBomChildDialogChildrenList\": " + kColumns + iRows + kBolt,
        "= ok: 3 widgets in \"Children and BOM lines\""};
  };
  auto Align = [](const std::string& iState) {
    return std::vector<std::string>{
        "> dump dialog KDNAlignCadAndBomDialog",
        "  dialog \"KDNAlignCadAndBomDialog\": \"Align CAD structure and BOM\"",
        "    frame \"KDNAlignDialogEditorFrame\"",
        "      multilist \"MappedDocList\": columns [\"\", \"State\", \"File\", \"Part number\", \"Part\"]; row 0 "
        "[\"BOM-C110\", \"" +
            iState + ", \"Arm.CATProduct\", \"ARM-110\", \"ARM-110\"]",
        "      check \"ShowAllCB\": off",
        "= ok: 3 widgets in \"Align CAD structure and BOM\""};
  };
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog", 1), Align("Action required\" icon I_KdnAlignUserActionRequired")) << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog", 1),
      Children("; row 0 [\"BOM-C121\", \"\", \"No part\" icon I_KdnSyncCadNotMapped, \"Plate.CATPart\", \"1\", "
               "\"\", \"\", \"\"]; row 1 [\"\", "
               "\"BOM-K111\", \"No CATIA child\" icon I_KdnSyncPartNotMapped, \"\", \"\", \"Part BOM\", \"TRUE\", "
               "\"LINK-111\"]"))
      << Run.output;
  auto Actions = [](const std::string& iLines) {
    return std::vector<std::string>{"> dump dialog KDNSyncBomActionDialog",
                                    "  dialog \"KDNSyncBomActionDialog\": \"Synchronisation action\"",
                                    "    frame \"KDNAlignDialogEditorFrame\"",
                                    "      label \"KDNSyncBomActionLabel\": \"Action\"",
                                    "      combo \"KDNSyncBomActionCombo\": \"No action\" lines [" + iLines + "]",
                                    "= ok: 3 widgets in \"Synchronisation action\""};
  };
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNSyncBomActionDialog", 1),
            Actions("\"No action\"*, \"Ignore the CATIA child\", \"Create a new part\", \"Find the part in PDM\", "
                    "\"Use the related part PLATE-121\", "
                    "\"Use the related part SPACER-113\", \"Use the part of the BOM LINK-111\""))
      << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog", 2),
      Children(
          "; row 0 [\"\", \"BOM-K111\", \"No CATIA child\" icon I_KdnSyncPartNotMapped, \"\", \"\", \"Part BOM\", "
          "\"TRUE\", \"LINK-111\"]; row 1 "
          "[\"BOM-C121\", \"BOM-K121\", \"BOM line created\" icon I_KdnSyncCreatePartBom, \"Plate.CATPart\", "
          "\"1\", \"\", \"TRUE\", "
          "\"PLATE-121\"]"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNSyncBomActionDialog", 2),
            Actions("\"No action\"*, \"Delete the BOM line\", \"Keep the BOM line\", "
                    "\"Insert the CATIA file Link.CATPart\""))
      << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog", 3),
      Children(
          "; row 0 [\"\", \"BOM-K111\", \"BOM line kept\" icon I_KdnSyncIgnoreRelation, \"\", \"\", \"Part BOM\", "
          "\"TRUE\", \"LINK-111\"]; row 1 "
          "[\"BOM-C121\", \"BOM-K121\", \"BOM line created\" icon I_KdnSyncCreatePartBom, \"Plate.CATPart\", "
          "\"1\", \"\", \"TRUE\", "
          "\"PLATE-121\"]"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog", 2), Align("Ignored\" icon I_KdnAlignIgnoredByUser")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNAlignCadAndBomDialog press OK"),
            (std::vector<std::string>{
                "> dialog KDNAlignCadAndBomDialog press OK", "  dialog shown: KDNUpdateParamsDialog",
                "  dialog hidden: KDNAlignCadAndBomDialog", "  dialog destroyed: KDNAlignCadAndBomDialog",
                "= ok: OK pressed in \"Align CAD structure and BOM\""}))
      << Run.output;
  // The validation carries the decisions: the plate to add to the arm's BOM,
  // the link's BOM line kept.
  const std::vector<std::string> Journal = ActionOf(Run.output, "dump journal getMethodResult");
  std::string JournalText;
  for (const std::string& Line : Journal) JournalText += Line + "\n";
  EXPECT_NE(JournalText.find("KdnSyncToBomOnValidate"), std::string::npos) << JournalText;
  EXPECT_NE(JournalText.find("KdnWasCadInStructure"), std::string::npos) << JournalText;

  // One request for the CAD documents of the undecided BOM line and one
  // question about the link's document at the first fill; none at the two
  // refills; the action dialog of the BOM line asks for the documents it
  // could insert; then the validation and the update with its method.
  std::vector<std::string> Expected = kSyncBomRunsToCheckOut;
  Expected.insert(
      Expected.end(),
      {"soap SyncForBomGetPartsForCadSet", "soap Expand", "soap SyncForBomGetCadsForPartSet", "soap getMethodResult",
       "soap SyncForBomGetCadsForPartSet", "soap getMethodResult", "soap SynchronizePart", "soap SynchronizeSubParts",
       "file upload", "soap UpdatePdmFileData", "soap getMethodResult"});
  EXPECT_EQ(m_Store.RunsAfter("no mark"), Expected) << Run.output;
  // The plate reaches the arm's BOM.
  const std::vector<std::string> Arm = SyncBomArmLines(ActionOf(Run.output, "dump store relation"));
  // One BOM line for the plate's one instance, the link's line the user
  // kept still there, the bolt's as it was.
  EXPECT_EQ(Arm, (std::vector<std::string>{"  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
                                           "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112",
                                           "  relation R-000001 Part BOM BOM-A110 -> BOM-K121"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The closing orders: the align dialog's Cancel while the arm's children
// and a line's actions are open abandons the update and ends all three; its
// Apply drops the mapping and ends the dialogs it opened before it shows the
// update dialog again; closing the children while a line's actions are open
// ends the actions first; Cancel of the actions shows the children again.
// Nothing is left open and no dialog reaches one that has gone (the test
// flavour's sanitizer reports any).
TEST_F(HostSyncBomDialogs, EveryClosingOrderEndsTheChainCleanly) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> destroyed;
    std::string mapping;  // the summary of a dump of the mapping after the lines
  };
  const std::string kEmpty = "= ok: the CAD-to-BOM mapping is empty",
                    kKept = "= ok: 4 products in the CAD-to-BOM mapping";
  const std::vector<Case> Cases = {
      {{kSyncBomChildRow0, "dialog KDNAlignCadAndBomDialog press Cancel"},
       {"KDNSyncBomActionDialog", "KDNSyncBomChildDialog", "KDNAlignCadAndBomDialog", "KDNUpdateParamsDialog"},
       kKept},
      {{kSyncBomChildRow0, "dialog KDNAlignCadAndBomDialog press Apply"},
       {"KDNSyncBomActionDialog", "KDNSyncBomChildDialog", "KDNAlignCadAndBomDialog"},
       kEmpty},
      {{kSyncBomChildRow0, "dialog KDNSyncBomChildDialog press Close"},
       {"KDNSyncBomActionDialog", "KDNSyncBomChildDialog"},
       kKept},
      {{kSyncBomChildRow0, "dialog KDNSyncBomActionDialog press Cancel", "dialog KDNSyncBomChildDialog press Close"},
       {"KDNSyncBomChildDialog"},
       kKept},
  };
  for (const Case& C : Cases) {
    std::vector<std::string> Lines = kSyncBomToChildren;
    Lines.insert(Lines.end(), C.lines.begin(), C.lines.end());
    Lines.insert(Lines.end(), {"dump mapping", "dump state"});
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomStore(Store));
    const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Lines));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Last = ActionOf(Run.output, C.lines.back());
    for (const std::string& Name : C.destroyed)
      EXPECT_NE(std::find(Last.begin(), Last.end(), "  dialog destroyed: " + Name), Last.end())
          << C.lines.back() << "\n"
          << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    // Apply discards the mapping; Cancel abandons the update and, as closing
    // the children, leaves the mapping as it is.
    EXPECT_EQ(ActionOf(Run.output, "dump mapping").back(), C.mapping) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << Run.output;
  }
}

// The mapping behind the dialogs (dump mapping): built with the align
// dialog, the arm's part and its three children (the plate without part, the
// link's BOM line without CATIA child, the mapped bolt); the plate mapped to
// its part with a BOM line to create and the link's line kept, as the user
// decided; confirmed by OK, then sent by the update and gone.
TEST_F(HostSyncBomDialogs, TheMappingFollowsTheDecisionsUntilTheUpdateSendsIt) {
  std::vector<std::string> Lines = {"dump mapping",
                                    "header KDNGenWksUpdatePdmCmdHdr",
                                    "dump mapping",
                                    "dialog KDNAlignCadAndBomDialog activate MappedDocList 0",
                                    kSyncBomChildRow0,
                                    "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#4\"",
                                    "dialog KDNSyncBomActionDialog press OK",
                                    kSyncBomChildRow0,
                                    "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"",
                                    "dialog KDNSyncBomActionDialog press OK",
                                    "dump mapping",
                                    "dialog KDNSyncBomChildDialog press Close",
                                    "dialog KDNAlignCadAndBomDialog press OK",
                                    "dump mapping",
                                    "dialog KDNUpdateParamsDialog press UpdateButton",
                                    "dump mapping",
                                    "dump store relation",
                                    "dump state"};
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChanged(Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> kNone = {"> dump mapping", "  no mapping", "= ok: the CAD-to-BOM mapping is empty"};
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 1), kNone) << Run.output;
  // The products above and beside the arm keep their BOM as it is; the
  // plate's own record offers both its parts.
  auto Mapping = [](const std::string& iHead, const std::string& iPlatePart, const std::string& iArm,
                    const std::vector<std::string>& iArmLines) {
    std::vector<std::string> Lines = {
        "> dump mapping",
        "  mapping of ROBOT-100, " + iHead,
        "  product ROBOT-100 (document BOM-C100) -> part BOM-A100: action required, its BOM left as it is",
        "    mapped child Arm.CATProduct (Arm.1) -> part BOM-A110, BOM line BOM-B110",
        "  product BOLT-112 (document BOM-C112) -> part BOM-K112: no children, its BOM left as it is",
        "  product PLATE-121 (document BOM-C121) -> " + iPlatePart +
            " (PDM offers BOM-K121, BOM-K113): no children, its BOM left as it is",
        "  product ARM-110 (document BOM-C110) -> part BOM-A110: " + iArm,
        "    mapped child Bolt.CATPart (Bolt.1) -> part BOM-K112, BOM line BOM-B112"};
    Lines.insert(Lines.end(), iArmLines.begin(), iArmLines.end());
    Lines.push_back("= ok: 4 products in the CAD-to-BOM mapping");
    return Lines;
  };
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 2),
            Mapping("not confirmed", "no part", "action required", {"    unmapped child Plate.CATPart (PLATE-121.1)"}))
      << Run.output;
  const std::vector<std::string> kDecided = {
      "    to map child Plate.CATPart (PLATE-121.1) -> part BOM-K121: BOM line to create",
      "    BOM line BOM-B111 kept"};
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 3), Mapping("not confirmed", "part BOM-K121", "ignored", kDecided))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 4),
            Mapping("confirmed: the next update sends it", "part BOM-K121", "ignored", kDecided))
      << Run.output;
  // The update sent it and dropped it; the plate is in the arm's BOM.
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 5), kNone) << Run.output;
  const std::vector<std::string> Arm = SyncBomArmLines(ActionOf(Run.output, "dump store relation"));
  EXPECT_EQ(std::count_if(Arm.begin(), Arm.end(),
                          [](const std::string& iLine) { return iLine.find("-> BOM-K121") != std::string::npos; }),
            1)
      << Run.output;
  EXPECT_NE(std::find(Arm.begin(), Arm.end(), "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111"), Arm.end())
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Decisions on the arm's children, one case a row, judged by the arm's
// record: the bolt's mapping removed sends it back to the unmapped children
// with its BOM line marked; the plate mapped to the part of the link's BOM
// line is to be linked with it on that line; the plate's mapping to its own
// part removed again leaves it without part, keys or flags and marks no BOM
// line, since it had none; "No action" keeps the dialog open and the record
// as it was; the link's BOM line given the loaded plate links the plate
// with the line's part, whatever the plate's decision was; a plate ignored
// and then mapped to its related part is no longer ignored.
TEST_F(HostSyncBomDialogs, TheDecisionsOnAChildAreRecordedForIt) {
  struct Case {
    std::vector<std::string> lines;  // after the arm's children are shown
    std::string arm;                 // the arm's state in its record
    std::vector<std::string> children;
    int iOks;  // the OKs pressed; the dialog of the last one ends unless it stays open
    bool bStaysOpen;
  };
  const std::string D = "dialog KDNSyncBomActionDialog ";
  auto Pick = [&](int iRow, const std::string& iAction) {
    return std::vector<std::string>{"dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList " +
                                        std::to_string(iRow),
                                    D + "select KDNSyncBomActionCombo \"" + iAction + "\"", D + "press OK"};
  };
  auto Join = [](std::vector<std::string> iA, const std::vector<std::string>& iB) {
    iA.insert(iA.end(), iB.begin(), iB.end());
    return iA;
  };
  const std::string kBolt = "    mapped child Bolt.CATPart (Bolt.1) -> part BOM-K112, BOM line BOM-B112";
  const std::string kPlate = "    unmapped child Plate.CATPart (PLATE-121.1)";
  const std::vector<Case> Cases = {
      {Pick(2, "Remove the mapping"),
       "action required",
       {kPlate, "    unmapped child Bolt.CATPart (Bolt.1)", "    BOM line BOM-B112 no longer mapped"},
       1,
       false},
      {Join(Pick(0, "Use the part of the BOM LINK-111"), Pick(0, "Link the part with the CATIA file")),
       "automatic action",
       {kBolt, "    to map child Plate.CATPart (PLATE-121.1) -> part BOM-K111, BOM line BOM-B111: part to create"},
       2,
       false},
      {Join(Pick(0, "Use the related part PLATE-121"), Pick(1, "Remove the mapping")), "action required", {kBolt, kPlate}, 2, false},
      {Join(Pick(0, "No action"), {D + "press Cancel"}), "action required", {kBolt, kPlate}, 1, true},
      // The link's BOM line takes the loaded plate, ignored before: the
      // plate is to be linked with the line's part, and nothing else.
      {Join(Pick(0, "Ignore the CATIA child"), Pick(1, "Use the loaded CATIA file Plate.CATPart")),
       "automatic action",
       {kBolt, "    to map child Plate.CATPart (PLATE-121.1) -> part BOM-K111, BOM line BOM-B111: part to create"},
       2,
       false},
      // Ignored first, then mapped to its related part: the part's decision
      // replaces the ignore.
      {Join(Pick(0, "Ignore the CATIA child"), Pick(0, "Use the related part PLATE-121")),
       "action required",
       {kBolt, "    to map child Plate.CATPart (PLATE-121.1) -> part BOM-K121: BOM line to create"},
       2,
       false},
  };
  for (const Case& C : Cases) {
    std::vector<std::string> Lines = kSyncBomToChildren;
    Lines.insert(Lines.end(), C.lines.begin(), C.lines.end());
    Lines.insert(Lines.end(), {"dump mapping", "dialog KDNSyncBomChildDialog press Close",
                               "dialog KDNAlignCadAndBomDialog press Cancel", "dump state"});
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomStore(Store));
    const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Lines));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Mapping = ActionOf(Run.output, "dump mapping");
    const auto Arm = std::find(Mapping.begin(), Mapping.end(),
                               "  product ARM-110 (document BOM-C110) -> part BOM-A110: " + C.arm);
    ASSERT_NE(Arm, Mapping.end()) << C.lines.front() << "\n" << Run.output;
    std::vector<std::string> Children(Arm + 1, Mapping.end());
    ASSERT_FALSE(Children.empty());
    Children.pop_back();  // the summary
    EXPECT_EQ(Children, C.children) << Run.output;
    const std::vector<std::string> Ok = ActionOf(Run.output, D + "press OK", C.iOks);
    ASSERT_FALSE(Ok.empty()) << Run.output;
    EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog destroyed: KDNSyncBomActionDialog"), C.bStaysOpen ? 0 : 1)
        << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// The arm's state in the align dialog after the user's decisions on its
// children: the plate (no part) ignored with the link's BOM line deleted is
// "ignored" by the user, not an automatic change; the plate ignored with the
// link's CATIA file inserted is "CATIA file inserted"; the plate ignored with the
// link's line kept stays "ignored". The state follows the decisions as the
// dialog sorts and shows its lines.
TEST_F(HostSyncBomDialogs, TheArmsStateFollowsTheIgnoredPlateAndTheLinksDecision) {
  struct Case {
    const char* pcLink;  // the link's action
    const char* pcState;
    const char* pcChildState;  // the link's line in the child dialog
  };
  const std::vector<Case> Cases = {
      {"Delete the BOM line", "Ignored\" icon I_KdnAlignIgnoredByUser",
       "\"BOM line deleted\" icon I_KdnSyncDeleteRelation"},
      {"Insert the CATIA file Link.CATPart", "CATIA file inserted\" icon I_KdnAlignCadInserted",
       "\"CATIA file inserted\" icon I_KdnSyncCadInserted"},
      {"Keep the BOM line", "Ignored\" icon I_KdnAlignIgnoredByUser", "\"BOM line kept\" icon I_KdnSyncIgnoreRelation"}};
  for (const Case& C : Cases) {
    std::vector<std::string> Lines = kSyncBomToChildren;
    Lines.insert(Lines.end(),
                 {kSyncBomChildRow0, "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"Ignore the CATIA child\"",
                  "dialog KDNSyncBomActionDialog press OK",
                  "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 1",
                  std::string("dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"") + C.pcLink + "\"",
                  "dialog KDNSyncBomActionDialog press OK", "dump dialog KDNSyncBomChildDialog",
                  "dialog KDNSyncBomChildDialog press Close", "dump dialog KDNAlignCadAndBomDialog", "dump mapping",
                  "dialog KDNAlignCadAndBomDialog press Cancel", "dump state"});
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomStore(Store));
    const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Lines));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Align = ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog");
    ASSERT_GE(Align.size(), 4u) << Run.output;
    EXPECT_EQ(Align[3],
              std::string("      multilist \"MappedDocList\": columns [\"\", \"State\", \"File\", \"Part number\", "
                          "\"Part\"]; row 0 [\"BOM-C110\", \"") +
                  C.pcState + ", \"Arm.CATProduct\", \"ARM-110\", \"ARM-110\"]")
        << C.pcLink << "\n"
        << Run.output;
    std::string Child;
    for (const std::string& Line : ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog")) Child += Line + "\n";
    EXPECT_NE(Child.find(C.pcChildState), std::string::npos) << C.pcLink << "\n" << Child;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// Once the link's CATIA file was inserted for its BOM line, the line's
// actions are "No action" alone: nothing may delete, keep or insert again
// what the user just decided.
TEST_F(HostSyncBomDialogs, AnInsertedCatiaFileLeavesItsBomLineNoOtherAction) {
  std::vector<std::string> Lines = kSyncBomToChildren;
  Lines.insert(Lines.end(),
               {kSyncBomChildRow0, "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"Ignore the CATIA child\"",
                "dialog KDNSyncBomActionDialog press OK",
                "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 1",
                "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"Insert the CATIA file Link.CATPart\"",
                "dialog KDNSyncBomActionDialog press OK"});
  // The link's line again, wherever the refilled list shows it.
  for (const char* pcRow : {"0", "1"})
    Lines.insert(Lines.end(),
                 {std::string("dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList ") + pcRow,
                  "dump dialog KDNSyncBomActionDialog", "dialog KDNSyncBomActionDialog press Cancel"});
  Lines.insert(Lines.end(),
               {"dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChangedIn(m_Store, Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string OnlyNoAction = "      combo \"KDNSyncBomActionCombo\": \"No action\" lines [\"No action\"*]";
  int iFound = 0;
  for (int iNth : {1, 2}) {
    const std::vector<std::string> Dump = ActionOf(Run.output, "dump dialog KDNSyncBomActionDialog", iNth);
    if (std::find(Dump.begin(), Dump.end(), OnlyNoAction) != Dump.end()) iFound++;
  }
  EXPECT_EQ(1, iFound) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The link's CATIA file is of a class that can be neither loaded as a
// structure nor opened: inserting it tells the user the load could not be
// made, closes the line's actions and starts no load; the link's line stays
// undecided, with all its actions offered again.
TEST_F(HostSyncBomDialogs, ACatiaFileThatCannotBeLoadedIsNotInserted) {
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iClass = Schema.find("<object name=\"CAD Part\"");
  ASSERT_NE(iClass, std::string::npos);
  const std::string Load = "<contextAction name=\"LoadStructure\" usedIn=\"PdmWindow|QueryDialog\"/>";
  const size_t iLoad = Schema.find(Load, iClass);
  ASSERT_TRUE(iLoad != std::string::npos && iLoad < Schema.find("</object>", iClass));
  Schema.erase(iLoad, Load.size());
  ASSERT_EQ(Schema.find("<contextAction name=\"Open\"", iClass) > Schema.find("</object>", iClass), true);
  kdn_test::WriteFile(Path, Schema);
  std::vector<std::string> Lines = kSyncBomToChildren;
  Lines.insert(Lines.end(),
               {"dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 1",
                "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"Insert the CATIA file Link.CATPart\"",
                "fails dialog KDNSyncBomActionDialog press OK",
                "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 1",
                "dump dialog KDNSyncBomActionDialog", "dialog KDNSyncBomActionDialog press Cancel",
                "dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press Cancel",
                "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChanged(Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Ok;
  for (const std::string& Line : ActionOf(Run.output, "fails dialog KDNSyncBomActionDialog press OK")) Ok += Line + "\n";
  const std::vector<std::string> Boxes = LinesStartingWith(Ok, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_NE(Boxes[0].find("Internal error 1003"), std::string::npos) << Boxes[0];
  EXPECT_TRUE(LinesStartingWith(Ok, {"  command started"}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Ok, {"  dialog destroyed: KDNSyncBomActionDialog"}).size(), 1u) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"      combo \"KDNSyncBomActionCombo\""}),
            (std::vector<std::string>{"      combo \"KDNSyncBomActionCombo\": \"No action\" lines [\"No action\"*, "
                                      "\"Delete the BOM line\", \"Keep the BOM line\", \"Use the loaded CATIA file "
                                      "Plate.CATPart\", \"Insert the CATIA file Link.CATPart\"]"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The link's CATIA file was in the arm's structure on the server (the arm's
// document holds it) before the designer took it out: the server says so
// when asked about the link's BOM line, which then reads "removed from
// CATIA" instead of "no CATIA child"; the plate's line and the bolt's are
// as on the road. The link's part, locked by another user, may be neither
// changed nor checked out.
TEST_F(HostSyncBomDialogs, ABomLineWhoseCatiaFileWasInTheStructureReadsRemoved) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(SeedSyncBomStore(
      Store, "<relation key=\"BOM-S111\" class=\"CAD Structure\" left=\"BOM-C110\" right=\"BOM-C111\"/>\n  ",
      {"BOM-K111"}));
  std::vector<std::string> Lines = kSyncBomToChildren;
  Lines.insert(Lines.end(), {"dump dialog KDNSyncBomChildDialog", "dialog KDNSyncBomChildDialog press Close",
                             "dialog KDNAlignCadAndBomDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Rows =
      LinesStartingWith(Run.output, {"      multilist \"KDNSyncBomChildDialogChildrenList\""});
  ASSERT_EQ(Rows.size(), 1u) << Run.output;
  EXPECT_NE(Rows[0].find("; row 1 [\"\", \"BOM-K111\", \"Removed from CATIA\" icon I_KdnSyncCadRemoved, \"\", "
                         "\"\", \"Part BOM\", \"FALSE\", \"LINK-111 (Checked out by other)\"]"),
            std::string::npos)
      << Rows[0];
  EXPECT_NE(Rows[0].find("; row 0 [\"BOM-C121\", \"\", \"No part\" icon I_KdnSyncCadNotMapped"), std::string::npos)
      << Rows[0];
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The actions the schema disables are not offered: the plate (no part)
// keeps "No action", the search and its parts; the bolt (mapped) keeps
// removing its mapping; the link's BOM line keeps deleting, keeping and the
// loaded plate, but not inserting its CATIA file. Below the robot, the arm
// (mapped, as many instances as its BOM line counts, children of its own)
// has no action left: its action dialog ends without being shown.
TEST_F(HostSyncBomDialogs, TheActionsTheSchemaDisablesAreNotOffered) {
  ASSERT_TRUE(m_Store.AddToSchema("<interactiveSyncToBom><disableAction name=\"Ignore\"/>"
                                  "<disableAction name=\"Create\"/><disableAction name=\"InsertCad\"/>"
                                  "<disableAction name=\"UpdateProperties\"/></interactiveSyncToBom>"));
  std::vector<std::string> Lines = kSyncBomToChildren;
  for (const char* pcRow : {"0", "1", "2"})
    Lines.insert(Lines.end(),
                 {std::string("dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList ") + pcRow,
                  "dump dialog KDNSyncBomActionDialog", "dialog KDNSyncBomActionDialog press Cancel"});
  Lines.insert(Lines.end(),
               {"dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog check ShowAllCB on",
                "dialog KDNAlignCadAndBomDialog activate MappedDocList 1",
                "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0",
                "dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press Cancel",
                "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChanged(Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0", 2),
            (std::vector<std::string>{
                "> dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0",
                "  notification select of KDNSyncBomChildDialogChildrenList",
                "  notification activate of KDNSyncBomChildDialogChildrenList",
                "  dialog built: KDNSyncBomActionDialog", "  dialog destroyed: KDNSyncBomActionDialog",
                "= ok: row 0 (Mapped) of \"ROBOT-100\" activated in \"Children and BOM lines\""}))
      << Run.output;
  const std::vector<std::string> Combos = LinesStartingWith(Run.output, {"      combo \"KDNSyncBomActionCombo\""});
  EXPECT_EQ(Combos,
            (std::vector<std::string>{
                "      combo \"KDNSyncBomActionCombo\": \"No action\" lines [\"No action\"*, \"Find the part in PDM\", "
                "\"Use the related part PLATE-121\", \"Use the related part SPACER-113\", \"Use the part of the BOM "
                "LINK-111\"]",
                "      combo \"KDNSyncBomActionCombo\": \"No action\" lines [\"No action\"*, \"Delete the BOM line\", "
                "\"Keep the BOM line\", \"Use the loaded CATIA file Plate.CATPart\"]",
                "      combo \"KDNSyncBomActionCombo\": \"Remove the mapping\" lines [\"Remove the mapping\"*]"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A site that aligns only the parts of some kinds (the schema names the
// attribute that tells the kind, whether the part or the CATIA document
// holds it, and the kinds whose children are aligned): the arm, its part
// "Preliminary" and its document "Released" in this table, is listed in
// the align dialog when the kind of the named holder is among them;
// otherwise the arm is left out, no align dialog is shown and the update
// dialog opens at once.
TEST_F(HostSyncBomDialogs, OnlyPartsOfTheKindsTheSchemaNamesAreAligned) {
  struct Case {
    const char* pcHolder;  // processType: "Part" or anything else for the document
    const char* pcKinds;   // the processChildren elements
    bool bAligned;
    const char* pcAttribute = "state";  // processTypeAttributeName
    bool bFails = false;                // the update ends with the message, no dialog
  };
  const std::vector<Case> Cases = {
      {"Part", "<processChildren type=\"Released\"/><processChildren type=\"Preliminary\"/>", true},
      {"Part", "<processChildren type=\"Released\"/>", false},
      {"Document", "<processChildren type=\"Released\"/>", true},
      {"", "<processChildren type=\"Released\"/>", true},
      // The named attribute is on no part: the kind cannot be told, the user
      // is told which attribute is missing, and the update ends before it
      // sends anything.
      {"Part", "<processChildren type=\"Released\"/>", false, "no_such_attribute", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.pcHolder) + " " + C.pcKinds);
    std::string Fixture = SyncBomFixture();
    const std::string Document = "<item key=\"BOM-C110\" class=\"CAD Product\">";
    const std::string::size_type iDocument = Fixture.find(Document);
    ASSERT_NE(iDocument, std::string::npos);
    const std::string::size_type iState = Fixture.find("Preliminary", iDocument);
    ASSERT_NE(iState, std::string::npos);
    Fixture.replace(iState, std::string("Preliminary").size(), "Released");
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(Fixture) && Store.AddPartClassActions({"CheckOut"}) &&
                Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    ASSERT_TRUE(Store.AddToSchema(std::string("<interactiveSyncToBom processTypeAttributeName=\"") + C.pcAttribute +
                                  "\" processType=\"" +
                                  C.pcHolder + "\">" + C.pcKinds + "</interactiveSyncToBom>"));
    const std::string Header = std::string(C.bFails ? "fails " : "") + "header KDNGenWksUpdatePdmCmdHdr";
    const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(
        Store, {"dump store", Header,
                std::string(C.bAligned ? "" : "fails ") + "dump dialog KDNAlignCadAndBomDialog", "dump store",
                "dump state"}));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Picked = ActionOf(Run.output, Header);
    EXPECT_EQ(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNAlignCadAndBomDialog") != Picked.end(),
              C.bAligned)
        << Run.output;
    EXPECT_EQ(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNUpdateParamsDialog") != Picked.end(),
              !C.bAligned && !C.bFails)
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump store", 2), ActionOf(Run.output, "dump store", 1)) << Run.output;
    if (C.bFails) {
      const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
      // One box: the dialog and the update do not both tell it.
      ASSERT_EQ(Boxes.size(), 1u) << Run.output;
      for (const std::string& Box : Boxes)
        EXPECT_NE(Box.find("The XML element or attribute \"no_such_attribute\" is missing."), std::string::npos)
            << Box;
      EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
      continue;
    }
    if (C.bAligned) {
      const std::vector<std::string> Align = ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog");
      ASSERT_GE(Align.size(), 4u) << Run.output;
      EXPECT_EQ(Align[3],
                "      multilist \"MappedDocList\": columns [\"\", \"State\", \"File\", \"Part number\", \"Part\"]; "
                "row 0 [\"BOM-C110\", \"Action required\" icon I_KdnAlignUserActionRequired, \"Arm.CATProduct\", \"ARM-110\", \"ARM-110\"]")
          << Run.output;
    }
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// The arm's children in the child dialog when the bolt stands on its BOM
// line: the plate without part, the link's part without CATIA child.
const char* const kArmChildrenOnTheirLines =
    "      multilist \"KDNSyncBomChildDialogChildrenList\": columns [\"CAD key\", \"Part key\", \"Action\", "
    "\"Document\", \"CATIA quantity\", \"BOM line\", \"Changeable\", \"Part\"]; row 0 [\"BOM-C121\", \"\", "
    "\"No part\" icon I_KdnSyncCadNotMapped, \"Plate.CATPart\", \"1\", \"\", \"\", \"\"]; row 1 [\"\", "
    "\"BOM-K111\", \"No CATIA child\" icon I_KdnSyncPartNotMapped, \"\", \"\", \"Part BOM\", \"TRUE\", "
    "\"LINK-111\"]; row 2 [\"BOM-C112\", \"BOM-K112\", \"Mapped\" icon I_KdnSyncNoAction, \"Bolt.CATPart\", "
    "\"1\", \"Part BOM\", \"TRUE\", \"BOLT-112\"]";

// A site whose server has its own method for the BOM children of parts
// (the session's "SyncToBomExpandPartBomMethod"): the align dialog asks that
// method for the arm's BOM, not the plain expansion of the BOM relation, and
// sorts its answer onto the arm: the arm's children show the link's BOM line
// without CATIA child and the bolt mapped on its line.
TEST_F(HostSyncBomDialogs, TheBomChildrenComeFromTheSitesMethodWhenItNamesOne) {
  std::string Fixture = SyncBomFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"SyncToBomExpandPartBomMethod", "KdnPartBoms"}}));
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom(Fixture) && Store.AddPartClassActions({"CheckOut"}) &&
              Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  std::vector<std::string> Then = kSyncBomToChildren;
  Then.insert(Then.end(), {"dump dialog KDNSyncBomChildDialog", "dump journal CustomExpandByCusMethod",
                           "dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press Cancel",
                           "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Then));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Children = ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog");
  ASSERT_GE(Children.size(), 5u) << Run.output;
  EXPECT_EQ(Children[4], kArmChildrenOnTheirLines)
      << Run.output;
  std::string JournalText;
  for (const std::string& Line : ActionOf(Run.output, "dump journal CustomExpandByCusMethod")) JournalText += Line + "\n";
  EXPECT_NE(JournalText.find("KdnPartBoms"), std::string::npos) << JournalText;
  std::vector<std::string> Expected = kSyncBomRunsToCheckOut;
  Expected.insert(Expected.end(), {"soap SyncForBomGetPartsForCadSet", "soap CustomExpandByCusMethod",
                                   "soap SyncForBomGetCadsForPartSet", "soap getMethodResult"});
  EXPECT_EQ(Store.RunsAfter("no mark"), Expected) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// An assembly whose CATIA document stands for two parts has no part of its
// own until its parent's BOM names one of them: the robot's BOM line of the
// arm gives the arm its part ARM-110, whose BOM the arm's children are then
// mapped on at once. The align dialog lists the arm with its children as for
// an arm of one part: the plate without part, the link's BOM line without
// CATIA child, the bolt mapped.
TEST_F(HostSyncBomDialogs, AnAssemblyOfTwoPartsTakesThePartItsParentsBomNames) {
  std::string Fixture = SyncBomFixture();
  const std::string Alternative =
      "<item key=\"BOM-K119\" class=\"Assembly\">\n"
      "    <a name=\"item_number\">ARM-119</a><a name=\"name\">Arm variant</a><a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">ARM-119</info>\n  </item>\n  ";
  Fixture.insert(Fixture.find("<item key=\"BOM-C100\""), Alternative);
  Fixture.insert(Fixture.find("</fixture>"),
                 "<relation key=\"BOM-M119\" class=\"Part Document\" left=\"BOM-K119\" right=\"BOM-C110\"/>\n  ");
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom(Fixture) && Store.AddPartClassActions({"CheckOut"}) &&
              Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  std::vector<std::string> Then = {"header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNAlignCadAndBomDialog", "dump mapping",
                                   "dialog KDNAlignCadAndBomDialog activate MappedDocList 0",
                                   "dump dialog KDNSyncBomChildDialog", "dialog KDNSyncBomChildDialog press Close",
                                   "dialog KDNAlignCadAndBomDialog press Cancel", "dump state"};
  const kdn_host_test::ProgramRun Run = Store.RunHost(ArmChangedIn(Store, Then));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Align = ActionOf(Run.output, "dump dialog KDNAlignCadAndBomDialog");
  ASSERT_GE(Align.size(), 4u) << Run.output;
  EXPECT_EQ(Align[3],
            "      multilist \"MappedDocList\": columns [\"\", \"State\", \"File\", \"Part number\", \"Part\"]; "
            "row 0 [\"BOM-C110\", \"Action required\" icon I_KdnAlignUserActionRequired, \"Arm.CATProduct\", "
            "\"ARM-110\", \"ARM-110\"]")
      << Run.output;
  const std::vector<std::string> Children = ActionOf(Run.output, "dump dialog KDNSyncBomChildDialog");
  ASSERT_GE(Children.size(), 5u) << Run.output;
  EXPECT_EQ(Children[4], kArmChildrenOnTheirLines)
      << Run.output;
  // The bolt stands on its BOM line: the update is to create none for it.
  const std::vector<std::string> Mapping = ActionOf(Run.output, "dump mapping");
  EXPECT_NE(std::find(Mapping.begin(), Mapping.end(), "    mapped child Bolt.CATPart (Bolt.1) -> part BOM-K112, BOM line BOM-B112"),
            Mapping.end())
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The mapping belongs to the session's data: a command started once the
// user has closed every window (the product's, the PDM window) and the
// query dialog finds nothing left to work on and empties it, with the PDM
// graph and the load registry. While the query dialog is still shown, the
// same command leaves everything as it is.
TEST_F(HostSyncBomDialogs, TheMappingIsEmptiedWithTheSessionOnceEverythingIsClosed) {
  const std::string kAbout = "header KDNGenWksAboutCmdHdr", kAboutClose = "dialog KDNAboutDialog press Close";
  std::vector<std::string> Lines = kSyncBomToChildren;
  Lines.insert(Lines.end(), {kSyncBomChildRow0, "dialog KDNAlignCadAndBomDialog press Cancel", "dump mapping",
                             "window " + W() + " close", "window Robot.CATProduct close", kAbout, kAboutClose, "dump mapping",
                             "close KDNQueryDialog", "dump windows", kAbout, kAboutClose, "dump mapping",
                             "dump registry", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(ArmChanged(Lines));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string kKept = "= ok: 4 products in the CAD-to-BOM mapping";
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 1).back(), kKept) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 2).back(), kKept) << "the query dialog is still shown\n" << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump mapping", 3),
            (std::vector<std::string>{"> dump mapping", "  no mapping", "= ok: the CAD-to-BOM mapping is empty"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump registry").back(), "= ok: 0 registry entries") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace syncbomdialogs

namespace syncbomdialogs {

// The demo store whose frame assembly is a 2D product whose children name
// no BOM instance, with the BOM-position settings of the session and, unless
// left out, the BOM instances' name attribute.
std::string BomPositionsDialogFixture(bool bWithInstanceName) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const size_t iAt = Fixture.find("<a name=\"item_number\">FRAME-110</a>");
  if (iAt == std::string::npos) return std::string();
  Fixture.insert(Fixture.find('\n', iAt), "<info name=\"KdnIs2DCatPrd\">true</info>");
  std::vector<std::pair<std::string, std::string>> Session = {{"Inst2DProdRelIdAttr", "BomInstanceId"},
                                                              {"CadInstTrafoAttr", "CadMatrix"},
                                                              {"BomInstTrafoAttr", "BomMatrix"},
                                                              {"PdmBomInstanceClass", "BOM Instance"}};
  if (bWithInstanceName) Session.push_back({"CatiaInstanceNameAttribute", "item_number"});
  if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, Session)) return std::string();
  return Fixture;
}

// The BOM positions of a 2D product from the product tree's entry: the
// frame assembly of the demo store is a 2D product whose children name no
// BOM instance, so every row knows none and nothing is asked of the server;
// moving a selected row is refused with the information, and OK ends the
// dialog with the positions as they were.
TEST(HostBomPositionsDialog, TheRowsOfA2DProductAndTheRefusedMove) {
  kdn_host_test::DemoStore Store;
  const std::string Fixture = BomPositionsDialogFixture(true);
  ASSERT_FALSE(Fixture.empty());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct FrameAssy.1",
                "header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dump dialog KDNUseBomPosFor2DProdDialog",
                "dialog KDNUseBomPosFor2DProdDialog row UseBomPosList 0",
                "dialog KDNUseBomPosFor2DProdDialog press UseBomPushButtonId", "dump product",
                "dialog KDNUseBomPosFor2DProdDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump dialog KDNUseBomPosFor2DProdDialog"),
      (std::vector<std::string>{
          "> dump dialog KDNUseBomPosFor2DProdDialog", "  dialog \"KDNUseBomPosFor2DProdDialog\": \"BOM positions\"",
          "    multilist \"UseBomPosList\": columns [\"Instance\", \"Position\"]; row 0 [\"Tube.1\", \"No BOM "
          "instance known\"]; row 1 [\"Tube.2\", \"No BOM instance known\"]; row 2 [\"Lug.1\", \"No BOM instance "
          "known\"]; row 3 [\"ForkAssy.1\", \"No BOM instance known\"]",
          "    button \"UseBomPushButtonId\": \"Use the BOM positions\"", "= ok: 2 widgets in \"BOM positions\""}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{"  box information \"Information 1228\": The position could not be set. -> OK (no "
                                     "answer queued: the safe default)"})
      << Run.output;
  // Nothing moved, and no request went out for BOM instances.
  EXPECT_NE(Run.output.find("      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only"),
            std::string::npos)
      << Run.output;
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap getPdmObjects"), 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUseBomPosFor2DProdDialog press OK"),
            (std::vector<std::string>{
                "> dialog KDNUseBomPosFor2DProdDialog press OK", "  dialog hidden: KDNUseBomPosFor2DProdDialog",
                "  dialog destroyed: KDNUseBomPosFor2DProdDialog", "= ok: OK pressed in \"BOM positions\""}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A session without the BOM instances' name attribute: the dialog names the
// setting the site lacks and does not open, also when no row would ask the
// server for a BOM instance.
TEST(HostBomPositionsDialog, WithoutTheInstanceNameSettingTheDialogNamesItAndStaysClosed) {
  kdn_host_test::DemoStore Store;
  const std::string Fixture = BomPositionsDialogFixture(false);
  ASSERT_FALSE(Fixture.empty());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct FrameAssy.1",
                "fails header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Picked = ActionOf(Run.output, "fails header KDNGenWksCtxUseBomPosFor2DPrdCmdHdr");
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog destroyed: KDNUseBomPosFor2DProdDialog"), Picked.end())
      << Run.output;
  EXPECT_EQ(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNUseBomPosFor2DProdDialog"), Picked.end())
      << Run.output;
  EXPECT_NE(Run.output.find("This action needs the PDM session setting \"CatiaInstanceNameAttribute\""),
            std::string::npos)
      << Run.output;
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap getPdmObjects"), 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace syncbomdialogs

namespace syncbomdialogs {

// The part of the plate found or created from its actions: "Find the part
// in PDM" opens the query for the sync to the BOM, "Create a new part" the
// create dialogs of the sync to the BOM; the action dialog hides while they
// are open. The part picked or created becomes the plate's part and the
// action dialog ends; Cancel there shows the action dialog again with the
// mapping as it was.
const char* const kSbpActionQuery = "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#3\"";
const char* const kSbpActionCreate = "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"";
const char* const kSbpActionOk = "dialog KDNSyncBomActionDialog press OK";
// The lines that find the spacer in the query and pick it by a double click.
const std::vector<std::string> kSbpSpacerPicked = {
    "dialog KDNQueryForSyncToBomDialog select KDNQueryList Component",
    "dialog KDNQueryForSyncToBomDialog set \"OuterFormAttrListContFrame/Component/item_number\" SPACER-113",
    "dialog KDNQueryForSyncToBomDialog press OK",
    "dialog KDNQueryForSyncToBomDialog activate \"OuterResultFrame/Component/AttributeList\" 0"};
// The lines after the plate got its part: the link's BOM line kept, the
// children closed, the mapping validated and the update run.
const std::vector<std::string> kSbpThenUpdate = {
    kSyncBomChildRow0, "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"", kSbpActionOk,
    "dialog KDNSyncBomChildDialog press Close", "dialog KDNAlignCadAndBomDialog press OK",
    "dialog KDNUpdateParamsDialog press UpdateButton"};

// The store with a create form for the component class, the one part class
// the user may create.
bool SeedSyncBomPartStore(kdn_host_test::BomStore& ioStore) {
  return SeedSyncBomStore(ioStore) &&
         ioStore.AddToObjectClass(
             "Component",
             "<action name=\"Create\"/><form name=\"Create\">"
             "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
             "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>");
}

// The road's fixture with the create form (the lines begin with a dump of
// the store's relations).
class HostSyncBomPartDialogs : public HostSyncBomDialogs {
 protected:
  void SetUp() override { ASSERT_TRUE(SeedSyncBomPartStore(m_Store)); }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const { return RunOn(m_Store, iLines); }
  static kdn_host_test::ProgramRun RunOn(const kdn_host_test::BomStore& iStore, const std::vector<std::string>& iLines) {
    std::vector<std::string> Lines = {"dump store relation"};
    Lines.insert(Lines.end(), kSyncBomToChildren.begin(), kSyncBomToChildren.end());
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return iStore.RunHost(ArmChangedIn(iStore, Lines));
  }
};

// The plate's row in a dump of the children.
std::string SbpPlateRow(const std::vector<std::string>& iDump) {
  for (const std::string& Line : iDump) {
    const size_t iAt = Line.find("[\"BOM-C121\"");
    if (iAt != std::string::npos) return Line.substr(iAt, Line.find(']', iAt) + 1 - iAt);
  }
  return "";
}

// The query: the spacer found and picked maps the plate, the action dialog
// ends, the children show the BOM line to create; the update run that
// follows puts the spacer into the arm's BOM, which did not hold it before.
TEST_F(HostSyncBomPartDialogs, APartFoundInTheQueryMapsTheChildAndReachesTheUpdateRun) {
  std::vector<std::string> Lines = {kSyncBomChildRow0, "dump dialog KDNSyncBomActionDialog", kSbpActionQuery,
                                    kSbpActionOk};
  Lines.insert(Lines.end(), kSbpSpacerPicked.begin(), kSbpSpacerPicked.end());
  Lines.push_back("dump dialog KDNSyncBomChildDialog");
  Lines.insert(Lines.end(), kSbpThenUpdate.begin(), kSbpThenUpdate.end());
  Lines.insert(Lines.end(), {"dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::vector<std::string> Actions = ActionOf(R.output, "dump dialog KDNSyncBomActionDialog");
  ASSERT_GE(Actions.size(), 5u) << R.output;
  EXPECT_EQ(Actions[4],
            "      combo \"KDNSyncBomActionCombo\": \"No action\" lines [\"No action\"*, \"Ignore the CATIA child\", "
            "\"Create a new part\", \"Find the part in PDM\", \"Use the related part PLATE-121\", \"Use the related "
            "part SPACER-113\", \"Use the part of the BOM LINK-111\"]")
      << R.output;
  // OK opens the query and hides the action dialog.
  const std::vector<std::string> Ok = ActionOf(R.output, kSbpActionOk);
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), "  dialog hidden: KDNSyncBomActionDialog"), Ok.end()) << R.output;
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), "  dialog shown: KDNQueryForSyncToBomDialog"), Ok.end()) << R.output;
  // The pick ends both dialogs.
  const std::vector<std::string> Pick =
      ActionOf(R.output, "dialog KDNQueryForSyncToBomDialog activate OuterResultFrame/Component/AttributeList 0");
  for (const char* pcName : {"KDNQueryForSyncToBomDialog", "KDNSyncBomActionDialog"})
    EXPECT_NE(std::find(Pick.begin(), Pick.end(), std::string("  dialog destroyed: ") + pcName), Pick.end())
        << pcName << "\n"
        << R.output;
  EXPECT_EQ(SbpPlateRow(ActionOf(R.output, "dump dialog KDNSyncBomChildDialog")),
            "[\"BOM-C121\", \"BOM-K113\", \"BOM line created\" icon I_KdnSyncCreatePartBom, \"Plate.CATPart\", "
            "\"1\", \"\", \"TRUE\", "
            "\"SPACER-113\"]")
      << R.output;
  // The arm's BOM before and after the update run.
  EXPECT_EQ(SyncBomArmLines(ActionOf(R.output, "dump store relation", 1)),
            (std::vector<std::string>{"  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
                                      "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112"}))
      << R.output;
  const std::vector<std::string> After = SyncBomArmLines(ActionOf(R.output, "dump store relation", 2));
  EXPECT_EQ(std::count_if(After.begin(), After.end(),
                          [](const std::string& iLine) { return iLine.find("BOM-A110 -> BOM-K113") != std::string::npos; }),
            1)
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The same pick by selection and Apply: Apply follows the selection (off
// while no line is selected, on once one is), and Apply on the spacer's
// line maps the plate and ends both dialogs, as the double click does.
TEST_F(HostSyncBomPartDialogs, APartSelectedInTheQueryIsHandedOverByApply) {
  const char* const pcResults = "\"OuterResultFrame/Component/AttributeList\"";
  std::vector<std::string> Lines = {kSyncBomChildRow0, kSbpActionQuery, kSbpActionOk};
  Lines.insert(Lines.end(), kSbpSpacerPicked.begin(), kSbpSpacerPicked.end() - 1);
  Lines.insert(Lines.end(), {"fails dialog KDNQueryForSyncToBomDialog press Apply",
                             std::string("dialog KDNQueryForSyncToBomDialog row ") + pcResults + " 0",
                             "dialog KDNQueryForSyncToBomDialog press Apply", "dump dialog KDNSyncBomChildDialog",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "fails dialog KDNQueryForSyncToBomDialog press Apply"),
                                     "the dialog is hidden or the button disabled"))
      << R.output;
  const std::vector<std::string> Apply = ActionOf(R.output, "dialog KDNQueryForSyncToBomDialog press Apply");
  for (const char* pcName : {"KDNQueryForSyncToBomDialog", "KDNSyncBomActionDialog"})
    EXPECT_NE(std::find(Apply.begin(), Apply.end(), std::string("  dialog destroyed: ") + pcName), Apply.end())
        << pcName << "\n"
        << R.output;
  EXPECT_NE(SbpPlateRow(ActionOf(R.output, "dump dialog KDNSyncBomChildDialog")).find("\"SPACER-113\"]"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The component class with a create form that asks nothing.
class HostSyncBomBarePartDialogs : public HostSyncBomPartDialogs {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SeedSyncBomStore(m_Store) &&
                m_Store.AddToObjectClass("Component", "<action name=\"Create\"/><form name=\"Create\"/>"));
  }
};

// A part class whose form asks nothing is confirmed at once: OK in the class
// list creates the part without showing its form, and the plate is mapped
// to the new part.
TEST_F(HostSyncBomBarePartDialogs, APartClassWithoutFieldsIsCreatedAtOnce) {
  const kdn_host_test::ProgramRun R =
      Run({kSyncBomChildRow0, kSbpActionCreate, kSbpActionOk, "dialog KDNCreateDialog press OK",
           "dump dialog KDNSyncBomChildDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box error", "  box warning"}).empty()) << R.output;
  const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNCreateDialog press OK");
  EXPECT_EQ(std::find(Ok.begin(), Ok.end(), "  dialog shown: KDNCreateClassAttrsDialog"), Ok.end()) << R.output;
  for (const char* pcName : {"KDNCreateDialog", "KDNCreateClassAttrsDialog", "KDNSyncBomActionDialog"})
    EXPECT_NE(std::find(Ok.begin(), Ok.end(), std::string("  dialog destroyed: ") + pcName), Ok.end())
        << pcName << "\n"
        << R.output;
  const std::vector<std::string> NewItems = LinesStartingWith(m_Store.Admin({"dump"}).output, {"item N-"});
  ASSERT_EQ(NewItems.size(), 1u) << m_Store.Admin({"dump"}).output;
  const std::string NewKey = NewItems[0].substr(5, NewItems[0].find(' ', 5) - 5);
  EXPECT_NE(SbpPlateRow(ActionOf(R.output, "dump dialog KDNSyncBomChildDialog")).find("\"" + NewKey + "\""),
            std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The create dialogs: the part classes that may be created (the component
// class alone), its form, OK: the new part is in the store, maps the plate
// and reaches the arm's BOM with the update run.
TEST_F(HostSyncBomPartDialogs, APartCreatedThroughTheDialogsMapsTheChild) {
  std::vector<std::string> Lines = {kSyncBomChildRow0,
                                    kSbpActionCreate,
                                    kSbpActionOk,
                                    "dump dialog KDNCreateDialog",
                                    "dialog KDNCreateDialog press OK",
                                    "dialog KDNCreateClassAttrsDialog set item_number WASHER-130",
                                    "dialog KDNCreateClassAttrsDialog set name \"W <M6> & \"\"x\"\"\"",
                                    "dialog KDNCreateClassAttrsDialog press OK",
                                    "dump dialog KDNSyncBomChildDialog"};
  Lines.insert(Lines.end(), kSbpThenUpdate.begin(), kSbpThenUpdate.end());
  Lines.insert(Lines.end(), {"dump windows", "dump store relation", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::vector<std::string> Classes = ActionOf(R.output, "dump dialog KDNCreateDialog");
  std::string ClassesText;
  for (const std::string& Line : Classes) ClassesText += Line + "\n";
  EXPECT_NE(ClassesText.find("\"Part classes\""), std::string::npos) << ClassesText;
  EXPECT_NE(ClassesText.find("        list \"KDNCreateList\": [\"Component\"*]"), std::string::npos) << ClassesText;
  const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK");
  for (const char* pcName : {"KDNCreateClassAttrsDialog", "KDNSyncBomActionDialog"})
    EXPECT_NE(std::find(Ok.begin(), Ok.end(), std::string("  dialog destroyed: ") + pcName), Ok.end())
        << pcName << "\n"
        << R.output;
  // The new part in the store, sent with its values as typed (escaped
  // once), and the plate mapped to it.
  const std::vector<std::string> NewItems = LinesStartingWith(m_Store.Admin({"dump"}).output, {"item N-"});
  ASSERT_EQ(NewItems.size(), 1u) << m_Store.Admin({"dump"}).output;
  EXPECT_NE(NewItems[0].find(" Component "), std::string::npos) << NewItems[0];
  const std::string NewKey = NewItems[0].substr(5, NewItems[0].find(' ', 5) - 5);
  const std::vector<std::string> Sent =
      LinesStartingWith(m_Store.Admin({"journal"}).output, {"<function name=\"createItem\""});
  ASSERT_EQ(Sent.size(), 1u) << m_Store.Admin({"journal"}).output;
  EXPECT_NE(Sent[0].find("<a name=\"item_number\">WASHER-130</a>"), std::string::npos) << Sent[0];
  EXPECT_NE(Sent[0].find("W &lt;M6&gt; &amp; "), std::string::npos) << Sent[0];
  EXPECT_EQ(SbpPlateRow(ActionOf(R.output, "dump dialog KDNSyncBomChildDialog")),
            "[\"BOM-C121\", \"" + NewKey + "\", "
            "\"BOM line created\" icon I_KdnSyncCreatePartBom, \"Plate.CATPart\", \"1\", \"\", \"TRUE\", "
            "\"WASHER-130\"]")
      << R.output;
  // The new part opened a PDM window, which is in front when the update
  // runs: the mapping still goes with it.
  std::vector<std::string> Current;
  for (const std::string& Line : ActionOf(R.output, "dump windows"))
    if (Line.find(" current ") != std::string::npos) Current.push_back(Line);
  ASSERT_EQ(Current.size(), 1u) << R.output;
  EXPECT_EQ(Current[0].find("Robot.CATProduct"), std::string::npos) << R.output;
  const std::vector<std::string> After = SyncBomArmLines(ActionOf(R.output, "dump store relation", 2));
  bool bInBom = false;
  for (const std::string& Line : After) bInBom = bInBom || Line.find("BOM-A110 -> " + NewKey) != std::string::npos;
  EXPECT_TRUE(bInBom) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// Cancel in the query, in the part classes and in the new part's form: the
// action dialog is shown again, the plate keeps no part, nothing is created
// in the store; Cancel of the actions then shows the children again.
TEST_F(HostSyncBomPartDialogs, ACancelInTheQueryOrTheCreateDialogsLeavesTheMappingAsItWas) {
  struct Case {
    const char* pcName;
    std::vector<std::string> lines;
  };
  const std::vector<Case> Cases = {
      {"query", {kSbpActionQuery, kSbpActionOk, "dialog KDNQueryForSyncToBomDialog press Cancel"}},
      {"query after a search",
       {kSbpActionQuery, kSbpActionOk, kSbpSpacerPicked[0], kSbpSpacerPicked[1], kSbpSpacerPicked[2],
        "dialog KDNQueryForSyncToBomDialog press Cancel"}},
      {"part classes", {kSbpActionCreate, kSbpActionOk, "dialog KDNCreateDialog press Cancel"}},
      {"new part's form",
       {kSbpActionCreate, kSbpActionOk, "dialog KDNCreateDialog press OK",
        "dialog KDNCreateClassAttrsDialog set item_number WASHER-130", "dialog KDNCreateClassAttrsDialog press Cancel"}},
  };
  for (const Case& C : Cases) {
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomPartStore(Store));
    std::vector<std::string> Lines = {kSyncBomChildRow0};
    Lines.insert(Lines.end(), C.lines.begin(), C.lines.end());
    Lines.insert(Lines.end(), {"dump dialog KDNSyncBomActionDialog", "dialog KDNSyncBomActionDialog press Cancel",
                               "dump dialog KDNSyncBomChildDialog", "dialog KDNSyncBomChildDialog press Close",
                               "dump state"});
    const kdn_host_test::ProgramRun R = RunOn(Store, Lines);
    ASSERT_EQ(R.iExitCode, 0) << C.pcName << "\n" << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << C.pcName << "\n" << R.output;
    const std::vector<std::string> Cancel = ActionOf(R.output, C.lines.back());
    EXPECT_NE(std::find(Cancel.begin(), Cancel.end(), "  dialog shown: KDNSyncBomActionDialog"), Cancel.end())
        << C.pcName << "\n"
        << R.output;
    // The action dialog is there again with its choices.
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSyncBomActionDialog").back(),
              "= ok: 3 widgets in \"Synchronisation action\"")
        << C.pcName << "\n"
        << R.output;
    EXPECT_EQ(SbpPlateRow(ActionOf(R.output, "dump dialog KDNSyncBomChildDialog")),
              "[\"BOM-C121\", \"\", \"No part\" icon I_KdnSyncCadNotMapped, \"Plate.CATPart\", \"1\", \"\", \"\", "
              "\"\"]")
        << C.pcName << "\n"
        << R.output;
    const std::vector<std::string> Runs = Store.RunsAfter("no mark");
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap CreateItem"), 0) << C.pcName << "\n" << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << C.pcName << "\n"
        << R.output;
  }
}

// The closing orders while the query or a create dialog is open: closing
// the children, or cancelling the align dialog, ends the action dialog and
// the dialog it opened with it; nothing is handed to a dialog that has
// gone (the test flavour's sanitizer reports any) and nothing is created.
TEST_F(HostSyncBomPartDialogs, ClosingTheChainWhileTheQueryOrACreateDialogIsOpenEndsThemAll) {
  struct Case {
    std::vector<std::string> open;
    const char* pcOpened;
    const char* pcClose;
    std::vector<std::string> destroyed;
  };
  const std::vector<std::string> Children = {"KDNSyncBomChildDialog", "KDNSyncBomActionDialog"};
  const std::vector<std::string> All = {"KDNSyncBomChildDialog", "KDNSyncBomActionDialog", "KDNAlignCadAndBomDialog"};
  const std::vector<Case> Cases = {
      {{kSbpActionQuery, kSbpActionOk}, "KDNQueryForSyncToBomDialog", "dialog KDNSyncBomChildDialog press Close",
       Children},
      {{kSbpActionCreate, kSbpActionOk}, "KDNCreateDialog", "dialog KDNSyncBomChildDialog press Close", Children},
      {{kSbpActionCreate, kSbpActionOk, "dialog KDNCreateDialog press OK"}, "KDNCreateClassAttrsDialog",
       "dialog KDNSyncBomChildDialog press Close", Children},
      {{kSbpActionQuery, kSbpActionOk}, "KDNQueryForSyncToBomDialog", "dialog KDNAlignCadAndBomDialog press Cancel",
       All},
      {{kSbpActionCreate, kSbpActionOk, "dialog KDNCreateDialog press OK"}, "KDNCreateClassAttrsDialog",
       "dialog KDNAlignCadAndBomDialog press Cancel", All},
  };
  for (const Case& C : Cases) {
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomPartStore(Store));
    std::vector<std::string> Lines = {kSyncBomChildRow0};
    Lines.insert(Lines.end(), C.open.begin(), C.open.end());
    Lines.insert(Lines.end(), {C.pcClose, "dump state"});
    const kdn_host_test::ProgramRun R = RunOn(Store, Lines);
    ASSERT_EQ(R.iExitCode, 0) << C.pcClose << "\n" << R.output;
    const std::vector<std::string> Last = ActionOf(R.output, C.pcClose);
    std::vector<std::string> Destroyed = C.destroyed;
    Destroyed.push_back(C.pcOpened);
    for (const std::string& Name : Destroyed)
      EXPECT_NE(std::find(Last.begin(), Last.end(), "  dialog destroyed: " + Name), Last.end())
          << C.pcOpened << " / " << C.pcClose << ": " << Name << "\n"
          << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    const std::vector<std::string> Runs = Store.RunsAfter("no mark");
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap CreateItem"), 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << C.pcOpened << " / " << C.pcClose << "\n"
        << R.output;
  }
}

}  // namespace syncbomdialogs
