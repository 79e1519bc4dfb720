// The schema the peer writes when it seeds a store, loaded by the connector's
// own schema reader: it loads, it names the store as the SOAP target and the
// exchange folder beside it, and every class and attribute name the store
// answers with is one the schema defines.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "KDNPdmPeerFixture.h"
#include "KDNPdmPeerStore.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace {

std::string StoreNarrow(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

// The parameter names the fixture to seed from. The schema manager is a global object shared by
// the tests of the program, so it is emptied before and after each one.
class PeerStoreSchemaTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Values from the environment the tests are started in could otherwise decide which schema,
    // target or exchange folder is found.
    for (const char* pcName : {"KDN_SCHEMA_FILE", "CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL",
                               "KDN_ADDTEMP_PREFIX", "KDN_EXTERNAL_EXEC", "CATDLLPath", "KDN_DEBUG"})
      m_Env.Unset(pcName);
    m_Env.Set("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient.exe");
    m_Env.Set("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient.exe");
    m_pFolder = std::make_unique<kdn_test::TempFolder>("kdn-peer-store-schema");
    GlobalSchemaManager.Empty();
  }
  void TearDown() override {
    // Emptied while the temporary folder still exists, as m_pFolder goes only when the test object
    // is destroyed.
    GlobalSchemaManager.Empty();
    m_Env.Restore();
  }
  kdn_test::EnvGuard m_Env;
  std::unique_ptr<kdn_test::TempFolder> m_pFolder;
};

TEST_P(PeerStoreSchemaTest, TheSeededSchemaLoadsAndNamesTheStoresClasses) {
  const std::string Folder = m_pFolder->Path();
  // "demo" stands for a file in the source tree; other parameters, such as "generated:3", go to
  // the seed command unchanged.
  const std::string Fixture =
      GetParam() == "demo" ? kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/demo.xml" : GetParam();
  std::string Output;
  ASSERT_EQ(KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + Folder + "/peer.db", "seed", Fixture}, Output), 0)
      << Output;
  // The seed command has to run first: it writes this schema file into the store's folder, and the
  // lookups below read it.
  m_Env.Set("KDN_SCHEMA_FILE", Folder + "/KDNSchema.xml");

  CATUnicodeString usValue;
  HRESULT hr = KDNSchemaUtil::GetSoapTargetUrl(&usValue);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorTextOf(hr);
  EXPECT_EQ(StoreNarrow(usValue), "sqlite:" + Folder + "/peer.db");
  hr = KDNSchemaUtil::GetExMapPath(&usValue);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorTextOf(hr);
  EXPECT_EQ(StoreNarrow(usValue), Folder + "/xmap");

  // The fixture is loaded a second time, apart from the store, to get the expected names. For a
  // generated fixture this works only if the same parameter gives the same names each time.
  KDNPdmPeerFixture Seeded;
  std::string Problem;
  ASSERT_TRUE(KDNPdmPeerLoadFixture(Fixture, Seeded, Problem)) << Problem;
  ASSERT_EQ(KDNSchemaUtil::GetKeyAttr(&usValue), S_OK);
  EXPECT_EQ(StoreNarrow(usValue), Seeded.keyAttribute);
  ASSERT_EQ(KDNSchemaUtil::GetClassAttr(&usValue), S_OK);
  EXPECT_EQ(StoreNarrow(usValue), Seeded.classAttribute);
  ASSERT_EQ(KDNSchemaUtil::GetRelationAttr(&usValue), S_OK);
  EXPECT_EQ(StoreNarrow(usValue), Seeded.relationAttribute);
  std::vector<std::string> Classes;
  for (const auto& c : Seeded.objectClasses) Classes.push_back(c.name);
  for (const auto& c : Seeded.relationClasses) Classes.push_back(c.name);
  // EXPECT instead of ASSERT lets the loop go on, so one run shows all missing classes. bDefined
  // starts at 0 for each class, so an earlier result cannot carry over.
  for (const std::string& Class : Classes) {
    unsigned char bDefined = 0;
    EXPECT_EQ(KDNSchemaUtil::PdmClassIsDefined(Class.c_str(), &bDefined), S_OK) << Class;
    EXPECT_TRUE(bDefined) << Class;
  }
}

// GoogleTest allows only letters, digits and underscores in these names, so "generated:3" cannot
// be used as it is. The names must also be unique: a further parameter needs its own case here, or
// it would be a second "Generated".
INSTANTIATE_TEST_SUITE_P(Fixtures, PeerStoreSchemaTest, ::testing::Values("demo", "generated:3"),
                         [](const ::testing::TestParamInfo<std::string>& iInfo) {
                           return iInfo.param == "demo" ? std::string("Demo") : std::string("Generated");
                         });

}  // namespace
