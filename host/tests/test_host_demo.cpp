// The demo end to end through real processes, as the README runs it:
// host/demo/run-demo.sh seeds the demo store in a fresh folder with the peer's
// admin personality (which writes the schema beside it) and runs the shipped
// demo script through the host program from that folder, the peer as its SOAP
// client and file-transfer program: log in, query, expand the three-level
// structure, download its files (checked byte for byte against the store's
// vault), check one out and in again, log out.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;
using kdn_host_test::ReadBytes;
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
  const std::string XMap = Folder + "/xmap";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= "}),
            (std::vector<std::string>{
                "= ok: KDNGenWksLoginCmdHdr picked: KDNLoginCmd made",
                "= ok: KDNLoginUser typed in KDNLoginDialog",
                "= ok: KDNLoginPassword typed in KDNLoginDialog from a file (13 characters)",
                "= ok: LoginDatabase typed in KDNLoginDialog",
                "= ok: OK pressed in KDNLoginDialog",
                "= ok: the session is logged in",
                "= ok: 1 object found: BIKE-100",
                "= ok: 10 objects and 14 relations read (3 levels); the structure below BIKE-100 holds 11 objects",
                "= ok: 10 files downloaded into " + XMap +
                    ": Bike.CATProduct, FrameAssy.CATProduct, WheelAssy.CATProduct, Saddle.CATPart, Tube.CATPart, "
                    "Lug.CATPart, ...",
                "= ok: 1 object found: BIKE-100-DRW",
                "= ok: 1 file downloaded into " + XMap + ": Bike.CATDrawing",
                "= ok: SADDLE-130 checked out; editing allowed",
                "= ok: SADDLE-130 checked in; read-only",
                "= ok: Yes queued for the next box (1 answer queued)",
                "= ok: KDNGenWksLogoutCmdHdr picked: KDNLogoutCmd made",
                "= ok: the session is logged out",
            }))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"kdn-host: "}).back(), "kdn-host: 16 of 16 actions succeeded");
  EXPECT_EQ(Run.output.find(kDemoPassword), std::string::npos);
  // The login dialog read the password from a file only its owner can read.
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(Folder + "/demo-password.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Every file of the structure and the drawing, byte for byte as the vault
  // keeps it.
  std::set<std::string> Vault;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder + "/peer.db.vault", Ignored))
    if (Entry.is_regular_file()) Vault.insert(ReadBytes(Entry.path().string()));
  const std::vector<std::string> Files = {"Bike.CATDrawing", "Bike.CATProduct", "Blade.CATPart",
                                          "ForkAssy.CATProduct", "FrameAssy.CATProduct", "Hub.CATPart",
                                          "Lug.CATPart", "Rim.CATPart", "Saddle.CATPart",
                                          "Tube.CATPart", "WheelAssy.CATProduct"};
  for (const std::string& Name : Files) {
    SCOPED_TRACE(Name);
    const std::string Bytes = ReadBytes(XMap + "/" + Name);
    ASSERT_FALSE(Bytes.empty());
    EXPECT_EQ(Vault.count(Bytes), 1u);
  }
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
