// Every test program runs as a user of its own: the options a test reads and
// writes live in a folder of the build, never in the home of the machine's user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* pcName) {
  const char* pcValue = std::getenv(pcName);
  return pcValue ? pcValue : "";
}

TEST(TestUser, TheSettingsFolderAndTheHomeAreTheBuildsOwn) {
  const std::string Build = Variable("KDN_BINARY_DIR");
  if (Build.empty()) GTEST_SKIP() << "run outside CTest, which gives each program its folders";
  for (const char* pcName : {"CATUserSettingPath", "HOME"}) {
    const std::string Folder = Variable(pcName);
    EXPECT_EQ(Folder.rfind(Build + "/", 0), 0u) << pcName << " is " << Folder;
  }
  // No administrator's folder applies unless a test names one.
  EXPECT_EQ(Variable("CATReferenceSettingPath"), "");
}

}  // namespace
