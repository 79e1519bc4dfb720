// The logout command of the SOAP client, built by the command-line quoting:
// whatever the two paths hold, the program receives exactly them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATProcess.h"
#include "KDNBaseStartup.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNTestSupport.h"

namespace {

TEST(LogoutCommandLine, EachPathStaysOneArgument) {
  kdn_current_schema_test::CurrentSchema Schema;
  const std::string ExMap = Schema.TempDir() + "/ex \"map\" $(x) \\";
  std::filesystem::create_directories(ExMap);
  const std::string Client = "/opt/Program Files/KDN/Kdn Soap Client\\";
  // Both restored by Schema.
  setenv("KDN_XMAP", ExMap.c_str(), 1);
  setenv("KDN_TEST_SOAP_CLIENT", Client.c_str(), 1);
  ASSERT_EQ(S_OK, Schema.Install(kdn_current_schema_test::SchemaXml())) << Schema.LastError();

  CATUnicodeString usCommand;
  ASSERT_EQ(S_OK, KDNBaseStartup::MakeLogoutCommand(&usCommand));
  EXPECT_EQ(CATProcess::SplitCommandLine(kdn_test::Narrow(usCommand)),
            (std::vector<std::string>{Client, "-exit", ExMap}))
      << kdn_test::Narrow(usCommand);
}

}  // namespace
