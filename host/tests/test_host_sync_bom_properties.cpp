// The properties of a mapped child chosen in the interactive sync to the BOM,
// through the host against the peer on its BOM store: on the update road of
// the changed arm (a plate put in, the link taken out), the bolt's line of
// the arm's children offers "Choose the properties of the part and its BOM
// line"; its dialog shows the bolt's BOM line editable and the bolt part
// read-only. The user changes the BOM line's position; OK hands back that
// one value, the children show again and the update run that follows sends
// it with the decisions for the plate and the link: the store's bolt line
// gets the new position and keeps its quantity.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace syncbomproperties {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with the session's sync-to-BOM methods; each BOM line holds
// one of its part at position 10.
std::string SyncBomPropsFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"},
                                                         {"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"},
                                                         {"SyncToBomWasCadInStructureMethod", "KdnWasCadInStructure"},
                                                         {"BomQuantityAttr", "Quantity"}});
  kdn_host_test::BomStore::AddToBomLines(Fixture, "<a name=\"Quantity\">1</a><a name=\"Position\">10</a>");
  return Fixture;
}

// The update-item forms the dialog shows: the BOM line's quantity (shown
// only) and position, the part's number and name.
bool SeedSyncBomPropsStore(kdn_host_test::BomStore& ioStore) {
  if (!ioStore.SeedBom(SyncBomPropsFixture()) || !ioStore.AddPartClassActions({"CheckOut"}) ||
      !ioStore.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"))
    return false;
  if (!ioStore.AddToObjectClasses({"Assembly", "Component"},
                                  "<form name=\"UpdateItem\"><formAttribute name=\"item_number\" "
                                  "widgetType=\"SingleLineEditor\" mode=\"update\"/><formAttribute name=\"name\" "
                                  "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"))
    return false;
  const std::string SchemaFile = ioStore.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iRelation = Schema.find("<relation name=\"Part BOM\"");
  if (iRelation == std::string::npos) return false;
  Schema.insert(Schema.find("</relation>", iRelation),
                "<form name=\"UpdateItem\"><formAttribute name=\"Quantity\" widgetType=\"SingleLineEditor\" "
                "mode=\"output\"/><formAttribute name=\"Position\" widgetType=\"SingleLineEditor\" "
                "mode=\"update\"/></form>\n    ");
  kdn_test::WriteFile(SchemaFile, Schema);
  return true;
}

// The set-up of the road: logged in, the robot loaded and shown in a PDM
// window, the arm's part and document checked out, the plate put into the
// arm and the link taken out; then the lines.
std::vector<std::string> SyncBomPropsArmChanged(const kdn_host_test::BomStore& iStore,
                                                const std::vector<std::string>& iThen) {
  std::vector<std::string> Lines = {"edit insert Robot.CATProduct Arm.1 Base.1/Plate.1",
                                    "edit remove Robot.CATProduct Arm.1/Link.1", "dump store relation",
                                    "header KDNGenWksUpdatePdmCmdHdr",
                                    "dialog KDNAlignCadAndBomDialog activate MappedDocList 0"};
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return kdn_host_test::ArmCheckedOut(iStore, Lines);
}

const char* const kSyncBomPropsBoltRow = "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 2";
const char* const kSyncBomPropsRow0 = "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 0";
const char* const kSyncBomPropsChooseProperties = "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#1\"";

// The properties dialog of the bolt as dump dialog shows it, its position
// as given.
std::vector<std::string> SyncBomPropsDialog(const std::string& iPosition) {
  return {"> dump dialog KDNPdmPropertiesDialog",
          "  dialog \"KDNPdmPropertiesDialog\": \"Component (BOM type)\"",
          "    frame \"KDNPdmPropertiesMainFrame\"",
          "      frame \"KDNPdmPropertiesFrame\"",
          "        frame \"Part BOM\"",
          "          container \"Form Attribute List Container\"",
          "            frame \"Form Attribute List\"",
          "              label \"Quantity \": \"Quantity\"",
          "              editor \"Quantity\" read-only: \"1\"",
          "              label \"Position \": \"Position\"",
          "              editor \"Position\": \"" + iPosition + "\"",
          "        editor \"\" hidden: \"\"",
          "      frame \"KDNPdmPropertiesFrame\"",
          "        frame \"Component\"",
          "          container \"Form Attribute List Container\"",
          "            frame \"Form Attribute List\"",
          "              label \"Number \": \"Number\"",
          "              editor \"item_number\" read-only: \"BOLT-112\"",
          "              label \"Name \": \"Name\"",
          "              editor \"name\" read-only: \"Bolt & nut\"",
          "        editor \"\" hidden: \"\"",
          "= ok: 19 widgets in \"Component (BOM type)\""};
}

class HostSyncBomProperties : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SeedSyncBomPropsStore(m_Store)); }
  kdn_host_test::BomStore m_Store;
};

TEST_F(HostSyncBomProperties, TheBoltLinesNewPositionReachesTheStoreWithTheUpdate) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(SyncBomPropsArmChanged(
      m_Store, {kSyncBomPropsBoltRow, "dump dialog KDNSyncBomActionDialog", kSyncBomPropsChooseProperties,
                "dialog KDNSyncBomActionDialog press OK", "dump dialog KDNPdmPropertiesDialog",
                "dialog KDNPdmPropertiesDialog set Position 20", "dialog KDNPdmPropertiesDialog press OK",
                "dump dialog KDNSyncBomChildDialog", kSyncBomPropsRow0,
                "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"",
                "dialog KDNSyncBomActionDialog press OK", kSyncBomPropsRow0,
                "dialog KDNSyncBomActionDialog select KDNSyncBomActionCombo \"#2\"",
                "dialog KDNSyncBomActionDialog press OK", "dialog KDNSyncBomChildDialog press Close",
                "dialog KDNAlignCadAndBomDialog press OK", "dialog KDNUpdateParamsDialog press UpdateButton",
                "dump journal getMethodResult", "dump store relation", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNSyncBomActionDialog"),
            (std::vector<std::string>{"> dump dialog KDNSyncBomActionDialog",
                                      "  dialog \"KDNSyncBomActionDialog\": \"Synchronisation action\"",
                                      "    frame \"KDNAlignDialogEditorFrame\"",
                                      "      label \"KDNSyncBomActionLabel\": \"Action\"",
                                      "      combo \"KDNSyncBomActionCombo\": \"Remove the mapping\" lines [\"Remove the "
                                      "mapping\"*, \"Choose the properties of the part and its BOM line\"]",
                                      "= ok: 3 widgets in \"Synchronisation action\""}))
      << Run.output;
  // The choice waits hidden while the properties are open.
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNSyncBomActionDialog press OK"),
            (std::vector<std::string>{"> dialog KDNSyncBomActionDialog press OK",
                                      "  dialog built: KDNPdmPropertiesDialog", "  dialog hidden: KDNSyncBomActionDialog",
                                      "  dialog shown: KDNPdmPropertiesDialog",
                                      "= ok: OK pressed in \"Synchronisation action\""}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNPdmPropertiesDialog"), SyncBomPropsDialog("10")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNPdmPropertiesDialog press OK"),
            (std::vector<std::string>{"> dialog KDNPdmPropertiesDialog press OK",
                                      "  notification modify of Position", "  notification focus-out of Position",
                                      "  dialog destroyed: KDNSyncBomActionDialog",
                                      "  dialog destroyed: KDNPdmPropertiesDialog",
                                      "= ok: OK pressed in \"Component (BOM type)\""}))
      << Run.output;
  // The validation and the update send the one value the user changed, for
  // the bolt's BOM line; nothing for the part, nothing of what stayed.
  std::string Journal;
  for (const std::string& Line : ActionOf(Run.output, "dump journal getMethodResult")) Journal += Line + "\n";
  const std::string Sent = "&lt;updatePartBomAttributes&gt;&lt;a name = &quot;Position&quot;&gt;20&lt;/a&gt;&lt;/"
                           "updatePartBomAttributes&gt;&lt;/BomChild&gt;";
  size_t iSent = 0;
  for (size_t iAt = Journal.find(Sent); iAt != std::string::npos; iAt = Journal.find(Sent, iAt + 1)) iSent++;
  EXPECT_EQ(iSent, 2u) << Journal;
  EXPECT_EQ(Journal.find("updatePartBomAttributes&gt;&lt;a name = &quot;Quantity"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("updatePartAttributes&gt;&lt;a"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("KdnSyncToBomOnUpdate"), std::string::npos) << Journal;
  // The bolt's line is still the arm's in the store.
  for (int iDump = 1; iDump <= 2; iDump++) {
    const std::vector<std::string> Relations = ActionOf(Run.output, "dump store relation", iDump);
    EXPECT_NE(std::find(Relations.begin(), Relations.end(), "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112"),
              Relations.end())
        << Run.output;
  }
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// A second edit starts from the value the first one chose; Cancel keeps
// everything and shows the choice again, which Cancel ends.
TEST_F(HostSyncBomProperties, ASecondEditStartsFromTheFirstAndCancelKeepsIt) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(SyncBomPropsArmChanged(
      m_Store, {kSyncBomPropsBoltRow, kSyncBomPropsChooseProperties, "dialog KDNSyncBomActionDialog press OK",
                "dialog KDNPdmPropertiesDialog set Position 20", "dialog KDNPdmPropertiesDialog press OK",
                kSyncBomPropsBoltRow, kSyncBomPropsChooseProperties, "dialog KDNSyncBomActionDialog press OK",
                "dump dialog KDNPdmPropertiesDialog", "dialog KDNPdmPropertiesDialog set Position 30",
                "dialog KDNPdmPropertiesDialog press Cancel", "dialog KDNSyncBomActionDialog press Cancel",
                kSyncBomPropsBoltRow, kSyncBomPropsChooseProperties, "dialog KDNSyncBomActionDialog press OK",
                "dump dialog KDNPdmPropertiesDialog", "close KDNPdmPropertiesDialog",
                "dialog KDNSyncBomActionDialog press Cancel", "dialog KDNSyncBomChildDialog press Close",
                "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNPdmPropertiesDialog", 1), SyncBomPropsDialog("20")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNPdmPropertiesDialog", 2), SyncBomPropsDialog("20")) << Run.output;
  for (const char* pcClose : {"dialog KDNPdmPropertiesDialog press Cancel", "close KDNPdmPropertiesDialog"}) {
    const std::vector<std::string> Closed = ActionOf(Run.output, pcClose);
    EXPECT_NE(std::find(Closed.begin(), Closed.end(), "  dialog destroyed: KDNPdmPropertiesDialog"), Closed.end())
        << Run.output;
    EXPECT_NE(std::find(Closed.begin(), Closed.end(), "  dialog shown: KDNSyncBomActionDialog"), Closed.end())
        << Run.output;
    EXPECT_EQ(std::find(Closed.begin(), Closed.end(), "  dialog destroyed: KDNSyncBomActionDialog"), Closed.end())
        << Run.output;
  }
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The properties open while the chain ends from further up: closing the
// children, or the align dialog's Cancel or Apply, ends the properties
// dialog with the choice; nothing reaches a dialog that has gone (the test
// flavour's sanitizer reports any) and nothing is left open.
TEST_F(HostSyncBomProperties, TheChainEndsWithThePropertiesOpen) {
  struct Case {
    const char* pcLine;
    std::vector<std::string> destroyed;
  };
  const std::vector<Case> Cases = {
      {"dialog KDNSyncBomChildDialog press Close",
       {"KDNPdmPropertiesDialog", "KDNSyncBomActionDialog", "KDNSyncBomChildDialog"}},
      {"dialog KDNAlignCadAndBomDialog press Cancel",
       {"KDNPdmPropertiesDialog", "KDNSyncBomActionDialog", "KDNSyncBomChildDialog", "KDNAlignCadAndBomDialog"}},
      {"dialog KDNAlignCadAndBomDialog press Apply",
       {"KDNPdmPropertiesDialog", "KDNSyncBomActionDialog", "KDNSyncBomChildDialog"}},
  };
  for (const Case& C : Cases) {
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(SeedSyncBomPropsStore(Store));
    const kdn_host_test::ProgramRun Run = Store.RunHost(
        SyncBomPropsArmChanged(Store, {kSyncBomPropsBoltRow, kSyncBomPropsChooseProperties,
                                       "dialog KDNSyncBomActionDialog press OK", C.pcLine, "dump state"}));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Last = ActionOf(Run.output, C.pcLine);
    for (const std::string& Name : C.destroyed)
      EXPECT_NE(std::find(Last.begin(), Last.end(), "  dialog destroyed: " + Name), Last.end())
          << C.pcLine << "\n"
          << Run.output;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << Run.output;
  }
}

}  // namespace syncbomproperties
