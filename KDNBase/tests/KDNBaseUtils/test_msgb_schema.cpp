// The message factories that name a PDM class by its display name: the name
// comes from the current schema, and a class that cannot be named makes no
// message.

#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNMessageUtil.h"
#include "KDNMsgbTestSupport.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaUtil.h"

namespace {

// The schema fixtures with their exchange folder in the test's folder and
// their display-name catalogue on the catalogue path.
class MsgbSchema : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    for (const char* pcName : {"CATMsgCatalogPath", "KDN_TEST_EXMAP_ROOT"}) {
      const char* pcValue = std::getenv(pcName);
      if (pcValue) m_SavedVariables[pcName] = pcValue;
    }
    const char* pcSource = std::getenv("KDN_SOURCE_DIR");
    // The test's own display names come first.
    WriteText("KDNSchemaDisplayNames_Aras_Std.CATNls", "Teil = \"Part (shown)\";\n");
    const std::string catalogues = m_TempDir + ":" + kdn_schema_test::FixtureDir() + ":" +
                                   std::string(pcSource ? pcSource : ".") + "/resources/msgcatalog";
    setenv("CATMsgCatalogPath", catalogues.c_str(), 1);
    setenv("KDN_TEST_EXMAP_ROOT", m_TempDir.c_str(), 1);
    CATMsgCatalog::ResetCache();
  }
  void TearDown() override {
    for (const char* pcName : {"CATMsgCatalogPath", "KDN_TEST_EXMAP_ROOT"}) {
      const auto it = m_SavedVariables.find(pcName);
      if (it != m_SavedVariables.end())
        setenv(pcName, it->second.c_str(), 1);
      else
        unsetenv(pcName);
    }
    CATMsgCatalog::ResetCache();
    kdn_schema_test::SchemaLoaderTest::TearDown();
  }

  void UseFullSchema() { setenv("KDN_SCHEMA_FILE", (kdn_schema_test::FixtureDir() + "/full.xml").c_str(), 1); }
  void UseMissingSchema() { setenv("KDN_SCHEMA_FILE", (m_TempDir + "/missing.xml").c_str(), 1); }

  // The display name the schema gives the class.
  static std::string DisplayName(const char* iClassName) {
    CATUnicodeString usNlsClassName;
    const HRESULT hr = KDNSchemaUtil::GetNlsClassName(CATUnicodeString(iClassName), &usNlsClassName);
    EXPECT_TRUE(SUCCEEDED(hr)) << kdn_schema_test::ErrorOf(hr);
    return usNlsClassName.ConvertToStdString();
  }

 private:
  std::map<std::string, std::string> m_SavedVariables;
};

}  // namespace

TEST_F(MsgbSchema, KnownClassesAreNamedByTheirDisplayName) {
  UseFullSchema();
  const std::string part = DisplayName("Part");
  EXPECT_EQ(part, "Part (shown)");
  const CATIProduct_var spProduct = Hold<CATIProduct_var>(KDNMsgbProduct::NewReference("ASM-1"));
  const CATIProduct_var spNoProduct;

  KDNMsgbMade made(KDNMessageUtil::CouldNotCreatePdmObject("Part"));
  EXPECT_EQ(made.m_Class, "KDNInformation");
  EXPECT_EQ(made.m_Key, "KDNMessageUtil.CouldNotCreatePdmObject_1085");
  EXPECT_EQ(made.m_Parameters, std::vector<std::string>({part}));

  made = KDNMsgbMade(KDNMessageUtil::CreatePdmFileObjectAndRelateToPart("Part", spProduct));
  EXPECT_EQ(made.m_Key, "KDNMessageUtil.CreatePdmFileObjectAndRelateToPart_1086");
  EXPECT_EQ(made.m_Parameters, std::vector<std::string>({part, "ASM-1"}));

  // Without a product the part number is empty, the message is made.
  made = KDNMsgbMade(KDNMessageUtil::CreatePdmFileObjectAndRelateToPart("Part", spNoProduct));
  EXPECT_EQ(made.m_Class, "KDNInformation");
  EXPECT_EQ(made.m_Parameters, std::vector<std::string>({part, ""}));
}

TEST_F(MsgbSchema, ClassesWithoutDisplayNameMakeNoMessage) {
  UseFullSchema();
  const CATIProduct_var spProduct = Hold<CATIProduct_var>(KDNMsgbProduct::NewReference("ASM-1"));
  EXPECT_EQ(KDNMsgbMade(KDNMessageUtil::CouldNotCreatePdmObject("NoSuchClass")).m_Class, "null");
  EXPECT_EQ(KDNMsgbMade(KDNMessageUtil::CreatePdmFileObjectAndRelateToPart("NoSuchClass", spProduct)).m_Class, "null");
  // Names are compared exactly.
  EXPECT_EQ(KDNMsgbMade(KDNMessageUtil::CouldNotCreatePdmObject("part")).m_Class, "null");
}

TEST_F(MsgbSchema, WithoutSchemaNoClassIsNamed) {
  UseMissingSchema();
  EXPECT_EQ(KDNMsgbMade(KDNMessageUtil::CouldNotCreatePdmObject("Part")).m_Class, "null");
  EXPECT_EQ(KDNMsgbMade(KDNMessageUtil::CreatePdmFileObjectAndRelateToPart("Part", CATIProduct_var())).m_Class, "null");
}
