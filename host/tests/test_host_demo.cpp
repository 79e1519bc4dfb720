// The demo end to end through real processes, as the README runs it:
// host/demo/run-demo.sh seeds the demo store in a fresh folder with the peer's
// admin personality (which writes the schema beside it) and runs the shipped
// demo script through the host program from that folder, the peer as its SOAP
// client and file-transfer program: log in through the login dialog, find the
// bike in the query dialog, load its structure from the result line's context
// menu (the product tree and the exchange folder checked against the store),
// show it in a PDM window, check a part out and in again through the product
// tree's headers (the saddle's document writable, then read-only again), log
// out; the session ends in a clean state.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;
using kdn_host_test::RunProgram;

// The demo fixture's password of the user "demo" (run-demo.sh's default).
const char* const kDemoPassword = "demo-Passw0rd";

class HostDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = kdn_host_test::NewPrivateFolder("kdn-host-demo");
    ASSERT_FALSE(m_Root.empty());
    // Nothing of the test's environment may steer the demo.
    for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_SCHEMA_FILE", "KDN_PDM_PEER_DIR",
                               "KDN_DEMO_PASSWORD", "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"})
      m_Env.Unset(pcName);
  }
  void TearDown() override {
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }

  kdn_test::EnvGuard m_Env;
  std::string m_Root;
};

TEST_F(HostDemo, TheDemoScriptRunsAgainstTheDemoStore) {
  const std::string Folder = m_Root + "/demo";
  const kdn_host_test::ProgramRun Run =
      RunProgram({"/bin/sh", kdn_test::SourceDir() + "/host/demo/run-demo.sh", kdn_host_test::ProgramDir() + "/..",
                  Folder},
                 m_Root + "/output.txt");
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Window = "BIKE-100 (logged in as demo, database: DemoDB)";
  const std::string XMap = Folder + "/xmap";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= "}),
            (std::vector<std::string>{
                "= ok: KDNGenWksLoginCmdHdr picked: KDNLoginCmd made",
                "= ok: KDNLoginUser typed in KDNLoginDialog",
                "= ok: KDNLoginPassword typed in KDNLoginDialog from a file (13 characters)",
                "= ok: LoginDatabase typed in KDNLoginDialog",
                "= ok: 9 widgets in KDNLoginDialog",
                "= ok: OK pressed in KDNLoginDialog",
                "= ok: the session is logged in",
                "= ok: KDNGenWksQueryCmdHdr picked: KDNQueryCmd made",
                "= ok: \"CAD Product\" of KDNQueryList selected in KDNQueryDialog",
                "= ok: OuterFormAttrListContFrame/CAD Product/item_number typed in KDNQueryDialog",
                "= ok: OK pressed in KDNQueryDialog",
                "= ok: 70 widgets in KDNQueryDialog",
                "= ok: LoadStructure chosen in the menu of row 0 of OuterResultFrame/CAD Product/AttributeList in "
                "KDNQueryDialog",
                "= ok: the information list is empty",
                "= ok: 1 window",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: 12 entries in the exchange folder " + XMap,
                "= ok: clean state",
                "= ok: row 0 of OuterResultFrame/CAD Product/AttributeList selected in KDNQueryDialog",
                "= ok: OpenInNewPdmWindowButton pressed in KDNQueryDialog",
                "= ok: 2 windows, 1 PDM window",
                "= ok: 1 root, 1 node shown in " + Window,
                "= ok: WindowClose pressed in KDNQueryDialog",
                "= ok: Saddle.1 selected in Bike.CATProduct",
                "= ok: KDNGenWksClaimCmdHdr picked: KDNCheckOutCmd made",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: Saddle.1 selected in Bike.CATProduct",
                "= ok: KDNGenWksCtxUnclaimCmdHdr picked: KDNCheckInCmd made",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: the information list is empty",
                "= ok: Yes queued for the next box (1 answer queued)",
                "= ok: KDNGenWksLogoutCmdHdr picked: KDNLogoutCmd made",
                "= ok: the session is logged out",
                "= ok: clean state",
            }))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"kdn-host: "}).back(), "kdn-host: 34 of 34 actions succeeded");
  // What the user read: the password as stars, the bike as the query's
  // result line, the PDM window showing it.
  EXPECT_EQ(Run.output.find(kDemoPassword), std::string::npos);
  EXPECT_NE(Run.output.find("      editor \"KDNLoginPassword\" password: \"*************\"\n"), std::string::npos)
      << Run.output;
  EXPECT_NE(Run.output.find("row 0 [\"BIKE-100\" icon I_KdnPdmObject16x16, \"BIKE-100\", \"Bike\", \"Preliminary\"]"),
            std::string::npos)
      << Run.output;
  // Shown without the colour of a modified object: the load left the bike
  // as the vault keeps it.
  EXPECT_NE(Run.output.find("\n  BIKE-100 {I_KdnPdmObject}\n"), std::string::npos) << Run.output;
  // The load ran as a command and ended; the bike's whole structure stands
  // in the product tree, each instance placed as PDM says and linked to its
  // PDM relation, each reference to its file object; the bell has no CAD
  // document and so no instance. The documents stand as their files placed
  // them, so the synchronisation moved nothing: none is modified.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  command started: KDNLoad", "  command ended: KDNLoad"}),
            (std::vector<std::string>{"  command started: KDNLoadAllStructureCmd",
                                      "  command ended: KDNLoadAllStructureCmd"}));
  const std::string Id = " @(1 0 0 0 1 0 0 0 1 ";
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump product"),
            (std::vector<std::string>{
                "> dump product",
                "  BIKE-100 (Bike.CATProduct) file=DEMO-P100",
                "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) rel=DEMO-R110 file=DEMO-P110",
                "      Tube.1 -> TUBE-111 (Tube.CATPart) rel=DEMO-R111 file=DEMO-T111",
                "      Tube.2 -> TUBE-111 (Tube.CATPart)" + Id + "0 200 0) rel=DEMO-R112 file=DEMO-T111",
                "      Lug.1 -> LUG-112 (Lug.CATPart)" + Id + "0 100 0) rel=DEMO-R113 file=DEMO-T112",
                "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct)" + Id + "400 0 0) rel=DEMO-R114 file=DEMO-P115",
                "        Blade.1 -> BLADE-116 (Blade.CATPart)" + Id + "0 -50 0) rel=DEMO-R116 file=DEMO-T116",
                "        Blade.2 -> BLADE-116 (Blade.CATPart)" + Id + "0 50 0) rel=DEMO-R117 file=DEMO-T116",
                "        Lug.2 -> LUG-112 (Lug.CATPart)" + Id + "0 0 100) rel=DEMO-R118 file=DEMO-T112",
                "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct)" + Id + "-500 0 0) rel=DEMO-R120 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) rel=DEMO-R123 file=DEMO-T122",
                "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct)" + Id + "500 0 0) rel=DEMO-R121 file=DEMO-P120",
                "      Rim.1 -> RIM-121 (Rim.CATPart) rel=DEMO-R122 file=DEMO-T121",
                "      Hub.1 -> HUB-122 (Hub.CATPart) rel=DEMO-R123 file=DEMO-T122",
                "    Saddle.1 -> SADDLE-130 (Saddle.CATPart)" + Id + "0 0 600) rel=DEMO-R130 file=DEMO-T130",
                "= ok: 16 products in the tree of Bike.CATProduct"}))
      << Run.output;
  // The saddle's document is writable while it is checked out, read-only
  // after; the store holds no lock at the end.
  const auto SaddleOf = [&](int iNth) {
    for (const std::string& Line : kdn_host_test::ActionOf(Run.output, "dump product", iNth))
      if (Line.find(" Saddle.1 -> ") != std::string::npos) return Line;
    return std::string();
  };
  EXPECT_EQ(SaddleOf(2), "    Saddle.1 -> SADDLE-130 (Saddle.CATPart)" + Id + "0 0 600) rel=DEMO-R130 file=DEMO-T130")
      << Run.output;
  EXPECT_EQ(SaddleOf(3),
            "    Saddle.1 -> SADDLE-130 (Saddle.CATPart)" + Id + "0 0 600) read-only rel=DEMO-R130 file=DEMO-T130")
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  command started: KDNCheck", "  command ended: KDNCheck"}),
            (std::vector<std::string>{"  command started: KDNCheckOutCmd", "  command ended: KDNCheckOutCmd",
                                      "  command started: KDNCheckInCmd", "  command ended: KDNCheckInCmd"}))
      << Run.output;
  // Every file of the structure in the exchange folder, byte for byte as the
  // vault keeps it, and nothing set aside.
  std::set<std::string> Vault;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder + "/peer.db.vault", Ignored))
    if (Entry.is_regular_file()) Vault.insert(kdn_host_test::ReadBytes(Entry.path().string()));
  std::vector<std::string> CatiaFiles;
  for (const auto& Entry : std::filesystem::directory_iterator(XMap, Ignored)) {
    const std::string Name = Entry.path().filename().string();
    EXPECT_EQ(Name.rfind("KDNBACKUP_", 0), std::string::npos) << Name;
    if (Name.find(".CAT") == std::string::npos) continue;
    CatiaFiles.push_back(Name);
    EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(Entry.path().string())), 1u) << Name;
  }
  std::sort(CatiaFiles.begin(), CatiaFiles.end());
  EXPECT_EQ(CatiaFiles, (std::vector<std::string>{"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct",
                                                  "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart", "Rim.CATPart",
                                                  "Saddle.CATPart", "Tube.CATPart", "WheelAssy.CATProduct"}));
  // The login dialog read the password from a file only its owner can read.
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(Folder + "/demo-password.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The store holds the saddle unlocked again.
  const kdn_host_test::ProgramRun Dump =
      RunProgram({kdn_host_test::ProgramDir() + "/KDNPdmPeer", "admin", "sqlite:" + Folder + "/peer.db", "dump"},
                 m_Root + "/dump.txt");
  ASSERT_EQ(Dump.iExitCode, 0) << Dump.output;
  const size_t iSaddle = Dump.output.find("item DEMO-T130 ");
  ASSERT_NE(iSaddle, std::string::npos) << Dump.output;
  EXPECT_EQ(Dump.output.substr(iSaddle, Dump.output.find('\n', iSaddle) - iSaddle).find("locked"), std::string::npos)
      << Dump.output;
}

// The demo needs a fresh folder: an existing one is refused before anything
// is seeded.
TEST_F(HostDemo, AnExistingFolderIsRefused) {
  const kdn_host_test::ProgramRun Run =
      RunProgram({"/bin/sh", kdn_test::SourceDir() + "/host/demo/run-demo.sh", kdn_host_test::ProgramDir() + "/..",
                  m_Root},
                 m_Root + "/output.txt");
  EXPECT_EQ(Run.iExitCode, 2) << Run.output;
  EXPECT_NE(Run.output.find("exists already"), std::string::npos) << Run.output;
  EXPECT_FALSE(std::filesystem::exists(m_Root + "/peer.db"));
}

}  // namespace
