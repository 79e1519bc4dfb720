// The clean-up of the exchange folder at unload: the least recently accessed
// CATIA files go while the folder's CATIA files reach the threshold, and what
// cannot be had again survives: the files of documents open in the session,
// files changed since their download, links and the bookkeeping files.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNGlobalConstants.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"

namespace fileutil_cleanup_tests {

using namespace kdn_exmap_test;
using kdn_test::Outcome;

const long long kMB = 1048576;

class CleanUpTest : public ExMapTest {
 protected:
  void TearDown() override {
    Delete_Session("test");
    ExMapTest::TearDown();
  }

  // A file of iMB megabytes, last accessed at the hour iAge before a fixed
  // moment (larger: older), recorded as downloaded when bRecorded.
  void File(const std::string& iName, long long iMB, int iAge, bool bRecorded = true) {
    const fs::path Path = ExMapFile(iName);
    std::ofstream(Path, std::ios::binary) << "x";
    fs::resize_file(Path, static_cast<uintmax_t>(iMB * kMB));
    SetTimes(Path, -1, Utc(2024, 1, 15));
    if (bRecorded) {
      EXPECT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation(iName.c_str(), "2024-01-15T12:00:00")));
    }
    SetTimes(Path, Utc(2024, 6, 1) - iAge * 3600LL, -1);
  }
  // A document of the session stored under iPath.
  static void OpenDocument(const char* iType, const fs::path& iPath) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, iPath.c_str()));
  }
  fs::path OtherFolder() const {
    fs::create_directories(m_Folder / "other");
    return m_Folder / "other";
  }
  void CleanUp(const char* iThreshold) {
    SetExMap(m_ExMap, iThreshold);
    KDNFileUtil::CleanUpExMap();
  }
};

TEST_F(CleanUpTest, TheThresholdDecidesHowMuchGoesOldestFirst) {
  struct Row {
    const char* pcThreshold;  // null: not set
    std::vector<std::string> Survivors;
  };
  const Row Rows[] = {
      {nullptr, {"a.CATPart", "b.CATDrawing", "c.cgr"}},
      {"0", {"a.CATPart", "b.CATDrawing", "c.cgr"}},
      {"-5", {"a.CATPart", "b.CATDrawing", "c.cgr"}},
      {"4", {"a.CATPart", "b.CATDrawing", "c.cgr"}},  // 3 MB below 4 MB
      {"3", {"b.CATDrawing", "c.cgr"}},               // exactly at it: the oldest goes
      {"2", {"c.cgr"}},
      {"1", {}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcThreshold ? r.pcThreshold : "(none)");
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) fs::remove(Entry.path());
    File("b.CATDrawing", 1, 2);
    File("a.CATPart", 1, 3);
    File("c.cgr", 1, 1);
    CleanUp(r.pcThreshold);
    EXPECT_EQ(r.Survivors, ExMapListing());
  }

  // A "model" file counts and goes like the others; a name ending with a
  // dot has no extension and never counts, however old and large.
  for (const auto& Entry : fs::directory_iterator(m_ExMap)) fs::remove(Entry.path());
  File("dot.", 5, 9);
  File("d.model", 1, 2);
  File("e.cgr", 1, 1);
  CleanUp("1");
  EXPECT_EQ(std::vector<std::string>{"dot."}, ExMapListing());

  // A generic shape type counts once the session names it; an extension
  // that no session names never counts, however old and large.
  struct ShapeTypes {
    ShapeTypes() { usGENERICSHAPE_3 = "stp"; }
    ~ShapeTypes() { usGENERICSHAPE_3 = ""; }
  } Shapes;
  for (const auto& Entry : fs::directory_iterator(m_ExMap)) fs::remove(Entry.path());
  File("g.jt", 5, 9);
  File("f.stp", 1, 3);
  File("h.cgr", 1, 1);
  CleanUp("2");
  EXPECT_EQ((std::vector<std::string>{"g.jt", "h.cgr"}), ExMapListing());
}

// The table of what survives, whatever its age and size.
TEST_F(CleanUpTest, WhatCannotBeHadAgainSurvives) {
  // Oldest first.
  File("open.CATPart", 1, 20);             // open in the session (from another folder)
  File("changed.CATPart", 1, 19);          // saved after its download, not uploaded
  SetTimes(ExMapFile("changed.CATPart"), -1, Utc(2024, 1, 16));
  File("unrecorded.CATProduct", 1, 18, false);  // made here, never downloaded
  File("KDNBACKUP_old.CATPart", 1, 17, false);  // set aside by a load
  fs::create_symlink(m_Canaries / "secret.CATPart", ExMapFile("link.CATPart"));
  SetTimes(ExMapFile("link.CATPart"), Utc(2000, 1, 1), -1);
  // Even recorded (through the link, with its target's time) it is no
  // candidate: a link is neither counted nor deleted.
  EXPECT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("link.CATPart", "2024-01-15T12:00:00")));
  File("KDNSessionContent.kdn", 5, 30);  // bookkeeping files: never counted, never deleted
  File("KdnRequest.xml", 5, 30);
  File("lower.catpart", 5, 30);  // no CATIA extension (case counts)
  File("plain1.CATPart", 1, 10);
  File("plain2.CATDrawing", 1, 9);
  File("plain3.cgr", 1, 8);
  File("plain4.jpg", 1, 7);
  // KDNDownloadedFiles.xml as well (the records above are kept in memory).
  File("KDNDownloadedFiles.xml", 5, 30, false);
  OpenDocument("CATPart", OtherFolder() / "open.CATPart");

  // 8 MB of CATIA files, 4 MB of them kept: the three oldest plain files go
  // until 5 MB are left below the threshold of 6 MB.
  CleanUp("6");
  EXPECT_EQ((std::vector<std::string>{"KDNBACKUP_old.CATPart", "KDNDownloadedFiles.xml", "KDNSessionContent.kdn",
                                      "KdnRequest.xml", "changed.CATPart", "link.CATPart", "lower.catpart",
                                      "open.CATPart", "plain4.jpg", "unrecorded.CATProduct"}),
            ExMapListing());
  EXPECT_TRUE(fs::is_symlink(ExMapFile("link.CATPart")));

  // The kept files alone exceed a threshold of 1 MB: every other file goes,
  // and still nothing that is kept.
  CleanUp("1");
  EXPECT_EQ((std::vector<std::string>{"KDNBACKUP_old.CATPart", "KDNDownloadedFiles.xml", "KDNSessionContent.kdn",
                                      "KdnRequest.xml", "changed.CATPart", "link.CATPart", "lower.catpart",
                                      "open.CATPart", "unrecorded.CATProduct"}),
            ExMapListing());
  // The canary the link points to is checked by the fixture.
}

TEST_F(CleanUpTest, SessionDocumentsKeepFilesByExactBareName) {
  File("Bracket.CATPart", 1, 10);
  File("Bracket.CATPart.2024-01-15-10.30.00.cgr", 1, 9);
  File("case.CATPart", 1, 8);
  File("Other.CATPart", 1, 7);
  // A cached CGR keeps the file it was made from too; a name that differs in
  // case keeps nothing.
  OpenDocument("cgr", OtherFolder() / "Bracket.CATPart.2024-01-15-10.30.00.cgr");
  OpenDocument("CATPart", OtherFolder() / "Case.CATPart");
  CleanUp("1");
  EXPECT_EQ((std::vector<std::string>{"Bracket.CATPart", "Bracket.CATPart.2024-01-15-10.30.00.cgr"}),
            ExMapListing());
}

TEST_F(CleanUpTest, TheCleanUpIsTraced) {
  File("a.CATPart", 1, 3);
  File("b.CATPart", 1, 2);
  File("c.CATPart", 1, 1);
  File("KdnRequest.xml", 3, 1);
  SetExMap(m_ExMap, "2");
  StartTracing("ON1");
  KDNFileUtil::CleanUpExMap();
  const std::string Trace = Output();
  const std::string Expected = "KDNFileUtil::CleanUpExMap\n usExMapPath = '" + m_ExMap.string() +
                               "'\n ExMapSizeThreshold = 2 MB\n ExMapSizeThreshold = 2097152 byte\n"
                               " Relevant FileSizeSum = 3145728\n  delete file '" +
                               ExMapFile("a.CATPart").string() + "'\n  delete file '" +
                               ExMapFile("b.CATPart").string() +
                               "'\n Relevant FileSizeSum after clean-up = 1048576 byte = 1 MB\n";
  // The lines of the clean-up, in order, among the lines of the services it
  // calls.
  std::string Own;
  size_t Start = 0;
  while (Start < Trace.size()) {
    const size_t End = Trace.find('\n', Start);
    const std::string Line = Trace.substr(Start, End - Start);
    if (Line.rfind("KDNFileUtil::CleanUpExMap", 0) == 0 && Line.size() == 25) Own += Line + "\n";
    if (Line.rfind(" usExMapPath", 0) == 0 || Line.rfind(" ExMapSizeThreshold", 0) == 0 ||
        Line.rfind(" Relevant", 0) == 0 || Line.rfind("  delete file", 0) == 0)
      Own += Line + "\n";
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  EXPECT_EQ(Expected, Own) << Trace;
  EXPECT_EQ((std::vector<std::string>{"KdnRequest.xml", "c.CATPart"}), ExMapListing());
}

// Without an exchange folder nothing is deleted, and nothing fails.
TEST_F(CleanUpTest, NoFolderNoCleanUp) {
  File("a.CATPart", 1, 3);
  RemoveCurrentSchema();
  KDNFileUtil::CleanUpExMap();
  EXPECT_EQ((std::vector<std::string>{"a.CATPart"}), ExMapListing());
}

}  // namespace fileutil_cleanup_tests
