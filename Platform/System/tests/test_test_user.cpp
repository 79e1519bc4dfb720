// Every test program runs as a user of its own, whether CTest starts it or a
// developer does from any folder: the options a test reads and writes live in
// a folder of the test user (KDN_TEST_USER), never in the home of the
// machine's user, and the source tree and the build are known.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Variable(const char* pcName) {
  const char* pcValue = std::getenv(pcName);
  return pcValue ? pcValue : "";
}

TEST(TestUser, TheSettingsFolderAndTheHomeAreTheTestUsersOwn) {
  const std::string User = Variable("KDN_TEST_USER");
  ASSERT_NE(User, "");
  EXPECT_EQ(Variable("HOME"), User + "/home");
  EXPECT_EQ(Variable("CATUserSettingPath"), User + "/settings");
  // No administrator's folder applies unless a test names one.
  EXPECT_EQ(Variable("CATReferenceSettingPath"), "");
  // The machine's user's own home is never the test user's.
  if (const passwd* pUser = ::getpwuid(::getuid()); pUser && pUser->pw_dir && *pUser->pw_dir)
    EXPECT_NE(std::filesystem::weakly_canonical(Variable("HOME")), std::filesystem::weakly_canonical(pUser->pw_dir));
}

TEST(TestUser, TheSourceTreeAndTheBuildAreKnown) {
  const std::string Source = Variable("KDN_SOURCE_DIR"), Build = Variable("KDN_BINARY_DIR");
  EXPECT_TRUE(std::filesystem::is_regular_file(Source + "/cmake/KDNTestProgramEnvironment.cpp")) << Source;
  EXPECT_TRUE(std::filesystem::is_regular_file(Build + "/CMakeCache.txt")) << Build;
}

}  // namespace
