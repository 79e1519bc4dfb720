// A drawing parameter the user changes in CATIA reaches PDM: the host and the
// peer as real processes against a SQLite store seeded from the demo fixture,
// whose drawing carries the drawing attribute "Title". The script downloads
// the drawing, checks it out, changes its parameter in the open drawing and
// saves it to PDM ("updatePdmFileData"); the store then holds the new value.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;
using kdn_host_test::ReadBytes;
using kdn_host_test::RunProgram;

std::string XmlText(const std::string& iText) {
  std::string Out;
  for (char c : iText) {
    if (c == '&')
      Out += "&amp;";
    else if (c == '<')
      Out += "&lt;";
    else if (c == '>')
      Out += "&gt;";
    else
      Out += c;
  }
  return Out;
}

class HostDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pcTmp = std::getenv("TMPDIR");
    std::string Template = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-host-drawing-XXXXXX";
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    m_Root = Template;
    for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_SCHEMA_FILE", "KDN_PDM_PEER_DIR",
                               "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"})
      m_Env.Unset(pcName);
  }
  void TearDown() override {
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }
  // The bytes of an empty drawing as CATIA saves it.
  std::string DrawingFileBytes() const {
    CATDocument* pDrawing = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Drawing", pDrawing), S_OK);
    const std::string Path = m_Root + "/empty.CATDrawing";
    if (pDrawing) { EXPECT_EQ(CATDocumentServices::SaveAs(*pDrawing, Path.c_str()), S_OK); }
    Delete_Session("test");
    return ReadBytes(Path);
  }
  // The demo fixture with a real drawing file and the drawing attribute
  // "Title" on the drawing; its path.
  std::string WriteFixture() const {
    std::string Fixture = ReadBytes(kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/demo.xml");
    const std::string Old = "<info name=\"CatiaPartNumber\">BIKE-100-DRW</info>";
    const size_t iInfo = Fixture.find(Old);
    const size_t iFile = Fixture.find("<file name=\"Bike.CATDrawing\">");
    const size_t iFileEnd = Fixture.find("</file>", iFile);
    EXPECT_NE(iInfo, std::string::npos);
    EXPECT_NE(iFileEnd, std::string::npos);
    if (iInfo == std::string::npos || iFileEnd == std::string::npos) return std::string();
    const std::string File = "<file name=\"Bike.CATDrawing\">" + XmlText(DrawingFileBytes());
    Fixture.replace(iFile, iFileEnd - iFile, File);
    Fixture.replace(iInfo, Old.size(),
                    Old + "<info name=\"CatiaDrwAttrNames\">{Title}</info>"
                          "<info name=\"CatiaDrwAttrValues\">{Bike drawing}</info>");
    const std::string Path = m_Root + "/fixture.xml";
    kdn_test::WriteFile(Path, Fixture);
    return Path;
  }

  kdn_test::EnvGuard m_Env;
  std::string m_Root;
};

TEST_F(HostDrawing, AChangedDrawingParameterReachesTheStore) {
  const std::string Peer = kdn_host_test::ProgramDir() + "/KDNPdmPeer";
  const std::string Store = "sqlite:" + m_Root + "/peer.db";
  const std::string Fixture = WriteFixture();
  ASSERT_FALSE(Fixture.empty());
  const kdn_host_test::ProgramRun Seed = RunProgram({Peer, "admin", Store, "seed", Fixture}, m_Root + "/seed.txt");
  ASSERT_EQ(Seed.iExitCode, 0) << Seed.output;
  std::filesystem::create_directories(m_Root + "/xmap");
  std::filesystem::create_directories(m_Root + "/bin");
  std::filesystem::create_symlink(Peer, m_Root + "/bin/KdnArasSoapClient.exe");
  std::filesystem::create_symlink(Peer, m_Root + "/bin/KdnArasFileClient.exe");
  const std::string Script = m_Root + "/drawing.kdn";
  kdn_test::WriteFile(Script, "schema " + m_Root + "/KDNSchema.xml\n"
                              "set KDN_TEST_SOAP_CLIENT " + m_Root + "/bin/KdnArasSoapClient.exe\n"
                              "set KDN_TEST_FILE_CLIENT " + m_Root + "/bin/KdnArasFileClient.exe\n"
                              "login demo demo-Passw0rd DemoDB\n"
                              "query \"CAD Drawing\" item_number=BIKE-100-DRW\n"
                              "download item_number=BIKE-100-DRW\n"
                              "checkout item_number=BIKE-100-DRW\n"
                              "drawing item_number=BIKE-100-DRW Title \"Bike <revised>\"\n"
                              "logout\n");
  const kdn_host_test::ProgramRun Run =
      RunProgram({kdn_host_test::HostProgram(), Script}, m_Root + "/output.txt", m_Root);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: BIKE-100-DRW: "}),
            (std::vector<std::string>{"= ok: BIKE-100-DRW: Title set to \"Bike <revised>\" and sent to PDM, which "
                                      "holds \"Bike <revised>\""}))
      << Run.output;

  // The store keeps the drawing's new attribute value.
  const kdn_host_test::ProgramRun Dump = RunProgram({Peer, "admin", Store, "dump"}, m_Root + "/dump.txt");
  ASSERT_EQ(Dump.iExitCode, 0) << Dump.output;
  EXPECT_NE(Dump.output.find("\ninfo DEMO-D100 CatiaDrwAttrNames = {Title}\n"), std::string::npos) << Dump.output;
  EXPECT_NE(Dump.output.find("\ninfo DEMO-D100 CatiaDrwAttrValues = {Bike <revised>}\n"), std::string::npos)
      << Dump.output;
}

}  // namespace
