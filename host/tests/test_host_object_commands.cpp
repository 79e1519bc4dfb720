// The commands on PDM objects of the PDM window's context menu, through the
// host against the peer on its SQLite store: the bike shown in a new PDM
// window is expanded along a PDM tree of the schema (custom expand), parts
// of its tree are collapsed (de-expand), relations are deleted, a context
// action of the schema runs on the server, and the newest file of a part is
// deleted. The demo schema is given the context entries, a custom action of
// both classes and a PDM tree of the structure's parts.

#include <gtest/gtest.h>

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
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WriteFile(m_PasswordFile, "demo-Passw0rd");
    const char* const kEntries =
        "<contextAction name=\"DeExpand\" usedIn=\"PdmWindow\"/>"
        "<contextAction name=\"DeleteRelation\" usedIn=\"PdmWindow\"/>"
        "<contextAction name=\"DeleteNewestVersion\" usedIn=\"PdmWindow\"/>";
    // Products confirm the action and let it run on several nodes at once;
    // parts run it without asking, one node at a time.
    ASSERT_TRUE(m_Store.AddToObjectClass(
        "CAD Product", std::string(kEntries) +
                           "<contextAction name=\"CustomExpand\" usedIn=\"PdmWindow\"/>"
                           "<customContextAction name=\"Approve\" multiple=\"true\"/>"
                           "<customExpand><pdmTreeRef name=\"PartsOnly\"/></customExpand>"));
    ASSERT_TRUE(m_Store.AddToObjectClass(
        "CAD Part", std::string(kEntries) + "<customContextAction name=\"Approve\" confirm=\"false\"/>"));
    // The parts of the structure, one sub-assembly level deep.
    ASSERT_TRUE(m_Store.AddToSchema(
        "<pdmTree name=\"PartsOnly\" displayName=\"Parts only\">"
        "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CAD Part\"/>"
        "<pdmTreeObj class=\"CAD Product\"><pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\">"
        "<pdmTreeObj class=\"CAD Part\"/></pdmTreeRel></pdmTreeObj></pdmTreeRel></pdmTree>"));
  }
  // Logged in through the dialog, the bike found in the query dialog, shown
  // in a new PDM window and expanded there along the PDM tree; then the
  // lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               std::string("contextmenu pdm ") + kObjWindow + " BIKE-100 \"#3/PartsOnly\""});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  static std::string W() { return kObjWindow; }
  // The lines of the n-th "dump tree" of the window.
  static std::vector<std::string> Tree(const std::string& iOutput, int iNth) {
    return ActionOf(iOutput, std::string("dump tree ") + kObjWindow, iNth);
  }
  std::string StoreDump() const { return m_Store.Admin({"dump"}).output; }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The tree right after the custom expand: the bike's parts, and the parts
// of its sub-assemblies one level down (the fork, a sub-assembly there, is
// no part of the tree).
const std::vector<std::string>& ExpandedTree() {
  static const std::vector<std::string> Lines = {
      "  BIKE-100 {I_KdnPdmObject}",
      "    CAD Structure / BELL-140 {I_KdnPdmObject}",
      "    CAD Structure / SADDLE-130 {I_KdnPdmObject}",
      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
      "    CAD Structure / WHEEL-120 {I_KdnPdmObject}",
      "      CAD Structure / HUB-122 {I_KdnPdmObject}",
      "      CAD Structure / RIM-121 {I_KdnPdmObject}",
      "    CAD Structure / FRAME-110 {I_KdnPdmObject}",
      "      CAD Structure / LUG-112 {I_KdnPdmObject}",
      "      CAD Structure / TUBE-111 {I_KdnPdmObject}",
      "      CAD Structure / TUBE-111 {I_KdnPdmObject}"};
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
  EXPECT_EQ(ActionOf(R.output, "contextmenu pdm " + W() + " BIKE-100 \"#3/PartsOnly\""),
            (std::vector<std::string>{"> contextmenu pdm " + W() + " BIKE-100 \"#3/PartsOnly\"",
                                      "  command started: KDNCustomExpandCmd", "  command ended: KDNCustomExpandCmd",
                                      "= ok: \"#3/PartsOnly\" picked in the context menu of BIKE-100 in " +
                                          W().substr(1, W().size() - 2)}));
  EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  // The store's journal holds the request with the tree.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<pdmTree name=\"PartsOnly\">"), std::string::npos) << Journal;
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
// it was; two selected nodes are refused with the information that only one
// may be selected, and nothing is sent.
TEST_F(HostObjectCommands, CustomExpandOfAPartOrOfTwoNodes) {
  const std::string Saddle = "select pdm " + W() + " BIKE-100 \"CAD Structure\" SADDLE-130";
  struct Case {
    std::vector<std::string> selection;
    std::string box;
    bool completes;
  } const Cases[] = {
      {{Saddle}, "  box message \"PDM server\": NO_OBJECTS_FOUND -> OK (no answer queued: the safe default)", true},
      {{Saddle, "select more pdm " + W() + " BIKE-100 \"CAD Structure\" BELL-140"},
       "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: the safe "
       "default)",
       false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.box);
    const size_t iBefore = CustomExpandRequests(m_Store.Admin({"journal"}).output);
    std::vector<std::string> Lines = c.selection;
    Lines.insert(Lines.end(), {"header PdmTreeArasStdPartsOnly", "dump tree " + W()});
    const kdn_host_test::ProgramRun R = Run(Lines);
    EXPECT_EQ(R.iExitCode, c.completes ? 0 : 1) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}), std::vector<std::string>{c.box}) << R.output;
    const std::vector<std::string> Header = ActionOf(R.output, "header PdmTreeArasStdPartsOnly");
    ASSERT_FALSE(Header.empty()) << R.output;
    EXPECT_EQ(Header.back().rfind(c.completes ? "= ok: " : "= FAILED: ", 0), 0u) << R.output;
    if (c.completes)
      EXPECT_EQ(Tree(R.output, 1), WithEcho(ExpandedTree(), std::string("= ok: 1 root, 13 nodes ") + kObjShown))
          << R.output;
    // The run's own expansion along the tree, and the part's when it was sent.
    EXPECT_EQ(CustomExpandRequests(m_Store.Admin({"journal"}).output) - iBefore, c.completes ? 2u : 1u);
  }
}

}  // namespace
