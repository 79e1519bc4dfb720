// Environment variables, time, clocks and the numeric locale.

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "CATClock.h"
#include "CATGetEnvValue.h"
#include "CATNumericLocale.h"
#include "CATTime.h"
#include "CATSystemTestSupport.h"

namespace {

using cat_test::ScopedEnv;

// An unset variable is an error, while one set to the empty string is a success with an allocated
// empty text, so callers can tell the two apart and have to free the result in both success cases.
TEST(CATGetEnvValueTest, UnsetEmptyAndSet) {
  ScopedEnv guard("KDN_TEST_ENV_VALUE");

  unsetenv("KDN_TEST_ENV_VALUE");
  // The pointer starts as a non-null filler, so the null check below shows that the failing call
  // itself cleared the output.
  char* value = reinterpret_cast<char*>(0x1);
  EXPECT_EQ(CATGetEnvValue("KDN_TEST_ENV_VALUE", &value), CATLibError);
  EXPECT_EQ(value, nullptr);

  setenv("KDN_TEST_ENV_VALUE", "", 1);
  EXPECT_EQ(CATGetEnvValue("KDN_TEST_ENV_VALUE", &value), CATLibSuccess);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "");
  free(value);

  setenv("KDN_TEST_ENV_VALUE", " ON3 ", 1);
  EXPECT_EQ(CATGetEnvValue("KDN_TEST_ENV_VALUE", &value), CATLibSuccess);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, " ON3 ") << "the value as it is, blanks included";
  // The copy is the caller's: changing the variable does not change it.
  setenv("KDN_TEST_ENV_VALUE", "other", 1);
  EXPECT_STREQ(value, " ON3 ");
  free(value);
}

TEST(CATGetEnvValueTest, BadNamesAndOutput) {
  char* value = nullptr;
  // An environment variable name can be neither null nor empty, nor can it contain an equals sign.
  // The filler is put back in each round, otherwise a null left by the round before would pass for
  // this one's.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "A=B"}) {
    value = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(CATGetEnvValue(bad, &value), CATLibError) << (bad ? bad : "(null)");
    EXPECT_EQ(value, nullptr);
  }
  EXPECT_EQ(CATGetEnvValue("PATH", nullptr), CATLibError);
}

TEST(CATTimeTest, UtcDatesAndFormatting) {
  CATTime t;
  ASSERT_EQ(t.SetDateTime(2024, 1, 15, 10, 30, 0, CATTimeUTC), 1);
  // January 15, 2024 is day 19737 after the epoch: 19737 * 86400 + 10 * 3600 + 30 * 60 =
  // 1705314600.
  EXPECT_EQ(t.Gettime_t(), 1705314600);
  EXPECT_EQ(t.GetYear(CATTimeUTC), 2024);
  EXPECT_EQ(t.GetMonth(CATTimeUTC), 1);
  EXPECT_EQ(t.GetDay(CATTimeUTC), 15);
  EXPECT_EQ(t.GetHour(CATTimeUTC), 10);
  EXPECT_EQ(t.GetMinute(CATTimeUTC), 30);
  EXPECT_EQ(t.GetSecond(CATTimeUTC), 0);
  EXPECT_EQ(t.GetDayOfWeek(CATTimeUTC), 1);  // a Monday
  EXPECT_EQ(t.ConvertToString(".%Y-%m-%d-%H.%M.%S.cgr", CATTimeUTC).ConvertToStdString(),
            ".2024-01-15-10.30.00.cgr");
  // strftime returns 0 both for an empty result and for a buffer that is too small, so a formatter
  // built on it has to settle the empty format separately.
  EXPECT_EQ(t.ConvertToString("", CATTimeUTC).ConvertToStdString(), "");
  EXPECT_EQ(CATTime(t.Gettime_t()), t);

  CATTime epoch;
  EXPECT_EQ(epoch.Gettime_t(), 0);
  EXPECT_EQ(epoch.ConvertToString("%Y-%m-%dT%H:%M:%S", CATTimeUTC).ConvertToStdString(), "1970-01-01T00:00:00");
  ASSERT_EQ(t.SetDateTime(1969, 12, 31, 23, 59, 59, CATTimeUTC), 1);
  // One second before the epoch is a valid time, although -1 is also what mktime returns on error.
  // Success is therefore read from the return value of SetDateTime, not from the time.
  EXPECT_EQ(t.Gettime_t(), -1);
  ASSERT_EQ(t.SetDateTime(2024, 2, 29, 0, 0, 0, CATTimeUTC), 1);
}

TEST(CATTimeTest, RefusedDatesChangeNothing) {
  // mktime would normalise such fields, turning April 31 into May 1, so refusing them takes a
  // check of its own. 2023 is no leap year, nor is 2100, which divides by 100 but not by 400.
  // Second 60 is refused too, so a leap second cannot be entered.
  struct Case {
    int y, mo, d, h, mi, s;
  } refused[] = {
      {2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
      {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
      {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
  };
  // A start value other than 0 tells an object left alone from one reset to the epoch.
  CATTime t(12345);
  for (const Case& c : refused) {
    EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, CATTimeUTC), 0)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, CATTimeLocal), 0);
    EXPECT_EQ(t.Gettime_t(), 12345);
  }
}

TEST(CATTimeTest, LocalTimeWithDaylightSaving) {
  ScopedEnv guard("TZ");
  // POSIX writes the offset with its sign reversed, so CET-1 is one hour ahead of UTC. Summer time
  // runs from the last Sunday of March at 02:00 (the default hour) to the last Sunday of October
  // at 03:00. Spelling the rule out avoids relying on an installed zone database.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();

  CATTime t;
  ASSERT_EQ(t.SetDateTime(2024, 1, 15, 11, 30, 0), 1);
  EXPECT_EQ(t.Gettime_t(), 1705314600) << "11:30 CET is 10:30 UTC";
  EXPECT_EQ(t.GetHour(), 11);
  EXPECT_EQ(t.IsDaylightSavingTime(), 0);
  EXPECT_EQ(t.ConvertToString("%Y-%m-%d/%H:%M:%S").ConvertToStdString(), "2024-01-15/11:30:00");

  ASSERT_EQ(t.SetDateTime(2024, 7, 1, 12, 0, 0), 1);
  EXPECT_EQ(t.GetHour(CATTimeUTC), 10);
  EXPECT_EQ(t.IsDaylightSavingTime(), 1);

  // 02:30 on the last Sunday of March does not exist; on the last Sunday of
  // October it occurs twice, and the earlier (summer time) moment is taken.
  CATTime kept(7);
  EXPECT_EQ(kept.SetDateTime(2024, 3, 31, 2, 30, 0), 0);
  EXPECT_EQ(kept.Gettime_t(), 7);
  // Summer time is two hours ahead, so 02:30 becomes 00:30 UTC; the second occurrence, in CET,
  // would give 01:30 UTC.
  ASSERT_EQ(t.SetDateTime(2024, 10, 27, 2, 30, 0), 1);
  EXPECT_EQ(t.GetHour(CATTimeUTC), 0);
  EXPECT_EQ(t.GetMinute(CATTimeUTC), 30);
}

TEST(CATTimeTest, PresentMoment) {
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  CATTime now = CATTime::GetCurrentLocalTime();
  int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(now.Gettime_t(), before);
  EXPECT_LE(now.Gettime_t(), after);
}

TEST(CATClockTest, CountersMeasureElapsedTime) {
  EXPECT_EQ(CATPerformanceFrequency(), 1000000);
  long ms0 = CATClockMilliseconds();
  long long c0 = CATPerformanceCounter();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  long ms1 = CATClockMilliseconds();
  long long c1 = CATPerformanceCounter();
  EXPECT_GE(ms0, 0);
  EXPECT_GE(ms1 - ms0, 55);
  EXPECT_LT(ms1 - ms0, 5000);
  // Multiplying first keeps the precision: 60000 ticks * 1000 / 1000000 is 60, whereas 60000 /
  // 1000000 would already be 0.
  long long elapsedMs = (c1 - c0) * 1000 / CATPerformanceFrequency();
  EXPECT_GE(elapsedMs, 55);
  EXPECT_LT(elapsedMs, 5000);
}

// The numeric locale belongs to the whole process, so the name found at the start is put back on
// both ways out of the test.
TEST(CATNumericLocaleTest, SwitchAndRestore) {
  std::string saved = CATGetNumericLocale();
  EXPECT_FALSE(saved.empty());
  EXPECT_FALSE(CATSetNumericLocale("xx_NOWHERE.none"));
  EXPECT_FALSE(CATSetNumericLocale(nullptr));
  EXPECT_EQ(CATGetNumericLocale(), saved);
  ASSERT_TRUE(CATSetNumericLocale("C"));
  EXPECT_EQ(CATGetDecimalPoint(), '.');

  std::string comma = CATFindDecimalCommaLocale();
  EXPECT_EQ(CATGetNumericLocale(), "C") << "searching changes nothing";
  if (comma.empty()) {
    // GTEST_SKIP returns from the test, so the locale has to be restored before it.
    CATSetNumericLocale(saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  ASSERT_TRUE(CATSetNumericLocale(comma.c_str()));
  EXPECT_EQ(CATGetDecimalPoint(), ',');
  ASSERT_TRUE(CATSetNumericLocale(saved.c_str()));
  EXPECT_EQ(CATGetNumericLocale(), saved);
}

}  // namespace
