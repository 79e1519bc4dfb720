// The temporary open against the peer on its SQLite store, as host scripts:
// from a PDM window's context menu and from the query dialog's result line
// the part's file comes through a folder of the command's own into the
// exchange folder under the prefix (TMP1_), opens in a window of its own
// with the prefixed part number, and the load registry does not know it; a
// second temporary open takes the next number; each folder is gone when its
// command ends. A file the file-transfer program refuses opens nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSaddleWindow = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";
const char* const kTempOpenPartList = "\"OuterResultFrame/CAD Part/AttributeList\"";

class HostTempOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    for (const char* pcName : {"Saddle.CATPart", "Tube.CATPart"})
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
          Fixture, pcName, kdn_host_test::NewDocumentBytes("Part", m_Store.Root() + "/" + pcName)));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions(
                                                         {"Open", "TempOpen"}, "PdmWindow|QueryDialog")));
  }
  // Logged in, the part found in the query dialog.
  std::vector<std::string> Found(const std::string& iItemNumber) const {
    return kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Part", iItemNumber);
  }
  std::string ExchangeFolder() const { return m_Store.Root() + "/xmap"; }
  // The exchange folder's entries of the name (the dump's lines without
  // size, mode and hash).
  std::vector<std::string> EntriesWith(const kdn_host_test::ProgramRun& iRun, const std::string& iDump,
                                       const std::string& iName, int iNth = 1) const {
    std::vector<std::string> Names;
    for (const std::string& Line : ActionOf(iRun.output, iDump, iNth))
      if (Line.rfind("  ", 0) == 0 && Line.find(iName) != std::string::npos)
        Names.push_back(Line.substr(2, Line.find(' ', 2) - 2));
    return Names;
  }

  kdn_host_test::DemoStore m_Store;
};

// From the PDM window: the saddle opens as TMP1_Saddle.CATPart with the
// part number TMP1_SADDLE-130, the registry holds nothing of it, the folder
// TMP1 is gone with the command. A second temporary open takes TMP2; the
// first copy stays with its open document.
TEST_F(HostTempOpen, FromAPdmWindowThePrefixedCopyOpensAndTheNextTakesTheNextNumber) {
  const std::string W = kSaddleWindow;
  const std::string Pick = "contextmenu pdm " + W + " SADDLE-130 \"Open temporarily\"";
  std::vector<std::string> Lines = Found("SADDLE-130");
  Lines.insert(Lines.end(), {std::string("dialog KDNQueryDialog row ") + kTempOpenPartList + " 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton", Pick, "dump xmap",
                             "dump product TMP1_Saddle.CATPart", "dump registry", Pick, "dump xmap", "dump windows",
                             "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNTempOpenCmd", "  command ended: KDNTempOpenCmd",
                                      "= ok: \"Open temporarily\" picked in the context menu of SADDLE-130 in " +
                                          W.substr(1, W.size() - 2) + ": 1 product loaded (TMP1_Saddle.CATPart)"}))
      << R.output;
  // Only the prefixed copy came, and no folder stayed behind.
  EXPECT_EQ(EntriesWith(R, "dump xmap", "Saddle"), std::vector<std::string>{"TMP1_Saddle.CATPart"}) << R.output;
  EXPECT_EQ(EntriesWith(R, "dump xmap", "TMP"), std::vector<std::string>{"TMP1_Saddle.CATPart"}) << R.output;
  EXPECT_EQ(EntriesWith(R, "dump xmap", "KDNDownloadedFiles"), std::vector<std::string>()) << R.output;
  // The copy opens read-only as its part does while nobody has it checked
  // out (the site's documents are read-only until a check-out).
  EXPECT_EQ(ActionOf(R.output, "dump product TMP1_Saddle.CATPart"),
            (std::vector<std::string>{"> dump product TMP1_Saddle.CATPart", "  TMP1_SADDLE-130 (TMP1_Saddle.CATPart) read-only dirty Temp",
                                      "= ok: 1 product in the tree of TMP1_Saddle.CATPart"}))
      << R.output;
  // The registry knows the copy only as a temporary node to leave out of
  // updates, nothing of the PDM object or its file.
  const std::vector<std::string> Registry = ActionOf(R.output, "dump registry");
  for (const std::string& Line : Registry) EXPECT_EQ(Line.find("DEMO-T130"), std::string::npos) << Line;
  EXPECT_NE(std::find(Registry.begin(), Registry.end(),
                      "  registry PersRefAttrNvSet: TMP1_SADDLE-130 -> {IgnoreAtUpdateRef=true, IsTempNode=true}"),
            Registry.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick, 2).size(), 4u) << R.output;
  EXPECT_EQ(EntriesWith(R, "dump xmap", "TMP", 2),
            (std::vector<std::string>{"TMP1_Saddle.CATPart", "TMP2_Saddle.CATPart"}))
      << R.output;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  size_t iCopies = 0;
  for (const std::string& Line : Windows)
    iCopies += Line.find("\"TMP1_Saddle.CATPart\"") != std::string::npos ||
                       Line.find("\"TMP2_Saddle.CATPart\"") != std::string::npos
                   ? 1
                   : 0;
  EXPECT_EQ(iCopies, 2u) << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP2"));
  EXPECT_EQ(LinesStartingWith(R.output, {"  commands: "}), std::vector<std::string>{"  commands: none live"}) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

// From the query dialog's result line: the same copy, then a regular open
// of the same part downloads and registers the part's own file beside it.
TEST_F(HostTempOpen, FromTheQueryDialogTheCopyStaysApartFromARegularOpen) {
  std::vector<std::string> Lines = Found("TUBE-111");
  Lines.insert(Lines.end(), {std::string("dialog KDNQueryDialog menu ") + kTempOpenPartList + " 0 TempOpen", "dump registry",
                             std::string("dialog KDNQueryDialog menu ") + kTempOpenPartList + " 0 Open", "dump xmap",
                             "dump product Tube.CATPart", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find("  command ended: KDNTempOpenCmd"), std::string::npos) << R.output;
  for (const std::string& Line : ActionOf(R.output, "dump registry"))
    EXPECT_EQ(Line.find("DEMO-T111"), std::string::npos) << Line;
  EXPECT_EQ(EntriesWith(R, "dump xmap", "Tube"), (std::vector<std::string>{"TMP1_Tube.CATPart", "Tube.CATPart"}))
      << R.output;
  // The regular open is read-only too: the tube is not checked out.
  EXPECT_EQ(ActionOf(R.output, "dump product Tube.CATPart"),
            (std::vector<std::string>{"> dump product Tube.CATPart", "  TUBE-111 (Tube.CATPart) read-only dirty file=DEMO-T111",
                                      "= ok: 1 product in the tree of Tube.CATPart"}))
      << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  EXPECT_EQ(LinesStartingWith(R.output, {"  commands: "}), std::vector<std::string>{"  commands: none live"}) << R.output;
}

// The server's vault holds a damaged file for the lug: the transfer answers
// "NOK", nothing comes under the prefix, no window opens, the user is told
// and the information list names the file and the reason; the folder is
// gone all the same.
TEST_F(HostTempOpen, AFileTheTransferRefusesOpensNothing) {
  const std::string Prefix = "file DEMO-T112 Lug.CATPart version 1 sha256 ";
  const std::vector<std::string> Vault = LinesStartingWith(m_Store.Admin({"dump"}).output, {Prefix});
  ASSERT_EQ(Vault.size(), 1u);
  const std::string Checksum = Vault[0].substr(Prefix.size(), Vault[0].find(' ', Prefix.size()) - Prefix.size());
  kdn_test::WriteFile(m_Store.Root() + "/peer.db.vault/" + Checksum, "damaged");
  std::vector<std::string> Lines = Found("LUG-112");
  // The open fails as the user reads it; the road goes on to what it left.
  Lines.insert(Lines.end(), {std::string("fails dialog KDNQueryDialog menu ") + kTempOpenPartList + " 0 TempOpen", "dump xmap",
                             "dump windows", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(EntriesWith(R, "dump xmap", "Lug"), std::vector<std::string>()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows").back(), "= ok: 0 windows") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box error "}),
            std::vector<std::string>{"  box error \"Error 1109\": The file transfer program could not download the "
                                     "files. -> OK (no answer queued: the safe default)"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Files that could not be downloaded:", "  | Lug.CATPart",
                                      "  | ", "  | Errors:", "  | the vault file does not match its checksum", "  | ",
                                      "= ok: the information list is shown, 6 lines"}))
      << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

}  // namespace


// A temporary copy is no part of PDM: put into a loaded structure, it stops
// the update of the whole structure before anything reaches the server, and
// the user is told which node it is; the assembly that holds it is not
// uploaded.
TEST(HostTempOpenInStructure, ACopyInsertedIntoAStructureStopsItsUpdate) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  ASSERT_TRUE(Store.AddPartClassActions({"CheckOut"}));
  ASSERT_TRUE(Store.AddToObjectClass(
      "CAD Part", kdn_host_test::DemoStore::ContextActions({"Open", "TempOpen"}, "PdmWindow|QueryDialog")));
  const std::string Update = "fails header KDNGenWksUpdatePdmCmdHdr";
  const kdn_host_test::ProgramRun R = Store.RunHost(kdn_host_test::ArmCheckedOut(
      Store, {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
              "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" LINK-111",
              "dialog KDNQueryDialog press OK",
              std::string("dialog KDNQueryDialog menu ") + kTempOpenPartList + " 0 TempOpen",
              "edit insert Robot.CATProduct Arm.1 TMP1_Link.CATPart", "window Robot.CATProduct activate", Update}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Told = ActionOf(R.output, Update);
  EXPECT_NE(std::find_if(Told.begin(), Told.end(),
                         [](const std::string& L) {
                           return L.find("box error \"Error 1049\"") != std::string::npos &&
                                  L.find("TMP1_LINK-111") != std::string::npos;
                         }),
            Told.end())
      << R.output;
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  EXPECT_EQ(std::find(Runs.begin(), Runs.end(), "file upload"), Runs.end()) << "the assembly with the copy went up";
  EXPECT_EQ(std::find(Runs.begin(), Runs.end(), "soap UpdatePdmFileData"), Runs.end());
}
