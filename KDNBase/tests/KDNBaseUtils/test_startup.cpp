// Start-up and shutdown of the base library: the ordered steps, the first
// trace scope of the process, and the process state taken from the schema.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNArchiveManager.h"
#include "KDNBaseStartup.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHtUtil.h"
#include "KDNLoadManager.h"
#include "KDNPrivateFolderTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBom.h"
#include "KDNSyncUtil.h"
#include "KDNTraceTestSupport.h"

// The notifications the tree utilities keep from start-up to shutdown.
class KDNRepTreeUtilTestAccess {
 public:
  static bool HasCreateRelationNotif() { return KDNRepTreeUtil::s_CreateRelationNotif != NULL; }
  static bool HasUpdateKdnWindowNotif() { return KDNRepTreeUtil::s_UpdateKdnWindowNotif != NULL; }
};

namespace {

const std::vector<std::string> kSteps = {
    "trace state",
    "structure-archive reader state",
    "global schema manager",
    "first global constants",
    "CAD-to-BOM mapping object",
    "optional CATIA and helper-library functions",
    "communication component handle",
    "process state",
    "context, callback and hash-value names",
    "load registry",
    "generic attribute kinds",
    "PDM session state",
    "method profiler print-all flag",
    "placeholder-file manager",
    "create-relation sender command and notification",
    "schema setting names",
    "part-class table and empty texts of the schema-setting access",
    "processed objects of the object-attribute dumps (KDNSpecObjectTraceUtil)",
    "escape texts of the string conversions",
    "tree-synchronisation state",
    "processed objects of the trace dumps (KDNTraceUtil)",
};

class Startup : public KDNTraceTest {
 protected:
  void TearDown() override {
    KDNBaseStartup::Shutdown();
    m_CurrentSchema.Uninstall();
    KDNTraceTest::TearDown();
  }

  // The minimal schema with the SOAP client's call path (through the
  // variable the schema names), current from here on.
  void InstallSchema(const char* iSoapClientCallPath,
                     kdn_current_schema_test::SchemaXml iXml = kdn_current_schema_test::SchemaXml()) {
    setenv("KDN_TEST_SOAP_CLIENT", iSoapClientCallPath, 1);  // restored by m_CurrentSchema
    ASSERT_EQ(S_OK, m_CurrentSchema.Install(iXml)) << m_CurrentSchema.LastError();
  }

  kdn_current_schema_test::CurrentSchema m_CurrentSchema;  // none until InstallSchema

  // The output with the scopes' line numbers replaced by "L".
  std::string Lines() { return std::regex_replace(Output(), std::regex(R"((KDN\w+::\w+):\d+ -> )"), "$1:L -> "); }
  // The same, only the debug line and the start-up's own lines (the steps
  // trace what they make).
  std::string StepLines() {
    std::string Steps;
    std::istringstream In(Lines());
    for (std::string Line; std::getline(In, Line);)
      if (Line.rfind("KDNBaseStartup::", 0) == 0 || Line.rfind("debug on", 0) == 0) Steps += Line + "\n";
    return Steps;
  }

  static void ExpectProcessState(const char* iLogoutCommand, std::vector<unsigned char> iVisible) {
    EXPECT_EQ(KDNBaseStartup::GetLogoutCommand().ConvertToStdString(), iLogoutCommand);
    EXPECT_EQ((std::vector<unsigned char>{KDNBaseStartup::GetActivateDeactivateRBVisible(),
                                          KDNBaseStartup::GetBothActivDeactivHideShowRBVisible(),
                                          KDNBaseStartup::GetHideShowRBVisible(),
                                          KDNBaseStartup::GetNonActivDeactivHideShowRBVisible()}),
              iVisible);
  }
};

TEST_F(Startup, NothingIsMadeUntilInitializeAndStepsRunInOrderAndBack) {
  // Nothing ran when the library was loaded into this test program.
  EXPECT_EQ(KDNBaseStartup::IsInitialized(), 0);

  InstallSchema("KdnArasSoapClient.exe");
  SetVar("KDN_DEBUG", "ON1");
  KDNDebugUtil::ResetTraceStateForTests();
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  EXPECT_EQ(KDNBaseStartup::IsInitialized(), 1);

  // The start-up's first scope reads "KDN_DEBUG": the debug line comes first.
  std::string expected = "debug on (level 1)\n";
  for (size_t i = 0; i < kSteps.size(); ++i)
    expected += "KDNBaseStartup::Initialize:L -> step " + std::to_string(i + 1) + ": " + kSteps[i] + "\n";
  EXPECT_EQ(StepLines(), expected);

  // A second call makes nothing again.
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  EXPECT_EQ(Lines(), "");

  KDNBaseStartup::Shutdown();
  EXPECT_EQ(KDNBaseStartup::IsInitialized(), 0);
  expected = "";
  for (size_t i = kSteps.size(); i > 0; --i)
    expected += "KDNBaseStartup::Shutdown:L -> step " + std::to_string(i) + ": " + kSteps[i - 1] + "\n";
  EXPECT_EQ(StepLines(), expected);
  KDNBaseStartup::Shutdown();
  EXPECT_EQ(Lines(), "");
}

TEST_F(Startup, TheStepsOfTheSessionServicesEmptyThemAtStartAndFreeThemAtShutdown) {
  ASSERT_EQ(KDNBaseStartup::GetStepCount(), static_cast<int>(kSteps.size()));
  for (int i = 1; i <= KDNBaseStartup::GetStepCount(); ++i) EXPECT_EQ(KDNBaseStartup::GetStepName(i), kSteps[i - 1]);
  EXPECT_STREQ(KDNBaseStartup::GetStepName(0), "");
  EXPECT_STREQ(KDNBaseStartup::GetStepName(22), "");

  // What a session leaves in the archive reader (step 2), the CAD-to-BOM
  // mapping (5), the load registry (10) and the tree synchronisation (20).
  char acFile[] = "/tmp/kdn-startup-stamp-XXXXXX";
  const int iFd = mkstemp(acFile);
  ASSERT_GE(iFd, 0);
  close(iFd);
  const std::string File = acFile;
  const auto Fill = [&]() {
    g_KDNTimeStampManager.Update(File.c_str());
    g_KDNSyncToBom.SetNewElementsDetected(TRUE);
    g_KDNSyncToBom.SetSyncToBomVisible(TRUE);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("PART-1", "Nomenclature", "Washer"));
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue("PART-1", CATBaseUnknown_var(), KDNSyncUtil::m_ProcessedRefProdsHt));
  };
  const auto ExpectEmpty = [&](const char* pcWhen) {
    SCOPED_TRACE(pcWhen);
    EXPECT_EQ(g_KDNTimeStampManager.GetTimeStamp(File.c_str()), "");
    EXPECT_EQ(g_KDNSyncToBom.GetNewElementsDetected(), 0);
    EXPECT_EQ(g_KDNSyncToBom.GetSyncToBomVisible(), 0);
    CATUnicodeString usValue;
    EXPECT_TRUE(FAILED(g_KDNLoadManager.GetCatiaAttr("PART-1", "Nomenclature", &usValue)));
    CATError::CATCleanLastError();
    EXPECT_EQ(KDNSyncUtil::m_ProcessedRefProdsHt->Size(), 0);
  };
  Fill();
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  ExpectEmpty("after the start-up");
  // The create-relation and window-refresh notifications (step 15) exist
  // from the start-up on, before any send, and go at shutdown.
  EXPECT_TRUE(KDNRepTreeUtilTestAccess::HasCreateRelationNotif());
  EXPECT_TRUE(KDNRepTreeUtilTestAccess::HasUpdateKdnWindowNotif());
  Fill();
  KDNBaseStartup::Shutdown();
  ExpectEmpty("after the shutdown");
  EXPECT_FALSE(KDNRepTreeUtilTestAccess::HasCreateRelationNotif());
  EXPECT_FALSE(KDNRepTreeUtilTestAccess::HasUpdateKdnWindowNotif());
  unlink(acFile);
}

// The start's first look into the exchange folder sweeps the private
// folders that killed sessions left there (unpacks, saves) and in the folder
// for temporary files (reads), whatever their age; the folder of a session
// still running, a link named like such a folder and the rename tool's own
// folders stay.
TEST_F(Startup, TheStartSweepsThePrivateFoldersOfKilledSessions) {
  using namespace kdn_private_folder_test;
  InstallSchema("KdnArasSoapClient.exe");
  const std::string ExMap = m_CurrentSchema.ExMapDir();
  const std::string Tmp = m_CurrentSchema.TempDir() + "/tmp";
  ASSERT_EQ(0, mkdir(Tmp.c_str(), 0700));
  const char* pcTmpBefore = getenv("TMPDIR");
  const std::string TmpBefore = pcTmpBefore ? pcTmpBefore : "";
  setenv("TMPDIR", Tmp.c_str(), 1);
  LiveOperation Live(ExMap, KDNPrivateFolder::UnpackPrefix);
  const std::vector<std::string> Killed = {KilledOperationFolder(ExMap, KDNPrivateFolder::UnpackPrefix),
                                           KilledOperationFolder(ExMap, KDNPrivateFolder::DocSavePrefix),
                                           KilledOperationFolder(Tmp, KDNPrivateFolder::DocOpenPrefix)};
  const std::string Renaming = KilledOperationFolder(ExMap, KDNPrivateFolder::RenamePrefix);
  const std::string Link = ExMap + "/" + KDNPrivateFolder::UnpackPrefix + "1.link";
  ASSERT_EQ(0, symlink(Tmp.c_str(), Link.c_str()));
  for (const std::string& Folder : Killed) ASSERT_TRUE(Exists(Folder + "/.rvq_unzip.1.1.tmp")) << Folder;

  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  for (const std::string& Folder : Killed) EXPECT_FALSE(Exists(Folder)) << Folder;
  EXPECT_TRUE(Exists(Live.Path() + "/.rvq_unzip.1.1.tmp"));
  EXPECT_TRUE(Exists(Renaming + "/.rvq_unzip.1.1.tmp"));
  EXPECT_TRUE(Exists(Link));
  Live.Stop();
  unlink(Link.c_str());
  if (pcTmpBefore)
    setenv("TMPDIR", TmpBefore.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(Startup, TheLogoutCommandAndLoadOptionsComeFromTheSchema) {
  // Without a schema: no logout command, every option shown.
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  ExpectProcessState("", {1, 1, 1, 1});
  KDNBaseStartup::Shutdown();

  // "LoadPdmStructures-Both" is hidden unless the schema shows it.
  const std::string ExMap = m_CurrentSchema.TempDir() + "/kdn xmap";
  std::filesystem::create_directories(ExMap);
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Replace("/tmp/kdn-minimal-xmap", ExMap)
      .Add("<options><option name=\"LoadPdmStructures-None\" show=\"false\"/></options>");
  InstallSchema("/opt/Program Files/KDN/KdnArasSoapClient", Xml);
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  ExpectProcessState(("\"/opt/Program Files/KDN/KdnArasSoapClient\" -exit \"" + ExMap + "\"").c_str(),
                     {1, 0, 1, 0});

  // Shutdown takes the state back to what it was before the start-up.
  KDNBaseStartup::Shutdown();
  ExpectProcessState("", {1, 1, 1, 1});

  // No call path (the variable the schema names is empty and no client is
  // found along "CATDLLPath": the schema is read only up to there) gives no
  // command.
  setenv("KDN_TEST_SOAP_CLIENT", "", 1);
  EXPECT_TRUE(FAILED(m_CurrentSchema.Install(Xml)));
  CATUnicodeString usCommand = "stale";
  ASSERT_EQ(S_OK, KDNBaseStartup::MakeLogoutCommand(&usCommand));
  EXPECT_EQ(usCommand, "");
  CATError* pError = CATError::CATGetLastError(KDNBaseStartup::MakeLogoutCommand(nullptr));
  ASSERT_NE(pError, nullptr);
  EXPECT_STREQ(pError->GetMsgId(), "AssertionFailedERR_1003");
  EXPECT_EQ(pError->GetNLSParameter(1), "pusLogoutCommand != NULL");
  pError->Release();
}

}  // namespace
