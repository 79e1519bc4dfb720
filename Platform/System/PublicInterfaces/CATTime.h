#ifndef CATTime_h
#define CATTime_h
// A moment in time, to the second.
//
// A CATTime holds seconds since 1970-01-01 00:00:00 UTC (negative before). The
// calendar fields, SetDateTime and ConvertToString read or write it in local
// time (CATTimeLocal, the time zone of the process) or in Coordinated Universal
// Time (CATTimeUTC). A default-constructed CATTime is the epoch.

#include <cstdint>

#include "CATUnicodeString.h"

enum CATTz { CATTimeLocal = 0, CATTimeUTC = 1 };

class CATTime {
 public:
  CATTime() = default;
  explicit CATTime(int64_t iSeconds) : _seconds(iSeconds) {}

  // The present moment.
  static CATTime GetCurrentLocalTime();

  // Sets the moment from calendar fields read in iZone. Month 1-12, day 1 to
  // the month's length, hour 0-23, minute and second 0-59, year 1-9999.
  // Returns 1 on success; 0 for fields that name no date (nothing changed).
  // A local time skipped by a daylight-saving change is refused; one that
  // occurs twice takes the earlier moment.
  int SetDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond,
                  CATTz iZone = CATTimeLocal);

  // Seconds since 1970-01-01 00:00:00 UTC.
  int64_t Gettime_t() const { return _seconds; }

  // Calendar fields in iZone: year, month 1-12, day 1-31, hour 0-23, minute
  // and second 0-59, day of week 0 (Sunday) to 6, and the daylight-saving flag
  // (1 when daylight-saving time is in force; always 0 in UTC).
  int GetYear(CATTz iZone = CATTimeLocal) const;
  int GetMonth(CATTz iZone = CATTimeLocal) const;
  int GetDay(CATTz iZone = CATTimeLocal) const;
  int GetHour(CATTz iZone = CATTimeLocal) const;
  int GetMinute(CATTz iZone = CATTimeLocal) const;
  int GetSecond(CATTz iZone = CATTimeLocal) const;
  int GetDayOfWeek(CATTz iZone = CATTimeLocal) const;
  int IsDaylightSavingTime() const;

  // The moment written with a strftime format ("%Y-%m-%d/%H:%M:%S") in iZone.
  // An empty format gives the empty text.
  CATUnicodeString ConvertToString(const CATUnicodeString& iFormat,
                                   CATTz iZone = CATTimeLocal) const;

  friend bool operator==(const CATTime& a, const CATTime& b) { return a._seconds == b._seconds; }
  friend bool operator!=(const CATTime& a, const CATTime& b) { return a._seconds != b._seconds; }
  friend bool operator<(const CATTime& a, const CATTime& b) { return a._seconds < b._seconds; }
  friend bool operator>(const CATTime& a, const CATTime& b) { return a._seconds > b._seconds; }

 private:
  int64_t _seconds = 0;
};

#endif
