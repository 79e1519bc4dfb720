// A schema whose reading stops after it made itself current: when its forms
// then fail to link, the load fails with the error that stopped the reading,
// not with what the forms it never came to miss, and every request through
// the schema-setting access is told that cause. A reading that stops after
// the forms leaves a schema that links and serves.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "KDNSchema.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemata.h"

using namespace kdn_schema_test;

namespace {

struct Cause {
  const char* what;
  const char* elements;  // inserted before the login form of the minimal schema
  const char* error;     // the cause
};

const Cause kCauses[] = {
    {"an object without its icon", "<object name=\"Part\" displayName=\"Teil\"/>",
     "KDNMessageUtil.SchemaValueMissing_1632 object|Part|icon"},
    {"two objects of one name",
     "<object name=\"Part\" displayName=\"Teil\" icon=\"I_Part\"/><object name=\"Part\" displayName=\"Teil 2\" "
     "icon=\"I_Part\"/>",
     "KDNMessageUtil.KeyAlreadyExistsInTable_1121 Part"},
    {"a relation without its name", "<relation displayName=\"Teil\" icon=\"I_Rel\"/>",
     "KDNMessageUtil.SchemaValueMissing_1633 relation|name"},
};

class SchemaReadStoppedLate : public SchemaLoaderTest {};

class SchemaLoaderCause : public SchemaLoaderTest, public ::testing::WithParamInterface<Cause> {
 protected:
  std::string WriteSchema() {
    return WriteVariant("KDNSchema.xml", "<form name=\"Login\">",
                        std::string(GetParam().elements) + "\n    <form name=\"Login\">");
  }
};

TEST_P(SchemaLoaderCause, TheLoadFailsWithTheErrorThatStoppedTheReading) {
  setenv("KDN_SCHEMA_FILE", WriteSchema().c_str(), 1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), GetParam().error);
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();
  CATError* pInitError = pSchemata->GetSchemaInitError();
  EXPECT_EQ(ErrorText(pInitError), GetParam().error);
  if (pInitError) pInitError->Release();

  // The part read stays current in the schemata, its forms not linked.
  KDNSchema* pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(Narrow(pSchema->GetSystem()), "Aras");
  EXPECT_EQ(pSchema->GetFormCount(), 0);
}

TEST_P(SchemaLoaderCause, TheSettingAccessTellsEveryCallerTheCause) {
  setenv("KDN_SCHEMA_FILE", WriteSchema().c_str(), 1);
  KDNSchema* pSchema = nullptr;
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)), GetParam().error);
  EXPECT_EQ(pSchema, nullptr);

  // Later callers: the cause in the schema's read error.
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();
  const std::string later = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  EXPECT_EQ(later, "KDNMessageUtil.SchemaInitError_1129 " + Narrow(pSchemata->GetSchemaInitErrorString()));
  EXPECT_EQ(pSchema, nullptr);
}

TEST_F(SchemaReadStoppedLate, ASchemaWhoseReadingStopsAfterItsFormsServes) {
  const std::string box = "<boundingBoxAttributes><boundingBoxXMinAttr name=\"x0\"/></boundingBoxAttributes>";
  setenv("KDN_SCHEMA_FILE", WriteVariant("KDNSchema.xml", "</KDNSchema>", box + box + "</KDNSchema>").c_str(), 1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), "");
  CATError* pInitError = GlobalSchemaManager.GetSchemataPtr()->GetSchemaInitError();
  EXPECT_EQ(ErrorText(pInitError), "HResultFailedERR_1001 ParseElement boundingBoxAttributes");
  if (pInitError) pInitError->Release();
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)), "");
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(pSchema->GetFormCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Causes, SchemaLoaderCause, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<Cause>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; p++)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
