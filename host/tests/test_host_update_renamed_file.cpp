// An update that saves a document under the new name PDM gave its file,
// through the host against the peer on its SQLite store: the demo bike
// whose tube document links to the saddle's file; the saddle's file named
// "Seat.CATPart" in PDM when the user checks the saddle out (another user
// renamed it), the tube, the saddle and the bike changed, "update PDM"
// picked. The tube is saved before the saddle; once the saddle's save has
// renamed it, the tube is saved again, so that the exchange folder and the
// vault hold a tube whose link names the saddle's new file.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_update_renamed_file {

using kdn_host_test::ActionOf;
using kdn_host_test::Joined;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::ReadBytes;

class HostUpdateRenamedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "product\t1\tTUBE-111\n",
                                                      "product\t1\tTUBE-111\nlink\tReference\tSaddle.CATPart\n"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>"
                                    "<setting name=\"DeActivateWindowAtUpdate\" value=\"true\"/>"
                                    "<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/></settings>"));
  }
  // The bike loaded, the bike, its saddle and a tube checked out from the
  // product tree (the check-out's answer names the saddle's file as PDM now
  // holds it), the three documents changed and PDM updated.
  kdn_host_test::ProgramRun RunUpdate() const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dump xmap", "select product Bike.CATProduct .",
                               "select more product Bike.CATProduct Saddle.1",
                               "select more product Bike.CATProduct FrameAssy.1/Tube.1",
                               "header KDNGenWksClaimCmdHdr", "window Bike.CATProduct activate",
                               "move Bike.CATProduct Saddle.1 0 10 620", "dirty Saddle.CATPart", "dirty Tube.CATPart",
                               "header KDNGenWksUpdatePdmCmdHdr", "dump infolist", "dump xmap", "dump product",
                               "dump state"});
    return m_Store.RunHost(Lines);
  }
  std::string XmapFile(const std::string& iName) const { return ReadBytes(m_Store.Root() + "/xmap/" + iName); }
  // The content of the vault's latest file of the item under that name.
  std::string VaultFile(const std::string& iItemAndName) const {
    const std::map<std::string, std::string> Latest = m_Store.LatestVersions();
    const auto It = Latest.find(iItemAndName);
    if (It == Latest.end()) return "(no such file in the vault)";
    return ReadBytes(m_Store.Root() + "/peer.db.vault/" + It->second.substr(It->second.rfind(' ') + 1));
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostUpdateRenamedFile, ADocumentLinkingToARenamedFileIsSavedAgainAndUploadedWithTheNewName) {
  ASSERT_EQ(m_Store.Admin({"inject", "CheckOut#1", "fileName = DEMO-T130 | Seat.CATPart"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run = RunUpdate();
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "header KDNGenWksClaimCmdHdr").back(),
            "= ok: \"Check out\" picked: BIKE-100, TUBE-111 and SADDLE-130 checked out")
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  // Before the update the exchange folder holds the saddle under its old
  // name only; afterwards the saddle's document is the new file as well.
  const std::vector<std::string> Before = ActionOf(Run.output, "dump xmap"), After = ActionOf(Run.output, "dump xmap", 2);
  EXPECT_EQ(LinesStartingWith(Joined(Before), {"  Seat.CATPart "}).size(), 0u) << Joined(Before);
  EXPECT_EQ(LinesStartingWith(Joined(After), {"  Seat.CATPart "}).size(), 1u) << Joined(After);
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Saddle.1 -> SADDLE-130 (Seat.CATPart) "}).size(), 1u) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;

  // The tube, saved before the saddle was renamed, was saved again: its
  // link follows the saddle, in the exchange folder and in the vault.
  const std::string Tube = XmapFile("Tube.CATPart");
  EXPECT_NE(Tube.find("link\tReference\tSeat.CATPart\n"), std::string::npos) << Tube;
  EXPECT_EQ(Tube.find("Saddle.CATPart"), std::string::npos) << Tube;
  EXPECT_EQ(VaultFile("DEMO-T111 Tube.CATPart"), Tube);
  // The bike names the saddle's new file through its instance.
  const std::string Bike = XmapFile("Bike.CATProduct");
  EXPECT_NE(Bike.find("Saddle.1\tfile\tSeat.CATPart\t"), std::string::npos) << Bike;
  EXPECT_EQ(VaultFile("DEMO-P100 Bike.CATProduct"), Bike);
  EXPECT_EQ(VaultFile("DEMO-T130 Seat.CATPart"), XmapFile("Seat.CATPart"));
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Nothing renamed: the tube keeps its link to the saddle's file as it is.
TEST_F(HostUpdateRenamedFile, WithoutARenameTheLinksStayAsTheyAre) {
  const kdn_host_test::ProgramRun Run = RunUpdate();
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Tube = XmapFile("Tube.CATPart");
  EXPECT_NE(Tube.find("link\tReference\tSaddle.CATPart\n"), std::string::npos) << Tube;
  EXPECT_EQ(XmapFile("Seat.CATPart"), "");
  EXPECT_EQ(VaultFile("DEMO-T111 Tube.CATPart"), Tube);
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_update_renamed_file
