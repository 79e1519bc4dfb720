// Revise, new version and promote, through the host against the peer on its
// SQLite store: picked from the context menu of a node in a PDM window (the
// result of the query dialog shown in a new PDM window) and from the query
// dialog's result menu. The store before and after, the trees after, and
// the session left clean. The demo schema gives both classes the entries;
// the fixture's saddle and bike may be revised and promoted and carry the
// session's revision attribute.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_revise_promote {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSaddleWindow = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";
const char* const kBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
// The windows that show a revise or a new version: the old and new generation.
const char* const kResultWindow = "\"CAD Part (logged in as demo, database: DemoDB)\"";
const char* const kBikeResultWindow = "\"CAD Product (logged in as demo, database: DemoDB)\"";

// How many requests of the function (its journal name, "Revise") the peer
// answered.
size_t Requests(const kdn_host_test::DemoStore& iStore, const std::string& iFunction) {
  const std::vector<std::string> Runs = iStore.RunsAfter("no such mark");
  return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap " + iFunction));
}

class HostRevisePromote : public ::testing::Test {
 protected:
  // iLockedByOther: the saddle is checked out by another user.
  // iAlsoRevisable: more objects that may be revised and promoted.
  void Seed(bool bSaddleLockedByOther = false, const std::string& iSchemaElements = std::string(),
            const std::vector<std::string>& iAlsoRevisable = {}) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"RevisionAttribute", "revision"}}));
    std::vector<std::string> Revisable = {"SADDLE-130", "BIKE-100"};
    Revisable.insert(Revisable.end(), iAlsoRevisable.begin(), iAlsoRevisable.end());
    for (const std::string& pcNumber : Revisable) {
      const size_t iAt = Fixture.find(std::string("<a name=\"item_number\">") + pcNumber + "</a>");
      ASSERT_NE(iAt, std::string::npos);
      Fixture.insert(Fixture.find('\n', iAt),
                     "<a name=\"revision\">A</a><info name=\"KdnIsReviseAllowed\">true</info>"
                     "<info name=\"KdnIsPromoteAllowed\">true</info>");
    }
    if (bSaddleLockedByOther) {
      const std::string Saddle = "<item key=\"DEMO-T130\" class=\"CAD Part\"";
      const size_t iAt = Fixture.find(Saddle);
      ASSERT_NE(iAt, std::string::npos);
      Fixture.insert(iAt + Saddle.size(), " lockedBy=\"other\"");
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        kdn_host_test::DemoStore::ContextActions({"Expand", "Revise", "CreateNewVersion", "Promote"},
                                                 "PdmWindow|QueryDialog")));
    if (!iSchemaElements.empty()) ASSERT_TRUE(m_Store.AddToSchema(iSchemaElements));
  }
  // Logged in, the object found in the query dialog; with bInWindow shown
  // in a new PDM window; then the lines.
  kdn_host_test::ProgramRun Run(const std::string& iClass, const std::string& iNumber, bool bInWindow,
                                const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        bInWindow ? kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), iClass, iNumber)
                  : kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), iClass, iNumber);
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  size_t Requests(const std::string& iFunction) const { return host_revise_promote::Requests(m_Store, iFunction); }
  std::string Journal() const { return m_Store.Admin({"journal"}).output; }

  kdn_host_test::DemoStore m_Store;
};

// The lines of the store dump of the action that name one of the keys.
std::vector<std::string> StoreLinesOf(const std::string& iOutput, int iNth, const std::vector<std::string>& iKeys) {
  std::vector<std::string> Result;
  for (const std::string& Line : ActionOf(iOutput, "dump store", iNth))
    for (const std::string& Key : iKeys)
      if (Line.find(" " + Key + " ") != std::string::npos ||
          (Line.size() > Key.size() && Line.compare(Line.size() - Key.size() - 1, std::string::npos, " " + Key) == 0) ||
          Line.rfind("= ", 0) == 0) {
        Result.push_back(Line);
        break;
      }
  return Result;
}

// The saddle revised from its PDM window: the store keeps the old generation
// (no longer current) and holds the new one, checked out by the user; the
// window shows both; one "revise" went out, no new version.
TEST_F(HostRevisePromote, ReviseFromThePdmWindow) {
  Seed();
  const std::string W = kSaddleWindow;
  const kdn_host_test::ProgramRun R =
      Run("CAD Part", "SADDLE-130", true,
          {"dump store", "select pdm " + W + " SADDLE-130", "answer Yes",
           "contextmenu pdm " + W + " SADDLE-130 Revise", std::string("dump tree ") + kResultWindow,
           "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"Revise\": Do you really want to revise:"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "contextmenu pdm " + W + " SADDLE-130 Revise").back(),
            "= ok: Revise picked in the context menu of SADDLE-130 in SADDLE-130 (logged in as demo, "
            "database: DemoDB): SADDLE-130 checked out");
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 current files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 30 lines of the store, consistent"}));
  EXPECT_EQ(StoreLinesOf(R.output, 2, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 31 lines of the store, consistent"}));
  EXPECT_EQ(
      ActionOf(R.output, std::string("dump tree ") + kResultWindow),
      (std::vector<std::string>{std::string("> dump tree ") + kResultWindow, "  SADDLE-130 {I_KdnPdmObject} #246",
                                "  SADDLE-130 {I_KdnPdmObject}",
                                "= ok: 2 roots, 2 nodes shown in CAD Part (logged in as demo, database: DemoDB)"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("Revise"), 1u);
  EXPECT_EQ(Requests("CreateNewVersion"), 0u);
}

// The server revises the saddle but its answer never reaches CATIA: the
// information list names the answer that is missing, so the user knows the
// revise did not come back; PDM holds the new generation it made.
TEST_F(HostRevisePromote, AReviseWhoseAnswerIsLostIsTold) {
  Seed();
  ASSERT_EQ(m_Store.Admin({"inject", "Revise#1", "response = none; exit = 1"}).iExitCode, 0);
  const std::string W = kSaddleWindow;
  const kdn_host_test::ProgramRun R = Run("CAD Part", "SADDLE-130", true,
                                          {"select pdm " + W + " SADDLE-130", "answer Yes",
                                           "fails contextmenu pdm " + W + " SADDLE-130 Revise", "dump infolist",
                                           "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"Revise\": Do you really want to revise:"}))
      << R.output;
  const std::vector<std::string> Told = ActionOf(R.output, "dump infolist");
  ASSERT_EQ(Told.size(), 5u) << R.output;
  EXPECT_EQ(Told[1], "  | Errors:") << R.output;
  EXPECT_NE(Told[2].find("/xmap/KDNReviseResponse.xml\" does not exist."), std::string::npos) << R.output;
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 31 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A server that carries no file over to the new revision: the revise takes
// the saddle's file along, as the new revision's file, uploaded and recorded
// on the server ("updatePdmFileData"); the old generation keeps its file.
TEST_F(HostRevisePromote, ARevisionWithoutFileGetsTheOldRevisionsFile) {
  Seed();
  ASSERT_EQ(m_Store.Admin({"inject", "Revise#1", "reviseWithoutFile = true"}).iExitCode, 0);
  const std::string W = kSaddleWindow;
  const kdn_host_test::ProgramRun R = Run("CAD Part", "SADDLE-130", true,
                                          {"select pdm " + W + " SADDLE-130", "answer Yes",
                                           "contextmenu pdm " + W + " SADDLE-130 Revise", "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 31 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(Requests("Revise"), 1u);
  EXPECT_EQ(Requests("UpdatePdmFileData"), 1u) << Journal();
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A new version of the expanded bike from its PDM window: the new generation
// takes the bike's structure relations over (new relations from it); the
// schema's attributes editable at revise do not turn it into a revise (no
// properties dialog, a confirmation, "createNewVersion" sent). A No first
// sends nothing.
TEST_F(HostRevisePromote, NewVersionNeverRevises) {
  Seed(false, "<attrsModifiableAtRevise value=\"name\"/>");
  const std::string W = kBikeWindow;
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 \"Create a new version\"";
  const kdn_host_test::ProgramRun R =
      Run("CAD Product", "BIKE-100", true,
          {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"", "answer No", Pick, "dump store relation",
           "answer Yes", Pick, std::string("dump tree ") + kBikeResultWindow, "dump store relation", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(R.output.find("dialog built: KDNPdmPropertiesDialog"), std::string::npos) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box question \"Create new version\": Do you really want to create a new version of:",
                "  box question \"Create new version\": Do you really want to create a new version of:"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store relation", 1).back(), "= ok: 16 lines of the store, consistent");
  std::vector<std::string> Moved;
  for (const std::string& Line : ActionOf(R.output, "dump store relation", 2))
    if (Line.find(" N-000001 -> ") != std::string::npos) Moved.push_back(Line);
  EXPECT_EQ(Moved, (std::vector<std::string>{"  relation R-000001 CAD Structure N-000001 -> DEMO-P110",
                                             "  relation R-000002 CAD Structure N-000001 -> DEMO-P120",
                                             "  relation R-000003 CAD Structure N-000001 -> DEMO-P120",
                                             "  relation R-000004 CAD Structure N-000001 -> DEMO-T130",
                                             "  relation R-000005 CAD Structure N-000001 -> DEMO-T140"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, std::string("dump tree ") + kBikeResultWindow),
            (std::vector<std::string>{
                std::string("> dump tree ") + kBikeResultWindow, "  BIKE-100 {I_KdnPdmObject} #246",
                "  BIKE-100 {I_KdnPdmObject}", "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                "= ok: 2 roots, 7 nodes shown in CAD Product (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("CreateNewVersion"), 1u) << "the No sent nothing";
  EXPECT_EQ(Requests("Revise"), 0u);
}

// With attributes editable at revise the saddle's revise asks no question
// and sends nothing: the properties dialog opens, and its OK revises the
// saddle, the new generation taking the revision the user typed.
TEST_F(HostRevisePromote, ReviseWithAttributesEditableAtReviseGoesThroughThePropertiesDialog) {
  Seed(false, "<attrsModifiableAtRevise value=\"revision\"/>");
  ASSERT_TRUE(m_Store.AddToObjectClass(
      "CAD Part", "<form name=\"UpdateItem\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
                  "mode=\"output\"/><formAttribute name=\"revision\" widgetType=\"SingleLineEditor\" "
                  "mode=\"update\"/><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" "
                  "mode=\"update\"/></form>"));
  const std::string W = kSaddleWindow;
  const std::string Pick = "contextmenu pdm " + W + " SADDLE-130 Revise";
  const kdn_host_test::ProgramRun R =
      Run("CAD Part", "SADDLE-130", true,
          {"select pdm " + W + " SADDLE-130", Pick, "dump store", "dialog KDNPdmPropertiesDialog set revision B",
           "dialog KDNPdmPropertiesDialog press OK", "dump store", "query \"CAD Part\" revision=B",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, Pick);
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNPdmPropertiesDialog"), Picked.end())
      << R.output;
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 current files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 30 lines of the store, consistent"}))
      << "nothing is sent before the dialog's OK";
  EXPECT_EQ(StoreLinesOf(R.output, 2, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 31 lines of the store, consistent"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "query \"CAD Part\" revision=B").back(), "= ok: 1 object found: SADDLE-130")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("Revise"), 1u);
  EXPECT_EQ(Requests("CreateNewVersion"), 0u);
}

// The server refuses to revise the saddle another user has checked out
// (picked in the query dialog's result menu): the action fails with the
// server's message, the store is as before and the session is clean.
TEST_F(HostRevisePromote, ARefusedReviseFailsAndChangesNothing) {
  Seed(true);
  const std::string Pick = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Revise";
  const kdn_host_test::ProgramRun R = Run("CAD Part", "SADDLE-130", false,
                                          {"dump store", "answer Yes", "fails " + Pick, "dump infolist",
                                           "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(ActionOf(R.output, "fails " + Pick).back().rfind("= failed as expected: ", 0), 0u) << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | Error from the PDM server: The object SADDLE-130 is checked out by other."),
            InfoList.end())
      << R.output;
  EXPECT_EQ(Requests("Revise"), 1u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The query dialog's revise merges the answer in place: the result line
// shows the new revision, a list window the new generation.
TEST_F(HostRevisePromote, ReviseFromTheQueryDialog) {
  Seed();
  const kdn_host_test::ProgramRun R =
      Run("CAD Part", "SADDLE-130", false,
          {"answer Yes", "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Revise",
           "dump dialog KDNQueryDialog", "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box ", "  dialog shown: KDNQueryExpandDialog"}),
            (std::vector<std::string>{"  dialog shown: KDNQueryExpandDialog",
                                      "  box question \"Revise\": Do you really want to revise:"}))
      << R.output;
  EXPECT_NE(R.output.find("row 0 [\"SADDLE-130\" icon I_KdnPdmObject16x16, \"SADDLE-130\", \"Saddle\", "
                          "\"Preliminary\", \"B\"]"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T130", "N-000001"}),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "= ok: 31 lines of the store, consistent"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The lines of the query dialog's list of parts in the iNth dump of the
// dialog.
std::string PartLinesShown(const std::string& iOutput, int iNth) {
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNQueryDialog", iNth)) {
    const size_t iAt = Line.find("row 0 [");
    if (iAt != std::string::npos && Line.find("\"revision\"]") != std::string::npos) return Line.substr(iAt);
  }
  return std::string();
}

// Several result lines revised at once: one confirmation and one revise
// for each line's object, in the order of the lines (sorted by number); the
// dialog's list shows the new revisions in place of the old ones, still
// sorted, and each new generation is shown in a list window.
TEST_F(HostRevisePromote, SeveralLinesRevisedFromTheQueryDialog) {
  Seed(false, std::string(), {"RIM-121", "HUB-122"});
  const std::string List = "\"OuterResultFrame/CAD Part/AttributeList\"";
  const kdn_host_test::ProgramRun R =
      Run("CAD Part", "*", false,
          {"dump dialog KDNQueryDialog", "dialog KDNQueryDialog row " + List + " 2,4,5", "answer Yes", "answer Yes",
           "answer Yes", "dialog KDNQueryDialog menu " + List + " 2 Revise", "dump dialog KDNQueryDialog", "dump store",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Pick = ActionOf(R.output, "dialog KDNQueryDialog menu " + List + " 2 Revise");
  EXPECT_EQ(std::vector<std::string>(Pick.begin() + 3, Pick.end()),
            (std::vector<std::string>{
                "  dialog built: KDNQueryExpandDialog", "  dialog shown: KDNQueryExpandDialog",
                "  dialog built: KDNQueryExpandDialog", "  dialog shown: KDNQueryExpandDialog",
                "  dialog built: KDNQueryExpandDialog", "  dialog shown: KDNQueryExpandDialog",
                "  box question \"Revise\": Do you really want to revise:", "HUB-122 -> Yes",
                "  box question \"Revise\": Do you really want to revise:", "RIM-121 -> Yes",
                "  box question \"Revise\": Do you really want to revise:", "SADDLE-130 -> Yes",
                "= ok: \"Revise\" chosen in the menu of row 2 (HUB-122) of the list in \"PDM Query (logged in as demo, "
                "database: DemoDB)\": HUB-122, RIM-121 and SADDLE-130 checked out"}))
      << R.output;
  EXPECT_EQ(PartLinesShown(R.output, 2),
            "row 0 [\"BELL-140\" icon I_KdnPdmObject16x16, \"BELL-140\", \"Bell\", \"Preliminary\", \"---\"]; "
            "row 1 [\"BLADE-116\" icon I_KdnPdmObject16x16, \"BLADE-116\", \"Fork blade\", \"Released\", \"---\"]; "
            "row 2 [\"HUB-122\" icon I_KdnPdmObject16x16, \"HUB-122\", \"Hub\", \"Released\", \"B\"]; "
            "row 3 [\"LUG-112\" icon I_KdnPdmObject16x16, \"LUG-112\", \"Lug & bracket\", \"Released\", \"---\"]; "
            "row 4 [\"RIM-121\" icon I_KdnPdmObject16x16, \"RIM-121\", \"Rim\", \"Released\", \"B\"]; "
            "row 5 [\"SADDLE-130\" icon I_KdnPdmObject16x16, \"SADDLE-130\", \"Saddle\", \"Preliminary\", \"B\"]; "
            "row 6 [\"SKELETON-150\" icon I_KdnPdmObject16x16, \"SKELETON-150\", \"Frame skeleton\", \"Released\", "
            "\"---\"]; "
            "row 7 [\"TUBE-111\" icon I_KdnPdmObject16x16, \"TUBE-111\", \"Tube\", \"Released\", \"---\"]")
      << R.output;
  EXPECT_EQ(StoreLinesOf(R.output, 1, {"DEMO-T121", "DEMO-T122", "DEMO-T130", "N-000001", "N-000002", "N-000003"}),
            (std::vector<std::string>{"  item DEMO-T121 CAD Part generation 1 files 1",
                                      "  item N-000002 CAD Part generation 2 current locked by demo files 1",
                                      "  item DEMO-T122 CAD Part generation 1 files 1",
                                      "  item N-000001 CAD Part generation 2 current locked by demo files 1",
                                      "  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  item N-000003 CAD Part generation 2 current locked by demo files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                      "  relation DEMO-R122 CAD Structure DEMO-P120 -> DEMO-T121",
                                      "  relation DEMO-R123 CAD Structure DEMO-P120 -> DEMO-T122",
                                      "= ok: 33 lines of the store, consistent"}));
  EXPECT_EQ(Requests("Revise"), 3u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The state column of the query dialog's line of the class after a new
// query.
std::string StateShown(const std::string& iOutput, const std::string& iNumber, int iNth) {
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNQueryDialog", iNth)) {
    const size_t iAt = Line.find("row 0 [\"" + iNumber);
    if (iAt != std::string::npos) return Line.substr(iAt);
  }
  return std::string();
}

// Promote from the PDM window: of the selected bike, saddle and bell only
// the two the server lets promote are asked for and sent, in one request;
// each moves one state on; a second promote releases them, and then the
// entry is greyed. A No sends nothing.
TEST_F(HostRevisePromote, PromoteFromThePdmWindow) {
  Seed();
  const std::string W = kBikeWindow;
  const std::string Saddle = "BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
                    Bell = "BIKE-100 \"Consists of (CAD Structure)\" BELL-140";
  const std::string Pick = "contextmenu pdm " + W + " BIKE-100 Promote";
  const std::vector<std::string> Query = {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog press OK",
                                          "dump dialog KDNQueryDialog"};
  std::vector<std::string> Lines = {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                                    "select pdm " + W + " BIKE-100", "select more pdm " + W + " " + Saddle,
                                    "select more pdm " + W + " " + Bell, "answer No", Pick, "answer Yes", Pick};
  Lines.insert(Lines.end(), Query.begin(), Query.end());
  Lines.insert(Lines.end(), {"select pdm " + W + " BIKE-100", "select more pdm " + W + " " + Saddle, "answer Yes",
                             Pick, "dump store info", "fails " + Pick, "dump state"});
  Lines.insert(Lines.end(), Query.begin(), Query.end());
  const kdn_host_test::ProgramRun R = Run("CAD Product", "BIKE-100", true, Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find("Do you really want to promote:\nBIKE-100\nSADDLE-130 -> No\n"), std::string::npos)
      << R.output;
  EXPECT_NE(R.output.find("Do you really want to promote:\nBIKE-100\nSADDLE-130 -> Yes\n"), std::string::npos);
  EXPECT_EQ(StateShown(R.output, "BIKE-100", 1),
            "row 0 [\"BIKE-100\" icon I_KdnPdmObject16x16, \"BIKE-100\", \"Bike\", \"In Review\", \"A\"]")
      << R.output;
  EXPECT_EQ(StateShown(R.output, "BIKE-100", 2),
            "row 0 [\"BIKE-100\" icon I_KdnPdmObject16x16, \"BIKE-100\", \"Bike\", \"Released\", \"A\"]")
      << R.output;
  std::vector<std::string> Allowed;
  for (const std::string& Line : ActionOf(R.output, "dump store info"))
    if (Line.find("KdnIsPromoteAllowed") != std::string::npos) Allowed.push_back(Line);
  EXPECT_EQ(Allowed, (std::vector<std::string>{"  info DEMO-P100 KdnIsPromoteAllowed = false",
                                               "  info DEMO-T130 KdnIsPromoteAllowed = false"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Requests("Promote"), 2u) << "the No sent nothing; the greyed entry started nothing";
  const std::string J = Journal();
  EXPECT_EQ(J.find("DEMO-T140", J.find("<function name=\"promote\"")), std::string::npos)
      << "the bell may not be promoted";
}

// From the query dialog the result object is promoted as given: its line
// shows the next state after a new query.
TEST_F(HostRevisePromote, PromoteFromTheQueryDialog) {
  Seed();
  const std::string Menu = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Promote";
  const kdn_host_test::ProgramRun R = Run("CAD Part", "SADDLE-130", false,
                                          {"answer Yes", Menu, "dialog KDNQueryDialog press OK",
                                           "dump dialog KDNQueryDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(StateShown(R.output, "SADDLE-130", 1),
            "row 0 [\"SADDLE-130\" icon I_KdnPdmObject16x16, \"SADDLE-130\", \"Saddle\", \"In Review\", \"A\"]")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The server refuses to promote the saddle another user has checked out: the
// information list says so and its state stays.
TEST_F(HostRevisePromote, APromoteTheServerRefusesMovesNothing) {
  Seed(true);
  const std::string Menu = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 Promote";
  const kdn_host_test::ProgramRun R = Run("CAD Part", "SADDLE-130", false,
                                          {"answer Yes", "fails " + Menu, "dump infolist", "dialog KDNQueryDialog press OK",
                                           "dump dialog KDNQueryDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | Error from the PDM server: The object SADDLE-130 is checked out by other: it cannot be "
                      "promoted."),
            InfoList.end())
      << R.output;
  EXPECT_NE(StateShown(R.output, "SADDLE-130", 1).find("\"Preliminary\""), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_revise_promote
