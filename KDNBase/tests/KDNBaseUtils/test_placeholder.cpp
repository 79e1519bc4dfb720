// The placeholder-file register and the clean-up at unload: the sweep of
// stale placeholders, registering and testing placeholders, the deletion of
// empty ones at unload, and the logout command started without a shell.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "KDNBaseStartup.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPlaceholderFileManager.h"

namespace {

namespace fs = std::filesystem;

class Placeholder : public KDNGlobVarsTest {
 protected:
  void TearDown() override {
    delete g_PlaceholderFileManager;
    g_PlaceholderFileManager = nullptr;
    KDNBaseStartup::Shutdown();
    KDNGlobVarsTest::TearDown();
  }
  // The names in the exchange folder, sorted.
  std::vector<std::string> ExMapNames() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  CATUnicodeString Path(const char* iName) const { return ExMapFile(iName).string().c_str(); }
};

TEST_F(Placeholder, SweepDeletesOnlyPlaceholdersThisSystemMade) {
  WriteExMapFile("empty.CATPart", "");
  WriteExMapFile("legacy.CATPart", std::string(70, 'p'));
  WriteExMapFile("Maß 1.CATPart", "");
  WriteExMapFile("real.CATPart", std::string(71, 'r'));
  WriteExMapFile("empty.CATProduct", "");
  WriteExMapFile("lower.catpart", "");
  WriteExMapFile("KDNDownloadedFiles.xml", "");
  fs::create_directory(ExMapFile("folder.CATPart"));
  // A link named like a placeholder, pointing at an empty file elsewhere.
  std::ofstream(m_Folder / "outside.CATPart").close();
  fs::create_symlink(m_Folder / "outside.CATPart", ExMapFile("link.CATPart"));

  StartTracing("ON1");
  KDNPlaceholderFileManager Manager;
  const std::string Trace = Output();
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"KDNDownloadedFiles.xml", "empty.CATProduct", "folder.CATPart",
                                                    "link.CATPart", "lower.catpart", "real.CATPart"}));
  EXPECT_TRUE(fs::exists(m_Folder / "outside.CATPart"));
  EXPECT_NE(Trace.find("KDNPlaceholderFileManager -> Delete stale placeholder file " + ExMapFile("legacy.CATPart").string()),
            std::string::npos);
  EXPECT_EQ(Manager.GetPlaceholderCount(), 0);
}

TEST_F(Placeholder, WithoutExchangeFolderTheSweepIsTracedAndNothingElseHappens) {
  // The folder went away after it had been found valid.
  CATUnicodeString usExMapPath;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMapPath));
  WriteExMapFile("empty.CATPart", "");
  const fs::path Moved = m_Folder / "moved";
  fs::rename(m_ExMap, Moved);
  StartTracing("ON1");
  { KDNPlaceholderFileManager Manager; }
  EXPECT_NE(Output().find("KDNPlaceholderFileManager -> Failed to open Exchange Map " + m_ExMap.string()),
            std::string::npos);
  fs::rename(Moved, m_ExMap);
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"empty.CATPart"}));

  // The schema's folder does not exist: no path is handed out.
  kdn_current_schema_test::SchemaXml Missing = m_SchemaXml;
  Missing.Replace(m_ExMap.string(), (m_Folder / "missing").string());
  ASSERT_EQ(S_OK, m_pCurrentSchema->Install(Missing));
  Output();
  { KDNPlaceholderFileManager Manager; }
  EXPECT_NE(Output().find("KDNPlaceholderFileManager -> Failed to open Exchange Map \n"), std::string::npos);

  // No schema at all.
  RemoveCurrentSchema();
  { KDNPlaceholderFileManager Manager; }
  EXPECT_NE(Output().find("KDNPlaceholderFileManager -> Failed to open Exchange Map \n"), std::string::npos);
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"empty.CATPart"}));
}

TEST_F(Placeholder, RegisteredPlaceholdersAreRecognisedUntilFilled) {
  KDNPlaceholderFileManager Manager;
  WriteExMapFile("Bolt.CATPart", "");
  ASSERT_EQ(S_OK, Manager.AddPlaceholderFile(Path("Bolt.CATPart"), "old|info|"));
  ASSERT_EQ(S_OK, Manager.AddPlaceholderFile(Path("Bolt.CATPart"), "F-17|Bolt.CATPart|"));
  EXPECT_EQ(Manager.GetPlaceholderCount(), 1);

  CATUnicodeString usDownload;
  long long AccessTime = -1, ModificationTime = -1;
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("Bolt.CATPart"), &usDownload, nullptr, &AccessTime, &ModificationTime), TRUE);
  EXPECT_EQ(usDownload.ConvertToStdString(), "F-17|Bolt.CATPart|" + ExMapFile("Bolt.CATPart").string());
  EXPECT_GT(ModificationTime, 0);
  EXPECT_GT(AccessTime, 0);
  // Unregistered paths are no placeholders; keys are exact.
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("bolt.CATPart")), FALSE);

  // Another file may be examined for a registered path.
  WriteExMapFile("Bolt.tmp", "content");
  const CATUnicodeString usOther = Path("Bolt.tmp");
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("Bolt.CATPart"), nullptr, &usOther), FALSE);
  EXPECT_EQ(Manager.GetPlaceholderCount(), 0);

  // Filled by a download: FALSE and dropped; FALSE from the register alone
  // afterwards, even when the file is emptied again.
  ASSERT_EQ(S_OK, Manager.AddPlaceholderFile(Path("Bolt.CATPart"), "F-17|Bolt.CATPart|"));
  WriteExMapFile("Bolt.CATPart", "downloaded");
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("Bolt.CATPart")), FALSE);
  WriteExMapFile("Bolt.CATPart", "");
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("Bolt.CATPart")), FALSE);

  // Deleted from the disk: FALSE, the entry stays.
  ASSERT_EQ(S_OK, Manager.AddPlaceholderFile(Path("Nut.CATPart"), "F-18|Nut.CATPart|"));
  EXPECT_EQ(Manager.IsPlaceholderFile(Path("Nut.CATPart")), FALSE);
  EXPECT_EQ(Manager.GetPlaceholderCount(), 1);

  // A path is registered as it is given, the empty one too: there is no file
  // to read, so it is no placeholder and its entry stays.
  ASSERT_EQ(S_OK, Manager.AddPlaceholderFile("", "x"));
  EXPECT_EQ(Manager.IsPlaceholderFile(""), FALSE);
  EXPECT_EQ(Manager.GetPlaceholderCount(), 2);
}

TEST_F(Placeholder, UnloadDeletesTheEmptyPlaceholdersAndKeepsFilledOnes) {
  {
    KDNPlaceholderFileManager Manager;
    WriteExMapFile("a.CATPart", "");
    WriteExMapFile("b.CATPart", "");
    WriteExMapFile("c.CATProduct", "");
    Manager.AddPlaceholderFile(Path("a.CATPart"), "1|a|");
    Manager.AddPlaceholderFile(Path("b.CATPart"), "2|b|");
    Manager.AddPlaceholderFile(Path("c.CATProduct"), "3|c|");
    Manager.AddPlaceholderFile(Path("gone.CATPart"), "4|gone|");
    WriteExMapFile("b.CATPart", "filled");
  }
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"b.CATPart"}));
}

TEST_F(Placeholder, StartUpMakesTheRegisterAndShutdownRemovesIt) {
  WriteExMapFile("stale.CATPart", "");
  ASSERT_EQ(g_PlaceholderFileManager, nullptr);
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  ASSERT_NE(g_PlaceholderFileManager, nullptr);
  EXPECT_FALSE(fs::exists(ExMapFile("stale.CATPart")));
  WriteExMapFile("new.CATPart", "");
  g_PlaceholderFileManager->AddPlaceholderFile(Path("new.CATPart"), "1|new|");
  KDNBaseStartup::Shutdown();
  EXPECT_EQ(g_PlaceholderFileManager, nullptr);
  EXPECT_FALSE(fs::exists(ExMapFile("new.CATPart")));
}

// ---- the logout manager ----

class LogoutCommand : public Placeholder {
 protected:
  // A client program in a folder with blanks that writes its arguments, one
  // per line, into the file "arguments.txt" of the folder given last.
  fs::path MakeClient() {
    const fs::path Folder = m_Folder / "Soap Client";
    fs::create_directory(Folder);
    const fs::path Program = Folder / "Kdn Soap Client";
    std::ofstream(Program) << "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\n"
                              "printf '%s\\n' \"$@\" > \"$last/arguments.tmp\"\n"
                              "mv \"$last/arguments.tmp\" \"$last/arguments.txt\"\n";
    fs::permissions(Program, fs::perms::owner_all);
    return Program;
  }
  std::string WaitForArguments() {
    for (int i = 0; i < 200 && !fs::exists(ExMapFile("arguments.txt")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return ReadExMapFile("arguments.txt");
  }
};

TEST_F(LogoutCommand, PathsWithBlanksReachTheProgramAsSingleArguments) {
  const fs::path Program = MakeClient();
  setenv("KDN_TEST_SOAP_CLIENT", Program.string().c_str(), 1);  // restored after the test
  InstallSchema();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::InitializeProcessState());
  EXPECT_EQ(KDNGlobVarsUtil::GetLogoutManager().GetCommand().ConvertToStdString(),
            "\"" + Program.string() + "\" -exit \"" + m_ExMap.string() + "\"");
  StartTracing("ON1");
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_NE(Output().find("KDNFileUtil::CleanUpExMap\n"), std::string::npos);
  EXPECT_EQ(KDNGlobVarsUtil::GetLogoutManager().GetCommand(), "");
  EXPECT_EQ(WaitForArguments(), "-exit\n" + m_ExMap.string() + "\n");
}

TEST_F(LogoutCommand, WithoutCallPathNothingIsStarted) {
  MakeClient();
  // No call path: the variable the schema names is empty and no client is
  // found along "CATDLLPath", so the schema's reading stops there.
  setenv("KDN_TEST_SOAP_CLIENT", "", 1);  // restored after the test
  EXPECT_TRUE(FAILED(m_pCurrentSchema->Install(m_SchemaXml)));
  CATUnicodeString usCallPath;
  EXPECT_TRUE(FAILED(KDNSchemaUtil::GetSoapClientCallPath(&usCallPath)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::InitializeProcessState());
  EXPECT_EQ(KDNGlobVarsUtil::GetLogoutManager().GetCommand(), "");
  // The exchange folder is trimmed at unload also without a command.
  StartTracing("ON1");
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_NE(Output().find("KDNFileUtil::CleanUpExMap\n"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(ExMapFile("arguments.txt")));
  // Releasing a manager never composed does nothing.
  KDNGlobVarsUtil::ReleaseProcessState();
}

TEST_F(LogoutCommand, WithoutAValidExchangeFolderNoCommandIsBuilt) {
  const fs::path Program = MakeClient();
  setenv("KDN_TEST_SOAP_CLIENT", Program.string().c_str(), 1);  // restored after the test
  InstallSchema();
  const fs::path Away = m_Folder / "exchange folder moved away";
  fs::rename(m_ExMap, Away);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::InitializeProcessState());
  EXPECT_EQ(KDNGlobVarsUtil::GetLogoutManager().GetCommand(), "");
  KDNGlobVarsUtil::ReleaseProcessState();
  fs::rename(Away, m_ExMap);
}

}  // namespace
