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

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"

namespace kdn_schema_test {

inline std::string Narrow(const CATUnicodeString& iText) { return iText.ConvertToChar(); }

inline std::string FixtureDir() {
  const char* pcDir = std::getenv("KDN_SOURCE_DIR");
  return std::string(pcDir ? pcDir : ".") + "/KDNBase/tests/fixtures/schema";
}

inline std::string ReadFile(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iText;
}

// "key p1|p2|..." of the error; for the internal errors ("...ERR_100n") only
// the first parameter, the failed call or condition (line and file left out).
// "" for no error.
inline std::string ErrorText(CATError* pError) {
  if (!pError) return "";
  std::string text = pError->GetMsgId();
  const bool bInternal = text.find("ERR_100") != std::string::npos;
  const int iCount = bInternal ? 1 : pError->GetNLSParameterCount();
  for (int i = 1; i <= iCount; i++)
    text += (i == 1 ? " " : "|") + Narrow(pError->GetNLSParameter(i));
  return text;
}

inline std::string ErrorOf(HRESULT iHR) {
  if (SUCCEEDED(iHR)) return "";
  CATError* pError = CATError::CATGetLastError(iHR);
  std::string text = ErrorText(pError);
  if (pError) pError->Release();
  return text;
}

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
    for (const char* pcName : Variables()) {
      const char* pcValue = std::getenv(pcName);
      if (pcValue) m_Saved[pcName] = pcValue;
      unsetenv(pcName);
    }
    setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
    setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
    char acTemplate[] = "/tmp/kdn-schema-loader-XXXXXX";
    const char* pcDir = mkdtemp(acTemplate);
    ASSERT_NE(pcDir, nullptr);
    m_TempDir = pcDir;
    GlobalSchemaManager.Empty();
  }

  void TearDown() override {
    GlobalSchemaManager.Empty();
    for (const char* pcName : Variables()) {
      auto it = m_Saved.find(pcName);
      if (it != m_Saved.end())
        setenv(pcName, it->second.c_str(), 1);
      else
        unsetenv(pcName);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_TempDir, ignored);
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

 private:
  std::map<std::string, std::string> m_Saved;
};

}  // namespace kdn_schema_test

#endif
