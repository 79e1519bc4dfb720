// Temporary downloads and the temporary open. The load base's choice of the
// prefix and folder (shared by the add-temporary and temporary-open
// commands): where the prefix comes from, a prefix that would lead out of
// the exchange folder, names left by an earlier session, no exchange folder;
// the removal of the folder with tracing off and on and with a folder left
// inside it. Then the temporary open itself against the PDM peer: made by
// name and by a dialog's record, the file fetched through its folder and
// opened under the prefix, neither recorded nor registered, the next open on
// the next number, the folder gone with the command and the prefixed file
// kept; a file the transfer refuses is not opened; without its folder
// nothing is downloaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNOpenCmdTestFixture.h"
#include "KDNTempOpenCmd.h"

namespace {

using kdn_test::Outcome;

// A load command whose temporary download the tests set up and remove.
class KDNTempDownloadTestCmd : public KDNLoadCmd {
 public:
  KDNTempDownloadTestCmd() : KDNLoadCmd("KDNTempDownloadTestCmd", KDNILoadCtx_var(), FALSE, FALSE, FALSE) {}
  HRESULT Execute() override { return S_OK; }
  using KDNLoadCmd::m_bAddTempMode;
  using KDNLoadCmd::RemoveTemporaryDownloadDirectory;
  using KDNLoadCmd::SetUpTemporaryDownload;
};

// Tracing on ("KDN_DEBUG" read again) for the life of the object.
class TracingOn {
 public:
  TracingOn() {
    m_Env.Set("KDN_DEBUG", "ON2");
    KDNDebugUtil::ResetTraceStateForTests();
    { KDN_DEBUG_SCOPE("TracingOn::TracingOn"); }
  }
  ~TracingOn() {
    m_Env.Restore();
    KDNDebugUtil::ResetTraceStateForTests();
    { KDN_DEBUG_SCOPE("TracingOn::~TracingOn"); }
  }

 private:
  kdn_test::EnvGuard m_Env;
};

class TempDownload : public KDNLoadCmdPeerTest {
 protected:
  // The schema again, with the add-temporary prefix of the environment and
  // of the schema ("" none) and an exchange folder that is there or not.
  void Schema(const std::string& iEnvPrefix, const std::string& iSchemaPrefix, bool bExMap) {
    if (iEnvPrefix.empty())
      m_Env.Unset("KDN_ADDTEMP_PREFIX");
    else
      m_Env.Set("KDN_ADDTEMP_PREFIX", iEnvPrefix);
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    if (!iSchemaPrefix.empty()) Xml.Add("<addTempPrefix value=\"" + iSchemaPrefix + "\"/>");
    if (bExMap) {
      ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
      return;
    }
    Xml.Replace("/tmp/kdn-minimal-xmap", m_pPeer->PeerFolder() + "/no-such-folder");
    ASSERT_TRUE(SUCCEEDED(m_pSchema->Install(Xml))) << m_pSchema->LastError();
  }
  // The number the next temporary download takes.
  static int NextNumber() { return KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1; }
  std::string ExMap() const { return m_pPeer->ExchangeFolder(); }
  KDNTempDownloadTestCmd* NewCmd() {
    KDNTempDownloadTestCmd* pCmd = new KDNTempDownloadTestCmd();
    m_Made.push_back(pCmd);
    return pCmd;
  }
  void TearDown() override {
    for (KDNTempDownloadTestCmd* pCmd : m_Made) pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    KDNLoadCmdPeerTest::TearDown();
  }

  kdn_test::EnvGuard m_Env;
  std::vector<KDNTempDownloadTestCmd*> m_Made;
};

// The prefix, its number and the folder, from where the prefix comes and
// what the exchange folder already holds. A name taken by a file or a folder
// passes to the next number; the prefix and the folder always carry the
// same one.
TEST_F(TempDownload, ThePrefixAndTheFolderOfANewNumber) {
  struct Row {
    const char* pcCase;
    std::string env, schema;
    std::vector<std::string> taken;  // names lying in the exchange folder ("/" at the end: a folder)
    bool bExMap;
    std::string prefix;  // the prefix without the number
    int iSkipped;        // numbers passed over
    bool bMade = true;   // the folder can be made
  };
  const Row Rows[] = {
      {"default", "", "", {}, true, "TMP", 0},
      {"schema", "", "SCH", {}, true, "SCH", 0},
      {"environment before schema", "ENV", "SCH", {}, true, "ENV", 0},
      {"parent step", "..", "", {}, true, "TMP", 0},
      {"separator", "../escaped", "", {}, true, "TMP", 0},
      {"separator in the schema", "", "a/b", {}, true, "TMP", 0},
      {"folder left over", "", "", {"TMP#/"}, true, "TMP", 1},
      {"file left over", "", "", {"TMP#"}, true, "TMP", 1},
      {"two left over", "", "", {"TMP#/", "TMP#+1"}, true, "TMP", 2},
      {"left over under another prefix", "COPY", "", {"TMP#/"}, true, "COPY", 0},
      {"no exchange folder", "", "", {}, false, "TMP", 0},
      {"folder that cannot be made", std::string(300, 'L'), "", {}, true, std::string(300, 'L'), 0, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    ASSERT_NO_FATAL_FAILURE(Schema(r.env, r.schema, r.bExMap));
    const int n = NextNumber();
    std::vector<std::string> Taken;
    for (std::string Name : r.taken) {
      const size_t iHash = Name.find('#');
      const bool bPlus = Name.find("#+1") != std::string::npos;
      Name.replace(iHash, bPlus ? 3 : 1, std::to_string(bPlus ? n + 1 : n));
      if (Name.back() == '/')
        std::filesystem::create_directories(ExMap() + "/" + Name);
      else
        kdn_test::WriteFile(ExMap() + "/" + Name, "left over");
      Taken.push_back(ExMap() + "/" + Name);
    }
    const std::vector<std::string> Before = ExMapNames();
    KDNTempDownloadTestCmd& Cmd = *NewCmd();
    Cmd.SetUpTemporaryDownload();
    const std::string Numbered = r.prefix + std::to_string(n + r.iSkipped);
    EXPECT_TRUE(Cmd.m_bAddTempMode);
    EXPECT_EQ(Numbered + "_", Cmd.GetAddTempPrefix().ConvertToStdString());
    CATError::CATCleanLastError();
    if (!r.bExMap) {
      EXPECT_EQ("", Cmd.GetAddTempDirectory().ConvertToStdString());
      Cmd.RemoveTemporaryDownloadDirectory();
      EXPECT_EQ(Before, ExMapNames());
      continue;
    }
    const std::string Directory = ExMap() + "/" + Numbered;
    EXPECT_EQ(Directory, Cmd.GetAddTempDirectory().ConvertToStdString());
    if (!r.bMade) {
      // The path is kept although nothing was made there.
      std::error_code Error;
      EXPECT_FALSE(std::filesystem::exists(Directory, Error));
      EXPECT_EQ(Before, ExMapNames());
      Cmd.RemoveTemporaryDownloadDirectory();
      EXPECT_EQ(Before, ExMapNames());
      continue;
    }
    struct stat Status;
    ASSERT_EQ(0, ::lstat(Directory.c_str(), &Status));
    EXPECT_TRUE(S_ISDIR(Status.st_mode));
    EXPECT_EQ(0700u, Status.st_mode & 07777);
    // Only the new folder came; what lay there stays.
    std::vector<std::string> Expected = Before;
    Expected.push_back(Numbered);
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Expected, ExMapNames());
    EXPECT_FALSE(std::filesystem::exists(m_pPeer->PeerFolder() + "/escaped"));
    Cmd.RemoveTemporaryDownloadDirectory();
    EXPECT_EQ(Before, ExMapNames());
    for (const std::string& Path : Taken) std::filesystem::remove_all(Path);
  }
}

// The folder goes with its files, except while tracing is on; a folder left
// inside keeps it (its files go all the same).
TEST_F(TempDownload, TheFolderGoesWithItsFilesUnlessTracedOrAFolderIsLeftInside) {
  struct Row {
    bool bTracing, bSubFolder;
    bool bFolderStays, bFilesStay;
  };
  const Row Rows[] = {{false, false, false, false}, {true, false, true, true}, {false, true, true, false},
                      {true, true, true, true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.bTracing ? "traced" : "untraced") + (r.bSubFolder ? ", a folder inside" : ""));
    KDNTempDownloadTestCmd& Cmd = *NewCmd();
    Cmd.SetUpTemporaryDownload();
    const std::string Directory = Cmd.GetAddTempDirectory().ConvertToStdString();
    ASSERT_FALSE(Directory.empty());
    kdn_test::WriteFile(Directory + "/A.CATPart", "a");
    kdn_test::WriteFile(Directory + "/B.CATProduct", "b");
    if (r.bSubFolder) {
      std::filesystem::create_directories(Directory + "/sub");
      kdn_test::WriteFile(Directory + "/sub/C.CATPart", "c");
    }
    {
      std::unique_ptr<TracingOn> pTracing(r.bTracing ? new TracingOn : nullptr);
      Cmd.RemoveTemporaryDownloadDirectory();
    }
    EXPECT_EQ(r.bFolderStays, std::filesystem::is_directory(Directory));
    EXPECT_EQ(r.bFilesStay, std::filesystem::exists(Directory + "/A.CATPart"));
    EXPECT_EQ(r.bFilesStay, std::filesystem::exists(Directory + "/B.CATProduct"));
    if (r.bSubFolder) EXPECT_TRUE(std::filesystem::exists(Directory + "/sub/C.CATPart"));
    std::filesystem::remove_all(Directory);
  }
}

// The temporary open against the peer.
class TempOpenRun : public OpenCmdRun {
 protected:
  void TearDown() override {
    for (const std::string& Name : ExMapNames())
      if (Name.rfind("TMP", 0) == 0) m_Opened.push_back(ExMapFile(Name));
    OpenCmdRun::TearDown();
  }
  static bool Registered(const std::string& iKey) {
    KDNIPdmNode_var spFile;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), (iKey + "/CATPart").c_str(),
                                                                &spFile, FALSE, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) && !!spFile;
  }
  // Where the transfers were told to write (the folder after "download"),
  // relative to the exchange folder.
  std::vector<std::string> TransferTargets() const {
    std::vector<std::string> Targets;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "download") continue;
      const auto itVerb = std::find(Call.arguments.begin(), Call.arguments.end(), "download");
      std::string Folder = itVerb != Call.arguments.end() && itVerb + 1 != Call.arguments.end() ? *(itVerb + 1) : "?";
      Folder = Folder == ExMap() ? "" : Folder.rfind(ExMap() + "/", 0) == 0 ? Folder.substr(ExMap().size() + 1) + "/"
                                                                           : Folder + "/";
      for (const auto& Transfer : Call.transfers) Targets.push_back(Folder + Transfer.file);
    }
    return Targets;
  }
  std::string ExMap() const { return m_pPeer->ExchangeFolder(); }
};

// Made by name as the PDM window's header makes it (the selection, run as a
// command) and by the query dialog's record (its node and flag): each in the
// temporary-download mode with a folder of its own, removed with it.
TEST_F(TempOpenRun, MadeByNameAndByADialogsRecord) {
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  const KDNIRepNode_var spA = RepNode(Objects[1]);
  const int n = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  KDNTempOpenCmd* pByName = dynamic_cast<KDNTempOpenCmd*>(CATCreateCommandByName("KDNTempOpenCmd", nullptr));
  ASSERT_NE(nullptr, pByName);
  KDNCmdCreationArgs Args;
  Args.usCommandName = "KDNTempOpenCmd";
  Args.spRepNode = spA;
  Args.bRunAsCommand = false;
  KDNTempOpenCmd* pByDialog = dynamic_cast<KDNTempOpenCmd*>(Args.CreateCommand("KDNTempOpenCmd"));
  ASSERT_NE(nullptr, pByDialog);
  struct Made {
    KDNTempOpenCmd* pCmd;
    int iNumber;
    bool bRunsAsCommand, bHasStartNode;
  };
  for (const Made& m : {Made{pByName, n, true, false}, Made{pByDialog, n + 1, false, true}}) {
    EXPECT_STREQ("KDNTempOpenCmd", m.pCmd->IsA());
    EXPECT_EQ("TMP" + std::to_string(m.iNumber) + "_", m.pCmd->GetAddTempPrefix().ConvertToStdString());
    EXPECT_EQ(ExMap() + "/TMP" + std::to_string(m.iNumber), m.pCmd->GetAddTempDirectory().ConvertToStdString());
    EXPECT_TRUE(std::filesystem::is_directory(m.pCmd->GetAddTempDirectory().ConvertToStdString()));
    EXPECT_EQ(m.bRunsAsCommand, KDNOpenCmdTestAccess::RunsAsCommand(m.pCmd));
    EXPECT_EQ(m.bHasStartNode, KDNOpenCmdTestAccess::HasStartNode(m.pCmd));
    CATString Name;
    EXPECT_EQ(S_OK, m.pCmd->GetCatalogName(&Name));
    EXPECT_STREQ("KDNOpenCmd", Name.CastToCharPtr());
  }
  const std::string First = pByName->GetAddTempDirectory().ConvertToStdString();
  const std::string Second = pByDialog->GetAddTempDirectory().ConvertToStdString();
  pByName->RequestDelayedDestruction();
  pByDialog->RequestDelayedDestruction();
  // The one made as a command is activated before its end is carried out.
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_FALSE(std::filesystem::exists(First));
  EXPECT_FALSE(std::filesystem::exists(Second));
}

// Driven by code: the file
// is fetched into the command's folder and opened from the exchange folder
// under the prefix, the part number prefixed; nothing is recorded or
// registered, so a regular open of the same object downloads it again. A
// second temporary open takes the next number; each folder goes with its
// command, the prefixed files stay with the open documents.
TEST_F(TempOpenRun, TheFileOpensUnderThePrefixAndTheSessionDoesNotKnowIt) {
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"A"}));
  const KDNIRepNode_var spA = RepNode(Objects[1]);
  const int n = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  std::vector<std::string> Folders;
  for (int i = 0; i < 2; i++) {
    const std::string Prefix = "TMP" + std::to_string(n + i);
    SCOPED_TRACE(Prefix);
    KDNTempOpenCmd* pCmd = new KDNTempOpenCmd(spA, FALSE);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    EXPECT_EQ(std::vector<std::string>(), BoxTexts());
    ASSERT_EQ(static_cast<size_t>(i + 1), TransferTargets().size());
    EXPECT_EQ(Prefix + "/A.CATPart", TransferTargets().back());
    EXPECT_TRUE(InSession(Prefix + "_A.CATPart"));
    ASSERT_TRUE(!!pCmd->GetPsnNode());
    EXPECT_EQ(0u, pCmd->GetPsnNode()->GetPartNumber().ConvertToStdString().rfind(Prefix + "_", 0));
    EXPECT_FALSE(Registered("A"));
    EXPECT_EQ("<none>", Recorded("A.CATPart"));
    // The folder lives as long as the command.
    const std::string Folder = ExMapFile(Prefix);
    EXPECT_TRUE(std::filesystem::is_directory(Folder));
    EXPECT_FALSE(std::filesystem::exists(Folder + "/A.CATPart"));
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    EXPECT_FALSE(std::filesystem::exists(Folder));
    Folders.push_back(Folder);
  }
  EXPECT_EQ(std::vector<std::string>({"TMP" + std::to_string(n) + "_A.CATPart",
                                      "TMP" + std::to_string(n + 1) + "_A.CATPart"}),
            [this] {
              std::vector<std::string> Names;
              for (const std::string& Name : ExMapNames())
                if (Name.find("A.CATPart") != std::string::npos) Names.push_back(Name);
              return Names;
            }());
  // A regular open is not misled by the temporary copies.
  KDNOpenCmd* pRegular = DrivenCmd(spA);
  EXPECT_EQ("ok", Outcome(pRegular->Execute()));
  EXPECT_EQ("A.CATPart", TransferTargets().back());
  EXPECT_TRUE(InSession("A.CATPart"));
  EXPECT_TRUE(Registered("A"));
  pRegular->RequestDelayedDestruction();
}

// The transfer does not deliver the file: nothing is opened, the
// information list tells why, and the folder still goes with the command.
TEST_F(TempOpenRun, AFileTheTransferRefusesIsNotOpened) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});
  const int n = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  const std::string Prefix = "TMP" + std::to_string(n);
  KDNTempOpenCmd* pCmd = new KDNTempOpenCmd(RepNode(Objects[1]), FALSE);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_FALSE(InSession(Prefix + "_R.CATPart"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile(Prefix + "_R.CATPart")));
  EXPECT_TRUE(InfoListNames("R.CATPart")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_FALSE(Registered("R"));
  pCmd->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  EXPECT_FALSE(std::filesystem::exists(ExMapFile(Prefix)));
}

}  // namespace

namespace {

// A prefix too long for a folder name: the folder cannot be made, the
// command still gets its prefix and the folder's path, and its download is
// refused before the transfer starts, so that no file lands in the current
// folder or the exchange folder.
TEST_F(TempOpenRun, WithoutItsFolderNothingIsDownloaded) {
  const std::string Long(300, 'X');
  kdn_test::EnvGuard Env;
  Env.Set("KDN_ADDTEMP_PREFIX", Long);
  ASSERT_NO_FATAL_FAILURE(LoadSchema(OpenSchema()));
  const CATListValCATBaseUnknown_var Objects = Files({"A"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"A"}));
  const std::vector<std::string> Before = ExMapNames();
  const int n = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  KDNTempOpenCmd* pCmd = new KDNTempOpenCmd(RepNode(Objects[1]), FALSE);
  EXPECT_EQ(Long + std::to_string(n) + "_", pCmd->GetAddTempPrefix().ConvertToStdString());
  EXPECT_EQ(ExMap() + "/" + Long + std::to_string(n), pCmd->GetAddTempDirectory().ConvertToStdString());
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(std::vector<std::string>(), TransferTargets());
  EXPECT_FALSE(std::filesystem::exists("A.CATPart"));
  EXPECT_EQ(Before, ExMapNames());
  EXPECT_FALSE(Registered("A"));
  CATError::CATCleanLastError();
  pCmd->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(Before, ExMapNames());
}

}  // namespace
