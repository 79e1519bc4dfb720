// The configurable CATIA node behaviour: on when the schema defines CATIA node
// behaviours, decided once and kept for the process.

#include <gtest/gtest.h>

#include <string>

#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"

namespace {

class GlobVarsNodeBehavior : public KDNGlobVarsTest {
 protected:
  // The fixture with node behaviour definitions, current from here on.
  void InstallNodeBehaviorSchema() {
    const std::string text = kdn_current_schema_test::ReadTextFile(
        kdn_current_schema_test::SchemaFixtureDir() + "/node-behavior.xml");
    ASSERT_NE(text.find("<catiaNodeBehaviorDefinitions"), std::string::npos) << "node-behavior.xml not found";
    const HRESULT hr = m_pCurrentSchema->Install(kdn_current_schema_test::SchemaXml::FromText(text));
    ASSERT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_pCurrentSchema->LastError();
  }

  static CATBoolean State() {
    CATBoolean bOn = 7;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(&bOn));
    return bOn;
  }
};

TEST_F(GlobVarsNodeBehavior, OnWhenTheSchemaDefinesNodeBehavioursAndKeptForTheProcess) {
  InstallNodeBehaviorSchema();
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions));
  ASSERT_NE(pDefinitions, nullptr);
  EXPECT_EQ(State(), TRUE);

  // Decided once: a schema without definitions changes nothing.
  InstallSchema();
  EXPECT_EQ(State(), TRUE);

  // Decided anew only with a new process state.
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(State(), FALSE);
  InstallNodeBehaviorSchema();
  EXPECT_EQ(State(), FALSE);
}

TEST_F(GlobVarsNodeBehavior, OffWithoutDefinitionsOrWithoutSchema) {
  struct Case {
    const char* what;
    const char* definitions;  // added to the minimal schema; null: no schema at all
    CATBoolean on;
  };
  const Case cases[] = {
      {"no definitions", "", FALSE},
      {"definitions without behaviours", "<catiaNodeBehaviorDefinitions/>", TRUE},
      {"no schema", nullptr, FALSE},
  };
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KDNGlobVarsUtil::ReleaseProcessState();
    if (c.definitions) {
      m_SchemaXml = Minimal;
      if (*c.definitions) m_SchemaXml.Add(c.definitions);
      InstallSchema();
    } else {
      RemoveCurrentSchema();
    }
    EXPECT_EQ(State(), c.on);
  }
  // A null output is refused.
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(nullptr)));
}

}  // namespace
