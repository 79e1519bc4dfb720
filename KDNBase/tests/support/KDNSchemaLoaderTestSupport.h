#ifndef KDNSchemaLoaderTestSupport_h
#define KDNSchemaLoaderTestSupport_h
// Test support for the schema loader: the fixture folder, one-fault variants
// of the minimal schema written to a private folder, the environment the
// loader reads (saved and restored around every test) and the errors of
// failed calls as text.
//
// Every test starts and ends with an empty global schema manager, so that no
// schema of one test is the current schema of another.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace kdn_schema_test {

using kdn_test::Narrow;
using kdn_test::ReadFile;
using kdn_test::WriteFile;
inline std::string FixtureDir() { return kdn_test::SchemaFixtureDir(); }

// "key p1|p2|..." of the error; for the internal errors ("...ERR_100n") only
// the first parameter, the failed call or condition (line and file left out).
// "" for no error.
using kdn_test::ErrorText;
// The same for the error filed under a result ("" for success or no error).
inline std::string ErrorOf(HRESULT iHR) { return kdn_test::ErrorTextOf(iHR); }

// What GlobalSchemaManager.GetSchemataPtr throws, as ErrorText; "" when it
// returns the schemata.
inline std::string ThrownByGetSchemataPtr() {
  std::string text;
  CATTry {
    if (!GlobalSchemaManager.GetSchemataPtr()) text = "null";
  }
  CATCatch(CATError, pError) {
    text = ErrorText(pError);
    if (text.empty()) text = "thrown without key";
    pError->Release();
  }
  CATEndTry;
  return text;
}

// The environment the loader and the schema reader read.
class SchemaLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* pcName : Variables()) m_Env.Unset(pcName);
    m_Env.Set("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient");
    m_Env.Set("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient");
    m_pFolder = std::make_unique<kdn_test::TempFolder>("kdn-schema-loader");
    m_TempDir = m_pFolder->Path();
    ASSERT_FALSE(m_TempDir.empty());
    GlobalSchemaManager.Empty();
  }

  // Every variable saved through m_Env is put back (a fixture may save more).
  void TearDown() override {
    GlobalSchemaManager.Empty();
    m_Env.Restore();
    m_pFolder.reset();
  }

  static const std::vector<const char*>& Variables() {
    static const std::vector<const char*> names = {
        "KDN_SCHEMA_FILE", "CATReffilesPath", "KDN_XMAP",  "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
        "KDN_EXTERNAL_EXEC", "CATDLLPath",    "KDN_DEBUG", "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"};
    return names;
  }

  static std::string Minimal() { return ReadFile(FixtureDir() + "/minimal.xml"); }

  // The minimal schema with the first occurrence of iFind replaced by
  // iReplace (the text must occur), written to iName in the private folder.
  std::string WriteVariant(const std::string& iName, const std::string& iFind, const std::string& iReplace,
                           const char* pcFind2 = nullptr, const char* pcReplace2 = nullptr) {
    std::string text = Minimal();
    Replace(text, iFind, iReplace);
    if (pcFind2) Replace(text, pcFind2, pcReplace2);
    return WriteText(iName, text);
  }

  static void Replace(std::string& ioText, const std::string& iFind, const std::string& iReplace) {
    const size_t pos = ioText.find(iFind);
    EXPECT_NE(pos, std::string::npos) << "not in the text: " << iFind;
    if (pos != std::string::npos) ioText.replace(pos, iFind.size(), iReplace);
  }

  std::string WriteText(const std::string& iName, const std::string& iText) {
    const std::string path = m_TempDir + "/" + iName;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, iText);
    return path;
  }

  std::string m_TempDir;
  kdn_test::EnvGuard m_Env;

 private:
  std::unique_ptr<kdn_test::TempFolder> m_pFolder;
};

}  // namespace kdn_schema_test

#endif
