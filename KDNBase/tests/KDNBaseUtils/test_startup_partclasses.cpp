// Start-up step 17: the part-class table of the schema-setting access is made
// empty at start-up, filled by the first part-class question and freed at
// shutdown.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "KDNBaseStartup.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceTestSupport.h"

namespace {

const char* const kPartClasses =
    "<partClasses baseClassName=\"Part\">"
    "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
    "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
    "</partClasses>";

class StartupPartClasses : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    // Whatever earlier tests left: no table.
    KDNSchemaUtil::ReleasePartClassesTable();
  }
  void TearDown() override {
    KDNBaseStartup::Shutdown();
    m_CurrentSchema.Uninstall();
    KDNTraceTest::TearDown();
  }

  // The start-up's step lines and the lines of step 17's own work, line
  // numbers replaced by "L".
  std::string StepLines() {
    const std::string text = std::regex_replace(Output(), std::regex(R"((KDN\w+::\w+):\d+ -> )"), "$1:L -> ");
    std::string lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.find("-> step 1") != std::string::npos || line.rfind("KDNSchemaUtil::MakePartClassesTable", 0) == 0)
        lines += line + "\n";
    return lines;
  }

  static unsigned char IsPart(const char* iClass) {
    unsigned char bIsPart = 7;
    EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType(iClass, &bIsPart));
    return bIsPart;
  }

  kdn_current_schema_test::CurrentSchema m_CurrentSchema;
};

TEST_F(StartupPartClasses, TheTableIsMadeByItsStepAndFreedAtShutdown) {
  kdn_current_schema_test::SchemaXml xml;
  xml.Add(kPartClasses);
  ASSERT_EQ(S_OK, m_CurrentSchema.Install(xml)) << m_CurrentSchema.LastError();

  const std::string expected =
      "KDNBaseStartup::Initialize:L -> step 16: schema setting names\n"
      "KDNBaseStartup::Initialize:L -> step 17: part-class table and empty texts of the schema-setting access\n"
      "KDNSchemaUtil::MakePartClassesTable:L -> made the part-class table of 100 buckets\n"
      "KDNBaseStartup::Initialize:L -> step 18: processed objects of the object-attribute dumps "
      "(KDNSpecObjectTraceUtil)\n"
      "KDNBaseStartup::Initialize:L -> step 19: escape texts of the string conversions\n";
  StartTracing("ON1");
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  std::string lines = StepLines();
  EXPECT_NE(lines.find(expected), std::string::npos) << lines;

  // The first question fills the table made at start-up.
  EXPECT_EQ(IsPart("Assembly"), 1);
  EXPECT_EQ(IsPart("Component"), 1);
  EXPECT_EQ(IsPart("Document"), 0);
  EXPECT_EQ(StepLines(), "");

  // Freed at shutdown: the next start-up makes it anew.
  KDNBaseStartup::Shutdown();
  Output();
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  lines = StepLines();
  EXPECT_NE(lines.find(expected), std::string::npos) << lines;
  EXPECT_EQ(IsPart("Assembly"), 1);
}

TEST_F(StartupPartClasses, AnotherSchemaIsAskedAfterTheCurrentSchemaChanges) {
  ASSERT_EQ(S_OK, KDNBaseStartup::Initialize());
  kdn_current_schema_test::SchemaXml xml;
  xml.Add(kPartClasses);
  ASSERT_EQ(S_OK, m_CurrentSchema.Install(xml)) << m_CurrentSchema.LastError();
  EXPECT_EQ(IsPart("Assembly"), 1);

  kdn_current_schema_test::SchemaXml other;
  other.Add("<partClasses><partClassName name=\"Bracket\" canHaveSubParts=\"false\"/></partClasses>");
  ASSERT_EQ(S_OK, m_CurrentSchema.Install(other)) << m_CurrentSchema.LastError();
  EXPECT_EQ(IsPart("Assembly"), 0);
  EXPECT_EQ(IsPart("Bracket"), 1);
}

}  // namespace
