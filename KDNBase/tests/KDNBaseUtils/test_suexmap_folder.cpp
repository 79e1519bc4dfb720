// The exchange folder on real temporary folders: a folder that is missing or
// is a file fails every call, each with the warning that names it (a warning
// the workbench kept is handed on once in its place), one that is fixed later
// is found at the next call and from then on never checked again. The
// sequences that meet an invalid folder run in fresh processes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "CATError.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSuExmapTestSupport.h"

namespace {

using namespace kdn_suexmap_test;

// ---- sequences, each in a fresh process ----
//
// The parent hands over the schema (KDN_SCHEMA_FILE) whose exchange folder is
// KDN_SUEXMAP_FOLDER, with the size threshold 250.

std::string Folder() {
  const char* pcFolder = std::getenv("KDN_SUEXMAP_FOLDER");
  return pcFolder ? pcFolder : "";
}

const std::string kDoesNotExist = "KDNMessageUtil.ExMapDirDoesNotExist_1015 ";

// One call: its result as text, and whether the outputs stayed as they were.
struct Call {
  std::string Result;
  bool bUntouched;
};
Call CallGetExMapPath() {
  CATUnicodeString usPath = "caller's text";
  long long Threshold = -7;
  const HRESULT hr = KDNSchemaUtil::GetExMapPath(&usPath, &Threshold);
  Call call{TextResult(hr, usPath), Narrow(usPath) == "caller's text" && Threshold == -7};
  if (SUCCEEDED(hr)) { EXPECT_EQ(Threshold, 250); }
  return call;
}

// What a user of the folder gets: no file path while the folder is invalid.
std::string ExMapFile() {
  CATUnicodeString usPath;
  const HRESULT hr = KDNFileUtil::CreateExMapFilePath("KdnRequest.xml", &usPath);
  return SUCCEEDED(hr) ? Narrow(usPath) : "FAILED";
}

TEST(SuExmapChild, MissingFolderCreatedLaterInBatchMode) {
  KDN_SUEXMAP_CHILD_ONLY();
  KDNGlobVarsUtil::SetUseBatchMode();
  const std::string folder = Folder();
  Call call = CallGetExMapPath();
  EXPECT_EQ(call.Result, "FAILED " + kDoesNotExist + folder) << "the first failure carries the warning";
  EXPECT_TRUE(call.bUntouched);
  for (int i = 0; i < 3; i++) {
    call = CallGetExMapPath();
    EXPECT_EQ(call.Result, "FAILED " + kDoesNotExist + folder) << "so does every later one: it is the reason";
    EXPECT_TRUE(call.bUntouched);
  }
  EXPECT_EQ(ExMapFile(), "FAILED");

  ASSERT_TRUE(std::filesystem::create_directory(folder));
  call = CallGetExMapPath();
  EXPECT_EQ(call.Result, folder) << "checked again and found";
  EXPECT_EQ(ExMapFile(), folder + "/KdnRequest.xml");

  // Found valid once: never checked again.
  std::filesystem::remove(folder);
  EXPECT_EQ(CallGetExMapPath().Result, folder);
}

TEST(SuExmapChild, FileInsteadOfFolderReplacedLater) {
  KDN_SUEXMAP_CHILD_ONLY();
  const std::string folder = Folder();
  kdn_schema_test::WriteFile(folder, "not a folder");
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  std::filesystem::remove(folder);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder) << "still missing";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  EXPECT_EQ(CallGetExMapPath().Result, folder);
}

// The workbench checked the folder at start-up and kept its warning: that
// warning is the one handed out, once; later calls carry their own.
TEST(SuExmapChild, WarningKeptByTheWorkbenchHandedOutOnce) {
  KDN_SUEXMAP_CHILD_ONLY();
  const std::string folder = Folder();
  CATError* pKept = KDNMessageUtil::ExMapDirDoesNotExistWarning(("kept: " + folder).c_str());
  ASSERT_NE(pKept, nullptr);
  KDNGlobVarsUtil::SetError(pKept);

  CATUnicodeString usPath = "caller's text";
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usPath);
  EXPECT_TRUE(FAILED(hr));
  CATError* pHandedOut = CATError::CATGetLastError(hr);
  EXPECT_EQ(pHandedOut, pKept) << "the kept warning itself";
  if (pHandedOut) pHandedOut->Release();
  CATError* pSlot = pKept;
  KDNGlobVarsUtil::GetError(&pSlot);
  EXPECT_EQ(pSlot, nullptr) << "the slot is cleared";
  EXPECT_EQ(Narrow(usPath), "caller's text");

  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  pKept->Release();  // the workbench's own reference
}

// A warning the workbench keeps after an earlier failure is its own single
// warning: handed out once as well.
TEST(SuExmapChild, WarningKeptAfterTheFirstFailureHandedOutOnce) {
  KDN_SUEXMAP_CHILD_ONLY();
  const std::string folder = Folder();
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  CATError* pKept = KDNMessageUtil::ExMapDirDoesNotExistWarning(("kept: " + folder).c_str());
  KDNGlobVarsUtil::SetError(pKept);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + "kept: " + folder);
  CATError* pSlot = pKept;
  KDNGlobVarsUtil::GetError(&pSlot);
  EXPECT_EQ(pSlot, nullptr);
  EXPECT_EQ(CallGetExMapPath().Result, "FAILED " + kDoesNotExist + folder);
  pKept->Release();
}

// A kept warning does not stop a folder that is valid.
TEST(SuExmapChild, ValidFolderLeavesAKeptWarningAlone) {
  KDN_SUEXMAP_CHILD_ONLY();
  const std::string folder = Folder();
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  CATError* pKept = KDNMessageUtil::ExMapDirDoesNotExistWarning(folder.c_str());
  KDNGlobVarsUtil::SetError(pKept);
  EXPECT_EQ(CallGetExMapPath().Result, folder);
  CATError* pSlot = NULL;
  KDNGlobVarsUtil::GetError(&pSlot);
  EXPECT_EQ(pSlot, pKept);
  KDNGlobVarsUtil::ClearError();
  pKept->Release();
}

class SuExmapFolder : public kdn_schema_test::SchemaLoaderTest {
 protected:
  // The schema with the exchange folder below the private folder.
  std::string SchemaFor(const std::string& iFolder, const char* pcThreshold = "250") {
    return WriteText("schema.xml",
                     MinimalSchemaWith("<xmap value=\"" + iFolder + "\" sizeThreshold=\"" + pcThreshold + "\"/>"));
  }
  void UseSchemaFor(const std::string& iFolder, const char* pcThreshold = "250") {
    setenv("KDN_SCHEMA_FILE", SchemaFor(iFolder, pcThreshold).c_str(), 1);
  }
};

TEST_F(SuExmapFolder, SequencesInFreshProcesses) {
  for (const char* pcSequence :
       {"MissingFolderCreatedLaterInBatchMode", "FileInsteadOfFolderReplacedLater",
        "WarningKeptByTheWorkbenchHandedOutOnce", "WarningKeptAfterTheFirstFailureHandedOutOnce",
        "ValidFolderLeavesAKeptWarningAlone"}) {
    SCOPED_TRACE(pcSequence);
    const std::string folder = m_TempDir + "/" + pcSequence;
    const ChildResult child = RunInFreshProcess(std::string("SuExmapChild.") + pcSequence,
                                                {{"KDN_SCHEMA_FILE", SchemaFor(folder)},
                                                 {"KDN_SUEXMAP_FOLDER", folder},
                                                 {"KDN_TEST_SOAP_CLIENT", "/opt/kdn/soap"},
                                                 {"KDN_TEST_FILE_CLIENT", "/opt/kdn/file"}},
                                                m_TempDir);
    EXPECT_EQ(child.ExitCode, 0) << child.Output;
    EXPECT_NE(child.Output.find("[  PASSED  ] 1 test"), std::string::npos) << child.Output;
  }
}

// ---- in this process: calls that never meet an invalid folder ----

TEST_F(SuExmapFolder, ValidFolderGivesPathAndThreshold) {
  const std::string folder = m_TempDir + "/xmap-Ä";
  std::filesystem::create_directory(folder);
  struct {
    const char* pcThreshold;
    long long Expected;
  } cases[] = {{"250", 250}, {"8589934592", 8589934592LL}, {"-3", -3}, {"", 0}, {"zwei", 0}};
  for (const auto& c : cases) {
    GlobalSchemaManager.Empty();
    UseSchemaFor(folder, c.pcThreshold);
    CATUnicodeString usPath;
    long long Threshold = -7;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath, &Threshold)) << c.pcThreshold;
    EXPECT_EQ(Narrow(usPath), folder);
    EXPECT_EQ(Threshold, c.Expected) << "threshold '" << c.pcThreshold << "'";
    usPath = "";
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath)) << "without the threshold";
    EXPECT_EQ(Narrow(usPath), folder);
  }
}

TEST_F(SuExmapFolder, SetExMapPath) {
  const std::string first = m_TempDir + "/first", second = m_TempDir + "/second";
  std::filesystem::create_directory(second);
  // Set before the first check: the new folder is the one checked.
  UseSchemaFor(first);
  EXPECT_EQ(S_OK, KDNSchemaUtil::SetExMapPath(second.c_str()));
  CATUnicodeString usPath;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath));
  EXPECT_EQ(Narrow(usPath), second);

  // Set after the folder was found valid: taken without a check.
  EXPECT_EQ(S_OK, KDNSchemaUtil::SetExMapPath(first.c_str()));
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath));
  EXPECT_EQ(Narrow(usPath), first);

  // An empty folder would put the request files into the current folder.
  HRESULT hr = KDNSchemaUtil::SetExMapPath("");
  EXPECT_EQ(ErrorOf(hr), "AssertionFailedERR_1003 usExMapPath != \"\"");
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath));
  EXPECT_EQ(Narrow(usPath), first);
}

TEST_F(SuExmapFolder, NullOutputsAndNoSchema) {
  UseSchemaFor(m_TempDir);
  struct {
    const char* pcName;
    HRESULT (*Get)(CATUnicodeString*);
    const char* pcCondition;
  } getters[] = {
      {"GetExMapPath", [](CATUnicodeString* p) { return KDNSchemaUtil::GetExMapPath(p); }, "pusExMapPath != NULL"},
      {"GetSoapTargetUrl", KDNSchemaUtil::GetSoapTargetUrl, "pusSoapTargetUrl != NULL"},
      {"GetSoapClientCallPath", KDNSchemaUtil::GetSoapClientCallPath, "pusSoapClientCallPath != NULL"},
      {"GetFileClientCallPath", KDNSchemaUtil::GetFileClientCallPath, "pusFileClientCallPath != NULL"},
      {"GetAddTempPrefix", KDNSchemaUtil::GetAddTempPrefix, "pusAddTempPrefix != NULL"},
      {"GetExternalExec", KDNSchemaUtil::GetExternalExec, "pusExternalExec != NULL"}};
  for (const auto& getter : getters)
    EXPECT_EQ(ErrorOf(getter.Get(nullptr)), std::string("AssertionFailedERR_1003 ") + getter.pcCondition)
        << getter.pcName;

  GlobalSchemaManager.Empty();
  setenv("KDN_SCHEMA_FILE", (m_TempDir + "/no-such-schema.xml").c_str(), 1);
  for (const auto& getter : getters) {
    CATUnicodeString usValue = "untouched";
    const HRESULT hr = getter.Get(&usValue);
    EXPECT_TRUE(FAILED(hr)) << getter.pcName;
    EXPECT_NE(ErrorOf(hr), "") << getter.pcName << ": the cause is handed on";
    EXPECT_EQ(Narrow(usValue), "untouched") << getter.pcName;
  }
  EXPECT_TRUE(FAILED(KDNSchemaUtil::SetExMapPath(m_TempDir.c_str())));
}

}  // namespace
