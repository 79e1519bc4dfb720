// Time stamps: PDM text is read as UTC whatever the local zone; a file
// stamped with a PDM time reads back as that time in a zone with daylight
// saving, on either side of the change; files are stamped in the exchange
// folder only, and a link is not followed.

#include <sys/stat.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "CATTime.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNTestSupport.h"

namespace fileutil_timestamps_tests {

using namespace kdn_exmap_test;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;

class TimeStampTest : public ExMapTest {};

TEST_F(TimeStampTest, PdmTextIsReadAsUtcInEveryZone) {
  const long long Expected = Utc(2024, 1, 15, 10, 30, 0);
  const long long Summer = Utc(2024, 7, 1, 22, 15, 5);
  struct Row {
    const char* pcText;
    long long Seconds;  // -1: refused
  };
  const Row Rows[] = {
      {"2024-01-15T10:30:00", Expected},      {"2024-01-15T10:30:00.123", Expected},
      {"2024-01-15 10:30:00", Expected},      {"2024-07-01T22:15:05", Summer},
      {"2024-01-15T10:30", -1},               {"2024-01-15T10:30:00Z", -1},
      {"2024-13-01T00:00:00", -1},            {"2024-02-30T00:00:00", -1},
      {"2024-01-15T24:00:00", -1},            {"xxxx-01-15T10:30:00", -1},
      // Fields read as numbers with a blank or a sign in front.
      {"2024- 1-15T10:30:00", Expected},      {"2024-01-+5T10:30:00", Utc(2024, 1, 5, 10, 30, 0)},
      {" 2024-01-15T10:30:00.0", -1},         {"2024-01-15T10:30:0 ", Expected},
  };
  for (const char* pcZone : {"UTC", "Europe/Berlin", "America/New_York"}) {
    ScopedTimeZone Zone(pcZone);
    for (const Row& r : Rows) {
      SCOPED_TRACE(std::string(pcZone) + " '" + r.pcText + "'");
      long long Seconds = -7;
      CATUnicodeString usText = "old";
      const HRESULT hr = KDNFileUtil::ConvertTimestampPdmToClient(r.pcText, &Seconds, &usText);
      if (r.Seconds < 0) {
        EXPECT_EQ("HResultFailedERR_1001 KDNFileUtil::ConvertPdmTimestampToCATTime", Outcome(hr));
        EXPECT_EQ(-7, Seconds);
        EXPECT_EQ("old", usText.ConvertToStdString());
        continue;
      }
      ASSERT_EQ("ok", Outcome(hr));
      EXPECT_EQ(r.Seconds, Seconds);
      EXPECT_EQ(std::to_string(r.Seconds), usText.ConvertToStdString());
    }
  }
  // Each output alone; an empty text is an assertion failure.
  long long Seconds = 0;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::ConvertTimestampPdmToClient("1969-12-31T23:59:59", &Seconds, NULL)));
  EXPECT_EQ(-1, Seconds);
  CATUnicodeString usText;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::ConvertTimestampPdmToClient("1969-12-31T23:59:59", NULL, &usText)));
  EXPECT_EQ("-1", usText.ConvertToStdString());
  EXPECT_EQ(kAssertionFailed + "usPdmTimeStamp != \"\"",
            Outcome(KDNFileUtil::ConvertTimestampPdmToClient("", &Seconds, NULL)));
}

TEST_F(TimeStampTest, AnIllegalLengthIsTraced) {
  StartTracing("ON1");
  long long Seconds = 0;
  EXPECT_EQ("HResultFailedERR_1001 KDNFileUtil::ConvertPdmTimestampToCATTime",
            Outcome(KDNFileUtil::ConvertTimestampPdmToClient("2024-01-15T10:30", &Seconds, NULL)));
  EXPECT_NE(std::string::npos,
            Output().find("KDNFileUtil::ConvertPdmTimestampToCATTime -> illegal DateTime format !\n"));
}

// In a zone with daylight saving, a PDM time of the other period than the
// present is written one hour off and read back one hour off the other way:
// the client time stamp of the file is always the PDM time.
TEST_F(TimeStampTest, StampedFilesReadBackAsTheirPdmTimeAcrossDaylightSaving) {
  ScopedTimeZone Zone("Europe/Berlin");
  const char* const pcWinter = "2024-01-15T10:30:00";
  const char* const pcSummer = "2024-07-01T10:30:00";
  const long long Winter = Utc(2024, 1, 15, 10, 30), Summer = Utc(2024, 7, 1, 10, 30);
  struct Row {
    long long Now;
    const char* pcPdm;
    long long PdmTime, OnDisk;
  };
  const Row Rows[] = {
      {Utc(2024, 8, 1), pcWinter, Winter, Winter + 3600},  // present in summer time
      {Utc(2024, 8, 1), pcSummer, Summer, Summer},
      {Utc(2024, 12, 1), pcSummer, Summer, Summer - 3600},  // present in winter time
      {Utc(2024, 12, 1), pcWinter, Winter, Winter},
  };
  WriteExMapFile("Part1.CATPart", "p");
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.Now) + " " + r.pcPdm);
    ScopedDstClock Clock(r.Now);
    ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("Part1.CATPart", r.pcPdm)));
    EXPECT_EQ(r.OnDisk, MTime(ExMapFile("Part1.CATPart")));
    long long ReadBack = 0;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetModTimestampFromFile(ExMapFile("Part1.CATPart").c_str(), &ReadBack)));
    EXPECT_EQ(r.PdmTime, ReadBack);
    CATUnicodeString usText;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetLastModificationFromFile(ExMapFile("Part1.CATPart").c_str(), &usText)));
    EXPECT_EQ(std::to_string(r.PdmTime), usText.ConvertToStdString());
    CATTime Time;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetLastModificationFromFile(ExMapFile("Part1.CATPart").c_str(), &Time)));
    EXPECT_EQ(r.PdmTime, Time.Gettime_t());
  }
  // The correction itself: only across the two periods, and never in UTC.
  {
    ScopedDstClock Clock(Utc(2024, 8, 1));
    long long Time = Winter;
    ASSERT_EQ(S_OK, KDNFileUtilExMapTestAccess::AdaptTimestampToDstShift(Time, -1));
    EXPECT_EQ(Winter - 3600, Time);
  }
  {
    ScopedTimeZone Utc0("UTC");
    ScopedDstClock Clock(Utc(2024, 8, 1));
    long long Time = Winter;
    ASSERT_EQ(S_OK, KDNFileUtilExMapTestAccess::AdaptTimestampToDstShift(Time, 1));
    EXPECT_EQ(Winter, Time);
  }
  // This file system keeps true UTC seconds: without the correction a file
  // stamped in winter still reads back as its PDM time once the present has
  // moved into summer time, so the change of period makes no file look
  // changed since its download.
  {
    WriteExMapFile("Part2.CATPart", "q");
    {
      ScopedDstClock Clock(Utc(2024, 12, 1), false);
      ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("Part1.CATPart", pcWinter)));
      ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("Part2.CATPart", pcSummer)));
      EXPECT_EQ(Winter, MTime(ExMapFile("Part1.CATPart")));
      EXPECT_EQ(Summer, MTime(ExMapFile("Part2.CATPart")));
    }
    ScopedDstClock Clock(Utc(2025, 6, 1), false);
    long long ReadBack = 0;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetModTimestampFromFile(ExMapFile("Part1.CATPart").c_str(), &ReadBack)));
    EXPECT_EQ(Winter, ReadBack);
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetModTimestampFromFile(ExMapFile("Part2.CATPart").c_str(), &ReadBack)));
    EXPECT_EQ(Summer, ReadBack);
  }
}

TEST_F(TimeStampTest, OnlyTheFileOfThatNameInTheExchangeFolderIsStamped) {
  WriteExMapFile("secret.CATPart", "inside");
  // A full path elsewhere names the exchange-folder file of that name; the
  // canary of the same name outside stays as it was (fixture check).
  const std::string Outside = (m_Canaries / "secret.CATPart").string();
  ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile(Outside.c_str(), "2024-01-15T10:30:00")));
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("secret.CATPart")));
  // The access time is the present.
  EXPECT_GT(ATime(ExMapFile("secret.CATPart")), Utc(2024, 1, 1));
  // A download the transfer program left read-only keeps its rights, unless
  // PDM requests run asynchronously: then its owner may write it again.
  const auto Mode = [&] {
    struct stat Status;
    return ::stat(ExMapFile("secret.CATPart").c_str(), &Status) == 0 ? (Status.st_mode & 0777) : 0u;
  };
  ASSERT_EQ(0, ::chmod(ExMapFile("secret.CATPart").c_str(), 0444));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("secret.CATPart", "2024-01-15T10:30:00")));
  EXPECT_EQ(0444u, Mode());
  m_SchemaXml.Add("<asyncPdmRequest value=\"true\"/>");
  InstallSchema();
  ASSERT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("secret.CATPart", "2024-01-15T10:30:00")));
  EXPECT_EQ(0644u, Mode());
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("secret.CATPart")));
  // A missing file and a bad time stamp fail; nothing is made.
  EXPECT_TRUE(FAILED(KDNFileUtil::SetTimestampOnFile("missing.CATPart", "2024-01-15T10:30:00")));
  EXPECT_TRUE(FAILED(KDNFileUtil::SetTimestampOnFile("secret.CATPart", "15.01.2024")));
  EXPECT_EQ((std::vector<std::string>{"secret.CATPart"}), ExMapListing());
}

TEST_F(TimeStampTest, MissingFilesAndNullOutputs) {
  const std::string Missing = ExMapFile("missing.CATPart").string();
  long long Time = 42;
  EXPECT_EQ("fail", Outcome(KDNFileUtil::GetModTimestampFromFile(Missing.c_str(), &Time)));
  EXPECT_EQ(0, Time);
  CATUnicodeString usText = "kept";
  EXPECT_EQ("HResultFailedERR_1001 GetModTimestampFromFile",
            Outcome(KDNFileUtil::GetLastModificationFromFile(Missing.c_str(), &usText)));
  EXPECT_EQ("kept", usText.ConvertToStdString());
  EXPECT_EQ(kAssertionFailed + "usExternalLocation != \"\"", Outcome(KDNFileUtil::GetModTimestampFromFile("", &Time)));
  EXPECT_EQ(kAssertionFailed + "pModificationTime != NULL",
            Outcome(KDNFileUtil::GetModTimestampFromFile(Missing.c_str(), NULL)));
  EXPECT_EQ(kAssertionFailed + "pDocument != NULL",
            Outcome(KDNFileUtil::GetLastModificationFromDocument(NULL, &usText)));
}

TEST_F(TimeStampTest, TheTimeOfADocumentIsThatOfItsFile) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  const fs::path Path = ExMapFile("Doc.CATPart");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
  SetTimes(Path, -1, Utc(2024, 1, 15));
  CATUnicodeString usText;
  EXPECT_EQ("ok", Outcome(KDNFileUtil::GetLastModificationFromDocument(pDocument, &usText)));
  EXPECT_EQ(std::to_string(Utc(2024, 1, 15)), usText.ConvertToStdString());
  Delete_Session("test");
}

}  // namespace fileutil_timestamps_tests
