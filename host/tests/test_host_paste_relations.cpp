// A paste of several objects in a PDM window against the peer on its
// SQLite store: the bike expanded one level, its saddle and bell copied and
// pasted onto the checked-out frame; the one relation class the schema
// allows is taken without asking and the store holds one new structure
// relation from the frame to each pasted part, in order. A relation class
// with a form "Create" asks for the attributes of each relation first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kPrWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostPasteRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>"
                                                        "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>"));
  }
  // The bike shown in a new PDM window and expanded one level, the frame
  // checked out, the saddle and the bell copied and pasted onto the frame;
  // then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    const std::string W = kPrWindow;
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                  "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                  "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                  "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Check out\"",
                  "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
                  "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140", "edit copy",
                  "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110", "edit paste"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The relations of the store between the frame and the two parts, and the
// instance names they carry.
std::vector<std::string> PrFrameRelations(const kdn_host_test::DemoStore& Store) {
  const std::string Dump = Store.Admin({"dump"}).output;
  return LinesStartingWith(Dump, {"relation R-", "info R-000001 CatiaInstanceName", "info R-000002 CatiaInstanceName"});
}

TEST_F(HostPasteRelations, EveryPastedPartIsRelatedToTheTargetInOrder) {
  const kdn_host_test::ProgramRun R =
      Run({"dump tree " + std::string(kPrWindow), "dump store relation", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The one class is taken without asking: no dialog is shown.
  EXPECT_EQ(ActionOf(R.output, "edit paste"),
            (std::vector<std::string>{"> edit paste", "  notification select of KDNCreateRelationDialog",
                                      "  dialog built: KDNCreateRelationDialog",
                                      "  dialog destroyed: KDNCreateRelationDialog",
                                      "= ok: paste onto 1 node in " + std::string(kPrWindow)}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump tree " + std::string(kPrWindow)),
            (std::vector<std::string>{"> dump tree " + std::string(kPrWindow), "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject} #246",
                                      "      Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "= ok: 1 root, 8 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  // One request per part, in the order they were copied; each relation
  // takes the instance of the copied node below the bike.
  EXPECT_EQ(PrFrameRelations(m_Store),
            (std::vector<std::string>{"info R-000001 CatiaInstanceName = Saddle.1",
                                      "info R-000002 CatiaInstanceName = Bell.1",
                                      "relation R-000001 CAD Structure DEMO-P110 -> DEMO-T130",
                                      "relation R-000002 CAD Structure DEMO-P110 -> DEMO-T140"}))
      << m_Store.Admin({"dump"}).output;
  const std::vector<std::string> Store = ActionOf(R.output, "dump store relation");
  EXPECT_NE(std::find(Store.begin(), Store.end(), "  relation R-000001 CAD Structure DEMO-P110 -> DEMO-T130"),
            Store.end())
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" Query#"),
            (std::vector<std::string>{"soap Expand", "soap CheckOut", "soap CreateRelation", "soap CreateRelation"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The structure relation with a form "Create": the paste opens one
// attributes dialog per part at once; each OK creates its relation (with
// its copied instance), a Cancel creates none.
TEST_F(HostPasteRelations, ACreateFormAsksForEachRelationsAttributes) {
  ASSERT_TRUE(m_Store.AddToRelationClass("CAD Structure", "<form name=\"Create\"><formAttribute name=\"name\" "
                                                           "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  const kdn_host_test::ProgramRun R =
      Run({"dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog press OK",
           "dialog KDNCreateClassAttrsDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNCreateClassAttrsDialog"}).size(), 2u) << R.output;
  // The form's heading names the relation and the part it goes to.
  const std::vector<std::string> Shown = ActionOf(R.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_NE(std::find(Shown.begin(), Shown.end(),
                      "      label \"New CAD Structure to BELL-140\": \"New CAD Structure to BELL-140\""),
            Shown.end())
      << R.output;
  // The newest is the bell's: created; the saddle's is cancelled.
  EXPECT_EQ(PrFrameRelations(m_Store),
            (std::vector<std::string>{"info R-000001 CatiaInstanceName = Bell.1",
                                      "relation R-000001 CAD Structure DEMO-P110 -> DEMO-T140"}))
      << R.output << m_Store.Admin({"dump"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace

namespace {

// In the BOM store, where a second relation class "Part Alternative" joins
// two assemblies beside the BOM: a paste of the robot onto itself shows the
// two classes; the BOM one is refused (an assembly is no component of
// itself) and the list stays shown, still the session's dialog. A second
// paste (the arm onto the robot) comes to that same dialog, which the user
// cancels: no relation is made, no dialog is left, and a choice cannot
// reach the cancelled paste.
TEST(HostPasteRelationsBom, ARefusedChoiceKeepsTheListForTheNextPaste) {
  kdn_host_test::BomStore Store;
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string Anchor = "  <relationClass name=\"Part Document\"";
  const size_t iAt = Fixture.find(Anchor);
  ASSERT_NE(iAt, std::string::npos);
  Fixture.insert(iAt,
                 "  <relationClass name=\"Part Alternative\" left=\"Assembly\" right=\"Assembly\" "
                 "leftToRight=\"Part Alternative\" leftToRightDisplayName=\"Alternatives\"/>\n");
  ASSERT_TRUE(Store.SeedBom(Fixture));
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines = {"set CATUserSettingPath " + Store.Settings()};
  const std::vector<std::string> Shown = kdn_host_test::DemoObjectInNewPdmWindow(Store.PasswordFile(), "Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), Shown.begin(), Shown.end());
  Lines.insert(Lines.end(),
               {"close KDNQueryDialog", "contextmenu pdm " + W + " ROBOT-100 \"Expand/Components\"", "dump tree " + W,
                "dump store relation", "select pdm " + W + " ROBOT-100", "edit copy", "edit paste",
                "dump dialog KDNCreateRelationDialog", "fails dialog KDNCreateRelationDialog select KDNCreateRelationDialog \"#0\"",
                "dump dialog KDNCreateRelationDialog",
                "select pdm " + W + " ROBOT-100 \"Components (Part BOM)\" ARM-110", "edit copy",
                "select pdm " + W + " ROBOT-100", "edit paste", "close KDNCreateRelationDialog",
                "fails dialog KDNCreateRelationDialog select KDNCreateRelationDialog \"#1\"", "dump store relation",
                "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Refused: an error box, and the list stays as it was, shown.
  const std::vector<std::string> List = {"> dump dialog KDNCreateRelationDialog",
                                         "  dialog \"KDNCreateRelationDialog\": \"Create relation\"", "    frame \"Frame\"",
                                         "      container \"Container\"",
                                         "        list \"KDNCreateRelationDialog\": [\"Part BOM\", \"Part Alternative\"]",
                                         "= ok: 3 widgets in \"Create relation\""};
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNCreateRelationDialog", 1), List) << R.output;
  EXPECT_EQ(ActionOf(R.output, "fails dialog KDNCreateRelationDialog select KDNCreateRelationDialog \"#0\"").back(),
            "= failed as expected: line 0 of the list selected in \"Create relation\"; an error was "
            "shown: \"Error 1101\": A node cannot be related to itself.")
      << R.output;
  std::vector<std::string> Chosen = List;
  Chosen[4] = "        list \"KDNCreateRelationDialog\": [\"Part BOM\"*, \"Part Alternative\"]";
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNCreateRelationDialog", 2), Chosen) << R.output;
  // The second paste is the same dialog's: no other is built.
  EXPECT_EQ(ActionOf(R.output, "edit paste", 2),
            (std::vector<std::string>{"> edit paste", "= ok: paste onto 1 node in " + W})) << R.output;
  EXPECT_EQ(ActionOf(R.output, "fails dialog KDNCreateRelationDialog select KDNCreateRelationDialog \"#1\"").back(),
            "= failed as expected: no dialog KDNCreateRelationDialog is open")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store relation", 1), ActionOf(R.output, "dump store relation", 2)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
