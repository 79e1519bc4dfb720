// Whether claim and unclaim are offered: the product version of the PDM
// server's client library "IOM", read once per process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"

namespace {

namespace fs = std::filesystem;

class ClaimUnclaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Env.Set("LD_LIBRARY_PATH", m_Folder.Path());
    Forget();
  }
  void TearDown() override { Forget(); }

  static void Forget() {
    KDNSystemUtil::s_bIomChecked = FALSE;
    KDNSystemUtil::s_bUseClaimUnclaim = TRUE;
  }
  // libIOM.so in the folder: a link to libIOM.so.<version>, or the file
  // itself for an empty version.
  void InstallLibrary(const std::string& iVersion) {
    const fs::path Link = m_Folder / "libIOM.so";
    fs::remove(Link);
    if (iVersion.empty()) {
      std::ofstream(Link) << "not loaded";
      return;
    }
    const std::string Real = "libIOM.so." + iVersion;
    std::ofstream(m_Folder / Real) << "not loaded";
    fs::create_symlink(Real, Link);
  }

  kdn_test::TempFolder m_Folder{"kdn-claim"};
  kdn_test::EnvGuard m_Env;
};

TEST_F(ClaimUnclaimTest, OfferedUnlessTheLibraryIsOlderThanVersion12) {
  struct {
    const char* version;  // null: no library at all
    bool offered;
  } cases[] = {
      {nullptr, true},   {"12.0.0.0", true},     {"11.0.1.2", false}, {"12", true},
      {"11", false},     {"13.2", true},         {"0.9", false},      {"65535.0.0.0", false},  // major -1
      {"", true},        {"12.x", true},         {"11.0.0.0.1", true},                         // no version
  };
  for (const auto& c : cases) {
    Forget();
    if (c.version) InstallLibrary(c.version);
    EXPECT_EQ(KDNSystemUtil::UseClaimUnclaim(), c.offered ? TRUE : FALSE) << (c.version ? c.version : "none");
    EXPECT_EQ(KDNSystemUtil::s_bIomChecked, TRUE);
    for (const auto& Entry : fs::directory_iterator(m_Folder.Path())) fs::remove(Entry.path());
  }
}

TEST_F(ClaimUnclaimTest, TheLibraryIsExaminedOncePerProcess) {
  EXPECT_EQ(KDNSystemUtil::UseClaimUnclaim(), TRUE);
  InstallLibrary("11.0.0.0");
  EXPECT_EQ(KDNSystemUtil::UseClaimUnclaim(), TRUE) << "installed after the first call: not noticed";
  Forget();
  EXPECT_EQ(KDNSystemUtil::UseClaimUnclaim(), FALSE);
  InstallLibrary("12.0.0.0");
  EXPECT_EQ(KDNSystemUtil::UseClaimUnclaim(), FALSE) << "replaced after the first call: not noticed";
}

}  // namespace
