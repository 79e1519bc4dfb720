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
#include "KDNTestSupport.h"

namespace kdn_susettings_test {

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

using kdn_test::Join;

using kdn_test::ListOf;

class SuSettingsTest : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    // Put back by the base fixture.
    m_Env.Save("CATMsgCatalogPath");
    m_Env.Set("KDN_TEST_EXMAP_ROOT", m_TempDir);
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
};

}  // namespace kdn_susettings_test

#endif
