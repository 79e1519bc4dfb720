// The commands on PDM objects of the PDM window's context menu, through the
// host against the peer on its SQLite store: the bike shown in a new PDM
// window is expanded along a PDM tree of the schema (custom expand), parts
// of its tree are collapsed (de-expand), relations are deleted, a context
// action of the schema runs on the server, and the newest file of a part is
// deleted. The demo schema is given the context entries, a custom action of
// both classes and a PDM tree of the structure's parts.

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kObjWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kObjShown = "shown in BIKE-100 (logged in as demo, database: DemoDB)";

class HostObjectCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Products confirm the action and let it run on several nodes at once;
    // parts run it without asking, one node at a time. The custom expand
    // shows the parts of the structure, one sub-assembly level deep.
    ASSERT_TRUE(m_Store.SeedDemoObjectCommands({"CAD Product", "CAD Part"}, true,
                                               "<customContextAction name=\"Approve\" multiple=\"true\"/>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", "<customContextAction name=\"Approve\" confirm=\"false\"/>"));
  }
  // Logged in through the dialog, the bike found in the query dialog, shown
  // in a new PDM window and expanded there along the PDM tree; then the
  // lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               std::string("contextmenu pdm ") + kObjWindow + " BIKE-100 \"Expand along a PDM tree/Parts only\""});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  static std::string W() { return kObjWindow; }
  // The lines of the n-th "dump tree" of the window.
  static std::vector<std::string> Tree(const std::string& iOutput, int iNth) {
    return ActionOf(iOutput, std::string("dump tree ") + kObjWindow, iNth);
  }
  std::string StoreDump() const { return m_Store.Admin({"dump"}).output; }
  // The store's items and files, and whether it is consistent.
  std::vector<std::string> StoreFiles() const {
    return LinesStartingWith(StoreDump(), {"item ", "file ", "consistent"});
  }

  kdn_host_test::DemoStore m_Store;
};

// The tree right after the custom expand: the bike's parts, and the parts
// of its sub-assemblies one level down (the fork, a sub-assembly there, is
// no part of the tree).
const std::vector<std::string>& ExpandedTree() {
  static const std::vector<std::string> Lines = {"  BIKE-100 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                                 "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                                 "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}"};
  return Lines;
}

std::vector<std::string> WithEcho(const std::vector<std::string>& iTree, const std::string& iSummary) {
  std::vector<std::string> Lines{std::string("> dump tree ") + kObjWindow};
  Lines.insert(Lines.end(), iTree.begin(), iTree.end());
  Lines.push_back(iSummary);
  return Lines;
}

// The custom expand reads the server's answer into the graph and the tree:
// the node gets the children the PDM tree finds, and the request named the
// tree. Nothing is shown without a return value.
TEST_F(HostObjectCommands, CustomExpandShowsWhatThePdmTreeFinds) {
  const kdn_host_test::ProgramRun R = Run({"dump tree " + W(), "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "contextmenu pdm " + W() + " BIKE-100 \"Expand along a PDM tree/Parts only\""),
            (std::vector<std::string>{"> contextmenu pdm " + W() + " BIKE-100 \"Expand along a PDM tree/Parts only\"",
                                      "  command started: KDNCustomExpandCmd", "  command ended: KDNCustomExpandCmd",
                                      "= ok: \"Expand along a PDM tree/Parts only\" picked in the context menu of BIKE-100 in " +
                                          W().substr(1, W().size() - 2)}));
  EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  // The store's journal holds the request with the tree.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<pdmTree name=\"PartsOnly\">"), std::string::npos) << Journal;
  // The answer read, its file leaves the exchange folder.
  EXPECT_FALSE(std::filesystem::exists(m_Store.Root() + "/xmap/KDNCustomExpandResponse.xml"));
}

// The "customExpand" requests the store's journal holds.
size_t CustomExpandRequests(const std::string& iJournal) {
  size_t iRequests = 0;
  const std::string Request = "<function name=\"customExpand\" information=";
  for (size_t At = iJournal.find(Request); At != std::string::npos; At = iJournal.find(Request, At + 1)) iRequests++;
  return iRequests;
}

// The header of the PDM tree picked on other selections: a part the tree
// finds nothing below shows the server's return value and keeps the tree as
// it was; an answer whose return value cannot be read (two of them) fails
// the run with the internal error; two selected nodes are refused with the
// information that only one may be selected, and nothing is sent. The bike expanded along the tree
// again after its frame was expanded the usual way, in the window the user
// looks at: the fork, a child on the tree's relation that the answer does
// not hold, leaves the window.
TEST_F(HostObjectCommands, CustomExpandOfAPartOrOfTwoNodes) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Expand"})));
  const std::string Saddle = "select pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130";
  const std::string Fork = "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}";
  struct Case {
    std::vector<std::string> selection;
    std::string box;  // "" for none
    bool completes;
    std::string shownBefore;  // a line the window shows before the header, "" when not looked at
    std::string answerEdit;   // the edit of the header's answer, "" for none
  } const Cases[] = {
      {{Saddle},
       "  box message \"PDM server\": No PDM object was found. -> OK (no answer queued: the safe default)",
       true,
       "",
       ""},
      {{Saddle},
       "  box error \"Internal error 1001. Please notify your administrator.\": Internal error: a step of the program "
       "failed. The trace names the step. -> OK (no answer queued: the safe default)",
       false,
       "",
       "</return> | </return><return>again</return>"},
      {{Saddle, "select more pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140"},
       "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: the safe "
       "default)",
       false,
       "",
       ""},
      {{"contextmenu pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Expand/Consists of\"",
        "dump tree " + W(), "select pdm " + W() + " BIKE-100"},
       "",
       true,
       Fork,
       ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.selection.front());
    const size_t iBefore = CustomExpandRequests(m_Store.Admin({"journal"}).output);
    // The run's own expansion comes first, the header's second.
    if (!c.answerEdit.empty())
      ASSERT_EQ(m_Store.Admin({"inject", "CustomExpand#" + std::to_string(iBefore + 2), "answerEdit = " + c.answerEdit})
                    .iExitCode,
                0);
    std::vector<std::string> Lines = c.selection;
    Lines.insert(Lines.end(), {"header PdmTreeArasStdPartsOnly", "dump tree " + W()});
    const kdn_host_test::ProgramRun R = Run(Lines);
    EXPECT_EQ(R.iExitCode, c.completes ? 0 : 1) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
              c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
        << R.output;
    const std::vector<std::string> Header = ActionOf(R.output, "header PdmTreeArasStdPartsOnly");
    ASSERT_FALSE(Header.empty()) << R.output;
    EXPECT_EQ(Header.back().rfind(c.completes ? "= ok: " : "= FAILED: ", 0), 0u) << R.output;
    const int iDumps = static_cast<int>(std::count(Lines.begin(), Lines.end(), "dump tree " + W()));
    if (!c.shownBefore.empty()) {
      const std::vector<std::string> Before = Tree(R.output, iDumps - 1);
      EXPECT_NE(std::find(Before.begin(), Before.end(), c.shownBefore), Before.end()) << R.output;
    }
    if (c.completes)
      EXPECT_EQ(Tree(R.output, iDumps), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown))
          << R.output;
    // The run's own expansion along the tree, and the header's when it was sent.
    EXPECT_EQ(CustomExpandRequests(m_Store.Admin({"journal"}).output) - iBefore,
              c.completes || !c.answerEdit.empty() ? 2u : 1u);
  }
}

// De-expand as the schema's "deExpand" element says, on the frame (a
// sub-assembly with children) and on the saddle (a leaf below a relation),
// in a window the user already looks at.
TEST_F(HostObjectCommands, DeExpandFollowsTheSchemasMode) {
  const std::string Frame = "BIKE-100 \"Consists of (CAD Structure)\" FRAME-110";
  const std::string Saddle = "BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130";
  std::vector<std::string> WithoutFrameChildren(ExpandedTree().begin(), ExpandedTree().end() - 3);
  std::vector<std::string> WithoutFrame(ExpandedTree().begin(), ExpandedTree().end() - 4);
  std::vector<std::string> WithoutSaddle = ExpandedTree();
  WithoutSaddle.erase(WithoutSaddle.begin() + 2);
  struct Case {
    const char* element;  // "" for none
    std::string node;
    std::vector<std::string> tree;
  } const Cases[] = {
      // Children collapsed; a leaf collapses itself.
      {"", Frame, WithoutFrameChildren},
      {"", Saddle, WithoutSaddle},
      // Only children: the leaf stays.
      {"<deExpand onlyChildNodes=\"true\"/>", Frame, WithoutFrameChildren},
      {"<deExpand onlyChildNodes=\"true\"/>", Saddle, ExpandedTree()},
      // Legacy: the selected node itself goes; only "true" switches it on.
      {"<deExpand legacyMode=\"true\"/>", Frame, WithoutFrame},
      {"<deExpand legacyMode=\"TRUE\"/>", Frame, WithoutFrameChildren},
  };
  const std::string Schema = m_Store.Root() + "/KDNSchema.xml";
  const std::string Plain = kdn_host_test::ReadBytes(Schema);
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.node);
    kdn_test::WriteFile(Schema, Plain);
    if (*c.element) ASSERT_TRUE(m_Store.AddToSchema(c.element));
    const kdn_host_test::ProgramRun R = Run({"dump tree " + W(), "select pdm " + W() + " " + c.node,
                                             "contextmenu pdm " + W() + " " + c.node + " \"Collapse\"",
                                             "dump tree " + W(), "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The window is open before the collapse: what it shows follows.
    EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown));
    EXPECT_EQ(Tree(R.output, 2),
              WithEcho(c.tree, "= ok: 1 root, " + std::to_string(c.tree.size()) + " nodes " + kObjShown))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
  // Only the windows changed: the server was not asked.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find("<function name=\"delete\""), std::string::npos);
}

// Delete relation: the saddle's relation and the lug's relation in the
// frame, one line each; Yes deletes both in one request, the store and the
// tree lose them; No, and a selection of the root alone, send nothing.
TEST_F(HostObjectCommands, DeleteRelationDeletesTheConfirmedRelations) {
  const std::string Pick =
      "contextmenu pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130 \"Delete relation\"";
  const std::vector<std::string> Select = {
      "select pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
      "select more pdm " + W() +
          " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Consists of (CAD Structure)\" LUG-112"};
  const std::string Box =
      "  box question \"Delete relations\": Do you really want to delete:\nConsists of (CAD Structure) / SADDLE-130\n"
      "Consists of (CAD Structure) / LUG-112 -> ";
  std::vector<std::string> Lines = Select;
  Lines.insert(Lines.end(), {"answer No", Pick, "dump tree " + W()});
  Lines.insert(Lines.end(), Select.begin(), Select.end());
  Lines.insert(Lines.end(), {"answer Yes", Pick, "dump tree " + W(), "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find(Box + "No\n"), std::string::npos) << R.output;
  EXPECT_NE(R.output.find(Box + "Yes\n"), std::string::npos) << R.output;
  EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown));
  std::vector<std::string> Remaining = ExpandedTree();
  Remaining.erase(Remaining.begin() + 10);  // the lug
  Remaining.erase(Remaining.begin() + 2);   // the saddle
  EXPECT_EQ(Tree(R.output, 2), WithEcho(Remaining, std::string("= ok: 1 root, 11 nodes ") + kObjShown)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  const std::string Dump = StoreDump();
  EXPECT_EQ(Dump.find("CAD Structure DEMO-P100 -> DEMO-T130\n"), std::string::npos) << Dump;
  EXPECT_EQ(Dump.find("CAD Structure DEMO-P110 -> DEMO-T112\n"), std::string::npos) << Dump;
  // The fork's lug and the objects themselves stay.
  EXPECT_NE(Dump.find("CAD Structure DEMO-P115 -> DEMO-T112\n"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("item DEMO-T130 "), std::string::npos) << Dump;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  size_t iDeletes = 0;
  for (size_t At = Journal.find("<function name=\"delete\" information="); At != std::string::npos;
       At = Journal.find("<function name=\"delete\" information=", At + 1))
    iDeletes++;
  EXPECT_EQ(iDeletes, 1u) << "No sends nothing";

  // The root alone has no relation above it (its menu has no entry, the
  // header is picked): the user is told, nothing is asked.
  const kdn_host_test::ProgramRun Root =
      Run({"select pdm " + W() + " BIKE-100", "header KDNPdmWksCtxDeleteRelCmdHdr"});
  EXPECT_EQ(Root.iExitCode, 0) << Root.output;
  EXPECT_EQ(LinesStartingWith(Root.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1901\": Please select the relations to delete, "
                                      "or the objects below them. -> OK (no answer queued: the safe default)"}))
      << Root.output;
}

// The context action on the bike and the bell together: one question (the
// bike's action asks, the bell's does not) listing both, one server call for
// both with "ProcessMultipleNodes" "false" (the bell's action runs on one
// node at a time), the server's message in the information list and the
// action recorded on both objects in the store.
TEST_F(HostObjectCommands, ACustomActionRunsOnceForTheNodesThatSupportIt) {
  const kdn_host_test::ProgramRun R =
      Run({"select pdm " + W() + " BIKE-100",
           "select more pdm " + W() + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140", "answer Yes",
           "contextmenu pdm " + W() + " BIKE-100 \"Custom actions/Approve\"", "dump infolist", "dump tree " + W(),
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{"  box question \"Approve\": Do you want to run the action on:"})
      << R.output;
  EXPECT_NE(R.output.find("run the action on:\nBIKE-100\nBELL-140 -> Yes\n"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{
                "> dump infolist", "  | Messages from the PDM server:", "  | ",
                "  | Information from the PDM server: The action \"Approve\" ran on 2 nodes (ProcessMultipleNodes "
                "false).",
                "  | ", "= ok: the information list is shown, 4 lines"}))
      << R.output;
  EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  const std::string Dump = StoreDump();
  for (const char* pcKey : {"DEMO-P100", "DEMO-T140"})
    EXPECT_NE(Dump.find(std::string("info ") + pcKey + " KdnLastContextAction = Approve\n"), std::string::npos)
        << pcKey << "\n" << Dump;
  EXPECT_EQ(Dump.find("info DEMO-T130 KdnLastContextAction"), std::string::npos) << Dump;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("information=\"MethodType-ContextAction|Approve\" ProcessMultipleNodes=\"false\""),
            std::string::npos)
      << Journal;

  // The bike alone: its action takes several nodes at once, and the server
  // is told so.
  const kdn_host_test::ProgramRun Alone = Run({"select pdm " + W() + " BIKE-100", "answer Yes",
                                               "contextmenu pdm " + W() + " BIKE-100 \"Custom actions/Approve\""});
  ASSERT_EQ(Alone.iExitCode, 0) << Alone.output;
  const std::string AloneJournal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(AloneJournal.find("information=\"MethodType-ContextAction|Approve\" ProcessMultipleNodes=\"true\""),
            std::string::npos)
      << AloneJournal;
}

// No to the question sends nothing (also for an action with a dialog form,
// whose dialog then never opens); an action picked through its header for a
// node whose type does not define it is refused with a message.
TEST_F(HostObjectCommands, ACustomActionSendsNothingWithoutANodeOrAYes) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", "<customContextAction name=\"Archive\"/>"));
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<customContextAction name=\"Fill\" dialog=\"FillForm\"/>"
                                                      "<form name=\"FillForm\"/>"));
  const kdn_host_test::ProgramRun R =
      Run({"select pdm " + W() + " BIKE-100", "answer No",
           "contextmenu pdm " + W() + " BIKE-100 \"Custom actions/Approve\"",
           "contextmenu pdm " + W() + " BIKE-100 \"Custom actions/Fill\"", "header \"CAD Drawing_Archive_CmdHdr\""});
  EXPECT_EQ(R.iExitCode, 1) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box question \"Approve\": Do you want to run the action on:",
                "  box question \"Fill\": Do you want to run the action on:",
                "  box information \"Information 1903\": The action \"Archive\" applies to none of the selected "
                "objects. -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(m_Store.Admin({"journal"}).output.find("MethodType-ContextAction"), std::string::npos);
  EXPECT_EQ(StoreDump().find("KdnLastContextAction"), std::string::npos);
}

// A server method that fails: the server's fault reaches the user in the
// information list, and the store records nothing.
TEST_F(HostObjectCommands, AFailingServerMethodIsShownToTheUser) {
  ASSERT_EQ(m_Store.Admin({"inject", "CallServerMethod", "fault = the method is not available"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"select pdm " + W() + " BIKE-100", "answer Yes",
           "fails contextmenu pdm " + W() + " BIKE-100 \"Custom actions/Approve\"", "dump infolist"});
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  bool bShown = false;
  for (const std::string& Line : InfoList)
    bShown = bShown || Line.find("the method is not available") != std::string::npos;
  EXPECT_TRUE(bShown) << R.output;
  EXPECT_EQ(StoreDump().find("KdnLastContextAction"), std::string::npos);
}

// The newest file of the saddle, which has two versions (another user
// checked a changed file in before the session's query): confirmed, the
// store keeps the first version only and the server's return value is
// shown. The bell has no file: the server refuses, nothing changes.
TEST_F(HostObjectCommands, DeleteNewestFileLeavesThePreviousVersion) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query#1", "newFileVersion = DEMO-T130"}).iExitCode, 0);
  const std::string Saddle = "BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130";
  const kdn_host_test::ProgramRun R =
      Run({"select pdm " + W() + " " + Saddle, "answer Yes",
           "contextmenu pdm " + W() + " " + Saddle + " \"Delete the newest version\"", "dump tree " + W(),
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box question \"Delete newest file\": Do you really want to delete the newest file of:",
                "  box message \"PDM server\": OK -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_NE(R.output.find("the newest file of:\nSADDLE-130 -> Yes\n"), std::string::npos) << R.output;
  EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  const std::vector<std::string> Files = StoreFiles();
  EXPECT_NE(std::find(Files.begin(), Files.end(), "item DEMO-T130 CAD Part generation 1 current files 1"), Files.end());
  EXPECT_EQ(Files.back(), "consistent");

  // The bell's refusal: the server's error reaches the information list.
  const std::string Bell = "BIKE-100 \"Consists of (CAD Structure)\" BELL-140";
  const kdn_host_test::ProgramRun Refused =
      Run({"select pdm " + W() + " " + Bell, "answer Yes",
           "fails contextmenu pdm " + W() + " " + Bell + " \"Delete the newest version\"", "dump infolist"});
  EXPECT_EQ(Refused.iExitCode, 0) << Refused.output;
  const std::vector<std::string> InfoList = ActionOf(Refused.output, "dump infolist");
  const std::string Refusal = "  | Error from the PDM server: The object BELL-140 has no file.";
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(), Refusal), InfoList.end())
      << Refused.output;
  EXPECT_TRUE(LinesStartingWith(Refused.output, {"  box message"}).empty()) << Refused.output;
  EXPECT_EQ(StoreFiles(), Files);
}

// From the query dialog's result line: the return value is shown and the
// saddle's line leaves the result list; a refusal (a single file version)
// shows no return value and keeps the line.
TEST_F(HostObjectCommands, DeleteNewestFileFromTheQueryDialog) {
  const std::string Row = "[\"SADDLE-130\" icon I_KdnPdmObject16x16, \"SADDLE-130\", \"Saddle\", \"Preliminary\"]";
  for (const bool bTwoVersions : {true, false}) {
    SCOPED_TRACE(bTwoVersions ? "two versions" : "one version");
    if (bTwoVersions) ASSERT_EQ(m_Store.Admin({"inject", "Query#1", "newFileVersion = DEMO-T130"}).iExitCode, 0);
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Part", "SADDLE-130");
    Lines.insert(Lines.end(),
                 {"answer Yes",
                  std::string(bTwoVersions ? "" : "fails ") +
                      "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 DeleteNewestVersion",
                  "dump dialog KDNQueryDialog"});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box message"}).size(), bTwoVersions ? 1u : 0u) << R.output;
    bool bRowShown = false;
    for (const std::string& Line : ActionOf(R.output, "dump dialog KDNQueryDialog"))
      bRowShown = bRowShown || Line.find(Row) != std::string::npos;
    EXPECT_EQ(bRowShown, !bTwoVersions) << R.output;
    m_Store.Admin({"expire-sessions"});
  }
  EXPECT_NE(StoreDump().find("item DEMO-T130 CAD Part generation 1 current files 1\n"), std::string::npos);
}

// With the bike's structure loaded, its document is open in the session:
// after the confirmation one more question asks whether to go on; No sends
// nothing, Yes sends the request (the bike's only file version is kept by
// the server, which says so in the information list).
TEST_F(HostObjectCommands, DeleteNewestFileAsksOnceMoreForALoadedDocument) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  const std::string Pick = "contextmenu pdm " + W() + " BIKE-100 \"Delete the newest version\"";
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                             "contextmenu pdm " + W() + " BIKE-100 \"Load structure\"",
                             "select pdm " + W() + " BIKE-100", "answer Yes", "answer No", Pick, "answer Yes",
                             "answer Yes", "fails " + Pick, "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Question =
      "  box question \"Document loaded\": A CATIA document of the objects is loaded in the session.\n"
      "Do you want to continue? -> ";
  EXPECT_NE(R.output.find(Question + "No\n"), std::string::npos) << R.output;
  EXPECT_NE(R.output.find(Question + "Yes\n"), std::string::npos) << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  const std::string Refusal =
      "  | Error from the PDM server: The object BIKE-100 has only one file version: it cannot be deleted.";
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(), Refusal), InfoList.end()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  size_t iRequests = 0;
  const std::string Request = "<function name=\"delNewestFileOfBusObj\" information=";
  for (size_t At = Journal.find(Request); At != std::string::npos; At = Journal.find(Request, At + 1)) iRequests++;
  EXPECT_EQ(iRequests, 1u) << "No sends nothing";
}

// Started in a PDM window where nothing is selected, the command tells the
// user what to select and sends nothing.
TEST_F(HostObjectCommands, DeleteNewestFileWithNothingSelectedSaysWhatToSelect) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"fails command KDNDelNewestFileOfBusObjCmd", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Command = ActionOf(R.output, "fails command KDNDelNewestFileOfBusObjCmd");
  bool bTold = false;
  for (const std::string& Line : Command)
    bTold = bTold || Line.find("Please select the objects whose newest file is to be deleted.") != std::string::npos;
  EXPECT_TRUE(bTold) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(m_Store.Admin({"journal"}).output.find("delNewestFileOfBusObj"), std::string::npos);
}

}  // namespace
