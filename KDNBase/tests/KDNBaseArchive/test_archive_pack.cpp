// Packing and unpacking structure archives through the real archive
// programs: the round trip, split command lines, failures that keep the old
// archive, local changes that survive an unpack, and names from nodes and
// structure files that must never lead out of the exchange folder.

#include <dirent.h>
#include <unistd.h>

#include "ArchiveTestSupport.h"
#include "CATDlgNotifyDriver.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPrivateFolderTestSupport.h"

namespace {

class ArchivePack : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    for (const char* Name : {"KDN_PACK_ARCHIVE_CMD", "KDN_PACK_ADD_ARCHIVE_CMD", "KDN_UNPACK_ARCHIVE_CMD",
                             "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"})
      m_Env.Unset(Name);
    KDNGlobVarsUtil::SetUseBatchMode();
    TakeMessages();
    CATDlgNotifyDriver::Reset();
    kdn_test::WriteFile(XmapFile("KDNDownloadedFiles.xml"), "<root/>");
  }
  void TearDown() override {
    TakeMessages();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATDlgNotifyDriver::Reset();
    ArchiveTest::TearDown();
  }
  // Errors, then warnings, of the information list, as one text.
  std::string TakeMessages() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return kdn_test::Join(Errors) + "#" + kdn_test::Join(Warnings);
  }
  // The structure file of an archive with two documents and one non-CATIA
  // file (structure file and DTD in the exchange folder), read into the
  // keeper as an unpack would have left it.
  std::string WriteStructure(const std::string& iPartFileName = "P\xC3\xA4rt $(touch pwned).CATPart",
                             const std::string& iNonCatia = "notes.txt") {
    const std::string Path = XmapFile("ROOT.xml");
    kdn_test::WriteFile(
        Path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
              "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">ROOT.CATProduct</Attribute>"
              "</AttributeList></PartData><Children/></Root>"
              "<Part Id=\"P\"><PartData><AttributeList><Attribute Name=\"FILENAME\">" +
                  iPartFileName +
                  "</Attribute></AttributeList></PartData><Children/></Part>"
                  "<NonCatia Id=\"n\" InExtraDir=\"0\"><NonCatiaData><AttributeList><Attribute Name=\"FILENAME\">" +
                  iNonCatia + "</Attribute></AttributeList></NonCatiaData></NonCatia></RVQArchive>\n");
    EXPECT_TRUE(g_KDNArchiveManager.WriteDTD(XmapFile("RVQArchive.dtd").c_str()));
    EXPECT_TRUE(g_KDNArchiveManager.Read(Path.c_str()));
    return Path;
  }
  void WriteDocuments(const std::string& iVersion) {
    kdn_test::WriteFile(XmapFile("ROOT.CATProduct"), "root " + iVersion);
    kdn_test::WriteFile(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart"), "part " + iVersion);
    kdn_test::WriteFile(XmapFile("notes.txt"), "notes " + iVersion);
  }
  std::vector<std::string> Documents() const {
    return {XmapFile("ROOT.CATProduct"), XmapFile("P\xC3\xA4rt $(touch pwned).CATPart")};
  }
  // The entries of the exchange folder that are no regular files, or are
  // left-overs of a pack or unpack.
  std::vector<std::string> LeftOvers() const {
    std::vector<std::string> Found;
    DIR* pDir = opendir(m_ExMap.c_str());
    while (dirent* pEntry = pDir ? readdir(pDir) : nullptr) {
      const std::string Name = pEntry->d_name;
      if (Name == "." || Name == "..") continue;
      if (Name.find(".KDNUnpack.") == 0 || Name.find(".packing.tmp") != std::string::npos || Name == "pwned")
        Found.push_back(Name);
    }
    if (pDir) closedir(pDir);
    return Found;
  }
  std::string Archive() const { return XmapFile("ROOT.RVQArchive"); }
};

TEST_F(ArchivePack, PackAndUnpackThroughTheArchivePrograms) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v1");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());

  // Gone from the exchange folder, back from the archive.
  for (const char* Name : {"ROOT.xml", "RVQArchive.dtd", "ROOT.CATProduct", "P\xC3\xA4rt $(touch pwned).CATPart",
                           "notes.txt"})
    ASSERT_EQ(0, unlink(XmapFile(Name).c_str())) << Name;
  g_KDNArchiveManager.Empty();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")) << TakeMessages();
  EXPECT_EQ("root v1", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
  EXPECT_EQ("part v1", kdn_test::ReadFile(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart")));
  EXPECT_EQ("notes v1", kdn_test::ReadFile(XmapFile("notes.txt")));
  EXPECT_EQ(KDNArchiveManager::DTDText(), kdn_test::ReadFile(XmapFile("RVQArchive.dtd")));
  EXPECT_EQ("<root/>", kdn_test::ReadFile(XmapFile("KDNDownloadedFiles.xml")));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());

  // The structure file is kept and the unpacked files are recorded.
  EXPECT_EQ("ROOT.CATProduct", Narrow(g_KDNArchiveManager.GetRootAttribute(Structure.c_str(), "FILENAME")));
  EXPECT_NE("", Narrow(g_KDNTimeStampManager.GetTimeStamp(XmapFile("ROOT.CATProduct").c_str())));
  EXPECT_FALSE(g_KDNArchiveManager.GetNonCatiaChanged(Structure.c_str()));
  EXPECT_NE(0, access("pwned", F_OK)) << "no shell saw a name";
}

TEST_F(ArchivePack, LongListsAreSplitOverSeveralCommands) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v1");
  std::vector<std::string> Files = Documents();
  for (int i = 0; i < 12; i++) {
    const std::string Name = XmapFile("extra " + std::to_string(i) + ".CATPart");
    kdn_test::WriteFile(Name, std::to_string(i));
    Files.push_back(Name);
  }
  // Shorter than the first command: every file goes by an add command.
  m_Env.Set("KDN_PACK_ARCHIVE_MAX_COMMANDLINE", "40");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Files)) << TakeMessages();
  for (const std::string& File : Files) ASSERT_EQ(0, unlink(File.c_str()));
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")) << TakeMessages();
  EXPECT_EQ("root v1", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
  // Not named by the structure file: not taken from the archive.
  EXPECT_NE(0, access(XmapFile("extra 3.CATPart").c_str(), F_OK));

  // A limit that is no number runs nothing.
  m_Env.Set("KDN_PACK_ARCHIVE_MAX_COMMANDLINE", "many");
  ASSERT_EQ(0, unlink(Archive().c_str()));
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())));
  EXPECT_NE(0, access(Archive().c_str(), F_OK));
}

TEST_F(ArchivePack, AFailedPackKeepsTheOldArchive) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v1");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  const std::string Before = kdn_test::ReadFile(Archive());

  // A further command that fails.
  m_Env.Set("KDN_PACK_ARCHIVE_MAX_COMMANDLINE", "40");
  m_Env.Set("KDN_PACK_ADD_ARCHIVE_CMD", "/bin/false");
  WriteDocuments("v2");
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())));
  EXPECT_NE(std::string::npos, TakeMessages().find("/bin/false")) << "the failed command is reported";
  EXPECT_EQ(Before, kdn_test::ReadFile(Archive()));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());

  // A document that is missing: the archive program refuses.
  m_Env.Unset("KDN_PACK_ADD_ARCHIVE_CMD");
  m_Env.Unset("KDN_PACK_ARCHIVE_MAX_COMMANDLINE");
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure,
                                                            {XmapFile("ROOT.CATProduct"), XmapFile("gone.CATPart")})));
  EXPECT_EQ(Before, kdn_test::ReadFile(Archive()));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());

  // An unpack program that fails: reported with its command, nothing of the
  // archive lands in the exchange folder.
  TakeMessages();
  m_Env.Set("KDN_UNPACK_ARCHIVE_CMD", "/bin/false");
  const HRESULT hr = KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml");
  EXPECT_EQ("HResultFailedERR_1001 KDNSystemUtil::SystemCall", kdn_test::Outcome(hr));
  EXPECT_NE(std::string::npos, TakeMessages().find("/bin/false")) << "the failed command is reported";
  EXPECT_EQ("root v2", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

TEST_F(ArchivePack, ADamagedStructureFileIsToldByNameWithItsArchive) {
  const std::string Structure = XmapFile("ROOT.xml");
  kdn_test::WriteFile(Structure, "this is no structure file");
  ASSERT_TRUE(g_KDNArchiveManager.WriteDTD(XmapFile("RVQArchive.dtd").c_str()));
  g_KDNArchiveManager.Empty();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, {})) << TakeMessages();
  ASSERT_EQ(0, unlink(Structure.c_str()));
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")));
  EXPECT_EQ("The structure file \"ROOT.xml\" of the archive \"" + Archive() + "\" cannot be read.#", TakeMessages());

  // Outside batch mode the session's information list gets each message
  // whole, as one entry: the damaged structure file, then a failed command.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal();
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")));
  m_Env.Set("KDN_UNPACK_ARCHIVE_CMD", "/bin/false");
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")));
  ASSERT_EQ(2u, pGlobal->m_InfoList.size());
  EXPECT_EQ("M1:", pGlobal->m_InfoList[0].substr(0, 3)) << pGlobal->m_InfoList[0];
  EXPECT_NE(std::string::npos, pGlobal->m_InfoList[0].find("ROOT.xml")) << pGlobal->m_InfoList[0];
  EXPECT_EQ("M1:", pGlobal->m_InfoList[1].substr(0, 3)) << pGlobal->m_InfoList[1];
  EXPECT_NE(std::string::npos, pGlobal->m_InfoList[1].find("/bin/false")) << pGlobal->m_InfoList[1];
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  KDNGlobVarsUtil::SetUseBatchMode();
}

TEST_F(ArchivePack, MissingNonCatiaFilesAreAskedAbout) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v1");
  ASSERT_EQ(0, unlink(XmapFile("notes.txt").c_str()));

  // Not ignored: nothing is packed.
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())));
  EXPECT_NE(0, access(Archive().c_str(), F_OK));
  std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Narrow(Boxes[0].text).find(XmapFile("notes.txt")));

  // Ignored: packed without it, and gone from the kept archive.
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  CATListValCATUnicodeString Names;
  g_KDNArchiveManager.GetNonCatiaFilesInXmap(Structure.c_str(), Names);
  EXPECT_EQ(0, Names.Size());

  // The question comes before the longest command line is read: with a
  // limit that is no number the user is asked all the same, and nothing is
  // packed.
  CATDlgNotifyDriver::TakeShownBoxes();
  WriteStructure();
  m_Env.Set("KDN_PACK_ARCHIVE_MAX_COMMANDLINE", "many");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents()));
  EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());
}

TEST_F(ArchivePack, UnpackNeverReplacesAFileChangedInTheExchangeFolder) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v2");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();

  // The root document changed locally (unknown to the process); the part as
  // recorded when it was unpacked; the notes as downloaded.
  kdn_test::WriteFile(XmapFile("ROOT.CATProduct"), "my own changes");
  kdn_test::WriteFile(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart"), "part v1");
  g_KDNTimeStampManager.Update(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart").c_str());
  kdn_test::WriteFile(XmapFile("notes.txt"), "notes v1");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("notes.txt", "2026-01-01T00:00:00"));

  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml"));
  EXPECT_EQ("my own changes", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
  EXPECT_EQ("part v2", kdn_test::ReadFile(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart")));
  EXPECT_EQ("notes v2", kdn_test::ReadFile(XmapFile("notes.txt")));
  const std::string Messages = TakeMessages();
  EXPECT_NE(std::string::npos, Messages.find(XmapFile("ROOT.CATProduct"))) << Messages;
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

// What one unpack kept stays kept at the next unpack of the same archive,
// the structure file and the DTD as much as the documents; what came from
// the archive is replaced by the next one.
TEST_F(ArchivePack, KeptFilesStayKeptAtTheNextUnpack) {
  const std::string Structure = WriteStructure();
  WriteDocuments("v2");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  const std::string ArchivedStructure = kdn_test::ReadFile(Structure);

  kdn_test::WriteFile(XmapFile("ROOT.CATProduct"), "my own changes");
  const std::string MyStructure = kdn_test::ReadFile(WriteStructure("Mine.CATPart"));
  const std::string MyDTD = std::string(KDNArchiveManager::DTDText()) + "<!-- my own -->\n";
  kdn_test::WriteFile(XmapFile("RVQArchive.dtd"), MyDTD);
  for (int iUnpack = 1; iUnpack <= 2; iUnpack++) {
    SCOPED_TRACE(iUnpack);
    g_KDNArchiveManager.Empty();
    ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml"));
    EXPECT_EQ("my own changes", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
    EXPECT_EQ(MyDTD, kdn_test::ReadFile(XmapFile("RVQArchive.dtd")));
    EXPECT_EQ(MyStructure, kdn_test::ReadFile(Structure));
    const std::string Messages = TakeMessages();
    for (const char* Name : {"ROOT.CATProduct", "RVQArchive.dtd", "ROOT.xml"})
      EXPECT_NE(std::string::npos, Messages.find(XmapFile(Name))) << Name << ": " << Messages;
    EXPECT_EQ("part v2", kdn_test::ReadFile(XmapFile("P\xC3\xA4rt $(touch pwned).CATPart")));
  }
  // The archive's own structure file and DTD replace files unchanged since
  // an unpack brought them.
  ASSERT_EQ(0, unlink(Structure.c_str()));
  ASSERT_EQ(0, unlink(XmapFile("RVQArchive.dtd").c_str()));
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml"));
  ASSERT_EQ(ArchivedStructure, kdn_test::ReadFile(Structure));
  kdn_test::WriteFile(m_Outside + "/ROOT.xml", MyStructure);
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), m_Outside + "/ROOT.xml", Documents()))
      << TakeMessages();
  TakeMessages();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml"));
  EXPECT_EQ(MyStructure, kdn_test::ReadFile(Structure));
  EXPECT_EQ(KDNArchiveManager::DTDText(), kdn_test::ReadFile(XmapFile("RVQArchive.dtd")));
  EXPECT_EQ(std::string::npos, TakeMessages().find(XmapFile("ROOT.xml")));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

// The private folders that killed unpacks left (with their partial files)
// go at the next unpack, at once since their processes no longer run; the
// folder of an unpack still running in another process stays, and so does
// a link named like such a folder.
TEST_F(ArchivePack, UnpackSweepsTheFoldersOfKilledUnpacks) {
  using namespace kdn_private_folder_test;
  const std::string Structure = WriteStructure();
  WriteDocuments("v1");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  std::vector<std::string> Killed;
  for (int i = 0; i < 3; i++) {
    Killed.push_back(KilledOperationFolder(m_ExMap, ".KDNUnpack."));
    ASSERT_TRUE(Exists(Killed.back() + "/.rvq_unzip.1.1.tmp"));
    ASSERT_TRUE(Age(Killed.back(), 2 * KDNPrivateFolder::StaleSeconds));
  }
  const std::string JustKilled = KilledOperationFolder(m_ExMap, ".KDNUnpack.");
  LiveOperation Live(m_ExMap, ".KDNUnpack.");
  ASSERT_TRUE(Exists(Live.Path() + "/.rvq_unzip.1.1.tmp"));
  ASSERT_TRUE(Age(Live.Path(), 2 * KDNPrivateFolder::StaleSeconds));
  ASSERT_EQ(0, symlink(m_Outside.c_str(), XmapFile(".KDNUnpack.link").c_str()));
  ASSERT_TRUE(Age(XmapFile(".KDNUnpack.link"), 2 * KDNPrivateFolder::StaleSeconds));

  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")) << TakeMessages();
  for (const std::string& Folder : Killed) EXPECT_FALSE(Exists(Folder)) << Folder;
  EXPECT_FALSE(Exists(JustKilled));
  EXPECT_TRUE(Exists(Live.Path() + "/.rvq_unzip.1.1.tmp"));
  EXPECT_EQ("not for the archive", kdn_test::ReadFile(m_Outside + "/secret.txt"));

  // Ended: swept at the next unpack.
  Live.Stop();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml")) << TakeMessages();
  EXPECT_FALSE(Exists(Live.Path()));
  EXPECT_EQ(std::vector<std::string>{".KDNUnpack.link"}, LeftOvers());
  EXPECT_EQ("not for the archive", kdn_test::ReadFile(m_Outside + "/secret.txt"));
  ASSERT_EQ(0, unlink(XmapFile(".KDNUnpack.link").c_str()));
}

TEST_F(ArchivePack, NamesFromNodesAndStructureFilesStayInTheExchangeFolder) {
  const std::string Outside = kdn_test::ReadFile(m_Outside + "/secret.txt");
  WriteDocuments("v1");

  // A non-CATIA file that leads out of the folder is never packed.
  std::string Structure = WriteStructure("Part.CATPart", "../outside/secret.txt");
  HRESULT hr = KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents());
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(std::string::npos, kdn_test::ErrorTextOf(hr).find("../outside/secret.txt"));
  EXPECT_NE(0, access(Archive().c_str(), F_OK));

  // A structure-file name from the node that leads out of the folder.
  Structure = WriteStructure();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
  // The user learns which name was refused.
  const std::string Refused = "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ";
  for (const std::string Name : {"../outside/ROOT.xml", "..", "", "KDNDownloadedFiles.xml"}) {
    hr = KDNArchiveUtilTestAccess::UnpackArchive(Archive(), Name.c_str());
    EXPECT_EQ(Refused + Name, kdn_test::Outcome(hr)) << Name;
  }

  // Documents of a structure file (a part's, the root's) that lead out of the
  // folder, or name a file the system keeps: the archive is refused as a
  // whole, with the name, before anything of it lands in the folder.
  for (const std::string PartFile : {"../outside/secret.txt", "KDNDownloadedFiles.xml", "sub/ROOT.CATProduct"}) {
    kdn_test::WriteFile(XmapFile("ROOT.xml"), "");
    Structure = WriteStructure(PartFile);
    if (PartFile == "sub/ROOT.CATProduct") {
      std::string Text = kdn_test::ReadFile(Structure);
      Text.replace(Text.find(">ROOT.CATProduct<"), 17, ">sub/ROOT.CATProduct<");
      Text.replace(Text.find(">sub/ROOT.CATProduct</Attribute></AttributeList></PartData><Children/></Part>"), 21,
                   ">P.CATPart<");
      kdn_test::WriteFile(Structure, Text);
      ASSERT_TRUE(g_KDNArchiveManager.Read(Structure.c_str()));
    }
    ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(Archive(), Structure, Documents())) << TakeMessages();
    WriteDocuments("local");
    hr = KDNArchiveUtilTestAccess::UnpackArchive(Archive(), "ROOT.xml");
    EXPECT_EQ(Refused + PartFile, kdn_test::Outcome(hr)) << PartFile;
    EXPECT_EQ("root local", kdn_test::ReadFile(XmapFile("ROOT.CATProduct"))) << PartFile;
  }
  EXPECT_EQ(Outside, kdn_test::ReadFile(m_Outside + "/secret.txt"));
  EXPECT_EQ("<root/>", kdn_test::ReadFile(XmapFile("KDNDownloadedFiles.xml")));
  EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

}  // namespace
