// Unlink and delete the newest file, through the host against the peer on
// its SQLite store: the bike shown in a new PDM window and expanded, its
// saddle picked below its relation, the entry picked in the context menu.
// The saddle has two file versions. The store before and after, the tree
// after, and the session left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_unlink_delete {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostUnlinkDelete : public ::testing::Test {
 protected:
  // The saddle has two file versions unless told otherwise (its file was
  // changed by another user before the query).
  virtual bool SaddleHasTwoVersions() const { return true; }
  // Whether the bike uses an old generation of the saddle (a second, current
  // generation DEMO-T131 exists).
  virtual bool SaddleIsOutdated() const { return false; }
  // The saddle's node as the tree shows it.
  std::string SaddleNode() const { return SaddleIsOutdated() ? "\"SADDLE-130 (newer version:2)\"" : "SADDLE-130"; }
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (SaddleIsOutdated()) ASSERT_TRUE(kdn_host_test::DemoStore::AddSecondSaddleGeneration(Fixture));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        kdn_host_test::DemoStore::ContextActions({"Expand", "UnlinkAndDeleteNewestVersion"})));
    if (SaddleHasTwoVersions())
      ASSERT_EQ(m_Store.Admin({"inject", "Query#1", "newFileVersion = DEMO-T130"}).iExitCode, 0);
  }
  // Logged in, the bike found and shown in a new PDM window, expanded one
  // level, the saddle selected; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    const std::string W = kWindow;
    Lines.insert(Lines.end(),
                 {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                  "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" " + SaddleNode(), "dump store"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  std::string Pick() const {
    return std::string("contextmenu pdm ") + kWindow + " BIKE-100 \"Consists of (CAD Structure)\" " + SaddleNode() +
           " \"Unlink and delete the newest version\"";
  }
  // The calls of the actions the peer answered.
  size_t Calls(const std::string& iAction) const {
    const std::vector<std::string> Runs = m_Store.RunsAfter("no such mark");
    return static_cast<size_t>(std::count(Runs.begin(), Runs.end(), "soap " + iAction));
  }
  // The store's lines of the saddle (its item, relation and files).
  std::vector<std::string> Saddle() const {
    std::vector<std::string> Result;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
      if ((Line.rfind("item ", 0) == 0 || Line.rfind("relation ", 0) == 0 || Line.rfind("file ", 0) == 0) &&
          Line.find("DEMO-T130") != std::string::npos) {
        const size_t iHash = Line.find(" sha256 ");
        const size_t iAfter = iHash == std::string::npos ? iHash : Line.find(' ', iHash + 8);
        Result.push_back(iHash == std::string::npos ? Line
                                                    : Line.substr(0, iHash) +
                                                          (iAfter == std::string::npos ? "" : Line.substr(iAfter)));
      }
    return Result;
  }

  kdn_host_test::DemoStore m_Store;
};

// Confirmed: the relation goes and the saddle loses its newest file; the box
// lists the relation and the file.
TEST_F(HostUnlinkDelete, UnlinksAndDeletesTheNewestFile) {
  const kdn_host_test::ProgramRun R =
      Run({"answer Yes", Pick(), std::string("dump tree ") + kWindow, "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box question \"Delete relations and objects\": Do you really want to delete:",
                "  box message \"PDM server\": OK -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_NE(
      R.output.find("Do you really want to delete:\nConsists of (CAD Structure) / SADDLE-130\nSADDLE-130 -> Yes\n"),
      std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, std::string("dump tree ") + kWindow),
            (std::vector<std::string>{std::string("> dump tree ") + kWindow, "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                      "= ok: 1 root, 5 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1).back(), "= ok: 30 lines of the store, consistent") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 2).back(), "= ok: 29 lines of the store, consistent") << R.output;
  EXPECT_EQ(Saddle(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current files 1",
                                                "file DEMO-T130 Saddle.CATPart version 1 latest"}));
  EXPECT_EQ(Calls("Delete"), 1u);
  EXPECT_EQ(Calls("DelNewestFileOfBusObj"), 1u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The server refuses the unlink: the action fails, nothing is unlinked and
// no newest file is deleted (no such request goes out); a No sends nothing.
TEST_F(HostUnlinkDelete, ARefusedUnlinkKeepsTheFiles) {
  ASSERT_EQ(m_Store.Admin({"inject", "Delete", "fault = The relation is locked"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"answer No", Pick(), "answer Yes", "fails " + Pick(), "dump infolist", "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2));
  EXPECT_EQ(Saddle(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current files 2",
                                                       "relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130",
                                                       "file DEMO-T130 Saddle.CATPart version 1",
                                                       "file DEMO-T130 Saddle.CATPart version 2 latest"}));
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | The PDM server reported an error: The relation is locked"),
            InfoList.end())
      << R.output;
  EXPECT_EQ(Calls("Delete"), 1u) << "the No sent nothing";
  EXPECT_EQ(Calls("DelNewestFileOfBusObj"), 0u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The saddle has one file version: the server refuses to delete it after the
// relation went. The action fails with what the server said, the relation is
// gone and the saddle keeps its file.
class HostUnlinkDeleteOneVersion : public HostUnlinkDelete {
 protected:
  bool SaddleHasTwoVersions() const override { return false; }
};

TEST_F(HostUnlinkDeleteOneVersion, ARefusedDeleteOfTheNewestFileFailsTheAction) {
  const kdn_host_test::ProgramRun R = Run({"answer Yes", "fails " + Pick(), "dump infolist",
                                           std::string("dump tree ") + kWindow, "dump store", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "fails " + Pick()).back(),
            "= failed as expected: \"Unlink and delete the newest version\" picked in the context menu of BIKE-100 / "
            "Consists of (CAD Structure) / SADDLE-130 in BIKE-100 (logged in as demo, database: DemoDB); the command "
            "ended without completing its work")
      << R.output;
  const std::vector<std::string> InfoList = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(InfoList.begin(), InfoList.end(),
                      "  | Error from the PDM server: The object SADDLE-130 has only one file version: it cannot be "
                      "deleted."),
            InfoList.end())
      << R.output;
  EXPECT_EQ(Saddle(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current files 1",
                                                "file DEMO-T130 Saddle.CATPart version 1 latest"}));
  const std::vector<std::string> Tree = ActionOf(R.output, std::string("dump tree ") + kWindow);
  EXPECT_EQ(std::count_if(Tree.begin(), Tree.end(),
                          [](const std::string& Line) { return Line.find("SADDLE-130") != std::string::npos; }),
            0)
      << R.output;
  EXPECT_EQ(Calls("Delete"), 1u);
  EXPECT_EQ(Calls("DelNewestFileOfBusObj"), 1u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The bike uses an old generation of the saddle: the user is told that the
// saddle keeps its files, the box lists the relation alone, and after Yes the
// relation goes while no newest file is deleted (no such request goes out).
// The context menu does not offer the entry on such a node, so the command is
// started through its header with the saddle selected.
class HostUnlinkDeleteOutdated : public HostUnlinkDelete {
 protected:
  bool SaddleIsOutdated() const override { return true; }
};

TEST_F(HostUnlinkDeleteOutdated, AnOutdatedObjectKeepsItsFilesAndItsRelationGoes) {
  const std::string W = kWindow;
  const kdn_host_test::ProgramRun R =
      Run({"answer OK", "answer Yes", "header KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr", "dump tree " + W, "dump store",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box information \"Information 1259\": These objects are not in their newest generation:",
                "  box question \"Delete relations\": Do you really want to delete:"}))
      << R.output;
  EXPECT_NE(R.output.find("not in their newest generation:\nSADDLE-130 (newer version:2)\n -> OK\n"), std::string::npos)
      << R.output;
  EXPECT_NE(R.output.find("Do you really want to delete:\nConsists of (CAD Structure) / SADDLE-130 (newer version:2) "
                          "-> Yes\n"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(Saddle(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 files 2",
                                                "file DEMO-T130 Saddle.CATPart version 1",
                                                "file DEMO-T130 Saddle.CATPart version 2 latest"}));
  const std::vector<std::string> Tree = ActionOf(R.output, "dump tree " + W);
  EXPECT_EQ(std::count_if(Tree.begin(), Tree.end(),
                          [](const std::string& Line) { return Line.find("SADDLE-130") != std::string::npos; }),
            0)
      << R.output;
  EXPECT_EQ(Calls("Delete"), 1u);
  EXPECT_EQ(Calls("DelNewestFileOfBusObj"), 0u);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_unlink_delete
