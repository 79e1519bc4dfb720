#ifndef KDNFileUtilExMapTestSupport_h
#define KDNFileUtilExMapTestSupport_h
// What the tests of the exchange-folder services share: access to the
// private time-stamp and clean-up functions, file times set by hand, a time
// zone with daylight saving set for one test, and a fixture with a temporary
// exchange folder and a canary folder beside it that nothing may touch.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATSystemTestSupport.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsTestSupport.h"

class KDNFileUtilExMapTestAccess {
 public:
  static HRESULT AdaptTimestampToDstShift(long long& ioTime, int iHourShift) {
    return KDNFileUtil::AdaptTimestampToDstShift(ioTime, iHourShift);
  }
  static void SetDstClock(long long (*iNow)()) { KDNFileUtil::SetDstClock(iNow); }
  static void SetDstCorrection(int iOn) { KDNFileUtil::SetDstCorrection(iOn); }
};

namespace kdn_exmap_test {

namespace fs = std::filesystem;

// Seconds since 1970 of a UTC date.
inline long long Utc(int iYear, int iMonth, int iDay, int iHour = 12, int iMinute = 0, int iSecond = 0) {
  struct tm Fields = {};
  Fields.tm_year = iYear - 1900;
  Fields.tm_mon = iMonth - 1;
  Fields.tm_mday = iDay;
  Fields.tm_hour = iHour;
  Fields.tm_min = iMinute;
  Fields.tm_sec = iSecond;
  return static_cast<long long>(::timegm(&Fields));
}

// The file's modification or access time as the file system keeps it (a
// link itself, not its target).
inline long long MTime(const fs::path& iPath) {
  struct stat Status;
  return ::lstat(iPath.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_mtime) : -1;
}
inline long long ATime(const fs::path& iPath) {
  struct stat Status;
  return ::lstat(iPath.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_atime) : -1;
}
inline void SetTimes(const fs::path& iPath, long long iAccess, long long iModification) {
  struct timespec Times[2];
  Times[0].tv_sec = static_cast<time_t>(iAccess);
  Times[0].tv_nsec = iAccess < 0 ? UTIME_OMIT : 0;
  Times[1].tv_sec = static_cast<time_t>(iModification);
  Times[1].tv_nsec = iModification < 0 ? UTIME_OMIT : 0;
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, iPath.c_str(), Times, AT_SYMLINK_NOFOLLOW)) << iPath;
}

// The local time zone for one scope (restored at its end). "Europe/Berlin"
// has daylight saving from the last Sunday of March to the last of October.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* iZone) : m_Guard("TZ") {
    ::setenv("TZ", iZone, 1);
    ::tzset();
  }

 private:
  cat_test::ScopedEnv m_Guard;
};

// The present moment of the daylight-saving correction, for one scope, with
// the correction switched on as the platforms that need it have it (bOn
// false: as this platform has it, off).
class ScopedDstClock {
 public:
  explicit ScopedDstClock(long long iNow, bool bOn = true) {
    s_Now = iNow;
    KDNFileUtilExMapTestAccess::SetDstClock(&Now);
    KDNFileUtilExMapTestAccess::SetDstCorrection(bOn ? 1 : -1);
  }
  ~ScopedDstClock() {
    KDNFileUtilExMapTestAccess::SetDstClock(nullptr);
    KDNFileUtilExMapTestAccess::SetDstCorrection(-1);
  }
  static long long Now() { return s_Now; }
  inline static long long s_Now = 0;
};

// The exchange folder of the process-state fixture, and a canary folder
// beside it whose files no exchange-folder service may read, write or delete.
class ExMapTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    m_Canaries = m_Folder / "canaries";
    fs::create_directory(m_Canaries);
    std::ofstream(m_Canaries / "secret.CATPart", std::ios::binary) << "canary";
    std::ofstream(m_Canaries / "outside.xml", std::ios::binary) << "<canary/>";
    SetTimes(m_Canaries / "secret.CATPart", Utc(2020, 1, 1), Utc(2020, 1, 1));
    SetTimes(m_Canaries / "outside.xml", Utc(2020, 1, 1), Utc(2020, 1, 1));
    m_CanaryState = CanaryState();
  }
  void TearDown() override {
    EXPECT_EQ(m_CanaryState, CanaryState()) << "a file beside the exchange folder was touched";
    KDNGlobVarsTest::TearDown();
  }

  // Name, size, content and modification time of every canary.
  std::string CanaryState() const {
    std::string State;
    for (const auto& Entry : fs::directory_iterator(m_Canaries)) {
      std::ifstream In(Entry.path(), std::ios::binary);
      State += Entry.path().filename().string() + "|" +
               std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()) + "|" +
               std::to_string(MTime(Entry.path())) + "\n";
    }
    return State;
  }
  // The names in the exchange folder, sorted.
  std::vector<std::string> ExMapListing() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  // Makes the schema's exchange folder iFolder, with a size threshold in
  // megabytes when iThreshold is given.
  void SetExMap(const fs::path& iFolder, const char* iThreshold = nullptr) {
    const std::string Old = "<xmap value=\"" + m_ExMap.string() + "\"/>";
    std::string New = "<xmap value=\"" + iFolder.string() + "\"";
    if (iThreshold) New += std::string(" sizeThreshold=\"") + iThreshold + "\"";
    New += "/>";
    m_SchemaXml.Replace(m_CurrentXmap.empty() ? Old : m_CurrentXmap, New);
    m_CurrentXmap = New;
    InstallSchema();
  }

  fs::path m_Canaries;
  std::string m_CanaryState;
  std::string m_CurrentXmap;
};

}  // namespace kdn_exmap_test

#endif
