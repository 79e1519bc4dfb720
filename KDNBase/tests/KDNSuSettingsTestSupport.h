#ifndef KDNSuSettingsTestSupport_h
#define KDNSuSettingsTestSupport_h
// Support of the tests of the schema settings accessors: a fixture that makes
// the full or the minimal fixture schema, a variant of the minimal one, or no
// schema at all the current schema, and small renderings of the results.
//
// Variants are the minimal schema with extra setting elements put in front of
// its first attribute name, written to the fixture's private folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATRawCollint.h"
#include "KDNSchema.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaUtil.h"

namespace kdn_susettings_test {

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

inline std::string Join(const CATListValCATUnicodeString& iList) {
  std::string text;
  for (int i = 1; i <= iList.Size(); i++) text += (i > 1 ? "|" : "") + Narrow(iList[i]);
  return text;
}

inline std::string Join(const CATRawCollint& iList) {
  std::string text;
  for (int i = 1; i <= iList.Size(); i++) text += (i > 1 ? "|" : "") + std::to_string(iList[i]);
  return text;
}

inline CATListValCATUnicodeString ListOf(std::initializer_list<const char*> iItems) {
  CATListValCATUnicodeString List;
  for (const char* pcItem : iItems) List.Append(pcItem);
  return List;
}

class SuSettingsTest : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    for (const char* pcName : {"KDN_TEST_EXMAP_ROOT", "CATMsgCatalogPath"}) {
      const char* pcValue = std::getenv(pcName);
      if (pcValue) m_SavedEnv.emplace_back(pcName, pcValue);
      else m_UnsetEnv.push_back(pcName);
    }
    setenv("KDN_TEST_EXMAP_ROOT", m_TempDir.c_str(), 1);
  }

  void TearDown() override {
    for (const auto& Saved : m_SavedEnv) setenv(Saved.first.c_str(), Saved.second.c_str(), 1);
    for (const std::string& Name : m_UnsetEnv) unsetenv(Name.c_str());
    kdn_schema_test::SchemaLoaderTest::TearDown();
  }

  // Makes the schema of the file current (after forgetting any other);
  // fails the test when it does not load.
  void UseSchemaFile(const std::string& iPath) {
    GlobalSchemaManager.Empty();
    setenv("KDN_SCHEMA_FILE", iPath.c_str(), 1);
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    ASSERT_EQ(S_OK, hr) << iPath << ": " << ErrorOf(hr);
  }
  void UseFull() { UseSchemaFile(kdn_schema_test::FixtureDir() + "/full.xml"); }
  void UseMinimal() { UseSchemaFile(kdn_schema_test::FixtureDir() + "/minimal.xml"); }

  // The minimal schema with iSettings (XML elements) added.
  std::string WriteMinimalWith(const std::string& iSettings) {
    return WriteVariant("variant-" + std::to_string(++m_VariantCount) + ".xml", "    <keyAttribute ",
                        iSettings + "\n    <keyAttribute ");
  }
  void UseMinimalWith(const std::string& iSettings) { UseSchemaFile(WriteMinimalWith(iSettings)); }

  // No schema can be had: the schema file does not exist. Returns the error
  // of GetCurrentSchemaPtr as ErrorOf renders it.
  std::string UseNoSchema() {
    GlobalSchemaManager.Empty();
    setenv("KDN_SCHEMA_FILE", (m_TempDir + "/no-such-schema.xml").c_str(), 1);
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    EXPECT_TRUE(FAILED(hr));
    const std::string error = ErrorOf(hr);
    EXPECT_NE("", error);
    return error;
  }

 private:
  int m_VariantCount = 0;
  std::vector<std::pair<std::string, std::string>> m_SavedEnv;
  std::vector<std::string> m_UnsetEnv;
};

}  // namespace kdn_susettings_test

#endif
