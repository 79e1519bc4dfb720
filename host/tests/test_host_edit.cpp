// CATIA's Edit menu in a PDM window against the peer on its SQLite store:
// the query dialog shows its result in a new PDM window, the user selects
// the node there, copies it, and deletes it: one question, one request,
// the object gone from the store and from the window; several nodes are
// deleted after one question in one request; a delete while an
// asynchronous request runs is refused with its message. A part copied in
// a second window and pasted onto the checked-out product relates them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

const char* const kWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // Logged in through the dialog, BIKE-100 found in the query dialog and
  // shown in a new PDM window, and selected there.
  std::vector<std::string> BikeSelected() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               std::string("dump tree ") + kWindow, std::string("select pdm ") + kWindow + " BIKE-100"});
    return Lines;
  }
  bool BikeInStore() {
    const kdn_host_test::ProgramRun Dump = m_Store.Admin({"dump"});
    return Dump.output.find("item DEMO-P100 ") != std::string::npos;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

TEST_F(HostEdit, TheSelectedObjectIsCopiedAndDeletedAfterOneQuestion) {
  std::vector<std::string> Script = BikeSelected();
  Script.insert(Script.end(), {"edit copy", "answer No", "edit delete", "answer Yes", "edit delete", "dump windows"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  BIKE-100", "= ok: 1 root"}),
            (std::vector<std::string>{"  BIKE-100 {I_KdnPdmObject}",
                                      "= ok: 1 root, 1 node shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"> edit", "  box question", "= ok: copy", "= ok: delete"}),
            (std::vector<std::string>{
                "> edit copy", "= ok: copy of 1 node in " + std::string(kWindow), "> edit delete",
                "  box question \"Delete\": Do you really want to delete \"BIKE-100\"? -> No",
                "= ok: delete of 1 node in " + std::string(kWindow) + ": 0 deleted in PDM", "> edit delete",
                "  box question \"Delete\": Do you really want to delete \"BIKE-100\"? -> Yes",
                "= ok: delete of 1 node in " + std::string(kWindow) + ": 1 deleted in PDM"}))
      << Run.output;
  EXPECT_FALSE(BikeInStore()) << "the store deleted the object";
  // The window lost its one root.
  EXPECT_NE(Run.output.find(" KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots"), std::string::npos) << Run.output;
}

// Several nodes: one question for them all, one request, and the window
// follows the server's answer.
TEST_F(HostEdit, SeveralSelectedNodesAreDeletedInOneRequestAndLeaveTheWindow) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>"));
  const std::string W = kWindow;
  std::vector<std::string> Script = BikeSelected();
  Script.insert(Script.end(), {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                               "select pdm " + W + " BIKE-100",
                               "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110",
                               "answer Yes", "edit delete", "dump windows"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_NE(Run.output.find("  box question \"Delete objects\": Do you really want to delete:\nBIKE-100\nFRAME-110 -> Yes\n"
                            "= ok: delete of 2 nodes in " + W + ": 2 deleted in PDM"),
            std::string::npos)
      << Run.output;
  EXPECT_FALSE(BikeInStore()) << "the store deleted the object";
  // The window lost its one root.
  EXPECT_NE(Run.output.find(" KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots"), std::string::npos) << Run.output;
}

TEST_F(HostEdit, ADeleteWhileARequestRunsIsRefused) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query#2", "delay = forever"}).iExitCode, 0);
  std::vector<std::string> Script = BikeSelected();
  Script.insert(Script.end(), {"command KDNHostAsyncQueryCmd", "edit delete", "cancel async"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box information \"Information 1290\""});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box question"}).size(), 0u) << "nothing is asked";
  EXPECT_TRUE(BikeInStore());
}

TEST_F(HostEdit, APartPastedOntoAProductIsRelatedToIt) {
  const std::string Parts = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Script = BikeSelected();
  Script.insert(Script.end(),
                {"dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                 "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                 "dialog KDNQueryDialog press OK",
                 "dialog KDNQueryDialog row \"OuterResultFrame/CAD Part/AttributeList\" 0",
                 "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "select pdm " + Parts + " SADDLE-130",
                 "edit copy", std::string("contextmenu pdm ") + kWindow + " BIKE-100 \"Check out\"",
                 std::string("select pdm ") + kWindow + " BIKE-100", "edit paste"});
  // The bike's node offers its check-out, which the user picks first.
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: paste"}),
            (std::vector<std::string>{"= ok: paste onto 1 node in " + std::string(kWindow)}))
      << Run.output;
  // The one class the schema allows is taken without asking: the store
  // holds a new structure relation from the bike to the saddle.
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  dialog shown: KDNCreateRelationDialog"}).empty()) << Run.output;
  const kdn_host_test::ProgramRun Dump = m_Store.Admin({"dump"});
  EXPECT_NE(Dump.output.find("CAD Structure DEMO-P100 -> DEMO-T130\n"), std::string::npos) << Dump.output;
  size_t iRelations = 0;
  for (size_t At = Dump.output.find("CAD Structure DEMO-P100 -> DEMO-T130"); At != std::string::npos;
       At = Dump.output.find("CAD Structure DEMO-P100 -> DEMO-T130", At + 1))
    iRelations++;
  EXPECT_EQ(iRelations, 2u) << "the seeded relation and the new one";
}

// A part copied in its own window and pasted into the bike's window with
// nothing selected there: the part becomes a further root of that window,
// whose own root stays (the window is then named after both classes).
TEST_F(HostEdit, APasteWithNothingSelectedAddsTheCopiedNodesAsRoots) {
  const std::string Parts = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";
  const std::string Both = "\"CAD Part, CAD Product (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Script = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Script.insert(Script.end(),
                {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                 "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                 "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                 "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                 "dialog KDNQueryDialog press OK",
                 "dialog KDNQueryDialog row \"OuterResultFrame/CAD Part/AttributeList\" 0",
                 "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "select pdm " + Parts + " SADDLE-130",
                 "edit copy", std::string("window ") + kWindow + " activate", "edit paste", "dump windows",
                 "dump tree " + Both});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: paste"}),
            (std::vector<std::string>{"= ok: paste into " + std::string(kWindow)}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  pdm 1."}),
            (std::vector<std::string>{"  pdm 1. " + Both + " KDN_PDM_WINDOW_TYPE_REGULAR, 2 roots"}))
      << Run.output;
  const std::vector<std::string> Tree = kdn_host_test::ActionOf(Run.output, "dump tree " + Both);
  const auto Shows = [&Tree](const std::string& iKey) {
    for (const std::string& Line : Tree)
      if (Line.compare(0, iKey.size() + 2, "  " + iKey) == 0) return true;
    return false;
  };
  EXPECT_TRUE(Shows("BIKE-100")) << Run.output;
  EXPECT_TRUE(Shows("SADDLE-130")) << Run.output;
}

// Edit > Properties on the bike's node: the properties dialog with one page
// per editor the node's class names (its "UpdateItem" form gives the
// update-item page), filled as the dialog lines fill any dialog; OK sends
// the changed value to PDM and the store holds it. With nothing selected
// the command is refused.
TEST_F(HostEdit, ThePropertiesOfTheSelectedNodeAreEditedInItsPages) {
  ASSERT_TRUE(m_Store.AddToObjectClass(
      "CAD Product", "<form name=\"UpdateItem\">"
                     "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"output\"/>"
                     "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  std::vector<std::string> Script = BikeSelected();
  Script.insert(Script.end(), {std::string("contextmenu pdm ") + kWindow + " BIKE-100 \"Check out\"",
                               std::string("select pdm ") + kWindow + " BIKE-100", "edit properties",
                               "dump dialog CATEditPropertiesDialog", "dialog CATEditPropertiesDialog set name Tandem",
                               "dialog CATEditPropertiesDialog press OK", "query \"CAD Product\" name=Tandem"});
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: the properties", "= ok: OK pressed in \"Properties\"",
                                           "= ok: 1 object found"}),
            (std::vector<std::string>{"= ok: the properties of 1 node of " + std::string(kWindow) +
                                          " shown: \"Update Item\"",
                                      "= ok: OK pressed in \"Properties\"", "= ok: 1 object found: BIKE-100"}))
      << Run.output;
  // The page as the user reads it: the number shown, the name to change.
  const std::vector<std::string> Dump = kdn_host_test::ActionOf(Run.output, "dump dialog CATEditPropertiesDialog");
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "    frame \"KDNUpdateItemEditor\": \"Update Item\""), Dump.end())
      << Run.output;
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "                editor \"item_number\" read-only: \"BIKE-100\""),
            Dump.end())
      << Run.output;
  EXPECT_NE(m_Store.Admin({"journal"}).output.find("<function name=\"updateItem\""), std::string::npos);
  // Nothing selected: nothing to show the properties of.
  const kdn_host_test::ProgramRun None = m_Store.RunHost(
      {"header KDNGenWksLoginCmdHdr", "dialog KDNLoginDialog set KDNLoginUser demo",
       "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile, "dialog KDNLoginDialog set LoginDatabase DemoDB",
       "dialog KDNLoginDialog press OK", "open pdmwindow", "fails edit properties"});
  EXPECT_EQ(None.iExitCode, 0) << None.output;
  EXPECT_EQ(LinesStartingWith(None.output, {"= failed as expected: "}).size(), 1u) << None.output;
}

}  // namespace
