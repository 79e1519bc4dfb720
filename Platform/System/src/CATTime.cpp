// Moments in time and their calendar fields.

#include "CATTime.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

bool BreakDown(int64_t iSeconds, CATTz iZone, std::tm* oTm) {
  time_t t = static_cast<time_t>(iSeconds);
  return iZone == CATTimeUTC ? gmtime_r(&t, oTm) != nullptr : localtime_r(&t, oTm) != nullptr;
}

// When the moment can't be broken down, the fields are all zero, so GetYear gives 1900, GetMonth 1
// and GetDay 0.
std::tm Fields(int64_t iSeconds, CATTz iZone) {
  std::tm tm{};
  if (!BreakDown(iSeconds, iZone, &tm)) tm = std::tm{};
  return tm;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes kDays directly.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

}  // namespace

CATTime CATTime::GetCurrentLocalTime() { return CATTime(static_cast<int64_t>(std::time(nullptr))); }

// Returns 1 once the moment is stored, or 0 with _seconds left as it was.
int CATTime::SetDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond,
                         CATTz iZone) {
  // The month is checked before DaysInMonth is called; the || chain stops at the first failure.
  if (iYear < 1 || iYear > 9999 || iMonth < 1 || iMonth > 12 || iDay < 1 ||
      iDay > DaysInMonth(iYear, iMonth) || iHour < 0 || iHour > 23 || iMinute < 0 || iMinute > 59 ||
      iSecond < 0 || iSecond > 59)
    return 0;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  tm.tm_year = iYear - 1900;
  tm.tm_mon = iMonth - 1;
  tm.tm_mday = iDay;
  tm.tm_hour = iHour;
  tm.tm_min = iMinute;
  tm.tm_sec = iSecond;
  time_t t;
  if (iZone == CATTimeUTC) {
    t = timegm(&tm);
  } else {
    // Try standard time first, then daylight-saving time; keep the earlier
    // moment whose local fields are exactly the ones asked for.
    bool found = false;
    time_t best = 0;
    for (int dst : {0, 1}) {
      // mktime rewrites the struct it is given, so each try gets a fresh probe and tm keeps the
      // requested fields for the comparison.
      std::tm probe{};
      probe.tm_year = tm.tm_year;
      probe.tm_mon = tm.tm_mon;
      probe.tm_mday = tm.tm_mday;
      probe.tm_hour = tm.tm_hour;
      probe.tm_min = tm.tm_min;
      probe.tm_sec = tm.tm_sec;
      probe.tm_isdst = dst;
      time_t candidate = mktime(&probe);
      std::tm back{};
      if (!localtime_r(&candidate, &back)) continue;
      // mktime shifts a local time that the clocks skip. If 02:30 doesn't exist that day, neither
      // candidate reads back as 02:30 and the call returns 0.
      if (back.tm_year != tm.tm_year || back.tm_mon != tm.tm_mon || back.tm_mday != tm.tm_mday ||
          back.tm_hour != tm.tm_hour || back.tm_min != tm.tm_min || back.tm_sec != tm.tm_sec)
        continue;
      // When clocks go back, a local time can occur twice, and both tries match; the smaller count
      // is the first occurrence.
      if (!found || candidate < best) best = candidate;
      found = true;
    }
    if (!found) return 0;
    t = best;
  }
  _seconds = static_cast<int64_t>(t);
  return 1;
}

int CATTime::GetYear(CATTz iZone) const { return Fields(_seconds, iZone).tm_year + 1900; }
int CATTime::GetMonth(CATTz iZone) const { return Fields(_seconds, iZone).tm_mon + 1; }
int CATTime::GetDay(CATTz iZone) const { return Fields(_seconds, iZone).tm_mday; }
int CATTime::GetHour(CATTz iZone) const { return Fields(_seconds, iZone).tm_hour; }
int CATTime::GetMinute(CATTz iZone) const { return Fields(_seconds, iZone).tm_min; }
// Where the zone data counts leap seconds, tm_sec can be 60; callers get 59 at most, the highest
// value SetDateTime accepts.
int CATTime::GetSecond(CATTz iZone) const {
  int s = Fields(_seconds, iZone).tm_sec;
  return s > 59 ? 59 : s;
}
int CATTime::GetDayOfWeek(CATTz iZone) const { return Fields(_seconds, iZone).tm_wday; }
// A negative tm_isdst means unknown and is reported as 0.
int CATTime::IsDaylightSavingTime() const { return Fields(_seconds, CATTimeLocal).tm_isdst > 0 ? 1 : 0; }

CATUnicodeString CATTime::ConvertToString(const CATUnicodeString& iFormat, CATTz iZone) const {
  std::string format = iFormat.ConvertToStdString();
  if (format.empty()) return CATUnicodeString();
  std::tm tm{};
  // Unlike the field getters, a failed breakdown gives an empty text here, not zeroed fields.
  if (!BreakDown(_seconds, iZone, &tm)) return CATUnicodeString();
  // strftime gives 0 both for "too small" and for an empty result: grow the
  // buffer a few times, then take the result as empty.
  std::vector<char> buffer(256);
  // The sizes tried are 256, 1024, 4096, 16384, 65536 and 262144 bytes, terminator included.
  for (int attempt = 0; attempt < 6; ++attempt) {
    size_t n = std::strftime(buffer.data(), buffer.size(), format.c_str(), &tm);
    if (n > 0) return CATUnicodeString(buffer.data(), n);
    buffer.resize(buffer.size() * 4);
  }
  return CATUnicodeString();
}
