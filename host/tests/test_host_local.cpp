// The local save and restore made by class name in an interactive session
// against the peer on its SQLite store: a session of a part and a drawing
// from PDM is saved, closed and restored as it was; a restore from a damaged
// session file closes again what it opened, tells the user, and leaves the
// session as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

class HostLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // Real documents for the saddle and the drawing, so that they open.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
        Fixture, "Saddle.CATPart", kdn_host_test::NewDocumentBytes("Part", m_Store.Root() + "/Saddle.CATPart")));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
        Fixture, "Bike.CATDrawing", kdn_host_test::NewDocumentBytes("Drawing", m_Store.Root() + "/Bike.CATDrawing")));
    ASSERT_TRUE(m_Store.Seed(Fixture));
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  }
  std::string SessionFile() const { return m_Store.Root() + "/xmap/KDNSessionContent.kdn"; }
  // The state lines printed by the iIndex-th "local state" (from 0).
  static std::vector<std::string> StateAt(const std::string& iOutput, int iIndex) {
    std::vector<std::string> State;
    int iSeen = -1;
    bool bIn = false;
    for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
      if (Line.rfind("> ", 0) == 0) {
        bIn = Line == "> local state" && ++iSeen == iIndex;
        continue;
      }
      if (bIn && Line.rfind("  ", 0) == 0) State.push_back(Line);
    }
    return State;
  }
  static const std::vector<std::string>& OpenSession() {
    static const std::vector<std::string> s_Lines = {
        "login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Part\" item_number=SADDLE-130",
        "download item_number=SADDLE-130",              "local open item_number=SADDLE-130",
        "query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
        "local open item_number=BIKE-100-DRW"};
    return s_Lines;
  }

  kdn_test::EnvGuard m_Env;
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostLocal, SavedSessionIsRestoredAsItWas) {
  std::vector<std::string> Script = OpenSession();
  // Closed, the session is cleaned at the next command (the local save
  // then finds nothing to save); the restore brings it back from the file.
  Script.insert(Script.end(), {"local state", "answer OK", "command KDNLocalSaveCmd", "local close", "answer OK",
                               "fails command KDNLocalSaveCmd", "local state", "command KDNLocalRestoreCmd", "local state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Saved = StateAt(Run.output, 0);
  EXPECT_EQ(std::vector<std::string>(Saved.begin(), Saved.begin() + 2),
            (std::vector<std::string>{"  window: Saddle.CATPart", "  window: Bike.CATDrawing"}))
      << Run.output;
  EXPECT_FALSE(LinesStartingWith(Run.output, {"  registry PdmObjNameToPdmFile: Bike/"}).empty()) << Run.output;
  EXPECT_EQ(StateAt(Run.output, 1), (std::vector<std::string>{"  nodes: 0 objects (), 0 relations ()"}))
      << Run.output;
  EXPECT_EQ(StateAt(Run.output, 2), Saved) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Local save\": The session was saved in the exchange "
                                      "folder. It can be restored with the local restore. -> OK",
                                      "  box error \"Error 1295\": The session is empty; there is nothing to save. -> OK"}))
      << Run.output;
}

TEST_F(HostLocal, DamagedSessionFileLeavesTheSessionAsItWas) {
  std::vector<std::string> Script = OpenSession();
  Script.insert(Script.end(), {"answer OK", "command KDNLocalSaveCmd"});
  const kdn_host_test::ProgramRun Save = m_Store.RunHost(Script);
  ASSERT_EQ(Save.iExitCode, 0) << Save.output;
  // The saved nodes damaged: an object without its class.
  std::string Text = kdn_host_test::ReadBytes(SessionFile());
  const size_t iNodes = Text.find("<pdmnodecont>");
  ASSERT_NE(iNodes, std::string::npos) << Text;
  Text.insert(iNodes + 13, "<o><a name=\"itemtype\"></a></o>");
  kdn_test::WriteFile(SessionFile(), Text);

  const kdn_host_test::ProgramRun Run =
      m_Store.RunHost({"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "answer OK", "answer OK",
                       "fails command KDNLocalRestoreCmd", "local state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The damaged file is named; the documents opened are named (the box's
  // text goes on over lines of their own); none stays open, nothing entered
  // the registry or the graph.
  const std::string Folder = m_Store.Root() + "/xmap/";
  EXPECT_EQ(LinesStartingWith(Run.output, {"> fails command", "> local", "  command ", "  box ", "  window", "  registry", "  nodes", Folder}),
            (std::vector<std::string>{"> fails command KDNLocalRestoreCmd", "  command started: KDNLocalRestoreCmd",
                                      "  command ended: KDNLocalRestoreCmd",
                                      "  box error \"Error 1843\": The saved session \"" + Folder +
                                          "KDNSessionContent.kdn\" is damaged and cannot be restored. Nothing of it "
                                          "was restored; save the session again to replace the file. -> OK",
                                      "  box warning \"Local restore\": The session was not restored. These documents "
                                      "had been opened and were closed again:",
                                      Folder + "Saddle.CATPart", Folder + "Bike.CATDrawing -> OK", "> local state",
                                      "  nodes: 0 objects (), 0 relations ()"}))
      << Run.output;
}

// A local save whose new document's file name is taken in the exchange
// folder: the user made a new part (never saved, "Part2.CATPart", as the host
// numbers the first new part), then
// downloaded a PDM document whose file has that name. The save does not
// write over the downloaded file; it fails with the message that names the
// file and the folder, and writes no session file, so that nothing restores
// a session that lost the new part.
TEST_F(HostLocal, ALocalSaveWhoseFileNameIsTakenNamesTheFile) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "<file name=\"Saddle.CATPart\">",
                                                    "<file name=\"Part2.CATPart\">"));
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(Fixture));
  const std::string Folder = Store.Root() + "/xmap";
  const kdn_host_test::ProgramRun Run = Store.RunHost(
      {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "local new Part", "query \"CAD Part\" item_number=SADDLE-130",
       "download item_number=SADDLE-130", "answer OK", "fails command KDNLocalSaveCmd"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  ASSERT_EQ(kdn_host_test::ActionOf(Run.output, "local new Part").back(),
            "= ok: new document Part2.CATPart in a window of its own: 1 product loaded (Part2.CATPart)")
      << Run.output;
  const std::string Downloaded = kdn_host_test::ReadBytes(Folder + "/Part2.CATPart");
  const std::string Message = "The file \"Part2.CATPart\" cannot be saved, because it already exists in the "
                              "exchange folder \"" + Folder + "\".";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{"  box error \"Error 1178\": " + Message + " -> OK"}))
      << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "fails command KDNLocalSaveCmd").back(),
            "= failed as expected: KDNLocalSaveCmd made; an error was shown: \"Error 1178\": " + Message)
      << Run.output;
  EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  // The downloaded file is as PDM gave it; no session file was written.
  EXPECT_NE(Downloaded.find("CATStandInDocument"), std::string::npos) << Downloaded;
  EXPECT_FALSE(std::filesystem::exists(Folder + "/KDNSessionContent.kdn"));
}

// The new-window command beside them: each run one more empty PDM window.
TEST_F(HostLocal, NewWindowOpensOneMorePdmWindow) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost({"login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
                                                         "command KDNNewWindowCmd", "command KDNNewWindowCmd",
                                                         "local state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  window: ", "  box "}).size(), 2u) << Run.output;
  for (const std::string& Line : LinesStartingWith(Run.output, {"  window: "}))
    EXPECT_NE(Line.find(".KDNDoc"), std::string::npos) << Run.output;
}

}  // namespace
